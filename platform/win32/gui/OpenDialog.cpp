/*
 * Runs Windows' common Open dialog through COM and remembers the chosen path. Execute hands Show
 * to the modal runner, or calls it directly when there is none; Show sets up a new dialog object,
 * waits for the user and reads the result. Cancelling returns false and leaves the earlier choice,
 * while a failure passed to Check throws. COM must already be initialised on the calling thread.
 */
#include "OpenDialog.h"

#include "Form.h"
#include "SystemErrorText.h"
#include "WideText.h"

#include <windows.h>

#include <shobjidl.h>

#include <stdexcept>
#include <vector>

namespace {

// Releases a COM object at the end of the scope it was made in.
template <class T> struct TReleased {
  // Stays null when the call meant to fill it fails, and then nothing is released. A copy would
  // release the object twice.
  T* Object = nullptr;
  ~TReleased() {
    if (Object) {
      Object->Release();
    }
  }
  T* operator->() const { return Object; }
};

void Check(HRESULT Result, const char* What) {
  if (FAILED(Result)) {
    throw std::runtime_error(std::string(What) + ": " +
                             SystemErrorText(static_cast<std::uint32_t>(Result)));
  }
}

// Empty parts are kept: "a||b" gives three parts, and an empty text gives one empty part.
std::vector<std::wstring> Split(const std::wstring& Text, wchar_t Separator) {
  std::vector<std::wstring> Parts;
  std::size_t From = 0;
  for (std::size_t At; (At = Text.find(Separator, From)) != std::wstring::npos; From = At + 1) {
    Parts.push_back(Text.substr(From, At - From));
  }
  Parts.push_back(Text.substr(From));
  return Parts;
}

} // namespace

TOpenDialog::TOpenDialog(TForm* Owner, TModalRunner RunModal)
    : Owner(Owner), RunModal(std::move(RunModal)) {}

bool TOpenDialog::Execute() {
  return RunModal ? RunModal([this] { return Show(); }) : Show();
}

bool TOpenDialog::Show() {
  TReleased<IFileOpenDialog> Dialog;
  Check(CoCreateInstance(CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER,
                         IID_PPV_ARGS(&Dialog.Object)),
        "The Open dialog cannot be shown");
  FILEOPENDIALOGOPTIONS Options = 0;
  Check(Dialog->GetOptions(&Options), "The Open dialog cannot be shown");
  // The chosen file need not exist (a Compare says so); nothing of the run
  // goes to the user's recent items, and the process's folder stays.
  Options |= FOS_FORCEFILESYSTEM | FOS_DONTADDTORECENT | FOS_NOCHANGEDIR;
  Options &= ~static_cast<FILEOPENDIALOGOPTIONS>(FOS_FILEMUSTEXIST);
  Check(Dialog->SetOptions(Options), "The Open dialog cannot be shown");
  Check(Dialog->SetTitle(WideOf(TitleText).c_str()), "The Open dialog cannot be shown");

  const std::vector<std::wstring> Parts = Split(WideOf(FilterText), L'|');
  std::vector<COMDLG_FILTERSPEC> Types;
  // An unpaired last part is dropped, so an empty filter sets no types. The pointers lead into
  // Parts, which must stay unchanged until SetFileTypes returns.
  for (std::size_t I = 0; I + 1 < Parts.size(); I += 2) {
    Types.push_back({Parts[I].c_str(), Parts[I + 1].c_str()});
  }
  if (!Types.empty()) {
    Check(Dialog->SetFileTypes(static_cast<UINT>(Types.size()), Types.data()),
          "The Open dialog cannot be shown");
  }

  // Where the last chosen file is, with its name in the name field.
  if (!ChosenName.Text.empty()) {
    const std::wstring Last = WideOf(ChosenName.Text);
    const std::size_t Slash = Last.find_last_of(L"\\/");
    if (Slash != std::wstring::npos) {
      TReleased<IShellItem> Folder;
      // A folder that is gone is no error: the dialog then picks its own starting folder.
      if (SUCCEEDED(SHCreateItemFromParsingName(Last.substr(0, Slash + 1).c_str(), nullptr,
                                                IID_PPV_ARGS(&Folder.Object)))) {
        Dialog->SetFolder(Folder.Object);
      }
    }
    // For "C:\Data\a.txt" Slash is 7: the folder is "C:\Data\" and the name "a.txt". Without a
    // slash the whole text is the name.
    Dialog->SetFileName(Last.substr(Slash == std::wstring::npos ? 0 : Slash + 1).c_str());
  }

  const HRESULT Shown = Dialog->Show(Owner ? Owner->Handle() : nullptr);
  // Cancelling comes back as a failure code, so it is tested before Check, which would throw.
  if (Shown == HRESULT_FROM_WIN32(ERROR_CANCELLED)) {
    return false;
  }
  Check(Shown, "The Open dialog failed");
  TReleased<IShellItem> Result;
  Check(Dialog->GetResult(&Result.Object), "The Open dialog gave no file");
  PWSTR Path = nullptr;
  Check(Result->GetDisplayName(SIGDN_FILESYSPATH, &Path), "The Open dialog gave no file");
  ChosenName = ShownFileName(Utf8FromWide(Path));
  CoTaskMemFree(Path);
  return true;
}
