/*
 * Rethrows a held error to read its text, and punctuates messages.
 */
#include "ErrorMessage.h"

std::string MessageOf(const std::exception_ptr& Error) {
  try {
    std::rethrow_exception(Error);
  } catch (const std::exception& E) {
    return E.what();
  } catch (...) {
    return "Unknown error";
  }
}

std::string MessageWithFullStop(std::string Message) {
  // Unsigned, so a UTF-8 byte above 127 never compares as negative.
  if (!Message.empty() && static_cast<unsigned char>(Message.back()) > '.') {
    Message += '.';
  }
  return Message;
}
