// Fonts of one's own in nested folders under ~/.local/share/fonts, with no
// cache, with a cache of the top folder only (its subfolder changed since),
// and with the whole tree cached: every font is found, and no cache file is
// written or rewritten.
#include "Fonts.h"
#include "TempFolder.h"

#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

enum class TCaches { None, TopFolderOnly, WholeTree };

struct FolderCase {
  const char* Name;
  TCaches Caches;
};

// What a file is: a cache written anew, even under its old name, is another.
struct FileState {
  ino_t Inode;
  off_t Size;
  long long ModifiedNs;
  bool operator==(const FileState&) const = default;
};

std::map<std::string, FileState> Snapshot(const fs::path& Root) {
  std::map<std::string, FileState> Files;
  for (const auto& Entry : fs::recursive_directory_iterator(Root)) {
    struct stat Status = {};
    if (::lstat(Entry.path().c_str(), &Status) == 0) {
      Files[Entry.path().string()] = {Status.st_ino, Status.st_size,
                                      Status.st_mtim.tv_sec * 1000000000LL +
                                          Status.st_mtim.tv_nsec};
    }
  }
  return Files;
}

std::set<std::string> FontFilesOfCurrentConfiguration() {
  std::set<std::string> Files;
  FcPattern* Any = FcPatternCreate();
  FcObjectSet* FileOnly = FcObjectSetBuild(FC_FILE, nullptr);
  if (FcFontSet* Fonts = FcFontList(nullptr, Any, FileOnly)) {
    for (int I = 0; I < Fonts->nfont; ++I) {
      FcChar8* File = nullptr;
      if (FcPatternGetString(Fonts->fonts[I], FC_FILE, 0, &File) == FcResultMatch) {
        Files.insert(reinterpret_cast<const char*>(File));
      }
    }
    FcFontSetDestroy(Fonts);
  }
  FcObjectSetDestroy(FileOnly);
  FcPatternDestroy(Any);
  return Files;
}

bool Cached(const fs::path& Folder, const std::string& ConfigurationFile) {
  FcConfig* Config = FcConfigCreate();
  FcConfigParseAndLoad(Config, reinterpret_cast<const FcChar8*>(ConfigurationFile.c_str()), FcTrue);
  FcCache* Cache =
      FcDirCacheLoad(reinterpret_cast<const FcChar8*>(Folder.c_str()), Config, nullptr);
  if (Cache) {
    FcDirCacheUnload(Cache);
  }
  FcConfigDestroy(Config);
  return Cache != nullptr;
}

// As fc-cache would: fontconfig builds the configuration's fonts and writes
// a cache for every folder of it.
void WriteCaches(const std::string& ConfigurationFile) {
  FcConfig* Config = FcConfigCreate();
  FcConfigParseAndLoad(Config, reinterpret_cast<const FcChar8*>(ConfigurationFile.c_str()), FcTrue);
  FcConfigBuildFonts(Config);
  FcConfigDestroy(Config);
}

class FontFoldersTest : public testing::TestWithParam<FolderCase> {
protected:
  // The configuration made current stays fontconfig's until it is shut down,
  // which the program leaves to its end; a test hands it back.
  void TearDown() override { FcFini(); }

  TempFolder Home;
  const fs::path Fonts = Home.Path() / ".local/share/fonts";
  const fs::path Top = Fonts / "Top.ttf";
  const fs::path Nested = Fonts / "a/b/Nested.ttf";
  const std::string Configuration = Home / "fonts.conf";
};

TEST_P(FontFoldersTest, FindsEveryFontAndWritesNoCache) {
  // The user's fonts, and caches where the user's would be.
  std::ofstream(Configuration) << "<fontconfig><dir>~/.local/share/fonts</dir>"
                                  "<cachedir>~/.cache/fontconfig</cachedir></fontconfig>\n";
  ::setenv("HOME", Home.Path().c_str(), 1);
  ::setenv("FONTCONFIG_FILE", Configuration.c_str(), 1);
  ::unsetenv("XDG_CACHE_HOME");
  ::unsetenv("XDG_DATA_HOME");
  fs::create_directories(Fonts / "a");
  fs::copy_file(VELISTO_TEST_FONT, Top);

  if (GetParam().Caches == TCaches::TopFolderOnly) {
    WriteCaches(Configuration);
    fs::create_directories(Nested.parent_path());
    fs::copy_file(VELISTO_TEST_FONT, Nested);
    // The nested folder's arrival changed its parent, whose cache is then
    // out of date, whatever the clock's resolution.
    const timespec LongAgo[2] = {{1000000000, 0}, {1000000000, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, (Fonts / "a").c_str(), LongAgo, 0), 0);
    ASSERT_TRUE(Cached(Fonts, Configuration));
    ASSERT_FALSE(Cached(Fonts / "a", Configuration));
  } else {
    fs::create_directories(Nested.parent_path());
    fs::copy_file(VELISTO_TEST_FONT, Nested);
    if (GetParam().Caches == TCaches::WholeTree) {
      WriteCaches(Configuration);
      ASSERT_TRUE(Cached(Fonts / "a/b", Configuration));
    }
  }
  const auto Before = Snapshot(Home.Path());

  KeepFontCachesUnwritten();

  const std::set<std::string> Found = FontFilesOfCurrentConfiguration();
  EXPECT_TRUE(Found.count(Top.string())) << "the top folder's font is not found";
  EXPECT_TRUE(Found.count(Nested.string())) << "the font two folders down is not found";
  EXPECT_EQ(Snapshot(Home.Path()), Before) << "a file in the home was written";
}

INSTANTIATE_TEST_SUITE_P(Caches, FontFoldersTest,
                         testing::Values(FolderCase{"NoCache", TCaches::None},
                                         FolderCase{"TopFolderOnly", TCaches::TopFolderOnly},
                                         FolderCase{"WholeTree", TCaches::WholeTree}),
                         [](const testing::TestParamInfo<FolderCase>& Info) {
                           return std::string(Info.param.Name);
                         });

} // namespace
