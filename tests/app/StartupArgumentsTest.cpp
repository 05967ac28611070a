// The display platform asked of Qt for each kind of session, and the command
// line Qt is started with: the program's name and that platform, nothing of
// the program's own command line.
#include "PlatformChoice.h"
#include "ToolkitArguments.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// One row of the table below. Displays is filled in order with the user's own platform, the X
// display and the Wayland display, null standing for unset. Platform is the expected answer,
// nullopt where nothing should be asked of Qt.
struct Session {
  const char* Name;
  TSessionDisplays Displays;
  std::optional<std::string> Platform;
};

class PlatformChoiceTest : public testing::TestWithParam<Session> {};

TEST_P(PlatformChoiceTest, AsksForThePlatformTheSessionCallsFor) {
  EXPECT_EQ(DisplayPlatform(GetParam().Displays), GetParam().Platform);
}

// X wins when both displays are there, so ":1" with "wayland-0" gives "xcb". An empty string
// counts as unset, and a platform the user has named gives nullopt whatever the displays are.
INSTANTIATE_TEST_SUITE_P(
    Sessions, PlatformChoiceTest,
    testing::Values(Session{"XOnly", {nullptr, ":0", nullptr}, "xcb"},
                    Session{"WaylandWithXWayland", {nullptr, ":1", "wayland-0"}, "xcb"},
                    Session{"WaylandOnly", {nullptr, nullptr, "wayland-0"}, "wayland"},
                    Session{"EmptyDisplayIsNone", {"", "", "wayland-0"}, "wayland"},
                    Session{"NoDisplayAtAll", {nullptr, nullptr, nullptr}, std::nullopt},
                    Session{"UsersPlatformOverX", {"offscreen", ":0", nullptr}, std::nullopt},
                    Session{
                        "UsersWaylandOverXWayland", {"wayland", ":1", "wayland-0"}, std::nullopt}),
    [](const testing::TestParamInfo<Session>& Info) { return std::string(Info.param.Name); });

// Copies the entries into strings so that they compare by content, not by pointer. It also reads
// the entry at Count() itself, so Values() must hold one more pointer than Count() tells.
std::vector<std::string> Texts(TToolkitArguments& Arguments) {
  std::vector<std::string> Result;
  for (int I = 0; I < Arguments.Count(); ++I) {
    Result.emplace_back(Arguments.Values()[I]);
  }
  EXPECT_EQ(Arguments.Values()[Arguments.Count()], nullptr) << "argv ends in a null pointer";
  return Result;
}

TEST(ToolkitArgumentsTest, HoldTheProgramsNameAndThePlatformOnly) {
  TToolkitArguments WithPlatform("/usr/bin/velisto", "xcb");
  EXPECT_EQ(Texts(WithPlatform),
            (std::vector<std::string>{"/usr/bin/velisto", "-platform", "xcb"}));
  TToolkitArguments WithoutPlatform("velisto", std::nullopt);
  EXPECT_EQ(Texts(WithoutPlatform), (std::vector<std::string>{"velisto"}));
  // A null name still counts as one entry, an empty string.
  TToolkitArguments Nameless(nullptr, std::nullopt);
  EXPECT_EQ(Texts(Nameless), (std::vector<std::string>{""}));
}

} // namespace
