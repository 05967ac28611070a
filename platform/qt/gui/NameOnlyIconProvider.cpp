/*
 * Gives folders and files one generic icon each, and names a file's type by its extension without
 * opening it.
 */
#include "NameOnlyIconProvider.h"

#include <QFileInfo>
#include <QMimeDatabase>

QIcon TNameOnlyIconProvider::icon(const QFileInfo& Info) const {
  return icon(Info.isDir() ? Folder : File);
}

QString TNameOnlyIconProvider::type(const QFileInfo& Info) const {
  if (Info.isDir()) {
    return QFileIconProvider::type(Info);
  }
  return QMimeDatabase().mimeTypeForFile(Info, QMimeDatabase::MatchExtension).comment();
}
