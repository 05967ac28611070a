#include "StreamDigest.h"

#include "FileStream.h"
#include "Stream.h"
#include "StreamErrors.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr std::int32_t SliceSize = 16384;

[[noreturn]] void RaiseShrank(const TStream& Stream, std::int64_t EndedAt, std::int64_t Size) {
  throw EReadError(Stream.Name(), "It ended after " + std::to_string(EndedAt) + " of its " +
                                      std::to_string(Size) + " bytes: it shrank while it was read");
}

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
  // The whole stream is read to the end of its data, not to its reported
  // size: some files (those under /proc, for one) report 0 and hold text. A
  // range is read exactly.
  const bool ToTheEnd = EndPos <= 0;
  if (ToTheEnd || EndPos > Size) {
    EndPos = Size;
  }
  // The bytes the reported size still promises. A range is [StartPos,
  // EndPos); a start at or past its end leaves it empty, which hashes nothing
  // rather than running past EndPos.
  std::int64_t Due = EndPos > StartPos ? EndPos - StartPos : 0;
  // Where the size is nominal it promises nothing, and the data ends where
  // the reads say so.
  const bool SizeIsReal = !Stream.SizeIsNominal();

  Stream.Seek(StartPos);
  bool Cancel = false;
  for (;;) {
    const std::int64_t Promised = std::min<std::int64_t>(Due, BlockSize);
    const std::int64_t Wanted = ToTheEnd ? BlockSize : Promised;
    if (Wanted == 0) {
      return;
    }
    // Data that ends before a real size is a file that shrank while it was
    // hashed: never a digest of bytes that were not read.
    // Until the data ends, Due is what lies between this read and EndPos.
    const std::int64_t Got = Stream.ReadUpTo(Buffer.data(), Wanted);
    if (Got < Promised && SizeIsReal) {
      RaiseShrank(Stream, EndPos - Due + Got, Size);
    }
    FeedSliced(Context, Buffer.data(), static_cast<std::int32_t>(Got));
    Due -= std::min(Due, Got);
    // Less than a full block is the rest, and the rest reports no progress.
    if (Got < BlockSize) {
      return;
    }
    if (OnProgress != nullptr) {
      OnProgress(Sender, Stream.Position(), Cancel);
      if (Cancel) {
        return;
      }
    }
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
