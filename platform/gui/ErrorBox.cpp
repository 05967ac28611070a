/*
 * Builds the error box over the active window and runs it modally, unless ErrorBoxHook takes it.
 */
#include "ErrorBox.h"

#include <QApplication>
#include <QMessageBox>

void ShowErrorBox(const QString& Caption, const QString& Message) {
  QMessageBox Box(QMessageBox::Critical, Caption, Message, QMessageBox::Ok,
                  QApplication::activeWindow());
  if (ErrorBoxHook) {
    ErrorBoxHook(Box);
  } else {
    Box.exec();
  }
}
