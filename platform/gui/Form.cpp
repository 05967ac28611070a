/*
 * Puts layout and placement off until the form is first shown, and lets a control reach its form's
 * runner and direction through window(), with plain defaults where that window is no TForm or has
 * none set.
 */
#include "Form.h"

#include "Align.h"
#include "DevicePlacement.h"

#include <QGuiApplication>
#include <QScreen>

TForm::TForm() : QWidget(nullptr, Qt::Window) {
  setPalette(SystemPalette());
  setAutoFillBackground(true);
}

void TForm::setVisible(bool Visible) {
  if (Visible && !ShownBefore) {
    // Later shows skip this, so a form hidden and shown again stays where it was; aligning and
    // placing come before the window appears.
    ShownBefore = true;
    AlignControls(*this);
    if (ScreenCenter) {
      PlaceOnScreen();
    }
  }
  QWidget::setVisible(Visible);
}

// Qt leaves a new window's place to the window manager, which need not centre it.
void TForm::PlaceOnScreen() {
  if (const QScreen* Screen = QGuiApplication::primaryScreen()) {
    PlaceFrameOnScreen(*this, *Screen, 2);
  }
}

Qt::LayoutDirection ToolkitDirectionOf(const QWidget& Control) {
  const auto* Form = dynamic_cast<const TForm*>(Control.window());
  return Form && Form->ToolkitDirection ? Form->ToolkitDirection()
                                        : QGuiApplication::layoutDirection();
}

void RunHandlerOf(const QWidget& Control, const std::function<void()>& Handler) {
  const auto* Form = dynamic_cast<const TForm*>(Control.window());
  if (Form && Form->HandlerRunner) {
    Form->HandlerRunner(Handler);
  } else {
    Handler();
  }
}
