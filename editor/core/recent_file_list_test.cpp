// The recent-file list: four entries, most recent first, gaps removed.
#include "editor/core/recent_file_list.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "platform/profile.h"

namespace vemo {
namespace {

namespace fs = std::filesystem;

TEST(RecentFileList, KeepsFourEntriesMostRecentFirst) {
  std::vector<std::string> list;
  for (const char* path : {"/a.sql", "/b.sql", "/c.sql", "/d.sql", "/e.sql", "/c.sql"}) {
    AddToRecentFileList(list, path);
  }
  EXPECT_EQ(list, (std::vector<std::string>{"/c.sql", "/e.sql", "/d.sql", "/b.sql"}));
}

TEST(RecentFileList, SavesAndLoadsThroughTheProfile) {
  std::string dir = (fs::temp_directory_path() / "vemo-recent-XXXXXX").string();
  ASSERT_NE(mkdtemp(dir.data()), nullptr);
  const std::string ini = dir + "/VEMO.INI";

  ASSERT_TRUE(SaveRecentFileList({"/x/one.sql", "/x/two words.sql", "/x/3.sql"}, ini));
  EXPECT_EQ(get_profile_string(kRecentFileSection, "File2", "", ini), "/x/two words.sql");
  ASSERT_TRUE(SaveRecentFileList({"/x/only.sql"}, ini));
  EXPECT_EQ(LoadRecentFileList(ini), std::vector<std::string>{"/x/only.sql"});
  EXPECT_EQ(get_profile_string(kRecentFileSection, "File3", "gone", ini), "gone");
  fs::remove_all(dir);
}

}  // namespace
}  // namespace vemo
