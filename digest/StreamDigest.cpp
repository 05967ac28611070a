#include "StreamDigest.h"

#include "ErrorTexts.h"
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
  throw EReadError(Stream.Name(), ShrankWhileRead(EndedAt, Size));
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

TBlockReads::TBlockReads(TStream& Stream, std::int64_t StartPos, std::int64_t EndPos)
    : Stream(Stream), Size(Stream.Size()), EndPos(EndPos) {
  if (StartPos < 0 || StartPos >= Size) {
    StartPos = 0;
  }
  // The whole stream is read to the end of its data, not to its reported
  // size: some files (those under /proc, for one) report 0 and hold text. A
  // range is read exactly.
  ToTheEnd = EndPos <= 0;
  if (ToTheEnd || EndPos > Size) {
    this->EndPos = Size;
  }
  // A range is [StartPos, EndPos); a start at or past its end leaves it
  // empty, which hashes nothing rather than running past EndPos.
  Due = this->EndPos > StartPos ? this->EndPos - StartPos : 0;
  // Where the size is nominal it promises nothing, and the data ends where
  // the reads say so.
  SizeIsReal = !Stream.SizeIsNominal();
  Stream.Seek(StartPos);
  Reached = StartPos;
}

TBlock TBlockReads::ReadInto(std::uint8_t* Buffer) {
  const std::int64_t BlockSize = HashReadBlockSize;
  const std::int64_t Promised = std::min<std::int64_t>(Due, BlockSize);
  const std::int64_t Wanted = ToTheEnd ? BlockSize : Promised;
  if (Over || Wanted == 0) {
    Over = true;
    return {.Bytes = Buffer, .Length = 0, .Last = true};
  }
  // Data that ends before a real size is a file that shrank while it was
  // hashed: never a digest of bytes that were not read.
  // Until the data ends, Due is what lies between this read and EndPos.
  const std::int64_t Got = Stream.ReadUpTo(Buffer, Wanted);
  if (Got < Promised && SizeIsReal) {
    Over = true;
    RaiseShrank(Stream, EndPos - Due + Got, Size);
  }
  Due -= std::min(Due, Got);
  Reached += Got;
  // Less than a full block is the rest: the one place that says so.
  Over = Got < BlockSize;
  return {.Bytes = Buffer, .Length = Got, .Last = Over};
}

TBlock TBlockReads::Next() {
  if (Buffer.empty()) {
    Buffer.resize(HashReadBlockSize);
  }
  return ReadInto(Buffer.data());
}

bool HashBlocks(TBlockSource& Source, TDigestContext& Context, TBlockSink* Also, void* Sender,
                TDigestProgress OnProgress) {
  bool Cancel = false;
  for (;;) {
    const TBlock Block = Source.Next();
    FeedSliced(Context, Block.Bytes, static_cast<std::int32_t>(Block.Length));
    if (Also != nullptr) {
      Also->Add(Block.Bytes, static_cast<std::size_t>(Block.Length));
    }
    // The rest reports no progress.
    if (Block.Last) {
      return true;
    }
    if (OnProgress != nullptr) {
      OnProgress(Sender, Source.Position(), Cancel);
      if (Cancel) {
        return false;
      }
    }
  }
}

void HashStream(TStream& Stream, void* Sender, TDigestProgress OnProgress, std::int64_t StartPos,
                std::int64_t EndPos, TDigestContext& Context) {
  TBlockReads Reads(Stream, StartPos, EndPos);
  HashBlocks(Reads, Context, nullptr, Sender, OnProgress);
}

namespace {

std::string FinalText(TDigestContext& Context) {
  TDigestBytes Digest;
  MD5Final(Digest, Context);
  return DigestText(Digest);
}

} // namespace

std::optional<std::string> SourceDigestText(TBlockSource& Source, TBlockSink* Also, void* Sender,
                                            TDigestProgress OnProgress) {
  TDigestContext Context;
  MD5Init(Context);
  if (!HashBlocks(Source, Context, Also, Sender, OnProgress)) {
    return std::nullopt;
  }
  return FinalText(Context);
}

std::string StreamDigestText(TStream& Stream, void* Sender, TDigestProgress OnProgress,
                             std::int64_t StartPos, std::int64_t EndPos) {
  TDigestContext Context;
  MD5Init(Context);
  HashStream(Stream, Sender, OnProgress, StartPos, EndPos, Context);
  return FinalText(Context);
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
