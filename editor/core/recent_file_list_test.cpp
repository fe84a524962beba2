// The recent-file list: four entries, most recent first, gaps removed.
#include "editor/core/recent_file_list.h"

#include <gtest/gtest.h>

#include "platform/base/base_test_support.h"
#include "platform/profile.h"

namespace vemo {
namespace {

// Checks the list's order in memory, then its round trip through a profile file in a test folder.
TEST(RecentFileList, KeepsFourEntriesMostRecentFirst) {
  std::vector<std::string> list;
  for (const char* path : {"/a.sql", "/b.sql", "/c.sql", "/d.sql", "/e.sql", "/c.sql"}) {
    add_to_recent_file_list(list, path);
  }
  // The fifth path pushes out /a.sql, leaving e, d, c, b; adding /c.sql again moves it to the
  // front without dropping another.
  EXPECT_EQ(list, (std::vector<std::string>{"/c.sql", "/e.sql", "/d.sql", "/b.sql"}));
}

TEST(RecentFileList, SavesAndLoadsThroughTheProfile) {
  const TestFolder dir;
  const std::string ini = dir.file("VEMO.INI");

  ASSERT_TRUE(save_recent_file_list({"/x/one.sql", "/x/two words.sql", "/x/3.sql"}, ini));
  EXPECT_EQ(get_profile_string(kRecentFileSection, "File2", "", ini), "/x/two words.sql");
  // Saving one path over three must delete File2 and File3, or the old paths would load again.
  ASSERT_TRUE(save_recent_file_list({"/x/only.sql"}, ini));
  EXPECT_EQ(load_recent_file_list(ini), std::vector<std::string>{"/x/only.sql"});
  EXPECT_EQ(get_profile_string(kRecentFileSection, "File3", "gone", ini), "gone");
}

}  // namespace
}  // namespace vemo
