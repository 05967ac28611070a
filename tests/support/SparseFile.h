// A file of holes: read as zeros, at the engine's speed, and costing no disk
// space where the file system keeps holes. Windows keeps them only for a
// file marked sparse, and would otherwise set aside the whole size on disk.
#pragma once

#include <cstdint>
#include <string>

// Makes Path (UTF-8) a file of Size bytes, all holes, replacing what was
// there; raises std::system_error where it cannot.
void MakeSparseFile(const std::string& Path, std::uintmax_t Size);
