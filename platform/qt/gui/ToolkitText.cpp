/*
 * Looks up Qt's wording, with the caller's as the fallback.
 */
#include "ToolkitText.h"

#include <QCoreApplication>
#include <QLatin1String>

QString ToolkitText(const char* Context, const char* Source, const QString& Own) {
  const QString Translated = QCoreApplication::translate(Context, Source);
  // translate hands back Source when it finds nothing, so a translation spelled the same also
  // gives Own.
  return Translated == QLatin1String(Source) ? Own : Translated;
}
