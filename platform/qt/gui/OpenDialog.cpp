#include "OpenDialog.h"

#include "DevicePlacement.h"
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

TOpenDialog::TOpenDialog(QWidget* Owner, TModalRunner RunModal)
    : Owner(Owner), RunModal(std::move(RunModal)) {}

bool TOpenDialog::Execute() {
  QFileDialog Dialog(Owner, TitleText);
  Dialog.setAcceptMode(QFileDialog::AcceptOpen);
  Dialog.setFileMode(QFileDialog::AnyFile);
  Dialog.setOption(QFileDialog::HideNameFilterDetails);
  Dialog.setIconProvider(&Icons);
  Dialog.setNameFilters(NameFilters(FilterText));
  if (!ChosenName.Text.empty()) {
    Dialog.selectFile(QString::fromStdString(ChosenName.Text));
  }
  PlaceDialog(Dialog, Owner);

  const int Closed = RunModal(Dialog);
  if (Closed != QDialog::Accepted || Dialog.selectedFiles().isEmpty()) {
    return false;
  }
  ChosenName = ShownFileName(QFileInfo(Dialog.selectedFiles().constFirst()).absoluteFilePath());
  return true;
}
