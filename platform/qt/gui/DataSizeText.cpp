/*
 * Words a byte count in the default locale's format.
 */
#include "DataSizeText.h"

#include <QLocale>

std::string DataSizeText(std::int64_t Bytes) {
  return QLocale().formattedDataSize(Bytes).toStdString();
}
