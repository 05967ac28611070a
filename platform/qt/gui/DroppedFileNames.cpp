/*
 * Turns a text/uri-list into the byte names of local files. DroppedFileNames cuts the text into
 * lines, LocalPath takes the scheme and host off each, and PercentDecoded makes raw bytes of the
 * rest. A nullopt from any step ends the whole list, so a caller gets all the paths or none.
 */
#include "DroppedFileNames.h"

#include <algorithm>
#include <cctype>

#include <unistd.h>

namespace {

bool StartsWithNoCase(const std::string& Text, const std::string& Prefix) {
  // The size test comes first, as std::equal would otherwise read past the end of a shorter Text.
  return Text.size() >= Prefix.size() &&
         std::equal(Prefix.begin(), Prefix.end(), Text.begin(), [](char A, char B) {
           // tolower is undefined for negative values, which a plain char above 127 can be.
           return std::tolower(static_cast<unsigned char>(A)) ==
                  std::tolower(static_cast<unsigned char>(B));
         });
}

int HexValue(char C) {
  if (C >= '0' && C <= '9') {
    return C - '0';
  }
  const int Lower = std::tolower(static_cast<unsigned char>(C));
  // 'F' gives 'f' - 'a' + 10 = 15; -1 marks a character that is no hex digit.
  return Lower >= 'a' && Lower <= 'f' ? Lower - 'a' + 10 : -1;
}

std::optional<std::string> PercentDecoded(const std::string& Encoded) {
  std::string Bytes;
  for (std::size_t I = 0; I < Encoded.size(); ++I) {
    if (Encoded[I] != '%') {
      Bytes += Encoded[I];
      continue;
    }
    // Two characters must follow the '%': "%4" fails here with I + 2 = 2 and size 2, while "%41"
    // passes.
    if (I + 2 >= Encoded.size()) {
      return std::nullopt;
    }
    const int High = HexValue(Encoded[I + 1]);
    const int Low = HexValue(Encoded[I + 2]);
    if (High < 0 || Low < 0) {
      return std::nullopt;
    }
    // No name holds a NUL byte.
    if (High == 0 && Low == 0) {
      return std::nullopt;
    }
    Bytes += static_cast<char>(High * 16 + Low);
    // Skips the two digits; the loop's own step skips the '%'.
    I += 2;
  }
  return Bytes;
}

// Names this machine: a file manager may write its host name into the URI
// of a local file.
bool IsThisHost(const std::string& Host) {
  // The length makes the prefix test a whole match, so "localhost2" does not pass.
  if (Host.empty() || (Host.size() == 9 && StartsWithNoCase(Host, "localhost"))) {
    return true;
  }
  // The last byte is kept back as zero, so the name is terminated even if it was cut to fit.
  char Name[256] = {};
  return gethostname(Name, sizeof Name - 1) == 0 && Host == Name;
}

// file:///path, file://host/path or file:/path.
std::optional<std::string> LocalPath(const std::string& Uri) {
  const std::string Scheme = "file:";
  // A '?' or '#' that belongs to a name comes encoded, as %3F or %23.
  if (!StartsWithNoCase(Uri, Scheme) || Uri.find_first_of("?#") != std::string::npos) {
    return std::nullopt;
  }
  std::string Rest = Uri.substr(Scheme.size());
  if (Rest.starts_with("//")) {
    const std::size_t PathStart = Rest.find('/', 2);
    if (PathStart == std::string::npos || !IsThisHost(Rest.substr(2, PathStart - 2))) {
      return std::nullopt;
    }
    Rest.erase(0, PathStart);
  }
  if (!Rest.starts_with("/")) {
    return std::nullopt;
  }
  // Decoded last, so an encoded character is never taken for part of the URI's syntax.
  return PercentDecoded(Rest);
}

} // namespace

std::optional<std::vector<std::string>> DroppedFileNames(const std::string& UriList) {
  std::vector<std::string> Paths;
  std::size_t Start = 0;
  while (Start < UriList.size()) {
    std::size_t End = UriList.find('\n', Start);
    if (End == std::string::npos) {
      End = UriList.size();
    }
    std::string Line = UriList.substr(Start, End - Start);
    Start = End + 1;
    // Lines end in CR LF; some senders leave out the CR, or add blanks.
    while (!Line.empty() && (Line.back() == '\r' || Line.back() == ' ' || Line.back() == '\0')) {
      Line.pop_back();
    }
    if (Line.empty() || Line.front() == '#') {
      continue;
    }
    std::optional<std::string> Path = LocalPath(Line);
    if (!Path) {
      return std::nullopt;
    }
    Paths.push_back(std::move(*Path));
  }
  return Paths;
}
