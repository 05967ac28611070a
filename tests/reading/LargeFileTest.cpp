// A file beyond 4 GiB hashed in full as the window's Compare and
// digest-file read it: on a reading thread, read ahead on a second one where
// a processor is spare. It reads 4 GiB, so it runs apart from the quick tests.
#include "DirectDigest.h"
#include "ReadingRun.h"
#include "SparseFile.h"
#include "StreamDigest.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <cstdint>
#include <fstream>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr std::int64_t Block = HashReadBlockSize;

// Reads the file in chunks, so that any size can be checked.
std::string DirectDigestOfFile(const std::string& FileName) {
  std::ifstream In(PathOfUtf8(FileName), std::ios::binary);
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

// What the run reported, and the digest its file's work gave.
struct Outcome {
  std::mutex Lock;
  std::condition_variable Changed;
  std::int64_t Reports = 0;
  std::int64_t LastRead = 0;
  std::int64_t Size = 0;
  bool Done = false;
  std::string Text;
};

// Holes read as zeros, so this costs no disk space; the non-zero bytes on
// both sides of 4 GiB catch any 32-bit wrap of sizes, positions or counts.
TEST(LargeFileTest, SparseFileBeyondFourGiBMatchesTheDirectDigest) {
  TempFolder Folder;
  const std::string FileName = Folder / "sparse.bin";
  constexpr std::int64_t FourGiB = std::int64_t{1} << 32;
  constexpr std::int64_t Length = FourGiB + 12345;
  MakeSparseFile(FileName, Length);
  {
    std::fstream Out(PathOfUtf8(FileName), std::ios::in | std::ios::out | std::ios::binary);
    const char Marks[] = "before-4GiB|after-4GiB|last";
    Out.seekp(FourGiB - 12).write(Marks, 12);
    Out.seekp(FourGiB).write(Marks + 12, 11);
    Out.seekp(Length - 4).write(Marks + 23, 4);
    ASSERT_TRUE(Out.flush()) << "cannot write the marks";
  }

  // The run's threads may outlive this function by a moment.
  const auto Got = std::make_shared<Outcome>();
  TReadingRun Run(
      {FileName}, std::nullopt,
      [Got, FileName](std::size_t, TFileRead& Read) -> TReadingRun::TShow {
        std::string Text;
        try {
          Text = Read.FileDigest(FileName).value_or("no digest");
        } catch (const std::exception& Error) {
          Text = Error.what();
        }
        const std::lock_guard Guard(Got->Lock);
        Got->Text = Text;
        Got->Done = true;
        Got->Changed.notify_all();
        return nullptr;
      },
      [Got](const TReadProgress& Done) {
        const std::lock_guard Guard(Got->Lock);
        ++Got->Reports;
        Got->LastRead = Done.Read;
        Got->Size = Done.Size;
      },
      {.FirstAfterSeconds = 0, .EverySeconds = 0});
  {
    std::unique_lock Guard(Got->Lock);
    // Minutes where each is seconds: a file of 4 GiB, not a moment's read.
    const auto Bound = std::chrono::minutes(10);
    ASSERT_TRUE(Got->Changed.wait_for(Guard, Bound, [&] { return Got->Done; }))
        << "the file's digest did not come within 10 minutes";
  }
  EXPECT_EQ(Got->Text, DirectDigestOfFile(FileName));
  // A report after every block but the last, each with the file's size.
  EXPECT_EQ(Got->Reports, Length / Block);
  EXPECT_EQ(Got->LastRead, Length / Block * Block);
  EXPECT_EQ(Got->Size, Length);
}

} // namespace
