// Qt has no alignment setting on a control; the box layouts that do its work
// are built here from each control's alignment and position.
#include "Align.h"

#include <QBoxLayout>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace {

constexpr const char* AlignProperty = "velistoAlign";

// A control never given to SetAlign lacks the property and reads as alNone.
TAlign AlignOf(const QWidget& Control) {
  const QVariant Value = Control.property(AlignProperty);
  return Value.isValid() ? static_cast<TAlign>(Value.toInt()) : TAlign::alNone;
}

void LayOutChildren(QWidget& Parent) {
  std::vector<QWidget*> Edges;
  std::vector<QWidget*> Clients;
  bool Horizontal = false;
  for (QWidget* Child : Parent.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    switch (AlignOf(*Child)) {
    case TAlign::alLeft:
      // One alLeft child makes the whole parent a row; alTop children then take their places in it
      // by x, with their widths fixed.
      Horizontal = true;
      [[fallthrough]];
    case TAlign::alTop:
      Edges.push_back(Child);
      break;
    case TAlign::alClient:
      Clients.push_back(Child);
      break;
    case TAlign::alNone:
      break;
    }
  }
  // A parent with no aligned child gets no layout, so its children stay where they were put.
  if (Edges.empty() && Clients.empty()) {
    return;
  }

  auto* Box = qobject_cast<QBoxLayout*>(Parent.layout());
  if (!Box) {
    Box = new QBoxLayout(QBoxLayout::TopToBottom, &Parent);
    Box->setContentsMargins(0, 0, 0, 0);
  }
  Box->setDirection(Horizontal ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
  Box->setSpacing(0);

  // Stable, since a control of width 0 can share its x with the next one: equal positions keep the
  // order findChildren gives.
  std::stable_sort(Edges.begin(), Edges.end(), [Horizontal](const QWidget* A, const QWidget* B) {
    return Horizontal ? A->x() < B->x() : A->y() < B->y();
  });
  // Only the fixed sizes count; what a control would like to have does not.
  for (QWidget* Edge : Edges) {
    if (Horizontal) {
      Edge->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Ignored);
      // The current width becomes both minimum and maximum, so the extra room of a wider window
      // goes to the clients or the stretch.
      Edge->setFixedWidth(Edge->width());
    } else {
      Edge->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
      Edge->setFixedHeight(Edge->height());
    }
    Box->addWidget(Edge);
  }
  for (QWidget* Client : Clients) {
    Client->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    Box->addWidget(Client, 1);
  }
  if (Clients.empty()) {
    // With no client, the stretch takes the spare room, which would otherwise be spread around the
    // fixed edges.
    Box->addStretch(1);
  }
}

} // namespace

// Only records the choice; AlignControls acts on it.
void SetAlign(QWidget& Control, TAlign Align) {
  Control.setProperty(AlignProperty, static_cast<int>(Align));
}

void AlignControls(QWidget& Parent) {
  LayOutChildren(Parent);
  for (QWidget* Child : Parent.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    // A child that is a window of its own, such as a dialog, is not descended into.
    if (!Child->isWindow()) {
      AlignControls(*Child);
    }
  }
}
