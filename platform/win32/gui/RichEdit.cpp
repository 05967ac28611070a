/*
 * Wraps the system's rich edit control and adds a note, a focus rectangle, a menu and handlers to
 * it. Message sees the window's messages before the control does: some it answers alone, the rest
 * go on through DefSubclassProc. The note and the focus rectangle are no part of the control's
 * text; they are drawn over it after it paints, so a change to either has to invalidate the
 * window. Setting a text clears the note and the kept bytes, so both must be set after it.
 */
#include "RichEdit.h"

#include "AccessibleBox.h"
#include "Form.h"
#include "WideText.h"
#include "WindowsKeys.h"

#include <windows.h>

#include <commctrl.h>
#include <oleacc.h>
#include <richedit.h>

namespace {

// Loading the library registers the MSFTEDIT_CLASS window class, so it must come before the box is
// created. The static loads it once for the process.
void LoadRichEdit() {
  static const HMODULE Library = LoadLibraryW(L"Msftedit.dll");
  (void)Library;
}

// Numbered from 1, as TrackPopupMenu returns 0 when nothing is chosen.
enum TMenuCommand : UINT_PTR { CopyCommand = 1, SelectAllCommand };

} // namespace

TRichEdit::TRichEdit(TControl* Parent) : TControl(Parent) {
  LoadRichEdit();
  CreateSystemWindow(MSFTEDIT_CLASS, ES_MULTILINE | ES_READONLY | ES_NOOLEDRAGDROP | WS_TABSTOP, 0);
  // The control refuses a change of text mode once it holds text, so this comes first.
  SendMessageW(Handle(), EM_SETTEXTMODE, TM_PLAINTEXT | TM_SINGLELEVELUNDO, 0);
  SendMessageW(Handle(), EM_SETOPTIONS, ECOOP_OR, ECO_NOHIDESEL);
  ApplyLook();
}

// Reads by visual lines, so wrapping shows in the result: "ab cd" wrapped after the space reads
// back as "ab \r\ncd\r\n".
std::string TRichEdit::Text() const {
  const auto Lines = static_cast<int>(SendMessageW(Handle(), EM_GETLINECOUNT, 0, 0));
  std::string Whole;
  for (int Line = 0; Line < Lines; ++Line) {
    const auto Start = static_cast<LONG>(SendMessageW(Handle(), EM_LINEINDEX, Line, 0));
    // EM_LINELENGTH takes the index of a character in the line, not the line's number.
    const auto Length = static_cast<LONG>(SendMessageW(Handle(), EM_LINELENGTH, Start, 0));
    // One character more than the line, for the null that EM_GETTEXTRANGE writes; the resize to
    // the returned count drops it again.
    std::wstring Part(static_cast<std::size_t>(Length) + 1, L'\0');
    TEXTRANGEW Range{{Start, Start + Length}, Part.data()};
    Part.resize(static_cast<std::size_t>(
        SendMessageW(Handle(), EM_GETTEXTRANGE, 0, reinterpret_cast<LPARAM>(&Range))));
    Whole += Utf8FromWide(Part) + "\r\n";
  }
  // An empty box still counts one line, which would read back as a lone line break.
  return Whole == "\r\n" ? std::string() : Whole;
}

void TRichEdit::SetText(const std::string& Text) {
  SetNote("");
  KeepsExact = false;
  SetWindowTextW(Handle(), WideOf(Text).c_str());
  // Follows the text because SCF_ALL formats what is in the box at that moment.
  ApplyLook();
  if (ShowsLastLines) {
    SendMessageW(Handle(), WM_VSCROLL, SB_BOTTOM, 0);
  }
  NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, Handle(), OBJID_CLIENT, CHILDID_SELF);
}

void TRichEdit::SetText(const std::string& Text, std::optional<std::string> Exact) {
  SetText(Text);
  // Must follow the plain SetText, which clears this flag.
  KeepsExact = true;
  KeptExact = std::move(Exact);
}

std::optional<std::string> TRichEdit::ExactText(const std::string& Unbroken) const {
  // A kept nullopt is returned as it is: bytes known to be lost are not replaced by the text
  // shown.
  return KeepsExact ? KeptExact : Unbroken;
}

void TRichEdit::SetNote(const std::string& Note) {
  if (Note == NoteText) {
    return;
  }
  NoteText = Note;
  // A screen reader asks again for the box's object when told it changed.
  NotifyWinEvent(EVENT_OBJECT_DESCRIPTIONCHANGE, Handle(), OBJID_CLIENT, CHILDID_SELF);
  InvalidateRect(Handle(), nullptr, TRUE);
}

void TRichEdit::SetColor(const TColor& Color) {
  TControl::SetColor(Color);
  SendMessageW(Handle(), EM_SETBKGNDCOLOR, 0, Color.Rgb());
}

void TRichEdit::SetVerticalScrollBar(bool WhenNeeded) {
  LONG_PTR Style = GetWindowLongPtrW(Handle(), GWL_STYLE);
  Style = WhenNeeded ? (Style | WS_VSCROLL) : (Style & ~static_cast<LONG_PTR>(WS_VSCROLL));
  SetWindowLongPtrW(Handle(), GWL_STYLE, Style);
  SendMessageW(Handle(), EM_SHOWSCROLLBAR, SB_VERT, WhenNeeded);
  // Windows caches a window's frame, so the changed style needs SWP_FRAMECHANGED to take effect.
  SetWindowPos(Handle(), nullptr, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

// The text's colour and slant; the face, size and weight come with the font.
void TRichEdit::ApplyLook() {
  const std::uint32_t Ink = Font().Color.Rgb();
  CHARFORMAT2W Format{};
  Format.cbSize = sizeof Format;
  Format.dwMask = CFM_COLOR | CFM_ITALIC;
  Format.crTextColor = MutedText ? MutedRgb(Ink, Color().Rgb()) : Ink;
  Format.dwEffects = MutedText ? CFE_ITALIC : 0;
  // SCF_ALL changes the text already there, SCF_DEFAULT the look of text put in later.
  SendMessageW(Handle(), EM_SETCHARFORMAT, SCF_ALL, reinterpret_cast<LPARAM>(&Format));
  SendMessageW(Handle(), EM_SETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&Format));
}

void TRichEdit::PaintNoteAndFocus() {
  const bool ShowsFocus = GetFocus() == Handle() && Form()->KeyboardInUse();
  if (NoteText.empty() && !ShowsFocus) {
    return;
  }
  // The control has already validated its paint region, so a plain window DC is used here;
  // BeginPaint would clip everything away.
  HDC Dc = GetDC(Handle());
  RECT Whole;
  GetClientRect(Handle(), &Whole);
  if (!NoteText.empty()) {
    RECT Where;
    SendMessageW(Handle(), EM_GETRECT, 0, reinterpret_cast<LPARAM>(&Where));
    const bool Empty = GetWindowTextLengthW(Handle()) == 0;
    LOGFONTW Face{};
    GetObjectW(FontHandle(), sizeof Face, &Face);
    Face.lfItalic = TRUE;
    if (!Empty) {
      // Lighter than the text it remarks on, so the two are not read as one.
      Face.lfWeight = FW_NORMAL;
      const auto Lines = static_cast<int>(SendMessageW(Handle(), EM_GETLINECOUNT, 0, 0));
      const auto LastLine = static_cast<LONG>(SendMessageW(Handle(), EM_LINEINDEX, Lines - 1, 0));
      POINTL At{};
      SendMessageW(Handle(), EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&At), LastLine);
      TEXTMETRICW Metrics{};
      const HGDIOBJ Was = SelectObject(Dc, FontHandle());
      GetTextMetricsW(Dc, &Metrics);
      SelectObject(Dc, Was);
      // The note starts one text line below the top of the last visual line: with that top at 40
      // and a height of 16, at 56.
      Where.top = At.y + Metrics.tmHeight;
    }
    const HFONT Slanted = CreateFontIndirectW(&Face);
    const HGDIOBJ Before = SelectObject(Dc, Slanted);
    SetTextColor(Dc, MutedRgb(Font().Color.Rgb(), Color().Rgb()));
    SetBkMode(Dc, TRANSPARENT);
    const std::wstring Note = WideOf(NoteText);
    DrawTextW(Dc, Note.c_str(), static_cast<int>(Note.size()), &Where,
              DT_LEFT | DT_TOP | DT_WORDBREAK | DT_NOPREFIX);
    // A font must be out of the DC before it is deleted.
    SelectObject(Dc, Before);
    DeleteObject(Slanted);
  }
  if (ShowsFocus) {
    InflateRect(&Whole, -1, -1);
    DrawFocusRect(Dc, &Whole);
  }
  ReleaseDC(Handle(), Dc);
}

void TRichEdit::ShowMenu(std::intptr_t LParam) {
  // The halves are signed, since a monitor left of or above the primary one has negative
  // coordinates: 0xFFF6 is -10, not 65526.
  POINT At{static_cast<short>(LOWORD(LParam)), static_cast<short>(HIWORD(LParam))};
  // -1 means the menu was asked for by key, with no pointer position, so it opens at the box's
  // centre.
  if (LParam == -1) {
    RECT Whole;
    GetClientRect(Handle(), &Whole);
    At = {(Whole.left + Whole.right) / 2, (Whole.top + Whole.bottom) / 2};
    ClientToScreen(Handle(), &At);
  }
  CHARRANGE Selected{};
  SendMessageW(Handle(), EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&Selected));
  HMENU Menu = CreatePopupMenu();
  AppendMenuW(Menu, MF_STRING | (Selected.cpMin == Selected.cpMax ? MF_GRAYED : 0), CopyCommand,
              L"&Copy");
  AppendMenuW(Menu, MF_STRING, SelectAllCommand, L"Select &All");
  const auto Chosen = static_cast<UINT_PTR>(TrackPopupMenu(
      Menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, At.x, At.y, 0, Handle(), nullptr));
  DestroyMenu(Menu);
  if (Chosen == CopyCommand) {
    SendMessageW(Handle(), WM_COPY, 0, 0);
  } else if (Chosen == SelectAllCommand) {
    SendMessageW(Handle(), EM_SETSEL, 0, -1);
  }
}

std::intptr_t TRichEdit::Message(unsigned Message, std::uintptr_t WParam, std::intptr_t LParam,
                                 bool& Handled) {
  switch (Message) {
  case WM_PAINT: {
    // The control paints first, or it would cover the note and the focus rectangle.
    const LRESULT Result = DefSubclassProc(Handle(), Message, WParam, LParam);
    PaintNoteAndFocus();
    Handled = true;
    return Result;
  }
  case WM_LBUTTONDOWN:
  case WM_RBUTTONDOWN:
  case WM_MBUTTONDOWN:
    Form()->SetKeyboardInUse(false);
    if (OnMouseDown) {
      // A box that answers a press answers it with that alone: no selection
      // is begun under a dialog it opens.
      SetFocus(Handle());
      RunHandler(OnMouseDown);
      Handled = true;
      return 0;
    }
    break;
  case WM_CONTEXTMENU:
    Handled = true;
    // Where a press has its own handler, a right click opens no menu, but the keyboard still does.
    if (!(OnMouseDown && LParam != -1)) {
      ShowMenu(LParam);
    }
    return 0;
  case WM_KEYDOWN:
  case WM_SYSKEYDOWN: {
    const TKeys Keys = KeysOf(WParam, LParam);
    if (OnKeyDown) {
      // The handler runs before the control, which still gets the key afterwards.
      RunHandler([&] { OnKeyDown(Keys.Key, Keys.Shift); });
    }
    break;
  }
  case WM_SETFOCUS:
  case WM_KILLFOCUS:
    // The focus rectangle comes and goes with the focus, and only a repaint draws or removes it.
    InvalidateRect(Handle(), nullptr, FALSE);
    break;
  case WM_SETCURSOR: {
    // The busy pointer, as over every control; else the box's own.
    const std::intptr_t Result = TControl::Message(Message, WParam, LParam, Handled);
    if (Handled) {
      return Result;
    }
    break;
  }
  case WM_GETOBJECT:
    if (static_cast<LONG>(LParam) == OBJID_CLIENT) {
      // Without an object of ours the control answers the request itself.
      if (const std::intptr_t Object =
              AccessibleBoxObject(Handle(), WParam, AccessibleName(), NoteText)) {
        Handled = true;
        return Object;
      }
    }
    break;
  default:
    break;
  }
  // What the box does itself; it makes a caret for itself as it takes the
  // focus or a key or a press, and none may show.
  const LRESULT Result = DefSubclassProc(Handle(), Message, WParam, LParam);
  switch (Message) {
  case WM_SETFOCUS:
  case WM_LBUTTONDOWN:
  case WM_KEYDOWN:
    // A handler may have moved the focus by now, so the caret is destroyed only while this box
    // still has it.
    if (GetFocus() == Handle()) {
      DestroyCaret();
    }
    break;
  default:
    break;
  }
  Handled = true;
  return Result;
}
