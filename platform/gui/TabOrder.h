// The Tab key's order, made from each control's tab-order number within its
// parent: a depth-first walk that visits siblings by number (controls without
// one by creation order, after those with one) and keeps the tab stops.
#pragma once

class QWidget;

void SetTabOrder(QWidget& Control, int Order);

// Chains the window's tab stops in that order; returns the first, or null.
QWidget* ApplyTabOrder(QWidget& Window);
