#include "OpenDialog.h"

#include "DevicePlacement.h"
#include "LocalFileName.h"
#include "ReadableColumns.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QScreen>
#include <QSettings>
#include <QStringList>

namespace {

// The dialog's filters show each description as it is written; the pattern
// in brackets at the end is the one the dialog matches and hides.
QStringList NameFilters(const QString& Filter) {
  const QStringList Parts = Filter.split(QLatin1Char('|'));
  QStringList Result;
  for (qsizetype I = 0; I + 1 < Parts.size(); I += 2) {
    QString Patterns = Parts[I + 1];
    Patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
    Patterns.replace(QStringLiteral("*.*"), QStringLiteral("*"));
    Result << Parts[I] + QStringLiteral(" (") + Patterns + QLatin1Char(')');
  }
  return Result;
}

// Centred from left to right on the screen of the active window (the owner's
// when none is active), with its top at a third of the height it leaves free.
void PlaceDialog(QFileDialog& Dialog, QWidget* Owner) {
  const QWidget* Reference = QApplication::activeWindow() ? QApplication::activeWindow() : Owner;
  const QScreen* Screen = Reference ? Reference->screen() : QApplication::primaryScreen();
  if (!Screen) {
    return;
  }
  Dialog.resize(Dialog.sizeHint());
  // Wider where the screen has room, leaving some for the window manager's
  // frame.
  KeepColumnsReadable(Dialog, Screen->availableGeometry().width() * 9 / 10);
  PlaceFrameOnScreen(Dialog, *Screen, 3);
}

// Qt's dialog saves the folders it visited to the user's settings file when
// it closes, and offers no way to stop it; a settings path under a file that
// is not a folder (/dev/null) holds no settings file, so nothing is read or
// written there.
void KeepNoSettings() {
  for (const QSettings::Format Format : {QSettings::NativeFormat, QSettings::IniFormat}) {
    QSettings::setPath(Format, QSettings::UserScope, QStringLiteral("/dev/null"));
  }
}

} // namespace

TOpenDialog::TOpenDialog(QWidget* Owner) : Owner(Owner) {
  // A desktop theme's dialog is made when a dialog is created, before any
  // option of that dialog could turn it down; only this attribute stops it.
  QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
  KeepNoSettings();
}

bool TOpenDialog::Execute() {
  QFileDialog Dialog(Owner, TitleText);
  Dialog.setAcceptMode(QFileDialog::AcceptOpen);
  Dialog.setFileMode(QFileDialog::AnyFile);
  Dialog.setOption(QFileDialog::HideNameFilterDetails);
  Dialog.setIconProvider(&Icons);
  Dialog.setNameFilters(NameFilters(FilterText));
  if (!ChosenName.empty()) {
    Dialog.selectFile(QString::fromStdString(ChosenName));
  }
  PlaceDialog(Dialog, Owner);

  const bool Accepted = ExecuteHook ? ExecuteHook(Dialog) : Dialog.exec() == QDialog::Accepted;
  if (!Accepted || Dialog.selectedFiles().isEmpty()) {
    return false;
  }
  const QString Chosen = QFileInfo(Dialog.selectedFiles().constFirst()).absoluteFilePath();
  ChosenName = Chosen.toStdString();
  ChosenBytes = LocalFileName(Chosen);
  return true;
}
