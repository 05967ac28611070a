// What a screen reader is told of the Velisto window: the name, the
// description and the value the accessible object of each rich edit box
// gives, one box a line ("NAME|DESCRIPTION|VALUE"), in the order the window
// made them; then the window text of each shown window that is not a box
// ("shown: TEXT"); the name of the box that has the keyboard focus
// ("focus: NAME"), if one has; last, the text of each tooltip the window's
// thread shows, as a screen reader reads it ("tooltip: TEXT"), and the
// caption and texts of each message box it shows ("box: CAPTION|TEXT...").
// Exits 1 when no window titled "Velisto" shows within ten seconds.
#include "WideText.h"

#include <windows.h>

// The interface IDs defined here: MinGW's import library holds IID_IAccessible
// as a thunk, not as data.
#include <initguid.h>

#include <commctrl.h>
#include <oleacc.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

std::string Utf8(const wchar_t* Text) {
  return Text ? Utf8FromWide(Text) : std::string();
}

std::string Read(IAccessible& Object,
                 HRESULT (STDMETHODCALLTYPE IAccessible::*Get)(VARIANT, BSTR*)) {
  VARIANT Self;
  VariantInit(&Self);
  Self.vt = VT_I4;
  Self.lVal = CHILDID_SELF;
  BSTR Text = nullptr;
  std::string Result;
  if (SUCCEEDED((Object.*Get)(Self, &Text))) {
    Result = Utf8(Text);
  }
  SysFreeString(Text);
  return Result;
}

// A text of several lines on one, its lines joined by " / ".
std::string OneLine(const std::string& Text) {
  std::string Line;
  for (const char Character : Text) {
    if (Character != '\r') {
      Line += Character == '\n' ? std::string(" / ") : std::string(1, Character);
    }
  }
  return Line;
}

BOOL CALLBACK Collect(HWND Window, LPARAM Found) {
  reinterpret_cast<std::vector<HWND>*>(Found)->push_back(Window);
  return TRUE;
}

} // namespace

int main() {
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  HWND Velisto = nullptr;
  for (int Try = 0; Try < 100 && !Velisto; ++Try) {
    Velisto = FindWindowW(nullptr, L"Velisto");
    if (!Velisto) {
      Sleep(100);
    }
  }
  if (!Velisto) {
    std::puts("no window titled Velisto");
    return 1;
  }
  std::vector<HWND> Children;
  EnumChildWindows(Velisto, Collect, reinterpret_cast<LPARAM>(&Children));
  std::vector<std::string> Others;
  GUITHREADINFO Thread{};
  Thread.cbSize = sizeof Thread;
  GetGUIThreadInfo(GetWindowThreadProcessId(Velisto, nullptr), &Thread);
  std::string Focused;
  for (HWND Child : Children) {
    wchar_t Class[64] = {};
    GetClassNameW(Child, Class, 64);
    if (lstrcmpiW(Class, L"RICHEDIT50W") == 0) {
      IAccessible* Object = nullptr;
      if (FAILED(AccessibleObjectFromWindow(Child, static_cast<DWORD>(OBJID_CLIENT),
                                            IID_IAccessible, reinterpret_cast<void**>(&Object)))) {
        std::puts("(no accessible object)");
        continue;
      }
      const std::string Name = Read(*Object, &IAccessible::get_accName);
      std::printf("%s|%s|%s\n", Name.c_str(),
                  Read(*Object, &IAccessible::get_accDescription).c_str(),
                  Read(*Object, &IAccessible::get_accValue).c_str());
      if (Child == Thread.hwndFocus) {
        Focused = Name;
      }
      Object->Release();
    } else if (IsWindowVisible(Child)) {
      wchar_t Text[256] = {};
      GetWindowTextW(Child, Text, 256);
      if (Text[0]) {
        Others.push_back(Utf8(Text));
      }
    }
  }
  for (const std::string& Text : Others) {
    std::printf("shown: %s\n", Text.c_str());
  }
  if (!Focused.empty()) {
    std::printf("focus: %s\n", Focused.c_str());
  }
  std::vector<HWND> Popups;
  EnumThreadWindows(GetWindowThreadProcessId(Velisto, nullptr), Collect,
                    reinterpret_cast<LPARAM>(&Popups));
  for (HWND Popup : Popups) {
    wchar_t Class[64] = {};
    GetClassNameW(Popup, Class, 64);
    if (lstrcmpiW(Class, L"#32770") == 0 && IsWindowVisible(Popup)) {
      wchar_t Caption[256] = {};
      GetWindowTextW(Popup, Caption, 256);
      std::string Line = "box: " + Utf8(Caption);
      std::vector<HWND> Parts;
      EnumChildWindows(Popup, Collect, reinterpret_cast<LPARAM>(&Parts));
      for (HWND Part : Parts) {
        wchar_t PartClass[64] = {};
        GetClassNameW(Part, PartClass, 64);
        wchar_t Text[1024] = {};
        if (lstrcmpiW(PartClass, L"Static") == 0 && GetWindowTextW(Part, Text, 1024) > 0) {
          Line += "|" + OneLine(Utf8(Text));
        }
      }
      std::printf("%s\n", Line.c_str());
    }
    if (lstrcmpiW(Class, TOOLTIPS_CLASSW) == 0 && IsWindowVisible(Popup)) {
      IAccessible* Object = nullptr;
      std::string Name;
      if (SUCCEEDED(AccessibleObjectFromWindow(Popup, static_cast<DWORD>(OBJID_CLIENT),
                                               IID_IAccessible,
                                               reinterpret_cast<void**>(&Object)))) {
        Name = Read(*Object, &IAccessible::get_accName);
        Object->Release();
      }
      std::printf("tooltip: %s\n", OneLine(Name).c_str());
    }
  }
  return 0;
}
