// Which files may be read side by side: not those on one rotating disk.
#pragma once

#include <cstddef>
#include <set>
#include <string>
#include <vector>

// How to read files whose rotating disks are given, one set a file: in
// queues of their indexes, each read one after the other, the queues beside
// each other. Files that share a disk are one queue, so that the disk does
// not seek back and forth between them; a file on several disks (md) joins
// their queues into one; every other file is a queue of its own. Queues come
// in the order of their first file, and keep the files' order within.
std::vector<std::vector<std::size_t>> ReadQueues(const std::vector<std::set<std::string>>& Disks);
