// A file's name as a path box holds it: the text it shows and the bytes that
// name the file. Windows hands names over in UTF-16, which UTF-8 holds
// whole, so the two are the same.
#pragma once

#include <optional>
#include <string>

struct TShownFileName {
  std::string Text;
  std::optional<std::string> Bytes;
};

TShownFileName ShownFileName(const std::string& Bytes);
