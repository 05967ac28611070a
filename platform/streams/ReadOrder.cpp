/*
 * Answers no for any two files, without looking at their names.
 */
#include "ReadOrder.h"

bool ShareRotatingDisk(const std::string&, const std::string&) {
  return false;
}
