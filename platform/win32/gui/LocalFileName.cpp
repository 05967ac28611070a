/*
 * Gives the UTF-8 name back as both text and bytes.
 */
#include "LocalFileName.h"

TShownFileName ShownFileName(const std::string& Bytes) {
  return {Bytes, Bytes};
}
