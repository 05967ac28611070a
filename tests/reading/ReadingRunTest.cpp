// The reading run's own events: which files it reads beside each other, and
// that a work that wants nothing more stops the files after it.
#include "ReadingRun.h"
#include "SparseFile.h"
#include "TempFolder.h"
#include "WithinBound.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace {

// What the run did, in the order it did it.
class Trace {
public:
  void Began(std::size_t File) { Add("began " + std::to_string(File)); }
  void Shown(std::size_t File) { Add("shown " + std::to_string(File)); }
  void Progress(const TReadProgress& Done) {
    const std::lock_guard Guard(Lock);
    Read[Done.File] = Done.Read;
    Changed.notify_all();
  }

  // Waits until Done holds of the trace and the bytes read of each file, or
  // gives up waiting for What.
  template <class TDone> void WaitUntil(const char* What, TDone Done) {
    std::unique_lock Guard(Lock);
    AwaitWithinBound(What, Changed, Guard, [&] { return Done(Lines, Read); });
  }

  std::vector<std::string> Taken() {
    const std::lock_guard Guard(Lock);
    return Lines;
  }

private:
  void Add(const std::string& Line) {
    const std::lock_guard Guard(Lock);
    Lines.push_back(Line);
    Changed.notify_all();
  }

  std::mutex Lock;
  std::condition_variable Changed;
  std::vector<std::string> Lines;
  std::map<std::size_t, std::int64_t> Read;
};

bool Has(const std::vector<std::string>& Lines, const std::string& Line) {
  return std::find(Lines.begin(), Lines.end(), Line) != Lines.end();
}

struct OrderCase {
  const char* Name;
  // The rotating disks of the first file and of the second.
  std::set<std::string> First;
  std::set<std::string> Second;
  bool AtOnce;
};

std::ostream& operator<<(std::ostream& Out, const OrderCase& Case) {
  return Out << Case.Name;
}

class AutomaticOrderTest : public testing::TestWithParam<OrderCase> {};

// A large first file and a small second one: read at once, the second
// begins while the first is still read; one after the other, it waits.
TEST_P(AutomaticOrderTest, ReadsBesideEachOtherOnlyFilesOnNoCommonRotatingDisk) {
  const OrderCase& Case = GetParam();
  const TempFolder Folder;
  const std::string Large = Folder / "large";
  MakeSparseFile(Large, std::uintmax_t{1} << 36);
  const std::string Small = Folder.Write("small", {'a', 'b', 'c'});
  // A file's work may begin after the test has ended, once a stop has been
  // missed: all it touches is its own.
  const auto Done = std::make_shared<Trace>();
  TReadingRun Run(
      {Large, Small}, std::nullopt,
      [Done, Large, Small](std::size_t File, TFileRead& Read) -> TReadingRun::TShow {
        Done->Began(File);
        try {
          Read.FileDigest(File == 0 ? Large : Small);
        } catch (...) {
          return nullptr;
        }
        return [Done, File] {
          Done->Shown(File);
          return true;
        };
      },
      [Done](const TReadProgress& Progress) { Done->Progress(Progress); },
      {.FirstAfterSeconds = 0, .EverySeconds = 0},
      [Large, Case](const std::string& Path) { return Path == Large ? Case.First : Case.Second; });
  // Far less than the large file, far more than the small one takes.
  const std::int64_t Enough = std::int64_t{256} << 20;
  bool SecondBegan = false;
  Done->WaitUntil(
      "the second file shown, or enough of the first read",
      [&](const std::vector<std::string>& Lines, const std::map<std::size_t, std::int64_t>& Read) {
        SecondBegan = Has(Lines, "began 1");
        return (SecondBegan && Has(Lines, "shown 1")) || (Read.count(0) && Read.at(0) >= Enough);
      });
  Run.Stop();
  EXPECT_EQ(SecondBegan, Case.AtOnce);
}

INSTANTIATE_TEST_SUITE_P(Disks, AutomaticOrderTest,
                         testing::Values(OrderCase{"OneRotatingDisk", {"sda"}, {"sda"}, false},
                                         OrderCase{"OneOfTwoDisks", {"sda", "sdb"}, {"sdb"}, false},
                                         OrderCase{"TwoRotatingDisks", {"sda"}, {"sdb"}, true},
                                         OrderCase{"OnlyOneOnARotatingDisk", {"sda"}, {}, true},
                                         OrderCase{"NoRotatingDisk", {}, {}, true}),
                         [](const testing::TestParamInfo<OrderCase>& Info) {
                           return std::string(Info.param.Name);
                         });

// A work whose outcome ends the run (the window's failed first file) leaves
// the files after it in its queue unread and shows nothing more.
TEST(ReadingRunTest, AnOutcomeThatWantsNothingMoreStopsTheRun) {
  const TempFolder Folder;
  const std::string Small = Folder.Write("small", {'a', 'b', 'c'});
  Trace Done;
  std::mutex Lock;
  std::condition_variable Over;
  std::size_t Reads = 0;
  // The run's state holds the work, and the work holds this: it goes once
  // every reading thread that could begin a file has ended.
  struct TWorkGone {
    std::promise<void> Said;
    ~TWorkGone() { Said.set_value(); }
  };
  auto Held = std::make_shared<TWorkGone>();
  std::future<void> WorkGone = Held->Said.get_future();
  {
    TReadingRun Run({Small, Small, Small}, TReadOrder::OneAfterOther,
                    [&, Held](std::size_t File, TFileRead& Read) -> TReadingRun::TShow {
                      Done.Began(File);
                      EXPECT_EQ(Read.FileDigest(Small), "900150983CD24FB0D6963F7D28E17F72");
                      return [&, File] {
                        Done.Shown(File);
                        const std::lock_guard Guard(Lock);
                        ++Reads;
                        Over.notify_all();
                        return File != 1;
                      };
                    });
    Held.reset();
    std::unique_lock Guard(Lock);
    AwaitWithinBound("the first two files shown", Over, Guard, [&] { return Reads == 2; });
  }
  if (WorkGone.wait_for(WaitBound) != std::future_status::ready) {
    GiveUpWaiting("every reading thread letting go of the stopped run");
  }
  EXPECT_EQ(Done.Taken(), (std::vector<std::string>{"began 0", "shown 0", "began 1", "shown 1"}));
}

} // namespace
