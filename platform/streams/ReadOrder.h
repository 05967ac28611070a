#pragma once
#include <string>
// True when both files lie on one rotating disk, where reading them side by
// side would make it seek back and forth; false where that cannot be told.
bool ShareRotatingDisk(const std::string& First, const std::string& Second);
