#include "Form.h"

#include "DropTarget.h"
#include "Splitter.h"
#include "WideText.h"
#include "WindowsKeys.h"

#include <windows.h>

#include <commctrl.h>

#include <algorithm>

namespace {

constexpr UINT PostedMessage = WM_APP;

// The forms that exist, for the message loop to find the one a message is for.
std::vector<TForm*>& Forms() {
  static std::vector<TForm*> All;
  return All;
}

} // namespace

TForm::TForm() : TControl(nullptr) {
  CreateTopWindow(WS_POPUP | WS_CLIPCHILDREN, WS_EX_APPWINDOW | WS_EX_CONTROLPARENT);
  WindowDpi = static_cast<int>(GetDpiForWindow(Handle()));
  if (WindowDpi <= 0) {
    WindowDpi = 96;
  }
  // A window used by the mouse alone shows no focus; the first key shows it.
  SendMessageW(Handle(), WM_CHANGEUISTATE,
               MAKEWPARAM(UIS_INITIALIZE, UISF_HIDEFOCUS | UISF_HIDEACCEL), 0);
  Forms().push_back(this);
}

TForm::~TForm() {
  std::erase(Forms(), this);
  if (DropTarget) {
    UnregisterDropTarget(Handle());
  }
  {
    const std::lock_guard Hold(PostedLock);
    Posted.clear();
  }
  if (Tooltips) {
    DestroyWindow(Tooltips);
  }
}

void TForm::SetCaption(const std::string& Caption) {
  SetWindowTextW(Handle(), WideOf(Caption).c_str());
}

void TForm::SetProgramIcon() {
  HINSTANCE Program = GetModuleHandleW(nullptr);
  for (const auto& [Which, Width, Height] : {std::tuple{ICON_BIG, SM_CXICON, SM_CYICON},
                                             std::tuple{ICON_SMALL, SM_CXSMICON, SM_CYSMICON}}) {
    const auto Icon = static_cast<HICON>(LoadImageW(
        Program, MAKEINTRESOURCEW(1), IMAGE_ICON, GetSystemMetricsForDpi(Width, WindowDpi),
        GetSystemMetricsForDpi(Height, WindowDpi), LR_DEFAULTCOLOR | LR_SHARED));
    if (Icon) {
      SendMessageW(Handle(), WM_SETICON, Which, reinterpret_cast<LPARAM>(Icon));
    }
  }
}

void TForm::SetClientSize(int Width, int Height) {
  SetPlace({0, 0, Width, Height});
}

void TForm::RunHandler(const std::function<void()>& Handler) const {
  if (HandlerRunner) {
    HandlerRunner(Handler);
  } else {
    Handler();
  }
}

void TForm::SetTabOrder(std::initializer_list<TControl*> Controls) {
  TabOrder.assign(Controls.begin(), Controls.end());
}

TWindowKey* TForm::AddWindowKey(const TKeys& Keys, std::function<void()> Action) {
  return WindowKeys.emplace_back(std::make_unique<TWindowKey>(Keys, std::move(Action))).get();
}

void TForm::Post(std::function<void()> Action) {
  {
    const std::lock_guard Hold(PostedLock);
    Posted.push_back(std::move(Action));
  }
  PostMessageW(Handle(), PostedMessage, 0, 0);
}

void TForm::RunPosted() {
  std::vector<std::function<void()>> Due;
  {
    const std::lock_guard Hold(PostedLock);
    Due.swap(Posted);
  }
  for (const std::function<void()>& Action : Due) {
    RunHandler(Action);
  }
}

namespace {

// Windows sets the pointer as it moves; one that stands still is set again
// here, so that the busy pointer comes and goes at once.
void RefreshPointer(HWND Form) {
  POINT At;
  if (!GetCursorPos(&At)) {
    return;
  }
  HWND Under = WindowFromPoint(At);
  if (Under && GetAncestor(Under, GA_ROOT) == Form) {
    SendMessageW(Under, WM_SETCURSOR, reinterpret_cast<WPARAM>(Under),
                 MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  }
}

} // namespace

void TForm::BeginBusy() {
  ++BusyCount;
  RefreshPointer(Handle());
}

void TForm::EndBusy() {
  BusyCount = std::max(0, BusyCount - 1);
  RefreshPointer(Handle());
}

bool TForm::IsUnder(const TPoint& At, const TControl& Control) const {
  if (!Control.Handle() || !IsWindowVisible(Control.Handle())) {
    return false;
  }
  RECT Area;
  GetWindowRect(Control.Handle(), &Area);
  MapWindowPoints(nullptr, Handle(), reinterpret_cast<POINT*>(&Area), 2);
  return PtInRect(&Area, POINT{At.X, At.Y}) != 0;
}

void TForm::SetAcceptsFiles(bool Accepts) {
  if (Accepts && !DropTarget) {
    RegisterDropTarget(*this);
  } else if (!Accepts && DropTarget) {
    UnregisterDropTarget(Handle());
  }
  DropTarget = Accepts;
}

void TForm::TakeFiles(const std::vector<std::string>& Files, const TPoint& At) {
  RunHandler([&] { FilesDropped(Files, At); });
}

void TForm::Show() {
  if (!ShownBefore) {
    ShownBefore = true;
    Realign();
    if (!Borderless) {
      SetWindowLongPtrW(Handle(), GWL_STYLE,
                        WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN);
    }
    PlaceOnScreen();
    // The first show takes what the program was started with (minimized,
    // maximized), as Windows asks of a program's main window.
    ShowWindow(Handle(), SW_SHOWDEFAULT);
    if (!TabOrder.empty()) {
      SetFocus(TabOrder.front()->Handle());
    }
  } else {
    ShowWindow(Handle(), SW_SHOW);
  }
  UpdateWindow(Handle());
}

void TForm::PlaceOnScreen() {
  RECT Frame{0, 0, Scaled(Bounds().Width), Scaled(Bounds().Height)};
  AdjustWindowRectExForDpi(&Frame, static_cast<DWORD>(GetWindowLongPtrW(Handle(), GWL_STYLE)),
                           FALSE, static_cast<DWORD>(GetWindowLongPtrW(Handle(), GWL_EXSTYLE)),
                           WindowDpi);
  const int Width = Frame.right - Frame.left;
  const int Height = Frame.bottom - Frame.top;
  int Left = 0;
  int Top = 0;
  MONITORINFO Monitor{};
  Monitor.cbSize = sizeof Monitor;
  if (ScreenCenter &&
      GetMonitorInfoW(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &Monitor)) {
    const RECT& Screen = Monitor.rcMonitor;
    Left = Screen.left + std::max(0L, (Screen.right - Screen.left - Width) / 2);
    Top = Screen.top + std::max(0L, (Screen.bottom - Screen.top - Height) / 2);
  }
  SetWindowPos(Handle(), nullptr, Left, Top, Width, Height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void TForm::TabFrom(const TControl* Control, bool Backwards) {
  if (TabOrder.empty()) {
    return;
  }
  const auto At = std::find(TabOrder.begin(), TabOrder.end(), Control);
  const std::ptrdiff_t Count = std::ssize(TabOrder);
  std::ptrdiff_t Next = 0;
  if (At != TabOrder.end()) {
    Next = (At - TabOrder.begin() + (Backwards ? Count - 1 : 1)) % Count;
  }
  SetKeyboardInUse(true);
  SetFocus(TabOrder[static_cast<std::size_t>(Next)]->Handle());
}

void TForm::SetKeyboardInUse(bool InUse) {
  if (InUse == KeyboardUsed) {
    return;
  }
  KeyboardUsed = InUse;
  SendMessageW(Handle(), WM_CHANGEUISTATE, MAKEWPARAM(InUse ? UIS_CLEAR : UIS_SET, UISF_HIDEFOCUS),
               0);
  for (TControl* Box : TabOrder) {
    InvalidateRect(Box->Handle(), nullptr, FALSE);
  }
}

bool TForm::TakeKey(const tagMSG& Message) {
  if (Message.message != WM_KEYDOWN && Message.message != WM_SYSKEYDOWN) {
    return false;
  }
  if (!IsModifierKey(Message.wParam)) {
    SetKeyboardInUse(true);
  }
  const TKeys Keys = KeysOf(Message.wParam, Message.lParam);
  if (Dragging && Keys.Key == TKey::Escape) {
    Dragging->CancelDrag();
    return true;
  }
  for (const std::unique_ptr<TWindowKey>& Key : WindowKeys) {
    if (Key->Enabled && Key->Keys.Key == Keys.Key && Key->Keys.Key != TKey::Other &&
        Key->Keys.Shift == Keys.Shift) {
      RunHandler(Key->Action);
      return true;
    }
  }
  if (Message.wParam == VK_TAB && (Keys.Shift & ~ssShift) == ssNone) {
    const HWND Focused = GetFocus();
    const auto Box = std::find_if(TabOrder.begin(), TabOrder.end(),
                                  [Focused](const TControl* C) { return C->Handle() == Focused; });
    TabFrom(Box == TabOrder.end() ? nullptr : *Box, (Keys.Shift & ssShift) != 0);
    return true;
  }
  return false;
}

void TForm::AddHint(TControl& Control, const std::string& Hint) {
  if (!Tooltips) {
    Tooltips = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                               WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, Handle(), nullptr,
                               GetModuleHandleW(nullptr), nullptr);
    // Wide enough for the longest line, so that the hint breaks only where
    // its text does.
    SendMessageW(Tooltips, TTM_SETMAXTIPWIDTH, 0, Scaled(600));
  }
  std::wstring Text = WideOf(Hint);
  TTTOOLINFOW Tool{};
  Tool.cbSize = sizeof Tool;
  Tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  Tool.hwnd = Handle();
  Tool.uId = reinterpret_cast<UINT_PTR>(Control.Handle());
  Tool.lpszText = Text.data();
  SendMessageW(Tooltips, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&Tool));
  SendMessageW(Tooltips, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&Tool));
}

std::intptr_t TForm::Message(unsigned Message, std::uintptr_t WParam, std::intptr_t LParam,
                             bool& Handled) {
  switch (Message) {
  case PostedMessage:
    RunPosted();
    Handled = true;
    return 0;
  case WM_DROPFILES:
    TakeDroppedFiles(*this, WParam);
    Handled = true;
    return 0;
  case WM_CLOSE:
    if (OnClose) {
      RunHandler(OnClose);
    }
    Handled = true;
    return 0;
  case WM_DPICHANGED: {
    WindowDpi = HIWORD(WParam);
    for (const auto& Child : Children()) {
      Child->DpiChanged();
    }
    const RECT& Suggested = *reinterpret_cast<const RECT*>(LParam);
    SetWindowPos(Handle(), nullptr, Suggested.left, Suggested.top, Suggested.right - Suggested.left,
                 Suggested.bottom - Suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    Handled = true;
    return 0;
  }
  case WM_ACTIVATE:
    // Coming back to the window, the focus goes where it was, or to the
    // first box.
    if (LOWORD(WParam) != WA_INACTIVE) {
      const HWND Focused = GetFocus();
      if (!Focused || GetAncestor(Focused, GA_ROOT) != Handle()) {
        if (LastFocus && IsWindow(LastFocus)) {
          SetFocus(LastFocus);
        } else if (!TabOrder.empty()) {
          SetFocus(TabOrder.front()->Handle());
        }
      }
    } else {
      const HWND Focused = GetFocus();
      if (Focused && GetAncestor(Focused, GA_ROOT) == Handle()) {
        LastFocus = Focused;
      }
    }
    Handled = true;
    return 0;
  default:
    return TControl::Message(Message, WParam, LParam, Handled);
  }
}

bool TakeWindowKey(const tagMSG& Message) {
  const HWND Root = Message.hwnd ? GetAncestor(Message.hwnd, GA_ROOT) : nullptr;
  for (TForm* Form : Forms()) {
    if (Form->Handle() == Root) {
      return Form->TakeKey(Message);
    }
  }
  return false;
}
