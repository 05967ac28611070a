#include "Label.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace {

// Qt's own label is read by its text whether it is shown or not, so a screen
// reader could read out a caption that no one sees.
class TAccessibleLabel : public QAccessibleWidget {
public:
  explicit TAccessibleLabel(TLabel* Label) : QAccessibleWidget(Label, QAccessible::StaticText) {}

  QString text(QAccessible::Text Kind) const override {
    if (Kind != QAccessible::Name) {
      return QAccessibleWidget::text(Kind);
    }
    const QWidget* Label = widget();
    if (!Label->isVisible()) {
      return {};
    }
    const QString Named = Label->accessibleName();
    return Named.isEmpty() ? static_cast<const TLabel*>(Label)->Caption() : Named;
  }
};

QAccessibleInterface* AccessibleLabel(const QString&, QObject* Object) {
  auto* Label = dynamic_cast<TLabel*>(Object);
  return Label ? new TAccessibleLabel(Label) : nullptr;
}

} // namespace

TLabel::TLabel(QWidget* Parent) : QLabel(Parent) {
  static const bool Installed = [] {
    QAccessible::installFactory(AccessibleLabel);
    return true;
  }();
  (void)Installed;
  setTextFormat(Qt::PlainText);
  setAutoFillBackground(true);
}

void TLabel::setVisible(bool Visible) {
  const bool Was = isVisible();
  QLabel::setVisible(Visible);
  if (isVisible() != Was) {
    QAccessibleEvent Changed(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&Changed);
  }
}
