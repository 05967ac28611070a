// A top-level window in the system colours of its own, filled with its
// colour. When first shown it lays out its aligned controls and, if asked,
// stands centred on the primary screen. It accepts every close, as Qt's
// windows do; what a closing ends is the application object's to decide.
#pragma once

#include "Colors.h"

#include <QWidget>

#include <functional>

class TForm : public QWidget {
public:
  TForm();

  void SetColor(const TColor& Color) { SetFillColor(*this, Color); }
  // A fixed size: the user cannot resize the window.
  void SetClientSize(int Width, int Height) { setFixedSize(Width, Height); }
  // Centred on the whole primary screen, not its work area, when first shown.
  void SetScreenCenter(bool Centred) { ScreenCenter = Centred; }

  // How the controls on the form run the handlers of their events
  // (RunHandlerOf). The program gives its forms the application object's,
  // which shows an error that leaves a handler instead of letting it cross
  // the toolkit's event loop; without one a handler runs as it is.
  using THandlerRunner = std::function<void(const std::function<void()>& Handler)>;
  void SetHandlerRunner(THandlerRunner Runner) { HandlerRunner = std::move(Runner); }

  // The direction of what Qt itself draws over the form's controls (a box's
  // menu), which reads in the direction of the language Qt speaks where the
  // form keeps its own. The program gives its forms the application
  // object's; without one it is Qt's own.
  using TToolkitDirection = std::function<Qt::LayoutDirection()>;
  void SetToolkitDirection(TToolkitDirection Direction) { ToolkitDirection = std::move(Direction); }

  void setVisible(bool Visible) override;

private:
  void PlaceOnScreen();

  bool ScreenCenter = false;
  bool ShownBefore = false;
  THandlerRunner HandlerRunner;
  TToolkitDirection ToolkitDirection;

  friend void RunHandlerOf(const QWidget& Control, const std::function<void()>& Handler);
  friend Qt::LayoutDirection ToolkitDirectionOf(const QWidget& Control);
};

// Runs a handler of Control's as the form it stands on runs them; as it is
// where it stands on none.
void RunHandlerOf(const QWidget& Control, const std::function<void()>& Handler);

// The direction of Qt's own parts over Control, as the form it stands on
// gives it.
Qt::LayoutDirection ToolkitDirectionOf(const QWidget& Control);
