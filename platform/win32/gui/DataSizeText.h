// A count of bytes as the user's language writes a size.
#pragma once

#include <cstdint>
#include <string>

std::string DataSizeText(std::int64_t Bytes);
