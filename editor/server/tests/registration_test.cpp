// Registration files: their contents, the quoting of awkward program paths,
// and writing only what changed.
#include "editor/server/registration.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QString>

#include "platform/base/base_test_support.h"

namespace vemo {
namespace {

// Pins the texts of both files with literal strings, then has registerServer() write them below a
// temporary data folder. The later tests take the text functions as the expected file contents, so
// they rest on the literals checked first. Whether a file was rewritten is read from its inode,
// since replacing it through a temporary sibling gives it a new one.
TEST(Registration, FilesNameTheProgramTheClassAndTheSwitch) {
  EXPECT_EQ(activationFileText("/opt/vemo/bin/vemo").toStdString(),
            "[D-BUS Service]\nName=Vemo.Document\nExec=/opt/vemo/bin/vemo -Embedding\n");
  const std::string entry = desktopEntryText("/opt/vemo/bin/vemo").toStdString();
  // The line feeds on both sides match the whole line, so the desktop entry must start the program
  // without the switch.
  EXPECT_NE(entry.find("\nExec=/opt/vemo/bin/vemo\n"), std::string::npos);
  EXPECT_NE(entry.find("\nNoDisplay=true\n"), std::string::npos);
  EXPECT_NE(entry.find("\nX-Vemo-ClassId={6B0E5A1C-3F4D-4E2B-9C8A-5D7E1F203A41}\n"),
            std::string::npos);
  // Searching backwards from position 0 can match only at the start, which makes this a prefix
  // test.
  EXPECT_EQ(entry.rfind("[Desktop Entry]\nType=Application\nName=Sql Document\n", 0), 0u);
}

// The activation file takes shell-like single quotes, the desktop entry double quotes with two
// layers of escaping. One backslash in the path becomes two for the quoting and four for the
// entry's string value. A percent sign needs no quotes but is doubled in the entry, where it would
// start a field code.
TEST(Registration, AwkwardPathsAreQuotedForEachReader) {
  const struct {
    const char* program;
    const char* busExec;
    const char* desktopExec;
  } cases[] = {
      {"/home/a b/vemo", "'/home/a b/vemo' -Embedding", "\"/home/a b/vemo\""},
      {"/home/o'neil/vemo", "'/home/o'\\''neil/vemo' -Embedding", "\"/home/o'neil/vemo\""},
      {"/tmp/$x/vemo", "'/tmp/$x/vemo' -Embedding", "\"/tmp/\\\\$x/vemo\""},
      {"/tmp/100%/vemo", "/tmp/100%/vemo -Embedding", "/tmp/100%%/vemo"},
      {"/tmp/back\\slash/vemo", "'/tmp/back\\slash/vemo' -Embedding",
       "\"/tmp/back\\\\\\\\slash/vemo\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.program);
    const std::string service = activationFileText(QString::fromUtf8(c.program)).toStdString();
    EXPECT_NE(service.find(std::string("\nExec=") + c.busExec + "\n"), std::string::npos)
        << service;
    const std::string entry = desktopEntryText(QString::fromUtf8(c.program)).toStdString();
    EXPECT_NE(entry.find(std::string("\nExec=") + c.desktopExec + "\n"), std::string::npos)
        << entry;
  }
}

TEST(Registration, WritesBothFilesAndRewritesOnlyAChangedOne) {
  TestFolder folder;
  const QString home = QString::fromStdString(folder.path().string()) + "/data";
  QString error;
  ASSERT_TRUE(registerServer("/opt/vemo/vemo", home, &error)) << error.toStdString();
  const std::string service = activationFilePath(home).toStdString();
  const std::string entry = desktopEntryPath(home).toStdString();
  EXPECT_EQ(read_test_file(service), activationFileText("/opt/vemo/vemo").toStdString());
  EXPECT_EQ(read_test_file(entry), desktopEntryText("/opt/vemo/vemo").toStdString());

  // The same program again leaves the files alone (their inodes stay).
  struct stat before {};
  ASSERT_EQ(stat(service.c_str(), &before), 0);
  ASSERT_TRUE(registerServer("/opt/vemo/vemo", home, &error));
  struct stat after {};
  ASSERT_EQ(stat(service.c_str(), &after), 0);
  EXPECT_EQ(before.st_ino, after.st_ino);

  // A moved program is registered anew.
  ASSERT_TRUE(registerServer("/usr/local/bin/vemo", home, &error));
  EXPECT_EQ(read_test_file(service), activationFileText("/usr/local/bin/vemo").toStdString());
}

TEST(Registration, RefusesWhatCannotBeWritten) {
  TestFolder folder;
  const QString home = QString::fromStdString(folder.path().string());
  QString error;
  // A line feed would start a key of its own.
  EXPECT_FALSE(registerServer("/tmp/x\nExec=/bin/evil", home, &error));
  EXPECT_FALSE(error.isEmpty());
  // The program path is refused before the activation file is written, so none is left behind.
  EXPECT_EQ(read_test_file(activationFilePath(home).toStdString()), "<missing>");
  // A data folder that is a file.
  write_test_file(folder.file("plain"), "x");
  // No folder can be made below a regular file, so creating the folders fails.
  EXPECT_FALSE(registerServer("/opt/vemo", home + "/plain", &error));
}

}  // namespace
}  // namespace vemo
