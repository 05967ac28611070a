#include "MD5.h"

#include "FileStream.h"
#include "Stream.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

constexpr std::int32_t SliceSize = 16384;

} // namespace

void FeedSliced(TDigestContext& Context, const void* Data, std::int32_t Count) {
  // The scratch block lives on the stack: it is taken once per read block,
  // and a heap round trip there would cost more than copying the slice.
  std::uint8_t Scratch[SliceSize];
  const auto* Next = static_cast<const std::uint8_t*>(Data);
  for (;;) {
    const std::int32_t Slice = std::min(Count, SliceSize);
    if (Slice <= 0) {
      return;
    }
    std::memcpy(Scratch, Next, static_cast<std::size_t>(Slice));
    MD5Update(Context, Scratch, Slice);
    Next += Slice;
    Count -= Slice;
    if (Slice < SliceSize) {
      return;
    }
  }
}

void HashStream(TStream& Stream, void* Sender, TDigestProgress OnProgress, std::int64_t StartPos,
                std::int64_t EndPos, TDigestContext& Context) {
  const std::uint32_t BlockSize = HashReadBlockSize;
  std::vector<std::uint8_t> Buffer(BlockSize);

  const std::int64_t Size = Stream.Size();
  if (StartPos < 0 || StartPos >= Size) {
    StartPos = 0;
  }
  if (EndPos <= 0 || EndPos > Size) {
    EndPos = Size;
  }
  // The range is [StartPos, EndPos); a start at or past the end leaves it
  // empty, which hashes nothing rather than running past EndPos.
  const std::int64_t Count = EndPos > StartPos ? EndPos - StartPos : 0;
  const std::int64_t Full = Count / BlockSize;
  const auto Rest = static_cast<std::int32_t>(Count % BlockSize);

  Stream.Seek(StartPos);
  bool Cancel = false;
  for (std::int64_t Block = 0; Block < Full; ++Block) {
    // ReadBuffer raises on a short read, so bytes left over from the previous
    // block are never fed as if they were the file's.
    Stream.ReadBuffer(Buffer.data(), BlockSize);
    FeedSliced(Context, Buffer.data(), static_cast<std::int32_t>(BlockSize));
    if (OnProgress != nullptr) {
      OnProgress(Sender, Stream.Position(), Cancel);
      if (Cancel) {
        return;
      }
    }
  }
  if (Rest > 0) {
    Stream.ReadBuffer(Buffer.data(), Rest);
    FeedSliced(Context, Buffer.data(), Rest);
  }
}

std::string StreamDigestText(TStream& Stream, void* Sender, TDigestProgress OnProgress,
                             std::int64_t StartPos, std::int64_t EndPos) {
  TDigestContext Context;
  MD5Init(Context);
  HashStream(Stream, Sender, OnProgress, StartPos, EndPos, Context);
  TDigestBytes Digest;
  MD5Final(Digest, Context);
  return DigestText(Digest);
}

std::string FileDigestText(const std::string& FileName, void* Sender, TDigestProgress OnProgress,
                           std::int64_t StartPos, std::int64_t EndPos, std::uint16_t Mode) {
  TFileStream Stream(FileName, Mode);
  return StreamDigestText(Stream, Sender, OnProgress, StartPos, EndPos);
}

std::string FileDigestText(const std::string& FileName, std::uint16_t Mode) {
  return FileDigestText(FileName, nullptr, nullptr, 0, 0, Mode);
}

std::string FileDigestText(const std::string& FileName, std::uint16_t Mode, std::int64_t StartPos,
                           std::int64_t EndPos) {
  return FileDigestText(FileName, nullptr, nullptr, StartPos, EndPos, Mode);
}
