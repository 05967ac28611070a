// A top-level window of the program: borderless where asked, in the system
// colours, laying out its aligned controls when first shown, and scaled to
// the dots per inch of the monitor it is on (the program declares itself
// aware of each monitor's). It holds what Windows keeps for a whole window:
// the keys it takes wherever the focus is, the tab order, the tooltips, the
// busy pointer, dropped files and the messages posted to it from other
// threads.
#pragma once

#include "Control.h"
#include "Keys.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

struct tagMSG;

struct TPoint {
  int X = 0;
  int Y = 0;
};

class TWindowKey {
public:
  TWindowKey(const TKeys& Keys, std::function<void()> Action)
      : Keys(Keys), Action(std::move(Action)) {}
  void SetEnabled(bool Enable) { Enabled = Enable; }

private:
  friend class TForm;
  TKeys Keys;
  std::function<void()> Action;
  bool Enabled = true;
};

class TForm : public TControl {
public:
  TForm();
  ~TForm() override;

  void SetCaption(const std::string& Caption);
  // No frame or title bar: the window is a popup of its own size.
  void SetBorderless() { Borderless = true; }
  // The icon among the program's resources (resource 1).
  void SetProgramIcon();
  // A fixed size: the user cannot resize the window.
  void SetClientSize(int Width, int Height);
  // Centred on the whole primary monitor, not its work area, when first shown.
  void SetScreenCenter(bool Centred) { ScreenCenter = Centred; }

  using THandlerRunner = std::function<void(const std::function<void()>& Handler)>;
  void SetHandlerRunner(THandlerRunner Runner) { HandlerRunner = std::move(Runner); }
  void RunHandler(const std::function<void()>& Handler) const;

  void SetTabOrder(std::initializer_list<TControl*> Controls);
  TWindowKey* AddWindowKey(const TKeys& Keys, std::function<void()> Action);
  // Runs Action on the form's thread, as a handler of its, once the messages
  // before it are done; never once the form is gone. Callable from any thread.
  void Post(std::function<void()> Action);
  void BeginBusy();
  void EndBusy();
  bool Busy() const { return BusyCount > 0; }
  bool IsUnder(const TPoint& At, const TControl& Control) const;
  // Files dragged onto the window come to FormDragOver and FilesDropped.
  void SetAcceptsFiles(bool Accepts);
  // For the drop target: whether the form takes these files now, and the
  // files it took, where (in its client area) they were dropped.
  bool TakesFiles(const std::vector<std::string>& Files) { return FormDragOver(Files); }
  void TakeFiles(const std::vector<std::string>& Files, const TPoint& At);

  // The window's dots per inch: the monitor's it is on.
  int Dpi() const { return WindowDpi; }
  // Shows the window, laid out and placed the first time.
  void Show();
  // Asked when the window is closed by the system (Alt+F4, the taskbar, the
  // session's end); the application object decides what a closing ends.
  std::function<void()> OnClose;

  // The focus moves by keys from Control to the next box in the tab order;
  // and whether the keyboard is in use shows on the boxes.
  void TabFrom(const TControl* Control, bool Backwards);
  void SetKeyboardInUse(bool InUse);
  bool KeyboardInUse() const { return KeyboardUsed; }
  // Keys that are the window's, taken before the control with the focus
  // sees them; true when Message was one of them.
  bool TakeKey(const tagMSG& Message);
  // A splitter being dragged takes Esc for itself.
  void SetDragging(class TSplitter* Splitter) { Dragging = Splitter; }

  // Adds or changes the tooltip of Control.
  void AddHint(TControl& Control, const std::string& Hint);

  std::intptr_t Message(unsigned Message, std::uintptr_t WParam, std::intptr_t LParam,
                        bool& Handled) override;

protected:
  TColor DefaultColor() const override { return clWindow; }
  virtual bool FormDragOver(const std::vector<std::string>&) { return false; }
  virtual void FilesDropped(const std::vector<std::string>&, const TPoint&) {}

private:
  void PlaceOnScreen();
  void RunPosted();

  int WindowDpi = 96;
  bool Borderless = false;
  bool ScreenCenter = false;
  bool ShownBefore = false;
  bool KeyboardUsed = false;
  bool DropTarget = false;
  int BusyCount = 0;
  THandlerRunner HandlerRunner;
  std::vector<TControl*> TabOrder;
  std::vector<std::unique_ptr<TWindowKey>> WindowKeys;
  THandle Tooltips = nullptr;
  TSplitter* Dragging = nullptr;
  THandle LastFocus = nullptr;
  std::mutex PostedLock;
  std::vector<std::function<void()>> Posted;
};

// The application's message loop hands each message to the form it is for
// first: true when the form took it as one of its keys.
bool TakeWindowKey(const tagMSG& Message);
