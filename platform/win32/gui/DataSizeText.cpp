#include "DataSizeText.h"

#include "WideText.h"

#include <windows.h>

#include <shlwapi.h>

std::string DataSizeText(std::int64_t Bytes) {
  wchar_t Text[64] = {};
  if (!StrFormatByteSizeW(Bytes, Text, static_cast<UINT>(std::size(Text)))) {
    return std::to_string(Bytes) + " B";
  }
  return Utf8FromWide(Text);
}
