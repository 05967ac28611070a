// What every control of the Win32 window is: a child window of its parent's,
// placed and sized in the window's own pixels at 96 dpi and scaled to the
// dots per inch of the monitor the window is on. A control owns the controls
// made inside it; the form owns them all.
#pragma once

#include "Align.h"
#include "Colors.h"
#include "Font.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct HWND__;
struct HDC__;
struct HFONT__;
using THandle = HWND__*;

class TForm;

struct TRect {
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
};

class TControl {
public:
  explicit TControl(TControl* Parent);
  virtual ~TControl();
  TControl(const TControl&) = delete;
  TControl& operator=(const TControl&) = delete;

  THandle Handle() const { return Window; }
  TControl* Parent() const { return Owner; }
  TForm* Form();
  const TForm* Form() const;

  // In the window's pixels at 96 dpi, within the parent.
  const TRect& Bounds() const { return Place; }
  void SetPlace(const TRect& Bounds);
  TAlign Align() const { return Alignment; }
  void SetAlignment(TAlign Align) { Alignment = Align; }

  // The fill; a control without a colour of its own shows ColorOf's default.
  void SetColor(const TColor& Color);
  TColor Color() const;
  void SetFont(const TFont& Font);
  // The control's font, or its parent's where it has none of its own.
  const TFont& Font() const;
  // The font as GDI draws it at the window's dots per inch.
  HFONT__* FontHandle() const;

  void SetHintText(const std::string& Hint);
  // What a screen reader calls it (see AccessibleBox.h for the boxes).
  void SetAccessibleText(const std::string& Name);
  const std::string& AccessibleName() const { return AccessibleText; }

  bool Visible() const { return IsVisible; }
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  void SetVisible(bool Visible);
  // Paints the control and what is inside it at once, not when the message
  // loop next gets to it.
  void Repaint();

  // Pixels at 96 dpi as pixels at the window's dots per inch.
  int Scaled(int Pixels) const;
  int Unscaled(int DevicePixels) const;

  // Where the aligned children stand, at 96 dpi: the whole control, but for
  // a group box's caption and frame.
  virtual TRect ClientArea() const { return {0, 0, Place.Width, Place.Height}; }
  // Lays out the aligned children of this control and of every control
  // inside it, and puts every child window where its bounds say.
  void Realign();
  // Puts the control's window where its bounds say, at the current dpi.
  void PlaceWindow();
  // After the window's dpi changed: fonts made again, windows placed again.
  virtual void DpiChanged();

  const std::vector<std::unique_ptr<TControl>>& Children() const { return Inside; }

  // A message for the control's window; Handled false passes it on to the
  // window's class.
  virtual std::intptr_t Message(unsigned Message, std::uintptr_t WParam, std::intptr_t LParam,
                                bool& Handled);

protected:
  // Our own window class, drawn by Paint; or a system class, made ours by
  // subclassing.
  void CreateOwnWindow(unsigned long Style, unsigned long ExStyle);
  void CreateSystemWindow(const wchar_t* Class, unsigned long Style, unsigned long ExStyle);
  // A window of our own class with no parent: the form's.
  void CreateTopWindow(unsigned long Style, unsigned long ExStyle);
  virtual void Paint(HDC__* Dc);
  // Fills the whole control with its colour.
  void FillWithColor(HDC__* Dc) const;
  // Runs a handler as the form runs them: under the application object.
  void RunHandler(const std::function<void()>& Handler) const;
  virtual TColor DefaultColor() const { return clBtnFace; }

  static std::intptr_t Dispatch(TControl& Control, unsigned Message, std::uintptr_t WParam,
                                std::intptr_t LParam);

private:
  friend struct TControlClass;
  void SetUpWindow();

  TControl* Owner;
  THandle Window = nullptr;
  std::vector<std::unique_ptr<TControl>> Inside;
  TRect Place;
  TAlign Alignment = TAlign::alNone;
  std::optional<TColor> OwnColor;
  std::optional<TFont> OwnFont;
  mutable HFONT__* FontObject = nullptr;
  mutable int FontDpi = 0;
  std::string AccessibleText;
  bool IsVisible = true;
  bool Subclassed = false;
  // The edge-aligned children in the order of their first layout.
  std::vector<TControl*> EdgeOrder;
  bool Laid = false;
};

// The definition names each control for Qt's object tree, where tests and a
// screen reader's tree find it; a Win32 window has no such name, and this
// names nothing.
void SetName(TControl& Control, const std::string& Name);
void SetBounds(TControl& Control, int Left, int Top, int Width, int Height);
void SetHint(TControl& Control, const std::string& Hint);
void SetAccessibleName(TControl& Control, const std::string& Name);

// The text as Windows takes it; a text that is not UTF-8 shows its bytes as
// U+FFFD.
std::wstring WideOf(const std::string& Text);
