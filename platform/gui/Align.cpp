/*
 * Lays out a widget's direct children by an alignment kept on each as a dynamic property. The free
 * rectangle starts as the parent's contents, loses a strip to each top child, then to each left
 * child, and what remains goes to the client children. The same then runs inside each child.
 */
#include "Align.h"

#include <QRect>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

constexpr const char* AlignProperty = "velistoAlign";

std::vector<QWidget*> ChildrenAligned(QWidget& Parent, TAlign Align) {
  std::vector<QWidget*> Result;
  for (QWidget* Child : Parent.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (!Child->isWindow() && GetAlign(*Child) == Align) {
      Result.push_back(Child);
    }
  }
  return Result;
}

} // namespace

void SetAlign(QWidget& Control, TAlign Align) {
  Control.setProperty(AlignProperty, static_cast<int>(Align));
}

TAlign GetAlign(const QWidget& Control) {
  const QVariant Value = Control.property(AlignProperty);
  return Value.isValid() ? static_cast<TAlign>(Value.toInt()) : TAlign::alNone;
}

void AlignControls(QWidget& Parent) {
  QRect Free = Parent.contentsRect();

  std::vector<QWidget*> Tops = ChildrenAligned(Parent, TAlign::alTop);
  std::stable_sort(Tops.begin(), Tops.end(), [](const QWidget* A, const QWidget* B) {
    // Tops are compared first, then bottoms: at y 10, heights 0 and 20 give (10, 10) and (10, 30),
    // so the shut one leads.
    return std::pair(A->y(), A->y() + A->height()) < std::pair(B->y(), B->y() + B->height());
  });
  for (QWidget* Child : Tops) {
    Child->setGeometry(Free.left(), Free.top(), Free.width(), Child->height());
    // Moves the upper edge only, so the height shrinks and can fall below zero: 100 less 120
    // leaves -20, hence the clamps below.
    Free.setTop(Free.top() + Child->height());
  }

  std::vector<QWidget*> Lefts = ChildrenAligned(Parent, TAlign::alLeft);
  std::stable_sort(Lefts.begin(), Lefts.end(), [](const QWidget* A, const QWidget* B) {
    return std::pair(A->x(), A->x() + A->width()) < std::pair(B->x(), B->x() + B->width());
  });
  for (QWidget* Child : Lefts) {
    Child->setGeometry(Free.left(), Free.top(), Child->width(), std::max(Free.height(), 0));
    Free.setLeft(Free.left() + Child->width());
  }

  // Client children do not shrink the free rectangle, so several of them share the same place.
  for (QWidget* Child : ChildrenAligned(Parent, TAlign::alClient)) {
    Child->setGeometry(Free.left(), Free.top(), std::max(Free.width(), 0),
                       std::max(Free.height(), 0));
  }

  // Comes last, because each child's contents rectangle depends on the size it was just given.
  for (QWidget* Child : Parent.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (!Child->isWindow()) {
      AlignControls(*Child);
    }
  }
}
