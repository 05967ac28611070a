// A top-level window in the system colours of its own, filled with its
// colour. When first shown it lays out its aligned controls and, if asked,
// stands centred on the primary screen. It accepts every close, as Qt's
// windows do; what a closing ends is the application object's to decide.
#pragma once

#include "Colors.h"
#include "Keys.h"

#include <QPoint>
#include <QWidget>

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QMimeData;
class QShortcut;

using TPoint = QPoint;

// A key of the window's own: it runs its action wherever the focus is in the
// window, while it is enabled.
class TWindowKey {
public:
  explicit TWindowKey(QShortcut& Shortcut) : Shortcut(Shortcut) {}
  void SetEnabled(bool Enabled);

private:
  QShortcut& Shortcut;
};

class TForm : public QWidget {
public:
  TForm();
  ~TForm() override;

  void SetCaption(const std::string& Caption) { setWindowTitle(QString::fromStdString(Caption)); }
  // No frame or title bar of the window manager's.
  void SetBorderless() { setWindowFlag(Qt::FramelessWindowHint); }
  // The icon the build puts among the program's resources.
  void SetProgramIcon();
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

  // Keys moves the focus through Controls in their order.
  void SetTabOrder(std::initializer_list<QWidget*> Controls);
  // Owned by the form; the action runs as the form's handlers do.
  TWindowKey* AddWindowKey(const TKeys& Keys, std::function<void()> Action);
  // Runs Action on the form's thread, as a handler of its, once the events
  // before it are done; never once the form is gone. Callable from any thread.
  void Post(std::function<void()> Action);
  // The busy pointer over every window of the program, until EndBusy.
  void BeginBusy();
  void EndBusy();
  // Whether the point (in the form's coordinates) is on Control or inside it.
  bool IsUnder(const TPoint& At, const QWidget& Control) const;

  // Files dragged from a file manager come to FormDragOver and FilesDropped,
  // as a copy, never a move: a file manager deletes what it has moved.
  void SetAcceptsFiles(bool Accepts) { setAcceptDrops(Accepts); }

  void setVisible(bool Visible) override;

protected:
  // Whether the form takes these files, asked as a drag enters, as it moves
  // and as it is dropped.
  virtual bool FormDragOver(const std::vector<std::string>&) { return false; }
  // Where (in the form's coordinates) the files it took were dropped, run
  // as a handler of the form's.
  virtual void FilesDropped(const std::vector<std::string>&, const TPoint&) {}

  void dragEnterEvent(QDragEnterEvent* Event) override;
  void dragMoveEvent(QDragMoveEvent* Event) override;
  void dragLeaveEvent(QDragLeaveEvent* Event) override;
  void dropEvent(QDropEvent* Event) override;

private:
  void PlaceOnScreen();
  // The files a drag carries, named by their bytes, if the form takes them.
  std::optional<std::vector<std::string>> OfferedFiles(const QMimeData* Data);

  bool ScreenCenter = false;
  bool ShownBefore = false;
  THandlerRunner HandlerRunner;
  TToolkitDirection ToolkitDirection;
  std::vector<std::unique_ptr<TWindowKey>> WindowKeys;
  // What the drag over the window carries, judged once as it enters.
  std::optional<std::vector<std::string>> Dragged;

  friend void RunHandlerOf(const QWidget& Control, const std::function<void()>& Handler);
  friend Qt::LayoutDirection ToolkitDirectionOf(const QWidget& Control);
};

// Runs a handler of Control's as the form it stands on runs them; as it is
// where it stands on none.
void RunHandlerOf(const QWidget& Control, const std::function<void()>& Handler);

// The direction of Qt's own parts over Control, as the form it stands on
// gives it.
Qt::LayoutDirection ToolkitDirectionOf(const QWidget& Control);
