/*
 * Keeps each control's number as a dynamic property on the control itself, so numbers must be set
 * before ApplyTabOrder, which reads them once and links neighbouring stops in pairs.
 */
#include "TabOrder.h"

#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <climits>
#include <vector>

namespace {

constexpr const char* TabOrderProperty = "velistoTabOrder";

int TabOrderOf(const QWidget& Control) {
  const QVariant Value = Control.property(TabOrderProperty);
  return Value.isValid() ? Value.toInt() : INT_MAX;
}

void CollectTabStops(QWidget& Parent, std::vector<QWidget*>& Stops) {
  QList<QWidget*> Children = Parent.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
  std::stable_sort(Children.begin(), Children.end(), [](const QWidget* A, const QWidget* B) {
    return TabOrderOf(*A) < TabOrderOf(*B);
  });
  for (QWidget* Child : Children) {
    // QWidget::setTabOrder links only controls of one window, so a child dialog is left out with
    // its contents.
    if (Child->isWindow()) {
      continue;
    }
    // The children of a tab stop are not searched: a compound control counts as one stop.
    if (Child->focusPolicy() & Qt::TabFocus) {
      Stops.push_back(Child);
    } else {
      CollectTabStops(*Child, Stops);
    }
  }
}

} // namespace

void SetTabOrder(QWidget& Control, int Order) {
  Control.setProperty(TabOrderProperty, Order);
}

QWidget* ApplyTabOrder(QWidget& Window) {
  std::vector<QWidget*> Stops;
  CollectTabStops(Window, Stops);
  for (std::size_t I = 1; I < Stops.size(); ++I) {
    QWidget::setTabOrder(Stops[I - 1], Stops[I]);
  }
  return Stops.empty() ? nullptr : Stops.front();
}
