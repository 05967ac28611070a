#include "SpeedButton.h"

#include "Form.h"
#include "ToolkitKeys.h"

#include <QGuiApplication>
#include <QPointer>
#include <QStyleFactory>
#include <QStyleOptionToolButton>

namespace {

// Qt's "Windows" style draws an auto-raising tool button flat, with one-pixel
// edges; a build of Qt without it leaves the buttons in the desktop's style.
QStyle* FlatButtonStyle() {
  static QPointer<QStyle> Style;
  if (!Style) {
    Style = QStyleFactory::create(QStringLiteral("Windows"));
    if (Style) {
      Style->setParent(QCoreApplication::instance());
    }
  }
  return Style;
}

} // namespace

TSpeedButton::TSpeedButton(QWidget* Parent) : QToolButton(Parent) {
  setStyle(FlatButtonStyle());
  setAutoRaise(true);
  setBackgroundRole(QPalette::Button);
  setAutoFillBackground(true);
  setFocusPolicy(Qt::NoFocus);
  connect(this, &QAbstractButton::clicked, this,
          [this] { RunHandlerOf(*this, [this] { emit Click(this); }); });
  connect(this, &TSpeedButton::Click, this, [this] {
    if (OnClick) {
      OnClick();
    }
  });
}

void TSpeedButton::SetShortCut(const TKeys& Keys) {
  setShortcut(SequenceOf(Keys));
}

// Qt counts a held button as under the mouse until the mouse button is
// released, so a pressed button that the mouse has left would show its
// raised edge; it shows none while the mouse is off it.
void TSpeedButton::initStyleOption(QStyleOptionToolButton* Option) const {
  QToolButton::initStyleOption(Option);
  if (!isDown() && (QGuiApplication::mouseButtons() & Qt::LeftButton)) {
    Option->state &= ~QStyle::State_MouseOver;
  }
}
