// Profile files: case-insensitive lookups, in-place updates and appends that
// keep every other line, keys with blanks and "/", and the folder lookup.
#include "platform/profile.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>

#include "platform/base/base_test_support.h"

namespace vemo {
namespace {

// Exercises the profile functions against a real file: a test seeds bytes with writeFile, calls
// the functions by path, then compares the values read or the file's raw bytes, since line ends
// and untouched lines are part of the contract. gtest builds a new fixture for each test, so no
// profile content carries over. m_path starts as a name in the fixture's folder with no file
// behind it until something is written. The folder lookup at the end uses no fixture, because it
// depends on the environment alone.
class ProfileTest : public ::testing::Test {
 protected:
  void writeFile(const std::string& bytes) { write_test_file(m_path, bytes); }
  std::string readFile() const { return read_test_file(m_path); }

  TestFolder m_dir;
  // Initialised from m_dir, so it must stay declared after it: members are constructed in
  // declaration order.
  std::string m_path = m_dir.file("VEMO.INI");
};

TEST_F(ProfileTest, LooksUpSectionsAndKeysIgnoringCase) {
  writeFile(
      "; settings\r\n"
      "[Other]\r\nInterval=9\r\n"
      "[formatting OPTIONS]\r\n"
      "  And/OR position = 2  \r\n"
      "WRAP LENGTH=\"120\"\r\n"
      "Interval=-4\r\n"
      "Empty=\r\n");
  const char* section = "Formatting Options";
  EXPECT_EQ(get_profile_string(section, "and/or POSITION", "x", m_path), "2");
  EXPECT_EQ(get_profile_string(section, "Wrap length", "x", m_path), "120");
  // The earlier [Other] section also has an Interval, 9; getting -4 shows that the search starts
  // at the matching header.
  EXPECT_EQ(get_profile_int(section, "Interval", 5, m_path), -4);
  EXPECT_EQ(get_profile_int(section, "Wrap length", 5, m_path), 120);
  // An empty value gives the default for an integer, although the key itself counts as present
  // below.
  EXPECT_EQ(get_profile_int(section, "Empty", 5, m_path), 5);
  EXPECT_EQ(get_profile_int(section, "Missing", 5, m_path), 5);
  EXPECT_EQ(get_profile_int("No such section", "Interval", 5, m_path), 5);
  EXPECT_TRUE(profile_has_section("FORMATTING options", m_path));
  EXPECT_FALSE(profile_has_section("Recent File List", m_path));
  EXPECT_TRUE(profile_has_key(section, " wrap length ", m_path));
  EXPECT_TRUE(profile_has_key(section, "Empty", m_path));
  EXPECT_FALSE(profile_has_key(section, "Missing", m_path));
  // The key exists, but in the next section: a section's span ends at the following header.
  EXPECT_FALSE(profile_has_key("Other", "Wrap length", m_path));
}

TEST_F(ProfileTest, ReadsIntegersAsTheirLeadingDigits) {
  struct Case {
    const char* value;
    int expected;
  };
  // The default passed below is 5, so the 0 for "abc" and "-" shows that a value without digits is
  // not treated as missing. For the long numbers the running total is capped at INT_MAX + 1,
  // 2147483648, after each digit; the final clamp makes that 2147483647, while the negated total
  // is exactly INT_MIN.
  const Case cases[] = {{"12abc", 12},
                        {"abc", 0},
                        {"+7", 7},
                        {"-", 0},
                        {"99999999999", INT_MAX},
                        {"-99999999999", INT_MIN}};
  for (const Case& c : cases) {
    writeFile(std::string("[S]\nK=") + c.value + "\n");
    EXPECT_EQ(get_profile_int("S", "K", 5, m_path), c.expected) << c.value;
  }
}

TEST_F(ProfileTest, MissingFileGivesDefaults) {
  EXPECT_EQ(get_profile_string("S", "K", "dflt", m_path), "dflt");
  EXPECT_EQ(get_profile_int("S", "K", 80, m_path), 80);
  EXPECT_FALSE(profile_has_section("S", m_path));
  EXPECT_FALSE(profile_has_key("S", "K", m_path));
}

TEST_F(ProfileTest, WriteUpdatesInPlaceAndKeepsOtherLines) {
  writeFile(
      "; comment kept\r\n"
      "[Formatting Options]\r\n"
      "Alignment=0\r\n"
      "junk line\r\n"
      "Interval=4\r\n"
      "\r\n"
      "[Recent File List]\r\n"
      "File1=/tmp/a.sql\r\n");
  // Only the value changes: the key keeps the spelling it has in the file, "Interval", not the
  // "INTERVAL" passed here.
  ASSERT_TRUE(write_profile_string("formatting options", "INTERVAL", "7", m_path));
  // The section spans line indexes 1 to 5, the last one blank. The insertion point steps back from
  // 6 to 5, so the new entry lands before the blank line and the gap between the sections stays.
  ASSERT_TRUE(write_profile_string("Formatting Options", "And/OR position", "1", m_path));
  EXPECT_EQ(readFile(),
            "; comment kept\r\n"
            "[Formatting Options]\r\n"
            "Alignment=0\r\n"
            "junk line\r\n"
            "Interval=7\r\n"
            "And/OR position=1\r\n"
            "\r\n"
            "[Recent File List]\r\n"
            "File1=/tmp/a.sql\r\n");
}

TEST_F(ProfileTest, WriteKeepsEachLinesOwnLineEnd) {
  // A CR LF line in a file of LF lines, and a last line without a line end.
  writeFile("[S]\nA=1\r\n;\r\r\nB=2");
  // The first line sets the file's style to LF, yet the rewritten entry keeps its own CR LF.
  ASSERT_TRUE(write_profile_string("S", "A", "9", m_path));
  // "B=2" has no line end, so it is given LF first; otherwise the new entry would run on as
  // "B=2C=3".
  ASSERT_TRUE(write_profile_string("S", "C", "3", m_path));
  EXPECT_EQ(readFile(), "[S]\nA=9\r\n;\r\r\nB=2\nC=3\n");
}

TEST_F(ProfileTest, WriteCreatesFolderFileAndSection) {
  // Two folder levels are missing here, so the folders have to be created from the parent down.
  m_path = m_dir.file("deeper/vemo/VEMO.INI");
  ASSERT_TRUE(write_profile_string("Formatting Options", "Wrap length", "80", m_path));
  // The blank line before the second header comes from this write; the first one began with an
  // empty file and added none.
  ASSERT_TRUE(write_profile_string("Recent File List", "File1", "/home/u/q.sql", m_path));
  EXPECT_EQ(readFile(),
            "[Formatting Options]\nWrap length=80\n\n[Recent File List]\nFile1=/home/u/q.sql\n");
  EXPECT_EQ(get_profile_string("recent file list", "file1", "", m_path), "/home/u/q.sql");
}

TEST_F(ProfileTest, WriteThroughASymbolicLinkKeepsTheLink) {
  const std::string kept = m_dir.file("dotfiles/vemo.ini");
  ASSERT_TRUE(write_profile_string("Formatting Options", "Interval", "4", kept));
  ASSERT_EQ(symlink(kept.c_str(), m_path.c_str()), 0);
  ASSERT_TRUE(write_profile_string("Formatting Options", "Interval", "6", m_path));
  struct stat info {};
  // lstat reports on the link itself, where stat would follow it and hide a link replaced by a
  // regular file.
  ASSERT_EQ(lstat(m_path.c_str(), &info), 0);
  EXPECT_TRUE(S_ISLNK(info.st_mode));
  EXPECT_EQ(get_profile_int("Formatting Options", "Interval", 0, kept), 6);
}

TEST_F(ProfileTest, RemoveKeyDropsOnlyThatKey) {
  writeFile("[R]\nFile1=a\nFile2=b\n[S]\nFile2=c\n");
  ASSERT_TRUE(remove_profile_key("r", "FILE2", m_path));
  EXPECT_EQ(readFile(), "[R]\nFile1=a\n[S]\nFile2=c\n");
  // Nothing to remove counts as success.
  EXPECT_TRUE(remove_profile_key("Missing", "File1", m_path));
}

TEST_F(ProfileTest, WriteRefusesEntriesTheReaderCouldNeverFind) {
  const std::string before = "[Recent File List]\nFile1=/a.sql\n";
  writeFile(before);
  struct Case {
    const char* section;
    const char* key;
    const char* value;
  };
  // The names are trimmed before they are checked, so " " is refused as an empty key and " [File2"
  // as one beginning with "[". The first case has a valid section and key: its value alone would
  // add a header and a setting.
  const Case cases[] = {
      {"Recent File List", "File2", "/x\n[Formatting Options]\nInterval=200"},
      {"Recent File List", "File=2", "/b.sql"},
      {"Recent File List", " ", "/b.sql"},
      {"Recent File List", "", "/b.sql"},
      {"Recent File List", ";File2", "/b.sql"},   // a comment line
      {"Recent File List", " [File2", "/b.sql"},  // a section header line
      {"Recent File List", "File\r2", "/b.sql"},
      {"S]x", "File2", "/b.sql"},
      {"S\nT", "File2", "/b.sql"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.section) + " / " + c.key);
    EXPECT_FALSE(write_profile_string(c.section, c.key, c.value, m_path));
    // Checked after each case, so a refused entry that still altered the file is traced to its own
    // case.
    EXPECT_EQ(readFile(), before);
  }
}

TEST_F(ProfileTest, NamesAreTrimmedOnWriteAsOnRead) {
  writeFile("[Formatting Options]\nInterval=4\n");
  // Each of these writes once updated nothing the reader could find and
  // appended another line on every call.
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(write_profile_string(" Formatting Options ", " Interval\t", "7", m_path));
    ASSERT_TRUE(write_profile_string("  Recent File List", "File1 ", "/a.sql", m_path));
  }
  EXPECT_EQ(readFile(), "[Formatting Options]\nInterval=7\n\n[Recent File List]\nFile1=/a.sql\n");
  EXPECT_EQ(get_profile_int("Formatting Options ", " interval", 0, m_path), 7);
  EXPECT_TRUE(profile_has_section(" recent file list ", m_path));
  ASSERT_TRUE(remove_profile_key(" Recent File List", " FILE1 ", m_path));
  EXPECT_EQ(get_profile_string("Recent File List", "File1", "gone", m_path), "gone");
}

TEST_F(ProfileTest, ValuesReadBackAsWritten) {
  // Blanks at the ends or an enclosing pair of quotes get an extra pair, which the reader strips
  // again. A lone quote is too short to be a pair and is stored bare. "a=b ; c" survives because
  // only the first "=" on the line separates the key.
  const char* values[] = {"/tmp/a.sql", " /tmp/with blanks.sql ", "\"quoted\"", "\"", "", "a=b ; c",
                          "\t"};
  for (const char* value : values) {
    SCOPED_TRACE(value);
    ASSERT_TRUE(write_profile_string("S", "K", value, m_path));
    // The default differs from the values tried, so the empty string must come from the stored
    // entry.
    EXPECT_EQ(get_profile_string("S", "K", "missing", m_path), value);
  }
  // Values the reader keeps as they are are stored as they are.
  ASSERT_TRUE(write_profile_string("S", "K", "80", m_path));
  EXPECT_EQ(readFile(), "[S]\nK=80\n");
}

TEST_F(ProfileTest, WriteFailsWhenTheFolderCannotBeMade) {
  writeFile("[S]\n");
  // The parent of this path is a regular file, so the write stops at the folder check, before any
  // lock or replacement.
  const std::string below_a_file = m_path + "/VEMO.INI";
  EXPECT_FALSE(write_profile_string("S", "K", "1", below_a_file));
  EXPECT_EQ(readFile(), "[S]\n");
}

TEST_F(ProfileTest, TwoProcessesWritingAtOnceLoseNoKey) {
  // Two editors saving options and recent files into one profile at the same
  // time: each write reads the file, changes a line and replaces the file, so
  // without the lock one writer's replacement drops what the other just wrote.
  constexpr int kKeys = 1000;
  const auto write_keys = [&](const char* prefix) {
    bool ok = true;
    for (int i = 0; i < kKeys; ++i) {
      // The value equals the key, so the count below also notices an entry holding the wrong
      // value.
      const std::string key = prefix + std::to_string(i);
      // The call stands before "&& ok" so that one failure does not skip the remaining writes.
      ok = write_profile_string("Keys", key, key, m_path) && ok;
    }
    return ok;
  };
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  // _exit ends the child here without running destructors or the rest of the test program.
  if (child == 0) _exit(write_keys("child") ? 0 : 1);
  const bool parent_ok = write_keys("parent");
  int status = 0;
  // The child must have finished before the keys are counted, or its pending writes would look
  // lost.
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(parent_ok);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

  int lost = 0;
  for (const char* prefix : {"child", "parent"}) {
    for (int i = 0; i < kKeys; ++i) {
      const std::string key = prefix + std::to_string(i);
      if (get_profile_string("Keys", key, "", m_path) != key) ++lost;
    }
  }
  EXPECT_EQ(lost, 0) << "keys lost of " << 2 * kKeys;
}

TEST(ProfileDir, FollowsTheEnvironment) {
  const auto set = [](const char* name, const char* value) {
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  };
  set("VEMO_PROFILE_DIR", "/p/dir");
  EXPECT_EQ(profile_dir(), "/p/dir");
  EXPECT_EQ(profile_path("VEMO.INI"), "/p/dir/VEMO.INI");
  set("VEMO_PROFILE_DIR", nullptr);
  set("XDG_CONFIG_HOME", "/x/config");
  // With the first variable unset the next one decides, and "/vemo" is added; VEMO_PROFILE_DIR is
  // used as given.
  EXPECT_EQ(profile_dir(), "/x/config/vemo");
  set("XDG_CONFIG_HOME", "");
  set("HOME", "/home/u");
  // An empty XDG_CONFIG_HOME counts as unset, so the folder comes from HOME rather than being
  // "/vemo".
  EXPECT_EQ(profile_dir(), "/home/u/.config/vemo");
}

}  // namespace
}  // namespace vemo
