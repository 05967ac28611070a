/*
 * Checks the digest text, the sliced feeding and the stream hashing on contents held in memory.
 * Most stream tests hash a TMemoryStream and compare the text with TDirectDigest over the byte
 * range that should have been read. RecordProgress logs the callback positions into a ProgressLog
 * passed as Sender and can cancel after a chosen call. The later tests make the stream report a
 * size other than what it holds: more data than reported is hashed to its end, while less is an
 * error unless the size is nominal.
 */
#include "StreamDigest.h"
#include "DirectDigest.h"
#include "MemoryStream.h"
#include "RandomBytes.h"
#include "StreamErrors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr std::int64_t Block = HashReadBlockSize;

// End is exclusive, and Begin equal to End gives the digest of the empty message, which is what
// ranges that hash nothing are compared with.
std::string DirectDigestOfRange(const std::vector<std::uint8_t>& Bytes, std::int64_t Begin,
                                std::int64_t End) {
  return TDirectDigest::Of(Bytes.data() + Begin, static_cast<std::size_t>(End - Begin));
}

// --- DigestText ---

struct TextCase {
  TDigestBytes Digest;
  std::string Text;
};

class DigestTextTest : public testing::TestWithParam<TextCase> {};

TEST_P(DigestTextTest, WritesEachByteAsTwoUppercaseDigits) {
  EXPECT_EQ(DigestText(GetParam().Digest), GetParam().Text);
}

// The text is all letters and digits, so it can serve as a test name as it stands.
std::string TextCaseName(const testing::TestParamInfo<TextCase>& Info) {
  return Info.param.Text;
}

// Bytes such as 0x0A and 0xA0 catch a dropped leading zero or swapped halves. The last digest is
// that of the empty message.
INSTANTIATE_TEST_SUITE_P(Cases, DigestTextTest,
                         testing::Values(TextCase{{}, "00000000000000000000000000000000"},
                                         TextCase{{0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF,
                                                   0xFE, 0xDC, 0xBA, 0x98, 0x76, 0x54, 0x32, 0x10},
                                                  "0123456789ABCDEFFEDCBA9876543210"},
                                         TextCase{{0x0A, 0xA0, 0x0F, 0xF0, 0x00, 0xFF, 0x10, 0x01,
                                                   0x9F, 0xF9, 0x5C, 0xC5, 0xE0, 0x0E, 0xB7, 0x7B},
                                                  "0AA00FF000FF10019FF95CC5E00EB77B"},
                                         TextCase{{0xD4, 0x1D, 0x8C, 0xD9, 0x8F, 0x00, 0xB2, 0x04,
                                                   0xE9, 0x80, 0x09, 0x98, 0xEC, 0xF8, 0x42, 0x7E},
                                                  "D41D8CD98F00B204E9800998ECF8427E"}),
                         TextCaseName);

// --- FeedSliced ---

class FeedSlicedTest : public testing::TestWithParam<std::int32_t> {};

TEST_P(FeedSlicedTest, FeedsExactlyTheGivenBytes) {
  // Sized exactly, so that a read past the end shows under the address sanitizer.
  const std::vector<std::uint8_t> Bytes = RandomBytes(static_cast<std::size_t>(GetParam()), 7);
  TDigestContext Context;
  MD5Init(Context);
  // For length 0 the pointer is whatever an empty vector's data() gives, with a count of 0.
  FeedSliced(Context, Bytes.data(), GetParam());
  TDigestBytes Digest;
  MD5Final(Digest, Context);
  EXPECT_EQ(DigestText(Digest), TDirectDigest::Of(Bytes.data(), Bytes.size()));
}

std::string LengthName(const testing::TestParamInfo<std::int32_t>& Info) {
  return "Length" + std::to_string(Info.param);
}

// Lengths on and beside multiples of the 16384-byte slice. 102400 is one full read block: six
// slices and a rest of 4096.
INSTANTIATE_TEST_SUITE_P(SliceEdges, FeedSlicedTest,
                         testing::Values(0, 1, 63, 16383, 16384, 16385, 32768, 102400, 102401),
                         LengthName);

// --- HashStream ranges ---

constexpr std::int64_t StreamLength = 3 * Block + 777;

// StartPos and EndPos are handed to the digest call as they are; Begin and End are the range they
// should come to after defaults and limits are applied.
struct RangeCase {
  std::int64_t StartPos;
  std::int64_t EndPos;
  std::int64_t Begin; // the bytes that must be hashed: [Begin, End)
  std::int64_t End;
};

class HashStreamRangeTest : public testing::TestWithParam<RangeCase> {};

TEST_P(HashStreamRangeTest, HashesExactlyTheRange) {
  const RangeCase& Case = GetParam();
  const std::vector<std::uint8_t> Bytes = RandomBytes(StreamLength, 11);
  TMemoryStream Stream(Bytes);
  // A null callback means no progress reports and no way to cancel; the range rules must hold
  // without one.
  EXPECT_EQ(StreamDigestText(Stream, nullptr, nullptr, Case.StartPos, Case.EndPos),
            DirectDigestOfRange(Bytes, Case.Begin, Case.End));
}

// Parameterized test names must be unique and free of signs, so each case needs its own pair of
// positions, and none may be negative.
std::string RangeCaseName(const testing::TestParamInfo<RangeCase>& Info) {
  return "Start" + std::to_string(Info.param.StartPos) + "End" + std::to_string(Info.param.EndPos);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HashStreamRangeTest,
    testing::Values(
        // EndPos 0 or past the end means the end.
        RangeCase{0, 0, 0, StreamLength}, RangeCase{0, StreamLength, 0, StreamLength},
        RangeCase{0, StreamLength + 1, 0, StreamLength},
        // StartPos at or past the end means 0.
        RangeCase{StreamLength, 0, 0, StreamLength}, RangeCase{StreamLength + 5, 1000, 0, 1000},
        // A prefix: full blocks only, and full blocks plus a rest.
        RangeCase{0, Block, 0, Block}, RangeCase{0, 2 * Block + 1, 0, 2 * Block + 1},
        // A later start covers [StartPos, EndPos), not EndPos bytes from StartPos.
        RangeCase{1000, 0, 1000, StreamLength}, RangeCase{1000, 250000, 1000, 250000},
        RangeCase{Block, 2 * Block, Block, 2 * Block},
        RangeCase{StreamLength - 1, 0, StreamLength - 1, StreamLength},
        // A start at or after the end of the range hashes nothing.
        RangeCase{5000, 3000, 0, 0}, RangeCase{3000, 3000, 0, 0}),
    RangeCaseName);

// --- Progress and cancel ---

struct ProgressLog {
  const void* ExpectedSender = nullptr;
  bool ArgumentsAsExpected = true;
  std::vector<std::int64_t> Positions;
  std::size_t CancelAfter = 0; // 0: never cancel
};

void RecordProgress(void* Sender, std::int64_t Position, bool& Cancel) {
  auto* Log = static_cast<ProgressLog*>(Sender);
  // Joined with the earlier result, so one wrong call stays on record however many good ones
  // follow. The cancel flag has to arrive as false in each call.
  Log->ArgumentsAsExpected =
      Log->ArgumentsAsExpected && Cancel == false && Sender == Log->ExpectedSender;
  Log->Positions.push_back(Position);
  // The position is already in the list, so its size is the number of this call, counted from 1.
  // CancelAfter 2 thus cancels in the second call, and 0 matches none.
  Cancel = Log->Positions.size() == Log->CancelAfter;
}

struct ProgressCase {
  std::int64_t Length;
  std::int64_t StartPos;
  std::size_t CancelAfter;
  std::vector<std::int64_t> Positions; // expected callback positions
  std::int64_t HashedEnd;              // bytes [StartPos, HashedEnd) are hashed
};

class HashStreamProgressTest : public testing::TestWithParam<ProgressCase> {};

// The digest alone would not show a stream that was read too far, so the callback positions and
// the stream's final position are checked as well.
TEST_P(HashStreamProgressTest, ReportsAfterEachFullBlockAndStopsOnCancel) {
  const ProgressCase& Case = GetParam();
  const std::vector<std::uint8_t> Bytes = RandomBytes(static_cast<std::size_t>(Case.Length), 3);
  TMemoryStream Stream(Bytes);
  ProgressLog Log;
  // The log holds its own address, so the callback can tell that Sender came through unchanged.
  Log.ExpectedSender = &Log;
  Log.CancelAfter = Case.CancelAfter;

  const std::string Text = StreamDigestText(Stream, &Log, RecordProgress, Case.StartPos, 0);

  EXPECT_EQ(Text, DirectDigestOfRange(Bytes, Case.StartPos, Case.HashedEnd));
  EXPECT_EQ(Log.Positions, Case.Positions);
  EXPECT_TRUE(Log.ArgumentsAsExpected);
  // The position counts from the start of the stream, not from StartPos. After a cancel it must
  // still be at the end of the last block fed: no block may have been read ahead.
  EXPECT_EQ(Stream.Position(), Case.HashedEnd) << "read beyond the hashed bytes";
}

// CancelAfter belongs in the name because some cases share a length and a start and differ only in
// where they cancel.
std::string ProgressCaseName(const testing::TestParamInfo<ProgressCase>& Info) {
  return "Length" + std::to_string(Info.param.Length) + "Start" +
         std::to_string(Info.param.StartPos) + "CancelAfter" +
         std::to_string(Info.param.CancelAfter);
}

// Positions are places in the stream, not counts of hashed bytes. With 204810 bytes and a start of
// 7, the two full blocks end at 102407 and 204807, and the last 3 bytes bring no call. A length of
// exactly one block does bring its call, and a cancel there on a stream one byte longer leaves
// that byte out.
INSTANTIATE_TEST_SUITE_P(
    Cases, HashStreamProgressTest,
    testing::Values(ProgressCase{0, 0, 0, {}, 0}, ProgressCase{Block - 1, 0, 0, {}, Block - 1},
                    ProgressCase{Block, 0, 0, {Block}, Block},
                    ProgressCase{Block + 1, 0, 0, {Block}, Block + 1},
                    ProgressCase{3 * Block + 5, 0, 0, {Block, 2 * Block, 3 * Block}, 3 * Block + 5},
                    ProgressCase{2 * Block + 10, 7, 0, {Block + 7, 2 * Block + 7}, 2 * Block + 10},
                    // Cancelled hashes finish with the bytes fed so far.
                    ProgressCase{3 * Block + 5, 0, 1, {Block}, Block},
                    ProgressCase{3 * Block + 5, 0, 2, {Block, 2 * Block}, 2 * Block},
                    ProgressCase{Block + 1, 0, 1, {Block}, Block}),
    ProgressCaseName);

// --- Streams whose reported size is not their length ---

struct ReportedSizeCase {
  std::string Label;
  // Held is how many bytes the stream can really give, Reported the size it claims.
  std::int64_t Held;
  std::int64_t Reported;
  bool Nominal; // whether the stream says its size means nothing
  std::int64_t StartPos;
  std::int64_t EndPos;
  std::size_t CancelAfter;
  std::vector<std::int64_t> Positions; // expected callback positions
  std::int64_t Begin;                  // bytes [Begin, End) are hashed
  std::int64_t End;
};

// GoogleTest finds this function by the type of its argument and prints the label for a failed
// case instead of the struct's raw bytes.
void PrintTo(const ReportedSizeCase& Case, std::ostream* Out) {
  *Out << Case.Label;
}

class HashStreamReportedSizeTest : public testing::TestWithParam<ReportedSizeCase> {};

TEST_P(HashStreamReportedSizeTest, WholeStreamIsReadToTheEndOfItsDataAndARangeExactly) {
  const ReportedSizeCase& Case = GetParam();
  const std::vector<std::uint8_t> Bytes = RandomBytes(static_cast<std::size_t>(Case.Held), 13);
  TMemoryStream Stream(Bytes);
  // Changes only what the stream says of its size; the bytes it holds stay as they are.
  Stream.Reporting(Case.Reported, Case.Nominal);
  ProgressLog Log;
  Log.ExpectedSender = &Log;
  Log.CancelAfter = Case.CancelAfter;

  // EndPos 0 asks for the whole stream, which is read until the data ends. Any other EndPos sets a
  // limit, so these two kinds of call treat a reported size differently.
  const std::string Text =
      StreamDigestText(Stream, &Log, RecordProgress, Case.StartPos, Case.EndPos);

  EXPECT_EQ(Text, DirectDigestOfRange(Bytes, Case.Begin, Case.End));
  EXPECT_EQ(Log.Positions, Case.Positions);
  EXPECT_TRUE(Log.ArgumentsAsExpected);
  // For a whole stream this shows that the data was read to its end, for a range that nothing
  // behind it was touched.
  EXPECT_EQ(Stream.Position(), Case.End) << "read beyond the hashed bytes";
}

// With a real size of 1000 and an EndPos of 5000, the range is cut to 1000 although 250000 bytes
// are there; with EndPos 0 the same stream is hashed in full. A nominal size cuts nothing: 5000
// bytes behind a reported 0 are all hashed, and a range to 100 simply ends with the data at 23.
// Data that ends right on a block edge must not bring a further callback.
INSTANTIATE_TEST_SUITE_P(
    Cases, HashStreamReportedSizeTest,
    testing::Values(
        // A real size of 0 or less than the data: a file that grew after its
        // size was taken is still hashed to its end.
        ReportedSizeCase{"ReportsZero", 250000, 0, false, 0, 0, 0, {Block, 2 * Block}, 0, 250000},
        ReportedSizeCase{
            "ReportsZeroCancelledAfterOneBlock", 250000, 0, false, 0, 0, 1, {Block}, 0, Block},
        ReportedSizeCase{"ReportsZeroHoldsTwoBlocks",
                         2 * Block,
                         0,
                         false,
                         0,
                         0,
                         0,
                         {Block, 2 * Block},
                         0,
                         2 * Block},
        ReportedSizeCase{"ReportsZeroHoldsNothing", 0, 0, false, 0, 0, 0, {}, 0, 0},
        ReportedSizeCase{
            "ReportsLess", 250000, 1000, false, 0, 0, 0, {Block, 2 * Block}, 0, 250000},
        ReportedSizeCase{"ReportsLessFromALaterStart",
                         250000,
                         200000,
                         false,
                         1000,
                         0,
                         0,
                         {Block + 1000, 2 * Block + 1000},
                         1000,
                         250000},
        // A range is read exactly, even where more data follows it.
        ReportedSizeCase{
            "RangeInsideTheData", 250000, 200000, false, 0, 150000, 0, {Block}, 0, 150000},
        ReportedSizeCase{"RangePastTheReportedSize", 250000, 1000, false, 0, 5000, 0, {}, 0, 1000},
        // A nominal size promises nothing: the data ends where the reads end,
        // as a sysfs attribute's few bytes end long before its page.
        ReportedSizeCase{"NominalPageHoldsAFew", 23, 4096, true, 0, 0, 0, {}, 0, 23},
        ReportedSizeCase{
            "NominalPageHoldsBlocks", 250000, 4096, true, 0, 0, 0, {Block, 2 * Block}, 0, 250000},
        ReportedSizeCase{"NominalZeroHoldsText", 5000, 0, true, 0, 0, 0, {}, 0, 5000},
        ReportedSizeCase{"NominalRangePastTheData", 23, 4096, true, 0, 100, 0, {}, 0, 23},
        ReportedSizeCase{"NominalRangeInsideTheData", 250000, 4096, true, 0, 3000, 0, {}, 0, 3000}),
    [](const auto& Info) { return Info.param.Label; });

// A real size that the data falls short of is a file that shrank while it
// was read; the error says where in the file it ended and how long it was.
struct ShortReadCase {
  std::int64_t Held;
  std::int64_t Reported;
  std::int64_t StartPos;
  // Only the part after the stream's name; the test puts the common beginning in front.
  std::string Error;
};

class HashStreamShortReadTest : public testing::TestWithParam<ShortReadCase> {};

// Giving back any digest is the failure here, since it would vouch for bytes that never came from
// the stream. Another exception type fails the test too, as only EReadError is caught.
TEST_P(HashStreamShortReadTest, FailsInsteadOfHashingBytesNotRead) {
  const ShortReadCase& Case = GetParam();
  TMemoryStream Stream(std::vector<std::uint8_t>(static_cast<std::size_t>(Case.Held), 0x5A));
  // Called without the nominal flag, so the size counts as real and falling short of it is an
  // error.
  Stream.Reporting(Case.Reported);
  try {
    const std::string Text = StreamDigestText(Stream, nullptr, nullptr, Case.StartPos, 0);
    FAIL() << "gave a digest text: " << Text;
  } catch (const EReadError& Error) {
    // The quoted name is the one the memory stream gives itself, in the place where a file stream
    // has its file name.
    EXPECT_EQ(std::string(Error.what()), "Cannot read file \"memory stream\". " + Case.Error);
  }
}

// The start is part of the name because two cases have the same held and reported sizes.
std::string ShortReadCaseName(const testing::TestParamInfo<ShortReadCase>& Info) {
  return "Holds" + std::to_string(Info.param.Held) + "Reports" +
         std::to_string(Info.param.Reported) + "From" + std::to_string(Info.param.StartPos);
}

// The data runs out at once, inside the first block, one byte before the end of the second, and
// inside a last block that is not full: 102900 of 103400 bytes leaves 500 of the final 1000. Both
// numbers in the message count from the start of the file, so a start at 1000 still reports 200000
// and not 199000.
INSTANTIATE_TEST_SUITE_P(
    Cases, HashStreamShortReadTest,
    testing::Values(
        ShortReadCase{0, 10, 0, "It ended after 0 of its 10 bytes: it shrank while it was read"},
        ShortReadCase{50000, Block, 0,
                      "It ended after 50000 of its 102400 bytes: it shrank while it was read"},
        ShortReadCase{2 * Block - 1, 2 * Block, 0,
                      "It ended after 204799 of its 204800 bytes: it shrank while it was read"},
        ShortReadCase{Block + 500, Block + 1000, 0,
                      "It ended after 102900 of its 103400 bytes: it shrank while it was read"},
        ShortReadCase{200000, 250000, 0,
                      "It ended after 200000 of its 250000 bytes: it shrank while it was read"},
        ShortReadCase{200000, 250000, 1000,
                      "It ended after 200000 of its 250000 bytes: it shrank while it was read"}),
    ShortReadCaseName);

} // namespace
