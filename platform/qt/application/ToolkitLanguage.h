// What Qt itself draws (the file dialog, the error box's button, a text
// box's menu) in the user's language, from Qt's own translations, as other
// Qt programs on the desktop speak it. Velisto's own texts are no part of
// them and stay as they are, and so does its window's layout: only the file
// dialog, the error box and a box's menu take the language's direction.
#pragma once

#include <QLocale>
#include <QString>
#include <Qt>

#include <memory>

class QTranslator;

class TToolkitLanguage {
public:
  TToolkitLanguage();
  ~TToolkitLanguage();
  TToolkitLanguage(const TToolkitLanguage&) = delete;
  TToolkitLanguage& operator=(const TToolkitLanguage&) = delete;

  // Qt's translations folder, where Qt's own translations are installed.
  static QString InstalledFolder();

  // Loads Qt's translation from Folder for the first of Locale's languages
  // that Qt has one for, in place of any loaded before; false, and English
  // as Qt is written, when there is none.
  bool Load(const QLocale& Locale, const QString& Folder = InstalledFolder());
  // The direction of the language loaded, for the dialogs and the menus that
  // follow it.
  Qt::LayoutDirection Direction() const { return DialogDirection; }

private:
  std::unique_ptr<QTranslator> Translator;
  Qt::LayoutDirection DialogDirection = Qt::LeftToRight;
};
