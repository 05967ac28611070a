/*
 * Finds the bytes behind a file name that reached us as decoded text, and pairs them with the text
 * to show. A path without U+FFFD is simply encoded; otherwise it is rebuilt part by part, each
 * lookup reading the folder named by the bytes gathered so far.
 */
#include "LocalFileName.h"

#include <QFile>
#include <QStringList>

#include <dirent.h>

#include <memory>
#include <vector>

namespace {

constexpr QChar Replacement(0xFFFD);

// The entries of Folder whose names read as Part once decoded.
std::vector<std::string> EntriesReadingAs(const std::string& Folder, const QString& Part) {
  std::vector<std::string> Found;
  const std::unique_ptr<DIR, int (*)(DIR*)> Listing(opendir(Folder.empty() ? "." : Folder.c_str()),
                                                    closedir);
  // A folder that cannot be opened counts as having no match, so the part is encoded as typed.
  if (!Listing) {
    return Found;
  }
  while (const dirent* Entry = readdir(Listing.get())) {
    if (QFile::decodeName(Entry->d_name) == Part) {
      Found.emplace_back(Entry->d_name);
    }
  }
  return Found;
}

} // namespace

std::optional<std::string> LocalFileName(const QString& Path) {
  if (!Path.contains(Replacement)) {
    return QFile::encodeName(Path).toStdString();
  }
  std::string Bytes;
  const QStringList Parts = Path.split(QLatin1Char('/'));
  for (qsizetype I = 0; I < Parts.size(); ++I) {
    const QString& Part = Parts[I];
    if (I > 0) {
      // Added before the lookup, so a part right under the root searches "/" and not the empty
      // name, which means the current folder.
      Bytes += '/';
    }
    if (!Part.contains(Replacement)) {
      Bytes += QFile::encodeName(Part).toStdString();
      continue;
    }
    const std::vector<std::string> Found = EntriesReadingAs(Bytes, Part);
    if (Found.size() > 1) {
      return std::nullopt;
    }
    Bytes += Found.empty() ? QFile::encodeName(Part).toStdString() : Found.front();
  }
  return Bytes;
}

TShownFileName ShownFileName(const QString& Name) {
  return {Name.toStdString(), LocalFileName(Name)};
}

TShownFileName ShownFileName(const std::string& Bytes) {
  // The bytes are already known here, so nothing is looked up.
  return {QFile::decodeName(QByteArray::fromStdString(Bytes)).toStdString(), Bytes};
}
