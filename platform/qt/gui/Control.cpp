/*
 * Sets what every kind of control has in common by handing each value to Qt's own widget property,
 * with text converted from UTF-8.
 */
#include "Control.h"

#include <QString>
#include <QWidget>

void SetName(QWidget& Control, const std::string& Name) {
  Control.setObjectName(QString::fromStdString(Name));
}

void SetBounds(QWidget& Control, int Left, int Top, int Width, int Height) {
  Control.setGeometry(Left, Top, Width, Height);
}

void SetHint(QWidget& Control, const std::string& Hint) {
  Control.setToolTip(QString::fromStdString(Hint));
}

void SetAccessibleName(QWidget& Control, const std::string& Name) {
  Control.setAccessibleName(QString::fromStdString(Name));
}
