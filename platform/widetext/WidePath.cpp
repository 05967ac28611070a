#include "WidePath.h"

#include "WideText.h"

#include <cwctype>
#include <string_view>

#include <windows.h>

namespace {

bool StartsWith(std::wstring_view Text, std::wstring_view Start) {
  return Text.substr(0, Start.size()) == Start;
}

// "X:\" at the start: a path on a drive.
bool IsDriveRoot(std::wstring_view Text) {
  return Text.size() >= 3 && std::iswalpha(Text[0]) && Text[1] == L':' && Text[2] == L'\\';
}

// The share of "server\share\..." is a server's pipes or mailslots, which
// are reached through the same path form as its files.
bool IsIpcShare(std::wstring_view ServerAndShare) {
  const std::size_t Slash = ServerAndShare.find(L'\\');
  if (Slash == std::wstring_view::npos) {
    return false;
  }
  std::wstring Share(ServerAndShare.substr(Slash + 1));
  Share = Share.substr(0, Share.find(L'\\'));
  for (wchar_t& Letter : Share) {
    Letter = static_cast<wchar_t>(std::towlower(Letter));
  }
  return Share == L"pipe" || Share == L"mailslot";
}

} // namespace

std::optional<TWidePath> WidePathOf(const std::string& Path) {
  const std::optional<std::wstring> Wide = WideFromUtf8(Path);
  if (!Wide || Wide->empty()) {
    return std::nullopt;
  }
  // Two calls: the first tells the length, which has no limit here.
  const DWORD Needed = GetFullPathNameW(Wide->c_str(), 0, nullptr, nullptr);
  if (Needed == 0) {
    return std::nullopt;
  }
  std::wstring Full(Needed, L'\0');
  const DWORD Length = GetFullPathNameW(Wide->c_str(), Needed, Full.data(), nullptr);
  if (Length == 0 || Length >= Needed) {
    return std::nullopt;
  }
  Full.resize(Length);

  TWidePath Made;
  Made.Full = Full;
  const std::wstring_view View = Full;
  if (StartsWith(View, L"\\\\?\\") || StartsWith(View, L"\\\\.\\")) {
    // Already in the system's own namespaces: a drive, a share, or a device.
    const std::wstring_view Rest = View.substr(4);
    Made.Device = StartsWith(Rest, L"UNC\\") ? IsIpcShare(Rest.substr(4)) : !IsDriveRoot(Rest);
    Made.ForCalls = L"\\\\?\\" + std::wstring(Rest);
  } else if (StartsWith(View, L"\\\\")) {
    Made.Device = IsIpcShare(View.substr(2));
    Made.ForCalls = L"\\\\?\\UNC\\" + std::wstring(View.substr(2));
  } else if (IsDriveRoot(View)) {
    Made.ForCalls = L"\\\\?\\" + Full;
  } else {
    Made.Device = true;
  }
  return Made;
}
