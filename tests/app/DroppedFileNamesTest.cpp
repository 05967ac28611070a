// What a text/uri-list from a file manager names: local paths byte for byte,
// and no list at all where any entry is not a local file's.
#include "DroppedFileNames.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

// Each case pairs the raw text of a list with the result wanted for it, and a single parameterised
// test runs them all through DroppedFileNames.
struct UriListCase {
  const char* Name;
  std::string List;
  // No value means the whole list is refused; an empty vector means a valid list that names
  // nothing, as for "". The two compare unequal, so a case tells them apart.
  std::optional<std::vector<std::string>> Paths;
};

class DroppedFileNamesTest : public testing::TestWithParam<UriListCase> {};

TEST_P(DroppedFileNamesTest, NamesLocalFilesByTheirBytes) {
  EXPECT_EQ(DroppedFileNames(GetParam().List), GetParam().Paths);
}

std::string ThisHost() {
  char Name[256] = {};
  // One byte less than the zeroed array, so a name that fills the space still ends in a zero.
  gethostname(Name, sizeof Name - 1);
  return Name;
}

using Paths = std::vector<std::string>;

// In EscapedBytes, %0A must become a line break inside one name, not split the entry, and %c3%a9
// shows that lower-case hex digits count too. In OtherScheme the valid /a is lost along with the
// sftp entry.
INSTANTIATE_TEST_SUITE_P(
    Lists, DroppedFileNamesTest,
    testing::Values(
        UriListCase{"TwoFiles", "file:///a/b.txt\r\nfile:///c\r\n", Paths{"/a/b.txt", "/c"}},
        UriListCase{"EscapedBytes", "file:///x/a%20b%FF%0A%c3%a9\r\n",
                    Paths{"/x/a b\xFF\n\xC3\xA9"}},
        UriListCase{"CommentsBlankLinesNoCr", "# from a file manager\n\nfile:///a\n", Paths{"/a"}},
        UriListCase{"Localhost", "file://localhost/a\r\n", Paths{"/a"}},
        UriListCase{"ThisHost", "file://" + ThisHost() + "/a\r\n", Paths{"/a"}},
        UriListCase{"ShortForm", "FILE:/a\r\n", Paths{"/a"}}, UriListCase{"Empty", "", Paths{}},
        UriListCase{"OtherHost", "file://elsewhere.example/a\r\n", std::nullopt},
        // Only the whole name is this machine's.
        UriListCase{"HostNamedLikeLocalhost", "file://localhost.example/a\r\n", std::nullopt},
        UriListCase{"LocalhostInCapitals", "file://LOCALHOST/a\r\n", Paths{"/a"}},
        UriListCase{"OtherScheme", "file:///a\r\nsftp://host/b\r\n", std::nullopt},
        UriListCase{"Query", "file:///a?b\r\n", std::nullopt},
        UriListCase{"BrokenEscape", "file:///a%F\r\n", std::nullopt},
        UriListCase{"NulByte", "file:///a%00b\r\n", std::nullopt},
        UriListCase{"RelativePath", "file:a\r\n", std::nullopt}),
    [](const testing::TestParamInfo<UriListCase>& Info) { return Info.param.Name; });

} // namespace
