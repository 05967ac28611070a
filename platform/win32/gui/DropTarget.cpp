#include "DropTarget.h"

#include "ComObject.h"
#include "Form.h"
#include "WideText.h"

#include <windows.h>

#include <ole2.h>
#include <shellapi.h>

#include <optional>
#include <string>
#include <vector>

namespace {

std::vector<std::string> NamesIn(HDROP Drop) {
  std::vector<std::string> Files;
  const UINT Count = DragQueryFileW(Drop, 0xFFFFFFFF, nullptr, 0);
  for (UINT I = 0; I < Count; ++I) {
    std::wstring Name(DragQueryFileW(Drop, I, nullptr, 0), L'\0');
    DragQueryFileW(Drop, I, Name.data(), static_cast<UINT>(Name.size() + 1));
    Files.push_back(Utf8FromWide(Name));
  }
  return Files;
}

// The files a drag carries, named as Windows names them (CF_HDROP); nullopt
// for a drag of anything else.
std::optional<std::vector<std::string>> FilesOf(IDataObject* Data) {
  FORMATETC Format{CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
  STGMEDIUM Medium{};
  if (!Data || FAILED(Data->GetData(&Format, &Medium))) {
    return std::nullopt;
  }
  std::optional<std::vector<std::string>> Files;
  if (const auto Drop = static_cast<HDROP>(GlobalLock(Medium.hGlobal))) {
    Files = NamesIn(Drop);
    GlobalUnlock(Medium.hGlobal);
  }
  ReleaseStgMedium(&Medium);
  return Files;
}

class TFileDropTarget : public TComObject<IDropTarget> {
public:
  explicit TFileDropTarget(TForm& Form) : Form(Form) {}

  HRESULT STDMETHODCALLTYPE DragEnter(IDataObject* Data, DWORD, POINTL, DWORD* Effect) override {
    Dragged = FilesOf(Data);
    *Effect = Judge(Dragged, *Effect);
    return S_OK;
  }
  // What the form took as the drag entered it may refuse since (a Compare
  // started meanwhile).
  HRESULT STDMETHODCALLTYPE DragOver(DWORD, POINTL, DWORD* Effect) override {
    *Effect = Judge(Dragged, *Effect);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE DragLeave() override {
    Dragged.reset();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Drop(IDataObject* Data, DWORD, POINTL At, DWORD* Effect) override {
    Dragged.reset();
    const std::optional<std::vector<std::string>> Files = FilesOf(Data);
    *Effect = Judge(Files, *Effect);
    if (*Effect == DROPEFFECT_COPY) {
      POINT Inside{At.x, At.y};
      ScreenToClient(Form.Handle(), &Inside);
      Form.TakeFiles(*Files, {Inside.x, Inside.y});
    }
    return S_OK;
  }

private:
  // Only ever a copy: a file manager deletes what it has moved.
  DWORD Judge(const std::optional<std::vector<std::string>>& Files, DWORD Allowed) const {
    return Files && (Allowed & DROPEFFECT_COPY) && Form.TakesFiles(*Files) ? DROPEFFECT_COPY
                                                                           : DROPEFFECT_NONE;
  }

  TForm& Form;
  std::optional<std::vector<std::string>> Dragged;
};

} // namespace

void RegisterDropTarget(TForm& Form) {
  auto* Target = new TFileDropTarget(Form);
  RegisterDragDrop(Form.Handle(), Target);
  Target->Release();
  DragAcceptFiles(Form.Handle(), TRUE);
}

void UnregisterDropTarget(HWND__* Window) {
  DragAcceptFiles(Window, FALSE);
  RevokeDragDrop(Window);
}

void TakeDroppedFiles(TForm& Form, std::uintptr_t Dropped) {
  const auto Drop = reinterpret_cast<HDROP>(Dropped);
  const std::vector<std::string> Files = NamesIn(Drop);
  POINT At{};
  DragQueryPoint(Drop, &At);
  DragFinish(Drop);
  if (Form.TakesFiles(Files)) {
    Form.TakeFiles(Files, {At.x, At.y});
  }
}
