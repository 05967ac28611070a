/*
 * Gives accessibility clients an object for a text box that answers for its name, description and
 * value and leaves the rest to Windows' standard object. AccessibleBoxObject makes the standard
 * object, wraps it in a TNamedObject and turns that into the number a window returns to
 * WM_GETOBJECT. Own decides, for each of the three, whether the wrapper answers or the question
 * goes on to Inner. Name and description are copies fixed when the object is made, while the value
 * is read from the window at each call.
 */
#include "AccessibleBox.h"

#include "ComObject.h"
#include "Control.h"

#include <windows.h>

#include <oleacc.h>

namespace {

// Windows' object in all but the name, the description and the value: the
// box's text, which Wine's object does not give for a rich edit box.
class TNamedObject : public TComObject<IAccessible, IDispatch> {
public:
  // Takes over the caller's reference to Inner without adding one; the destructor gives it back.
  TNamedObject(IAccessible* Inner, HWND Box, std::wstring Name, std::wstring Description)
      : Inner(Inner), Box(Box), Name(std::move(Name)), Description(std::move(Description)) {}
  ~TNamedObject() override { Inner->Release(); }

  HRESULT STDMETHODCALLTYPE get_accName(VARIANT Child, BSTR* Text) override {
    // An empty Name is not given out: Inner is asked instead, as it is for the box's parts.
    return Own(Child, Name, Text) ? S_OK : Inner->get_accName(Child, Text);
  }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT Child, BSTR* Text) override {
    return Own(Child, Description, Text) ? S_OK : Inner->get_accDescription(Child, Text);
  }

  // These four go to the same object because the member numbers GetIDsOfNames hands out are
  // Inner's, and Invoke must be given numbers its own object knows.
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* Count) override {
    return Inner->GetTypeInfoCount(Count);
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT Which, LCID Locale, ITypeInfo** Info) override {
    return Inner->GetTypeInfo(Which, Locale, Info);
  }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID Id, LPOLESTR* Names, UINT Count, LCID Locale,
                                          DISPID* Ids) override {
    return Inner->GetIDsOfNames(Id, Names, Count, Locale, Ids);
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID Member, REFIID Id, LCID Locale, WORD Flags,
                                   DISPPARAMS* Parameters, VARIANT* Result, EXCEPINFO* Exception,
                                   UINT* BadArgument) override {
    return Inner->Invoke(Member, Id, Locale, Flags, Parameters, Result, Exception, BadArgument);
  }
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** Parent) override {
    return Inner->get_accParent(Parent);
  }
  HRESULT STDMETHODCALLTYPE get_accChildCount(long* Count) override {
    return Inner->get_accChildCount(Count);
  }
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT Child, IDispatch** Object) override {
    return Inner->get_accChild(Child, Object);
  }
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT Child, BSTR* Value) override {
    // One more than the length, for the closing null: "abc" needs 4 and GetWindowTextW returns 3.
    // The length may be told too large, so the text is cut to what was really copied.
    std::wstring Text(static_cast<std::size_t>(GetWindowTextLengthW(Box)) + 1, L'\0');
    Text.resize(
        static_cast<std::size_t>(GetWindowTextW(Box, Text.data(), static_cast<int>(Text.size()))));
    // Passing true lets an empty box answer with an empty value rather than fall back to Inner.
    return Own(Child, Text, Value, true) ? S_OK : Inner->get_accValue(Child, Value);
  }
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT Child, VARIANT* Role) override {
    return Inner->get_accRole(Child, Role);
  }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT Child, VARIANT* State) override {
    return Inner->get_accState(Child, State);
  }
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT Child, BSTR* Help) override {
    return Inner->get_accHelp(Child, Help);
  }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* File, VARIANT Child, long* Topic) override {
    return Inner->get_accHelpTopic(File, Child, Topic);
  }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT Child, BSTR* Keys) override {
    return Inner->get_accKeyboardShortcut(Child, Keys);
  }
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* Child) override {
    return Inner->get_accFocus(Child);
  }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* Children) override {
    return Inner->get_accSelection(Children);
  }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT Child, BSTR* Action) override {
    return Inner->get_accDefaultAction(Child, Action);
  }
  HRESULT STDMETHODCALLTYPE accSelect(long How, VARIANT Child) override {
    return Inner->accSelect(How, Child);
  }
  HRESULT STDMETHODCALLTYPE accLocation(long* Left, long* Top, long* Width, long* Height,
                                        VARIANT Child) override {
    return Inner->accLocation(Left, Top, Width, Height, Child);
  }
  HRESULT STDMETHODCALLTYPE accNavigate(long Direction, VARIANT Start, VARIANT* End) override {
    return Inner->accNavigate(Direction, Start, End);
  }
  HRESULT STDMETHODCALLTYPE accHitTest(long Left, long Top, VARIANT* Child) override {
    return Inner->accHitTest(Left, Top, Child);
  }
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT Child) override {
    return Inner->accDoDefaultAction(Child);
  }
  // Only Inner hears of a new name; get_accName goes on giving the box's own Name where that is
  // not empty.
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT Child, BSTR Text) override {
    return Inner->put_accName(Child, Text);
  }
  // Nothing needs updating here, since get_accValue reads the window afresh.
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT Child, BSTR Value) override {
    return Inner->put_accValue(Child, Value);
  }

private:
  // The box itself, not one of the parts Windows' object may have.
  static bool Own(const VARIANT& Child, const std::wstring& Text, BSTR* Result,
                  bool EvenEmpty = false) {
    // CHILDID_SELF in a VT_I4 means the object itself; any other child is a part that only Inner
    // knows. A null Result is left for Inner to answer too.
    if ((Text.empty() && !EvenEmpty) || Child.vt != VT_I4 || Child.lVal != CHILDID_SELF ||
        !Result) {
      return false;
    }
    *Result = SysAllocStringLen(Text.data(), static_cast<UINT>(Text.size()));
    // The string now belongs to the client, which frees it, as COM has it for returned strings.
    return true;
  }

  // Owned: one reference, held for as long as this object lives.
  IAccessible* Inner;
  HWND Box;
  std::wstring Name;
  std::wstring Description;
};

} // namespace

// WParam must be that of the WM_GETOBJECT being answered, as the system packs the object for the
// client that sent it. A result of 0 means there is no object to give.
std::intptr_t AccessibleBoxObject(HWND__* Box, std::uintptr_t WParam, const std::string& Name,
                                  const std::string& Description) {
  IAccessible* Standard = nullptr;
  if (FAILED(CreateStdAccessibleObject(Box, OBJID_CLIENT, __uuidof(IAccessible),
                                       reinterpret_cast<void**>(&Standard)))) {
    return 0;
  }
  auto* Named = new TNamedObject(Standard, Box, WideOf(Name), WideOf(Description));
  // The system takes its own reference to Named, so the one held here is released whether or not
  // the call worked; after a failure that lets Named go, and Standard with it.
  const LRESULT Result = LresultFromObject(__uuidof(IAccessible), WParam, Named);
  Named->Release();
  // Errors come back as negative numbers, which must not reach the client as if they were an
  // object.
  return Result > 0 ? Result : 0;
}
