#include "ToolkitLanguage.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QTranslator>

TToolkitLanguage::TToolkitLanguage() = default;

TToolkitLanguage::~TToolkitLanguage() {
  // The application object may have gone first, and its translations with it.
  if (Translator && QCoreApplication::instance()) {
    QCoreApplication::removeTranslator(Translator.get());
  }
}

QString TToolkitLanguage::InstalledFolder() {
  return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

bool TToolkitLanguage::Load(const QLocale& Locale, const QString& Folder) {
  if (Translator) {
    QCoreApplication::removeTranslator(Translator.get());
    Translator.reset();
  }
  // "qt" is the catalogue Qt installs for every language it speaks: for
  // most, one that names its modules' own (qtbase_de.qm for German), for a
  // few, the whole of Qt's texts in one file.
  auto Loaded = std::make_unique<QTranslator>();
  if (Loaded->load(Locale, QStringLiteral("qt"), QStringLiteral("_"), Folder)) {
    QCoreApplication::installTranslator(Loaded.get());
    Translator = std::move(Loaded);
  }
  // Qt reads a language's direction from its own translation.
  DialogDirection =
      QCoreApplication::translate("QGuiApplication", "QT_LAYOUT_DIRECTION") == QLatin1String("RTL")
          ? Qt::RightToLeft
          : Qt::LeftToRight;
  // Installing a translation turns the whole application around for a
  // right-to-left language; the window is laid out by its own coordinates,
  // with the first file on the left, and stays so. Set after the
  // installation, which would otherwise set it again.
  QGuiApplication::setLayoutDirection(Qt::LeftToRight);
  return Translator != nullptr;
}
