// The bytes that name a file the toolkit hands us as text. Names are bytes
// on this system, and the toolkit decodes them as UTF-8: bytes that are not
// UTF-8 turn into U+FFFD, so such a name no longer says which file it is.
#pragma once

#include <QString>

#include <optional>
#include <string>

// The name's own bytes. A part of the path that holds U+FFFD is looked up
// in its folder: the one entry that reads as it is the file; with none, the
// part is taken as typed. nullopt when several entries read as it, since
// nothing tells which of them was chosen.
std::optional<std::string> LocalFileName(const QString& Path);

// A file's name as a path box holds it: the text it shows, as the toolkit
// reads names, and the bytes that name the file, nullopt where they cannot be
// known.
struct TShownFileName {
  std::string Text;
  std::optional<std::string> Bytes;
};

// A name the open-file dialog hands over as text, its bytes told by
// LocalFileName; and a name a drop hands over as its bytes.
TShownFileName ShownFileName(const QString& Name);
TShownFileName ShownFileName(const std::string& Bytes);
