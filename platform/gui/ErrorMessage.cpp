// Qt's message box shows a message as it is given; the full stop rule is ours.
#include "ErrorMessage.h"

std::string MessageWithFullStop(std::string Message) {
  if (!Message.empty() && static_cast<unsigned char>(Message.back()) > '.') {
    Message += '.';
  }
  return Message;
}
