// A key drawn from the kernel's random source is all random or there is
// none.
#include "KernelRandom.h"
#include "ContentKey.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The kernel's answers as a test plays them: each call takes the next one,
// a count of bytes (filled with the byte 0xA5) or -errno.
std::vector<ssize_t> Answers;
std::size_t NextAnswer = 0;
std::size_t CallsMade = 0;

ssize_t PlayedRandomCall(void* Buffer, std::size_t Length, unsigned) {
  ++CallsMade;
  if (NextAnswer == Answers.size()) {
    ADD_FAILURE() << "asked the kernel again after its last planned answer";
    errno = EIO;
    return -1;
  }
  const ssize_t Answer = Answers[NextAnswer++];
  if (Answer < 0) {
    errno = static_cast<int>(-Answer);
    return -1;
  }
  const auto Count = std::min(static_cast<std::size_t>(Answer), Length);
  std::memset(Buffer, 0xA5, Count);
  return static_cast<ssize_t>(Count);
}

void FromPlayedKernel(std::uint8_t* Into, std::size_t Length) {
  FillFromKernel(Into, Length, PlayedRandomCall);
}

struct KeyDrawCase {
  const char* Name;
  std::vector<ssize_t> Answers;
  // Empty where a key is drawn, else what the error says.
  std::string Error;
};

class KeyDrawTest : public testing::TestWithParam<KeyDrawCase> {};

// A key is all random or there is none: an interrupted call is asked again,
// a short answer is asked for the rest, and a failure, or a call that gives
// nothing, is an error (and so, for a Compare, no verdict).
TEST_P(KeyDrawTest, GivesAWholeKeyOrAnError) {
  Answers = GetParam().Answers;
  NextAnswer = 0;
  CallsMade = 0;
  if (GetParam().Error.empty()) {
    const TContentKey Key = TContentKey::Draw(FromPlayedKernel);
    EXPECT_EQ(std::vector<std::uint8_t>(Key.Bytes(), Key.Bytes() + TContentKey::Size),
              std::vector<std::uint8_t>(TContentKey::Size, 0xA5));
  } else {
    try {
      (void)TContentKey::Draw(FromPlayedKernel);
      ADD_FAILURE() << "a key was drawn";
    } catch (const EContentKey& Error) {
      EXPECT_NE(std::string(Error.what()).find("so there is no verdict"), std::string::npos)
          << Error.what();
      EXPECT_NE(std::string(Error.what()).find(GetParam().Error), std::string::npos)
          << Error.what();
    }
  }
  EXPECT_EQ(CallsMade, Answers.size());
}

INSTANTIATE_TEST_SUITE_P(
    Kernel, KeyDrawTest,
    testing::Values(KeyDrawCase{"AllAtOnce", {32}, ""},
                    KeyDrawCase{"InterruptedThenAll", {-EINTR, -EINTR, 32}, ""},
                    KeyDrawCase{"ShortAnswers", {1, 15, 16}, ""},
                    KeyDrawCase{"Fails", {-ENOSYS}, std::strerror(ENOSYS)},
                    KeyDrawCase{"ShortThenFails", {20, -EAGAIN}, std::strerror(EAGAIN)},
                    KeyDrawCase{"GivesNothing", {0}, std::strerror(EIO)}),
    [](const testing::TestParamInfo<KeyDrawCase>& Info) { return Info.param.Name; });

} // namespace
