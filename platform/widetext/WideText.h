// Windows names files and speaks in UTF-16; the rest of Velisto holds text
// as UTF-8. Only Windows' own implementations convert between the two.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// None where Text is not valid UTF-8: such bytes name no file on Windows.
std::optional<std::wstring> WideFromUtf8(std::string_view Text);

// A lone surrogate, which UTF-8 cannot hold, becomes U+FFFD.
std::string Utf8FromWide(std::wstring_view Text);
