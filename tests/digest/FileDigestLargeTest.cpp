// A file beyond 4 GiB hashed in full: it reads 4 GiB, so it runs apart from
// the quick tests.
#include "DirectDigest.h"
#include "StreamDigest.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr std::int64_t Block = HashReadBlockSize;

// Reads the file in chunks, so that any size can be checked.
std::string DirectDigestOfFile(const std::string& FileName) {
  std::ifstream In(FileName, std::ios::binary);
  TDirectDigest Direct;
  std::vector<char> Chunk(1 << 20);
  while (In.read(Chunk.data(), static_cast<std::streamsize>(Chunk.size())) || In.gcount() > 0) {
    Direct.Update(Chunk.data(), static_cast<std::size_t>(In.gcount()));
  }
  if (!In.eof()) {
    throw std::runtime_error("cannot read " + FileName);
  }
  return Direct.Final();
}

struct LastPosition {
  std::int64_t Calls = 0;
  std::int64_t Position = 0;
};

void RememberPosition(void* Sender, std::int64_t Position, bool&) {
  auto* Last = static_cast<LastPosition*>(Sender);
  ++Last->Calls;
  Last->Position = Position;
}

// Holes read as zeros, so this costs no disk space; the non-zero bytes on
// both sides of 4 GiB catch any 32-bit wrap of sizes, positions or counts.
TEST(FileDigestLargeTest, SparseFileBeyondFourGiBMatchesTheDirectDigest) {
  TempFolder Folder;
  const std::string FileName = Folder / "sparse.bin";
  constexpr std::int64_t FourGiB = std::int64_t{1} << 32;
  constexpr std::int64_t Length = FourGiB + 12345;
  const int Handle = ::open(FileName.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
  ASSERT_GE(Handle, 0);
  const char Marks[] = "before-4GiB|after-4GiB|last";
  const bool Written = ::ftruncate(Handle, Length) == 0 &&
                       ::pwrite(Handle, Marks, 12, FourGiB - 12) == 12 &&
                       ::pwrite(Handle, Marks + 12, 11, FourGiB) == 11 &&
                       ::pwrite(Handle, Marks + 23, 4, Length - 4) == 4 && ::close(Handle) == 0;
  ASSERT_TRUE(Written);

  LastPosition Last;
  const std::string Text =
      FileDigestText(FileName, &Last, RememberPosition, 0, 0, ReadSharedForReading);

  EXPECT_EQ(Text, DirectDigestOfFile(FileName));
  EXPECT_EQ(Last.Calls, Length / Block);
  EXPECT_EQ(Last.Position, Length / Block * Block);
}

} // namespace
