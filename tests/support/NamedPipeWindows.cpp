#include "NamedPipe.h"

#include "Utf8Path.h"

#include <random>
#include <system_error>

#include <windows.h>

// Pipes share one namespace for the whole machine: the name gets a random
// part, so that tests run beside each other each have their own.
TNamedPipe::TNamedPipe(const std::filesystem::path&, const std::string& Name) {
  std::random_device Seed;
  Named = "\\\\.\\pipe\\velisto-test-" + Name + "-" + std::to_string(Seed());
  const HANDLE Server = CreateNamedPipeW(PathOfUtf8(Named).wstring().c_str(), PIPE_ACCESS_DUPLEX,
                                         PIPE_TYPE_BYTE | PIPE_WAIT | PIPE_REJECT_REMOTE_CLIENTS, 1,
                                         4096, 4096, 0, nullptr);
  if (Server == INVALID_HANDLE_VALUE) {
    throw std::system_error(static_cast<int>(GetLastError()), std::system_category(),
                            "CreateNamedPipeW " + Named);
  }
  Handle = reinterpret_cast<std::intptr_t>(Server);
}

TNamedPipe::~TNamedPipe() {
  CloseHandle(reinterpret_cast<HANDLE>(Handle));
}
