#include "Fonts.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <dirent.h>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

// Fonts folders nest only a few levels; the bound keeps a loop of symbolic
// links from going on for ever.
constexpr int MaxFolderDepth = 32;

const FcChar8* AsFc(const char* Text) {
  return reinterpret_cast<const FcChar8*>(Text);
}

const FcChar8* AsFc(const std::string& Text) {
  return AsFc(Text.c_str());
}

bool IsFolder(const std::string& Path) {
  struct stat Status = {};
  return stat(Path.c_str(), &Status) == 0 && S_ISDIR(Status.st_mode);
}

// True when fontconfig can take this folder and every folder below it from
// valid cache files, so that adding it writes none. A folder that is not
// there has nothing to cache: fontconfig writes nothing for it either.
bool WholeTreeCached(const std::string& Folder, FcConfig* Config, int Depth) {
  if (!IsFolder(Folder)) {
    return true;
  }
  FcCache* Cache = FcDirCacheLoad(AsFc(Folder), Config, nullptr);
  if (!Cache) {
    return false;
  }
  bool Cached = Depth < MaxFolderDepth;
  for (int I = 0; Cached && I < FcCacheNumSubdir(Cache); ++I) {
    Cached =
        WholeTreeCached(reinterpret_cast<const char*>(FcCacheSubdir(Cache, I)), Config, Depth + 1);
  }
  FcDirCacheUnload(Cache);
  return Cached;
}

std::vector<std::string> Entries(const std::string& Folder) {
  std::vector<std::string> Names;
  if (DIR* Listing = opendir(Folder.c_str())) {
    while (const dirent* Entry = readdir(Listing)) {
      // fontconfig skips hidden entries, "." and ".." among them.
      if (Entry->d_name[0] != '.') {
        Names.emplace_back(Entry->d_name);
      }
    }
    closedir(Listing);
  }
  std::sort(Names.begin(), Names.end());
  return Names;
}

// Adds a folder's fonts to the application's set: a wholly cached tree from
// its caches, any other folder file by file, which fontconfig scans without
// keeping a cache of it.
void AddTree(const std::string& Folder, FcConfig* Config, int Depth) {
  if (WholeTreeCached(Folder, Config, Depth)) {
    if (IsFolder(Folder)) {
      FcConfigAppFontAddDir(Config, AsFc(Folder));
    }
    return;
  }
  for (const std::string& Name : Entries(Folder)) {
    const std::string Path = Folder + "/" + Name;
    if (IsFolder(Path)) {
      if (Depth < MaxFolderDepth) {
        AddTree(Path, Config, Depth + 1);
      }
    } else {
      FcConfigAppFontAddFile(Config, AsFc(Path));
    }
  }
}

std::vector<std::string> ConfiguredFolders(FcConfig* Config) {
  std::vector<std::string> Folders;
  if (FcStrList* List = FcConfigGetFontDirs(Config)) {
    while (const FcChar8* Folder = FcStrListNext(List)) {
      Folders.emplace_back(reinterpret_cast<const char*>(Folder));
    }
    FcStrListDone(List);
  }
  return Folders;
}

} // namespace

void KeepFontCachesUnwritten() {
  FcConfig* Config = FcInitLoadConfig();
  if (!Config) {
    return;
  }
  const std::vector<std::string> Folders = ConfiguredFolders(Config);
  const bool AllCached = std::all_of(Folders.begin(), Folders.end(), [&](const std::string& F) {
    return WholeTreeCached(F, Config, 0);
  });
  // Building the fonts of folders without a valid cache would scan them and
  // write their caches: without its folders the configuration builds from
  // nothing, and the folders are added here instead. Its rules and cache
  // folders stay as loaded.
  if (!AllCached && FcConfigParseAndLoadFromMemory(
                        Config, AsFc("<fontconfig><reset-dirs/></fontconfig>"), FcTrue)) {
    FcConfigBuildFonts(Config);
    for (const std::string& Folder : Folders) {
      AddTree(Folder, Config, 0);
    }
  }
  FcConfigSetCurrent(Config);
  FcConfigDestroy(Config);
}
