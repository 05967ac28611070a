#include "OpenDialog.h"

#include "Application.h"
#include "DevicePlacement.h"
#include "LocalFileName.h"
#include "ReadableColumns.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QScreen>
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

} // namespace

TOpenDialog::TOpenDialog(QWidget* Owner) : Owner(Owner) {}

bool TOpenDialog::Execute() {
  QFileDialog Dialog(Owner, TitleText);
  // All but its title and filter are Qt's texts, in the user's language; it
  // reads in that language's direction.
  Dialog.setLayoutDirection(Application->Language().Direction());
  Dialog.setAcceptMode(QFileDialog::AcceptOpen);
  Dialog.setFileMode(QFileDialog::AnyFile);
  Dialog.setOption(QFileDialog::HideNameFilterDetails);
  Dialog.setIconProvider(&Icons);
  Dialog.setNameFilters(NameFilters(FilterText));
  if (!ChosenName.empty()) {
    Dialog.selectFile(QString::fromStdString(ChosenName));
  }
  PlaceDialog(Dialog, Owner);

  if (Application->RunModal(Dialog) != QDialog::Accepted || Dialog.selectedFiles().isEmpty()) {
    return false;
  }
  const QString Chosen = QFileInfo(Dialog.selectedFiles().constFirst()).absoluteFilePath();
  ChosenName = Chosen.toStdString();
  ChosenBytes = LocalFileName(Chosen);
  return true;
}
