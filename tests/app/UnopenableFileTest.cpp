// A file that exists but cannot be opened: the open error reaches the error
// box, the Compare stops where it failed, and the window goes on.
#include "WindowFixture.h"

#include "Unprivileged.h"

#include <sys/stat.h>

namespace {

struct UnopenableCase {
  const char* Name;
  std::string First;
  std::string Second;
  std::string FirstDigest;  // after the failed Compare
  std::string SecondDigest; // likewise
};

class UnopenableFileTest : public WindowFixture,
                           public testing::WithParamInterface<UnopenableCase> {};

TEST_P(UnopenableFileTest, ShowsTheOpenErrorAndStops) {
  if (RunningAsRoot()) {
    RunAsNobodyInstead();
    return;
  }
  const UnopenableCase& Case = GetParam();
  const std::string Abc = MakeFile("abc.txt", AbcContent);
  MakeFile("message.txt", MessageDigestContent);
  const std::string Locked = MakeFile("locked.txt", AbcContent);
  ASSERT_EQ(chmod(Locked.c_str(), 0), 0);
  // An earlier Compare leaves both digests and a verdict on screen.
  fmMain->RichEdit1->SetText(Abc);
  fmMain->RichEdit2->SetText(Abc);
  ClickCompare();
  ASSERT_TRUE(fmMain->Label1->isVisible());

  fmMain->RichEdit1->SetText(PathOf(Case.First));
  fmMain->RichEdit2->SetText(PathOf(Case.Second));
  ClickCompare();

  ExpectTheOneFailure("Cannot open file \"" + Locked + "\". Permission denied.");
  EXPECT_EQ(Unwrapped(*fmMain->RichEdit3), Case.FirstDigest);
  EXPECT_EQ(Unwrapped(*fmMain->RichEdit4), Case.SecondDigest);

  ExpectItStillCompares(Abc);
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnopenableFileTest,
    // A box whose file failed, or was never reached, keeps nothing of the
    // earlier Compare.
    testing::Values(UnopenableCase{"FirstFile", "locked.txt", "abc.txt", "", ""},
                    UnopenableCase{"SecondFile", "message.txt", "locked.txt", MessageDigestDigest,
                                   ""}),
    [](const testing::TestParamInfo<UnopenableCase>& Info) { return Info.param.Name; });

} // namespace
