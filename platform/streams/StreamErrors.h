#pragma once

#include <stdexcept>
#include <string>

class EStreamError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// "Cannot open file "<full path>". <reason>", the reason most often the
// system's message.
class EFOpenError : public EStreamError {
public:
  EFOpenError(const std::string& FullName, const std::string& Reason)
      : EStreamError("Cannot open file \"" + FullName + "\". " + Reason) {}
};

// "Cannot read file "<name>"": how a read error's text starts, and all of it
// where no reason is known.
inline std::string CannotReadFile(const std::string& Name) {
  return "Cannot read file \"" + Name + "\"";
}

// "Cannot read file "<full path>". <reason>": the system's message, or what
// was wrong with the data.
class EReadError : public EStreamError {
public:
  EReadError(const std::string& FullName, const std::string& Reason)
      : EStreamError(CannotReadFile(FullName) + ". " + Reason) {}
};
