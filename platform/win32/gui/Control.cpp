#include "Control.h"

#include "Form.h"
#include "WideText.h"

#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <exception>

namespace {

constexpr wchar_t OwnClassName[] = L"VelistoControl";
constexpr UINT_PTR SubclassId = 1;

} // namespace

// One window class for the controls we draw ourselves; each window keeps
// its control in its user data from its first message on.
struct TControlClass {
  static LRESULT CALLBACK Procedure(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam) {
    if (Message == WM_NCCREATE) {
      auto* Control =
          static_cast<TControl*>(reinterpret_cast<CREATESTRUCTW*>(LParam)->lpCreateParams);
      SetWindowLongPtrW(Window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(Control));
      Control->Window = Window;
    }
    auto* Control = reinterpret_cast<TControl*>(GetWindowLongPtrW(Window, GWLP_USERDATA));
    if (!Control) {
      return DefWindowProcW(Window, Message, WParam, LParam);
    }
    return TControl::Dispatch(*Control, Message, WParam, LParam);
  }

  static LRESULT CALLBACK Subclass(HWND, UINT Message, WPARAM WParam, LPARAM LParam, UINT_PTR,
                                   DWORD_PTR Data) {
    return TControl::Dispatch(*reinterpret_cast<TControl*>(Data), Message, WParam, LParam);
  }

  static void Register() {
    static const bool Registered = [] {
      WNDCLASSEXW Class{};
      Class.cbSize = sizeof Class;
      // A control that changes its size is drawn again whole: its frame and
      // caption stand at its edges.
      Class.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
      Class.lpfnWndProc = Procedure;
      Class.hInstance = GetModuleHandleW(nullptr);
      Class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
      Class.lpszClassName = OwnClassName;
      return RegisterClassExW(&Class) != 0;
    }();
    (void)Registered;
  }
};

TControl::TControl(TControl* Parent) : Owner(Parent) {
  if (Parent) {
    Parent->Inside.emplace_back(this);
  }
}

TControl::~TControl() {
  Inside.clear();
  if (Window) {
    if (Subclassed) {
      RemoveWindowSubclass(Window, TControlClass::Subclass, SubclassId);
    } else {
      SetWindowLongPtrW(Window, GWLP_USERDATA, 0);
    }
    DestroyWindow(Window);
  }
  if (FontObject) {
    DeleteObject(FontObject);
  }
}

void TControl::CreateOwnWindow(unsigned long Style, unsigned long ExStyle) {
  TControlClass::Register();
  CreateWindowExW(ExStyle, OwnClassName, L"", Style | WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0, 0,
                  0, 0, Owner->Handle(), nullptr, GetModuleHandleW(nullptr), this);
  SetUpWindow();
}

void TControl::CreateTopWindow(unsigned long Style, unsigned long ExStyle) {
  TControlClass::Register();
  CreateWindowExW(ExStyle, OwnClassName, L"", Style, 0, 0, 1, 1, nullptr, nullptr,
                  GetModuleHandleW(nullptr), this);
}

void TControl::CreateSystemWindow(const wchar_t* Class, unsigned long Style,
                                  unsigned long ExStyle) {
  Window = CreateWindowExW(ExStyle, Class, L"", Style | WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0,
                           0, 0, 0, Owner->Handle(), nullptr, GetModuleHandleW(nullptr), nullptr);
  Subclassed = SetWindowSubclass(Window, TControlClass::Subclass, SubclassId,
                                 reinterpret_cast<DWORD_PTR>(this));
  SetUpWindow();
}

void TControl::SetUpWindow() {
  SendMessageW(Window, WM_SETFONT, reinterpret_cast<WPARAM>(FontHandle()), FALSE);
}

TForm* TControl::Form() {
  TControl* Top = this;
  while (Top->Owner) {
    Top = Top->Owner;
  }
  return static_cast<TForm*>(Top);
}

const TForm* TControl::Form() const {
  return const_cast<TControl*>(this)->Form();
}

void TControl::SetPlace(const TRect& Bounds) {
  Place = Bounds;
  PlaceWindow();
}

void TControl::SetColor(const TColor& Color) {
  OwnColor = Color;
  if (Window) {
    InvalidateRect(Window, nullptr, TRUE);
  }
}

TColor TControl::Color() const {
  return OwnColor ? *OwnColor : DefaultColor();
}

void TControl::SetFont(const TFont& Font) {
  OwnFont = Font;
  FontDpi = 0;
  if (Window) {
    SendMessageW(Window, WM_SETFONT, reinterpret_cast<WPARAM>(FontHandle()), TRUE);
  }
}

const TFont& TControl::Font() const {
  static const TFont None{"MS Sans Serif", -11, false, clWindowText};
  for (const TControl* Control = this; Control; Control = Control->Owner) {
    if (Control->OwnFont) {
      return *Control->OwnFont;
    }
  }
  return None;
}

HFONT__* TControl::FontHandle() const {
  const TControl* Holder = this;
  while (!Holder->OwnFont && Holder->Owner) {
    Holder = Holder->Owner;
  }
  const int Dpi = Form()->Dpi();
  if (Holder->FontDpi != Dpi || !Holder->FontObject) {
    if (Holder->FontObject) {
      DeleteObject(Holder->FontObject);
    }
    const TFont& Font = Holder->Font();
    // Every font the definition sets on a control is an ANSI one; only the
    // window's own takes the system's default character set. A face that is
    // missing gives way to the nearest sans-serif one.
    Holder->FontObject = CreateFontW(
        MulDiv(Font.Height, Dpi, 96), 0, 0, 0, Font.Bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
        Holder->Owner ? ANSI_CHARSET : DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
        DEFAULT_QUALITY, VARIABLE_PITCH | FF_SWISS, WideOf(Font.Name).c_str());
    Holder->FontDpi = Dpi;
  }
  return Holder->FontObject;
}

void TControl::SetHintText(const std::string& Hint) {
  Form()->AddHint(*this, Hint);
}

void TControl::SetAccessibleText(const std::string& Name) {
  AccessibleText = Name;
  NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, Window, OBJID_CLIENT, CHILDID_SELF);
}

void TControl::SetVisible(bool Visible) {
  IsVisible = Visible;
  if (Window) {
    ShowWindow(Window, Visible ? SW_SHOWNA : SW_HIDE);
  }
}

void TControl::Repaint() {
  RedrawWindow(Window, nullptr, nullptr,
               RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

int TControl::Scaled(int Pixels) const {
  return MulDiv(Pixels, Form()->Dpi(), 96);
}

int TControl::Unscaled(int DevicePixels) const {
  return MulDiv(DevicePixels, 96, Form()->Dpi());
}

void TControl::PlaceWindow() {
  if (!Window || !Owner) {
    return;
  }
  // From the scaled edges, so that controls that meet at 96 dpi meet at any.
  const int Left = Scaled(Place.Left);
  const int Top = Scaled(Place.Top);
  SetWindowPos(Window, nullptr, Left, Top, Scaled(Place.Left + Place.Width) - Left,
               Scaled(Place.Top + Place.Height) - Top, SWP_NOZORDER | SWP_NOACTIVATE);
}

void TControl::Realign() {
  TRect Area = ClientArea();
  std::vector<TControl*> Edges;
  TControl* Filler = nullptr;
  for (const auto& Child : Inside) {
    if (Child->Alignment == TAlign::alTop || Child->Alignment == TAlign::alLeft) {
      Edges.push_back(Child.get());
    } else if (Child->Alignment == TAlign::alClient) {
      Filler = Child.get();
    }
  }
  // In the order of their places as the definition gives them; after that
  // in the order they were laid out in, since a shut control and its
  // splitter then share a place.
  if (!Laid) {
    std::stable_sort(Edges.begin(), Edges.end(), [](const TControl* A, const TControl* B) {
      return A->Alignment == TAlign::alTop ? A->Place.Top < B->Place.Top
                                           : A->Place.Left < B->Place.Left;
    });
    EdgeOrder = Edges;
    Laid = true;
  }
  for (TControl* Child : EdgeOrder) {
    if (Child->Alignment == TAlign::alTop) {
      Child->Place = {Area.Left, Area.Top, Area.Width, Child->Place.Height};
      Area.Top += Child->Place.Height;
      Area.Height -= Child->Place.Height;
    } else {
      Child->Place = {Area.Left, Area.Top, Child->Place.Width, Area.Height};
      Area.Left += Child->Place.Width;
      Area.Width -= Child->Place.Width;
    }
  }
  if (Filler) {
    Filler->Place = {Area.Left, Area.Top, std::max(0, Area.Width), std::max(0, Area.Height)};
  }
  for (const auto& Child : Inside) {
    Child->PlaceWindow();
    Child->Realign();
  }
}

void TControl::DpiChanged() {
  if (Window) {
    SendMessageW(Window, WM_SETFONT, reinterpret_cast<WPARAM>(FontHandle()), FALSE);
  }
  PlaceWindow();
  for (const auto& Child : Inside) {
    Child->DpiChanged();
  }
}

void TControl::Paint(HDC__* Dc) {
  FillWithColor(Dc);
}

void TControl::FillWithColor(HDC__* Dc) const {
  RECT Whole;
  GetClientRect(Window, &Whole);
  SetDCBrushColor(Dc, Color().Rgb());
  FillRect(Dc, &Whole, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

void TControl::RunHandler(const std::function<void()>& Handler) const {
  Form()->RunHandler(Handler);
}

std::intptr_t TControl::Message(unsigned Message, std::uintptr_t, std::intptr_t, bool& Handled) {
  switch (Message) {
  case WM_ERASEBKGND:
    Handled = !Subclassed;
    return 1;
  case WM_PAINT:
    if (!Subclassed) {
      PAINTSTRUCT Painting;
      HDC Dc = BeginPaint(Window, &Painting);
      Paint(Dc);
      EndPaint(Window, &Painting);
      Handled = true;
    }
    return 0;
  case WM_SETCURSOR:
    if (Form()->Busy()) {
      SetCursor(LoadCursorW(nullptr, IDC_APPSTARTING));
      Handled = true;
      return TRUE;
    }
    return 0;
  default:
    return 0;
  }
}

// No exception may leave a window procedure: Windows' own frames are under
// it. What a control's message lets out goes to the application object as
// a handler's would.
std::intptr_t TControl::Dispatch(TControl& Control, unsigned Message, std::uintptr_t WParam,
                                 std::intptr_t LParam) {
  HWND Window = Control.Window;
  const bool Subclassed = Control.Subclassed;
  bool Handled = false;
  LRESULT Result = 0;
  try {
    Result = Control.Message(Message, WParam, LParam, Handled);
  } catch (...) {
    const std::exception_ptr Error = std::current_exception();
    Control.RunHandler([&] { std::rethrow_exception(Error); });
    Handled = true;
  }
  if (Handled) {
    return Result;
  }
  return Subclassed ? DefSubclassProc(Window, Message, WParam, LParam)
                    : DefWindowProcW(Window, Message, WParam, LParam);
}

void SetName(TControl&, const std::string&) {}

void SetBounds(TControl& Control, int Left, int Top, int Width, int Height) {
  Control.SetPlace({Left, Top, Width, Height});
}

void SetHint(TControl& Control, const std::string& Hint) {
  Control.SetHintText(Hint);
}

void SetAccessibleName(TControl& Control, const std::string& Name) {
  Control.SetAccessibleText(Name);
}

void SetAlign(TControl& Control, TAlign Align) {
  Control.SetAlignment(Align);
}

void ApplyFont(TControl& Control, const TFont& Font) {
  Control.SetFont(Font);
}

int TextLineHeight(const TFont& Font) {
  const int Character = Font.Height < 0 ? -Font.Height : Font.Height;
  return (Character * 6 + 2) / 5;
}

std::wstring WideOf(const std::string& Text) {
  if (std::optional<std::wstring> Wide = WideFromUtf8(Text)) {
    return *Wide;
  }
  std::wstring Shown;
  for (const unsigned char Byte : Text) {
    Shown += Byte < 0x80 ? static_cast<wchar_t>(Byte) : L'\uFFFD';
  }
  return Shown;
}
