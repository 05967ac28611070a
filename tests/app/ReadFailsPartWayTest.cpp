// A file whose read fails after its progress has shown: the progress leaves
// its box with the Compare, the read error reaches the error box, and the
// window goes on. The failures at open (UnopenableFileTest) come before any
// progress, so only a file that fails part-way tells whether the progress
// text would outlive the failure. The file comes from the tests' FUSE file
// system (tests/support/TroubledFileSystem.cpp), mounted for each case.
#include "WindowFixture.h"

#include <QProcess>
#include <QTest>

#include <sys/vfs.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>

namespace {

constexpr long FuseMagic = 0x65735546;

bool IsFuseMount(const std::string& Path) {
  struct statfs Info = {};
  return ::statfs(Path.c_str(), &Info) == 0 && Info.f_type == FuseMagic;
}

// The daemon in the foreground, a child of the test: it ends with the test
// process however that ends (it asks for a signal when its parent goes), and
// auto_unmount takes the mount with it.
class TroubledMount {
public:
  explicit TroubledMount(std::string Where) : Point(std::move(Where)) {}
  TroubledMount(const TroubledMount&) = delete;
  TroubledMount& operator=(const TroubledMount&) = delete;

  ~TroubledMount() {
    if (Daemon.state() == QProcess::NotRunning) {
      return;
    }
    Daemon.terminate();
    if (!Daemon.waitForFinished(10000)) {
      Daemon.kill();
      Daemon.waitForFinished(10000);
    }
    // The folder under it is removed next; a mount left over would hold it.
    if (IsFuseMount(Point)) {
      QProcess::execute(QStringLiteral("fusermount3"), {QStringLiteral("-u"), QStringLiteral("-z"),
                                                        QString::fromStdString(Point)});
    }
  }

  // Empty when mounted, else why not.
  std::string Mount() {
    if (std::string(VELISTO_TROUBLED_FS).empty()) {
      return "the FUSE daemon was not built (a cross build, or no libfuse3)";
    }
    if (::access("/dev/fuse", R_OK | W_OK) != 0) {
      return "/dev/fuse cannot be used here";
    }
    std::filesystem::create_directory(Point);
    Daemon.start(QStringLiteral(VELISTO_TROUBLED_FS),
                 {QString::fromStdString(Point), QStringLiteral("-f"), QStringLiteral("-o"),
                  QStringLiteral("auto_unmount")});
    if (!Daemon.waitForStarted(10000)) {
      return "the FUSE daemon does not start: " + Daemon.errorString().toStdString();
    }
    const auto Deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!IsFuseMount(Point)) {
      if (Daemon.state() == QProcess::NotRunning) {
        return "mounting a FUSE file system fails here: " +
               Daemon.readAllStandardError().toStdString();
      }
      if (std::chrono::steady_clock::now() > Deadline) {
        return "the FUSE file system is not mounted after 10 s";
      }
      QTest::qWait(100);
    }
    return {};
  }

private:
  std::string Point;
  QProcess Daemon;
};

struct PartWayCase {
  const char* Name;
  bool FirstFails;          // else the second
  std::string FirstDigest;  // after the failed Compare
  std::string SecondDigest; // likewise
};

class ReadFailsPartWayTest : public WindowFixture, public testing::WithParamInterface<PartWayCase> {
protected:
  static bool ShowsProgress(const TRichEdit& Box) {
    return Unwrapped(Box).starts_with("Reading\u2026 ");
  }

  TroubledMount Troubled{PathOf("mnt")};
};

TEST_P(ReadFailsPartWayTest, ClearsTheProgressAndShowsTheReadError) {
  if (const std::string Why = Troubled.Mount(); !Why.empty()) {
    GTEST_SKIP() << Why;
  }
  const PartWayCase& Case = GetParam();
  const std::string Abc = MakeFile("abc.txt", AbcContent);
  const std::string Failing = PathOf("mnt/fails-part-way");
  TRichEdit& FailingBox = Case.FirstFails ? *fmMain->RichEdit3 : *fmMain->RichEdit4;

  fmMain->RichEdit1->SetText(Case.FirstFails ? Failing : Abc);
  fmMain->RichEdit2->SetText(Case.FirstFails ? Abc : Failing);
  QTest::mouseClick(fmMain->SpeedButton1, Qt::LeftButton);
  ASSERT_TRUE(EventsUntil([&] { return ShowsProgress(FailingBox) || !fmMain->Comparing(); }));
  ASSERT_TRUE(ShowsProgress(FailingBox))
      << "the Compare ended before its progress showed: " << Unwrapped(FailingBox);
  EXPECT_TRUE(fmMain->Comparing());
  EXPECT_TRUE(ErrorsShown.empty());

  WaitForTheCompareToEnd();
  ExpectTheOneFailure("Cannot read file \"" + Failing + "\". Input/output error.");
  EXPECT_EQ(Unwrapped(*fmMain->RichEdit3), Case.FirstDigest);
  EXPECT_EQ(Unwrapped(*fmMain->RichEdit4), Case.SecondDigest);

  ExpectItStillCompares(Abc);
}

// As at open: the box of the file that failed, and any after it, keeps
// nothing; the digest of a file read whole before it stays.
INSTANTIATE_TEST_SUITE_P(Files, ReadFailsPartWayTest,
                         testing::Values(PartWayCase{"FirstFile", true, "", ""},
                                         PartWayCase{"SecondFile", false, AbcDigest, ""}),
                         [](const testing::TestParamInfo<PartWayCase>& Info) {
                           return Info.param.Name;
                         });

} // namespace
