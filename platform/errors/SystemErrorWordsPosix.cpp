/*
 * Takes the words for an errno value from the standard library's system category.
 */
#include "SystemErrorText.h"

#include <system_error>

std::string SystemErrorWords(std::uint32_t Code) {
  return std::system_category().message(static_cast<int>(Code));
}
