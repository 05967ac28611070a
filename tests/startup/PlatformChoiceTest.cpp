// The display platform asked of Qt for each kind of session. That Qt gets
// nothing of the program's own command line is seen in a real window
// (arguments-in-real-window.sh).
#include "ToolkitArguments.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

struct Session {
  const char* Name;
  TSessionDisplays Displays;
  std::optional<std::string> Platform;
};

class PlatformChoiceTest : public testing::TestWithParam<Session> {};

TEST_P(PlatformChoiceTest, AsksForThePlatformTheSessionCallsFor) {
  EXPECT_EQ(DisplayPlatform(GetParam().Displays), GetParam().Platform);
}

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

} // namespace
