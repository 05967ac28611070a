// The window shows the digest of what a file holds, whatever size it reports:
// the system's own status files report 0 and hold bytes, and a window that
// went by the reported size would show the empty digest for both and "Match!".
// How the engine reads such files to the end of their data is tested with the
// engine and against md5sum; the point here is the window's.
#include "WindowFixture.h"

#include <QCryptographicHash>
#include <QFile>

namespace {

// The digest of what the file gives when read to its end, by Qt's own MD5.
std::string DigestOfWhatItGives(const QString& Path) {
  QFile File(Path);
  EXPECT_TRUE(File.open(QIODevice::ReadOnly));
  return QCryptographicHash::hash(File.readAll(), QCryptographicHash::Md5)
      .toHex()
      .toUpper()
      .toStdString();
}

// The window tests of this file, under its name.
using ReportedSizeTest = WindowFixture;

TEST_F(ReportedSizeTest, FilesThatReportNoSizeAreHashedInFull) {
  const QString First = "/proc/version";
  const QString Second = "/proc/filesystems";
  ASSERT_EQ(QFileInfo(First).size(), 0);
  ASSERT_EQ(QFileInfo(Second).size(), 0);
  fmMain->RichEdit1->SetText(First.toStdString());
  fmMain->RichEdit2->SetText(Second.toStdString());

  ClickCompare();

  EXPECT_TRUE(ErrorsShown.empty());
  EXPECT_EQ(Unwrapped(*fmMain->RichEdit3), DigestOfWhatItGives(First));
  EXPECT_EQ(Unwrapped(*fmMain->RichEdit4), DigestOfWhatItGives(Second));
  EXPECT_NE(Unwrapped(*fmMain->RichEdit3), "D41D8CD98F00B204E9800998ECF8427E");
  EXPECT_EQ(fmMain->Label1->Caption(), "No Match!");
  EXPECT_TRUE(fmMain->Label1->isVisible());
}

} // namespace
