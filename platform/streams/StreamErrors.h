#pragma once

#include <stdexcept>

class EStreamError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// "Cannot open file "<full path>". <system message>"
class EFOpenError : public EStreamError {
public:
  using EStreamError::EStreamError;
};

class EReadError : public EStreamError {
public:
  using EStreamError::EStreamError;
};
