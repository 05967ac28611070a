#include "ErrorMessage.h"

std::string MessageWithFullStop(std::string Message) {
  if (!Message.empty() && static_cast<unsigned char>(Message.back()) > '.') {
    Message += '.';
  }
  return Message;
}
