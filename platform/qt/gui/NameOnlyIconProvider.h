// Icons and type names for the file dialog's listing, decided from names
// alone. Qt's own provider reads a file's first bytes to guess its type,
// which never returns for a pipe with no writer or a device that waits
// (/proc/kmsg, a slow network file) and would freeze the window.
#pragma once

#include <QFileIconProvider>

class TNameOnlyIconProvider : public QFileIconProvider {
public:
  using QFileIconProvider::icon;
  QIcon icon(const QFileInfo& Info) const override;
  QString type(const QFileInfo& Info) const override;
};
