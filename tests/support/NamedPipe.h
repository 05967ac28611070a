// A pipe that has a name, for the tests that the file stream refuses one: a
// FIFO in a folder on POSIX systems; on Windows, which has none in folders,
// a named pipe of its own (\\.\pipe\...), so that the name is there. Gone
// with the object.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

class TNamedPipe {
public:
  // Named Name, in Folder where the system puts pipes in folders.
  TNamedPipe(const std::filesystem::path& Folder, const std::string& Name);
  ~TNamedPipe();
  TNamedPipe(const TNamedPipe&) = delete;
  TNamedPipe& operator=(const TNamedPipe&) = delete;

  // Its name in UTF-8, as Velisto takes it.
  const std::string& Path() const { return Named; }

private:
  std::string Named;
  // The server's end on Windows; unused elsewhere.
  std::intptr_t Handle = -1;
};
