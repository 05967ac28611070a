#include "ErrorBox.h"

#include "Application.h"

#include <QApplication>
#include <QMessageBox>

// Qt names an application after its file name as it stands; the title made
// here is cut at the first full stop and capitalised.
QString DefaultTitle(const QString& ProgramFile) {
  QString Name = ProgramFile.mid(ProgramFile.lastIndexOf(QLatin1Char('/')) + 1);
  Name.truncate(Name.indexOf(QLatin1Char('.')) < 0 ? Name.size() : Name.indexOf(QLatin1Char('.')));
  if (Name.isEmpty()) {
    return Name;
  }
  return Name.left(1).toUpper() + Name.mid(1).toLower();
}

void ShowErrorBox(const QString& Caption, const QString& Message) {
  QMessageBox Box(QMessageBox::Critical, Caption, Message, QMessageBox::Ok,
                  QApplication::activeWindow());
  Application->RunModal(Box);
}
