/*
 * Groups files with a union-find over their indexes: the first pass joins files that name the same
 * disk, the second deals them out by leader.
 */
#include "ReadQueues.h"

#include <algorithm>
#include <map>
#include <numeric>
#include <string>

std::vector<std::vector<std::size_t>> ReadQueues(const std::vector<std::set<std::string>>& Disks) {
  // Each file points towards the first file of its queue.
  std::vector<std::size_t> Leader(Disks.size());
  std::iota(Leader.begin(), Leader.end(), std::size_t{0});
  const auto LeaderOf = [&Leader](std::size_t File) {
    while (Leader[File] != File) {
      // Halves the path while climbing, so later lookups are shorter.
      File = Leader[File] = Leader[Leader[File]];
    }
    return File;
  };
  std::map<std::string, std::size_t> FirstFileOnDisk;
  for (std::size_t File = 0; File < Disks.size(); ++File) {
    for (const std::string& Disk : Disks[File]) {
      const auto [Found, New] = FirstFileOnDisk.emplace(Disk, File);
      if (!New) {
        const std::size_t Earlier = LeaderOf(Found->second);
        const std::size_t Later = LeaderOf(File);
        // The lower index stays leader. With disks {a}, {b}, {a, b}, file 2 joins 0 through a,
        // then b sets Leader[1] to 0: one queue, 0 1 2.
        Leader[std::max(Earlier, Later)] = std::min(Earlier, Later);
      }
    }
  }
  std::vector<std::vector<std::size_t>> Queues;
  std::map<std::size_t, std::size_t> QueueOfLeader;
  for (std::size_t File = 0; File < Disks.size(); ++File) {
    // Queues.size() is the index the new queue will get; a leader already known keeps its old one.
    const auto [Found, New] = QueueOfLeader.emplace(LeaderOf(File), Queues.size());
    if (New) {
      Queues.emplace_back();
    }
    Queues[Found->second].push_back(File);
  }
  return Queues;
}
