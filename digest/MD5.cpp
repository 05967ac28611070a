/*
 * Computes MD5 incrementally: MD5Init sets the starting state, each MD5Update counts its bytes and
 * compresses the blocks they complete, and MD5Final pads, appends the length and writes the
 * digest. Between calls the context holds at most 63 pending bytes, and their number comes from
 * the bit count.
 */
#include "MD5.h"
#include "MD5Transforms.h"

#include <cstring>

namespace {

// Pending bytes in Block, read from the bit count, the only record of them.
std::uint32_t PendingBytes(const TDigestContext& Context) {
  return (Context.BitCount[0] >> 3) & 63;
}

void StoreWordLE(std::uint8_t* To, std::uint32_t Word) {
  To[0] = static_cast<std::uint8_t>(Word);
  To[1] = static_cast<std::uint8_t>(Word >> 8);
  To[2] = static_cast<std::uint8_t>(Word >> 16);
  To[3] = static_cast<std::uint8_t>(Word >> 24);
}

} // namespace

void MD5Init(TDigestContext& Context) {
  std::memset(&Context, 0, sizeof Context);
  Context.State[0] = 0x67452301;
  Context.State[1] = 0xEFCDAB89;
  Context.State[2] = 0x98BADCFE;
  Context.State[3] = 0x10325476;
}

void MD5Update(TDigestContext& Context, const void* Data, std::int32_t Count) {
  if (Count <= 0)
    return;
  const auto* Bytes = static_cast<const std::uint8_t*>(Data);
  std::uint32_t Left = static_cast<std::uint32_t>(Count);
  // Taken before the bit count moves on, since it is derived from that count.
  const std::uint32_t Pending = PendingBytes(Context);

  const std::uint32_t OldLow = Context.BitCount[0];
  Context.BitCount[0] = OldLow + (Left << 3);
  // A sum below the old low word has wrapped, so one carries over.
  if (Context.BitCount[0] < OldLow)
    ++Context.BitCount[1];
  // The three bits that the shift by 3 dropped: 2^29 bytes add 0 to the low word and 1 here.
  Context.BitCount[1] += Left >> 29;

  // Offsets stay in a full-width integer: a run of any length is absorbed.
  std::size_t Offset = 0;
  const TMD5Transform& Transform = MD5ActiveTransform();
  if (Pending > 0) {
    const std::uint32_t Room = 64 - Pending;
    if (Left < Room) {
      std::memcpy(Context.Block + Pending, Bytes, Left);
      return;
    }
    std::memcpy(Context.Block + Pending, Bytes, Room);
    Transform.One(Context.State, Context.Block);
    Left -= Room;
    Offset = Room;
  }
  // Compressed from the context's own block, never from the caller's memory.
  const std::size_t Whole = Left / 64;
  Transform.Blocks(Context.State, Context.Block, Bytes + Offset, Whole);
  Offset += Whole * 64;
  Left -= static_cast<std::uint32_t>(Whole * 64);
  // Fewer than 64 bytes remain; they go to the block's front, where the next call appends after
  // them.
  std::memcpy(Context.Block, Bytes + Offset, Left);
}

void MD5Final(TDigestBytes& Digest, TDigestContext& Context) {
  const std::uint32_t Pending = PendingBytes(Context);
  Context.Block[Pending] = 0x80;
  const std::uint32_t Room = 63 - Pending;
  // The length needs 8 bytes: with 60 pending, Room is 3, so this block is zero-filled and
  // compressed, and the length goes into another.
  if (Room < 8) {
    std::memset(Context.Block + Pending + 1, 0, Room);
    MD5Transform(Context.State, Context.Block);
    std::memset(Context.Block, 0, 56);
  } else {
    std::memset(Context.Block + Pending + 1, 0, Room - 8);
  }
  StoreWordLE(Context.Block + 56, Context.BitCount[0]);
  StoreWordLE(Context.Block + 60, Context.BitCount[1]);
  MD5Transform(Context.State, Context.Block);
  for (int i = 0; i < 4; ++i)
    StoreWordLE(Digest.data() + 4 * i, Context.State[i]);
  std::memset(&Context, 0, sizeof Context);
}
