// The errors of a stream, each raised with its text from ErrorTexts.h.
#pragma once

#include "ErrorTexts.h"

#include <stdexcept>
#include <string>

class EStreamError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

class EFOpenError : public EStreamError {
public:
  EFOpenError(const std::string& FullName, const std::string& Reason)
      : EStreamError(CannotOpenFile(FullName, Reason)) {}
};

class EReadError : public EStreamError {
public:
  EReadError(const std::string& FullName, const std::string& Reason)
      : EStreamError(CannotReadFile(FullName, Reason)) {}
};
