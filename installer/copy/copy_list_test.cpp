// The copy list against a fake set of windows: disk passes, the entry filter,
// disk prompts and the source root, error answers, cancelling, and the disk
// folders of the script.
#include "installer/copy/copy_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <deque>
#include <filesystem>

#include "installer/copy/disk_paths.h"
#include "installer/copy/dos_errors.h"
#include "installer/session/setup_session_test_support.h"
#include "platform/base/base_test_support.h"

namespace vemo::setup {
namespace {

// Runs copy-list scripts over real files in a test folder, with a fake set of windows in place of
// the user. A test loads a script, puts the source files in place, queues the answers the fake is
// to give and then calls wsCopyList or wsCopy. It checks the return code, the installed files and
// the fake's record of calls, kept as strings in the order they came. Session, dialogs and folder
// live for one test, so a test with several runs clears the record or queues new answers between
// them.
class CopyListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(m_dir.path().empty());
    m_session.dialogs = &m_dialogs;
    m_session.source_root = m_dir.file("media");
    // The installation folder is named but not created: making it is the copy's work, and a test
    // can take its absence as proof that no line got as far as its destination.
    m_session.install_dir = m_dir.file("vemo");
    std::filesystem::create_directory(m_session.source_root);
  }
  // Loads the script; "@" in it stands for the test folder.
  void load(std::string script) {
    for (std::size_t at = script.find('@'); at != std::string::npos; at = script.find('@')) {
      script.replace(at, 1, m_dir.path().string());
    }
    // A failed assertion here leaves load but not the test that called it.
    ASSERT_TRUE(infLoadBytes(m_session.image, script));
  }
  // Creates a file below the test folder, with its folders.
  void put(const std::string& path, const std::string& bytes = "data") {
    std::filesystem::create_directories(std::filesystem::path(m_dir.file(path)).parent_path());
    write_test_file(m_dir.file(path), bytes);
  }
  // A file that is not there reads as "<missing>", so one comparison covers both content and
  // absence.
  std::string installed(const std::string& name) const {
    return read_test_file(m_session.install_dir + "/" + name);
  }
  // The progress texts name the entries in the order they were taken, which is how the tests see
  // the disk passes.
  std::vector<std::string> copying() const { return m_dialogs.callsStartingWith("text 4002 "); }

  TestFolder m_dir;
  FakeSetupDialogs m_dialogs;
  SetupSession m_session;
};

// The folders are relative to the source root, so disk 1 is media/disk1. Both kinds of slash and a
// lower-case designator are here on purpose: "A:" in an entry has to find the line "a=".
const char kDisks[] =
    "[disks]\n"
    "1=.\\disk1,\"Disk 1\"\n"
    "2=./disk2,\"Disk 2\"\n"
    "9=./disk9\n"
    "a=./diskA\n";

// In the first section pass 1 takes a.txt and also c.txt, whose path has no designator, and pass 2
// takes b.txt: A, C, B. In the second, pass 9 takes N and pass 10, the letter A, takes X and Y in
// their order. "%" equals no pass's designator, so W waits for the last pass, number 36, which
// takes whatever is left.
TEST_F(CopyListTest, TakesEntriesDiskByDisk) {
  load(std::string(kDisks) +
       "[app.copy.appstuff]\n#files,0:\n#more,0:\n"
       "[files]\n2:b.txt,B\n1:a.txt,A\n@/media/c.txt,C\n"
       "[more]\na:x.txt,X\n%:w.txt,W\n9:n.txt,N\nA:y.txt,Y\n");
  for (const char* path : {"media/disk2/b.txt", "media/disk1/a.txt", "media/c.txt",
                           "media/diskA/x.txt", "media/diskA/y.txt", "media/disk9/n.txt"}) {
    put(path, path);
  }
  put("media/w.txt");
  // "%:w.txt" names no disk and is looked for as written: Ignore it.
  m_dialogs.error_answers = {ErrorAnswer::kIgnore};

  EXPECT_TRUE(wsCopyList(m_session, "app.copy.appstuff"));
  EXPECT_EQ(m_dialogs.calls.at(0), "text 4001 Setup is copying files...");
  // Three entries in the first section and four in the second.
  EXPECT_EQ(m_dialogs.calls.at(1), "range 7");
  EXPECT_EQ(copying(), (std::vector<std::string>{"text 4002 Copying A", "text 4002 Copying C",
                                                 "text 4002 Copying B", "text 4002 Copying N",
                                                 "text 4002 Copying X", "text 4002 Copying Y",
                                                 "text 4002 Copying W"}));
  EXPECT_EQ(installed("b.txt"), "media/disk2/b.txt");
  EXPECT_EQ(installed("c.txt"), "media/c.txt");
  EXPECT_EQ(installed("y.txt"), "media/diskA/y.txt");
  // The ignored W advances the bar too, since Ignore leaves the retry loop and still reaches the
  // notice after the entry. Without that the bar would stop short of its range.
  EXPECT_EQ(m_dialogs.callsStartingWith("advance 1").size(), 7u);
}

TEST_F(CopyListTest, PassesOverEntriesWhoseNameBeginsWithAnAsterisk) {
  load(std::string(kDisks) +
       "[app.copy.appstuff]\n#files,0:\n"
       "[files]\n1:*.txt,All\n1:a.txt,A\n");
  put("media/disk1/a.txt");
  put("media/disk1/b.txt");
  EXPECT_TRUE(wsCopyList(m_session, "app.copy.appstuff"));
  // The range counts the lines of the section before the filter sees them, so the entry passed
  // over is in it. It returns ahead of both progress notices, which leaves one text and one
  // advance for two entries.
  EXPECT_EQ(m_dialogs.callsStartingWith("range "), std::vector<std::string>{"range 2"});
  EXPECT_EQ(copying(), std::vector<std::string>{"text 4002 Copying A"});
  EXPECT_EQ(m_dialogs.callsStartingWith("advance ").size(), 1u);
  EXPECT_EQ(installed("b.txt"), "<missing>");
}

TEST_F(CopyListTest, MakesTheDestinationWithItsMissingParents) {
  load(std::string(kDisks) + "[app.copy.appstuff]\n1:a.txt,@/no/such/dest\n");
  put("media/disk1/a.txt", "a");
  EXPECT_TRUE(wsCopyList(m_session, "app.copy.appstuff"));
  EXPECT_EQ(read_test_file(m_dir.file("no/such/dest/a.txt")), "a");
  EXPECT_TRUE(m_dialogs.callsStartingWith("folder error ").empty());
}

TEST_F(CopyListTest, AsksAgainWhileTheDestinationCannotBeMade) {
  // A file stands where the destination's parent should be.
  load(std::string(kDisks) + "[app.copy.appstuff]\n1:a.txt,@/blocked/dest\n1:b.txt,@/other\n");
  put("media/disk1/a.txt", "a");
  put("media/disk1/b.txt", "b");
  put("blocked", "a file");
  const std::string failed =
      "folder error " + m_dir.file("blocked/dest") + ": " + std::strerror(ENOTDIR);

  // Retry tries again and copies once the user has cleared the way.
  m_dialogs.error_answers = {ErrorAnswer::kRetry, ErrorAnswer::kRetry};
  // The file goes away while the second error is showing, so the third attempt makes the folder.
  // That gives two errors for three attempts.
  int asked = 0;
  m_dialogs.on_error = [&] {
    if (++asked == 2) std::filesystem::remove(m_dir.file("blocked"));
  };
  EXPECT_TRUE(wsCopyList(m_session, "app.copy.appstuff"));
  EXPECT_EQ(m_dialogs.callsStartingWith("folder error "),
            (std::vector<std::string>{failed, failed}));
  EXPECT_EQ(read_test_file(m_dir.file("blocked/dest/a.txt")), "a");

  // Ignore ends the line, none of whose files could be copied, and with it
  // the copy: the next line never runs.
  std::filesystem::remove_all(m_dir.file("blocked"));
  // The run before copied b.txt here. It has to go, or its absence below could not show that the
  // second line was not reached.
  std::filesystem::remove_all(m_dir.file("other"));
  put("blocked", "a file");
  m_dialogs.calls.clear();
  m_dialogs.on_error = nullptr;
  m_dialogs.error_answers = {ErrorAnswer::kIgnore};
  EXPECT_FALSE(wsCopyList(m_session, "app.copy.appstuff"));
  EXPECT_EQ(m_dialogs.callsStartingWith("folder error ").size(), 1u);
  EXPECT_TRUE(m_dialogs.callsStartingWith("confirm ").empty());
  EXPECT_EQ(read_test_file(m_dir.file("other/b.txt")), "<missing>");

  // Exit asks the exit question: No shows the error again, Yes ends the
  // installation with the code.
  m_dialogs.calls.clear();
  // The file still blocks the way, since the run before changed nothing. The first Exit is
  // answered No and leads to another attempt and a second error; the second is answered Yes and
  // ends the line.
  m_dialogs.error_answers = {ErrorAnswer::kExit, ErrorAnswer::kExit};
  m_dialogs.confirm_answers = {false, true};
  EXPECT_FALSE(wsCopyList(m_session, "app.copy.appstuff"));
  EXPECT_EQ(m_dialogs.callsStartingWith("folder error ").size(), 2u);
  EXPECT_EQ(m_dialogs.callsStartingWith("confirm 432").size(), 2u);
  EXPECT_EQ(read_test_file(m_dir.file("other/b.txt")), "<missing>");
}

TEST_F(CopyListTest, ALineThatFailsLeavesNoFolderItMade) {
  // Levels of 200 bytes: the first twenty are made, then the path grows past
  // the file system's limit of 4096 bytes.
  std::string deep = "@/deep";
  // 25 levels of 201 bytes with their slash come to 5025 bytes, past the limit whatever the length
  // of the test folder's own path.
  for (int level = 0; level < 25; ++level) deep += "/" + std::string(200, 'd');
  load(std::string(kDisks) + "[app.copy.appstuff]\n1:a.txt,0:\n1:a.txt," + deep + "\n");
  put("media/disk1/a.txt", "a");
  for (const ErrorAnswer answer : {ErrorAnswer::kIgnore, ErrorAnswer::kExit}) {
    SCOPED_TRACE(static_cast<int>(answer));
    m_dialogs.calls.clear();
    // No answer is queued for the exit question, and the fake then says Yes: Exit ends the line
    // after one error, as Ignore does.
    m_dialogs.error_answers = {answer};
    EXPECT_FALSE(wsCopyList(m_session, "app.copy.appstuff"));
    EXPECT_EQ(m_dialogs.callsStartingWith("folder error ").size(), 1u);
    // wsMakeDir adds the levels it made to the list even when a later one fails, and wsCopy
    // removes those still empty once the line gives a code.
    EXPECT_FALSE(std::filesystem::exists(m_dir.file("deep")));
    // What the lines before copied stays.
    EXPECT_EQ(installed("a.txt"), "a");
  }
  // Of the folders a line made, a failure keeps those that hold what it
  // copied.
  for (const bool copies : {false, true}) {
    SCOPED_TRACE(copies);
    m_session.image = InfImage();
    // The turn without a.txt has to come first: the other one leaves sub/dir behind with the file
    // in it, and sub would then exist whatever the failing line did.
    load(std::string(kDisks) + "[app.copy.appstuff]\n#files,0:sub/dir\n[files]\n" +
         (copies ? "1:a.txt\n" : "") + "1:gone.txt\n");
    m_dialogs.error_answers = {ErrorAnswer::kExit};
    EXPECT_FALSE(wsCopyList(m_session, "app.copy.appstuff"));
    EXPECT_EQ(std::filesystem::exists(m_session.install_dir + "/sub"), copies);
    EXPECT_EQ(installed("sub/dir/a.txt"), copies ? "a" : "<missing>");
  }
}

// The pattern is "?.bin" and not "*.bin" because the filter passes over names that begin with an
// asterisk.
TEST_F(CopyListTest, NotesTheFilesAnIgnoredErrorLeftOut) {
  load(std::string(kDisks) + "[app.copy.appstuff]\n#files,0:\n"
       "[files]\n1:gone.txt\n1:?.bin\n1:a.txt\n");
  put("media/disk1/a.txt", "a");
  put("media/disk1/x.bin", "x");
  put("media/disk1/y.bin", std::string(5000, 'y'));
  put("media/disk1/z.bin", "z");
  // y.bin cannot replace the folder standing in its place, and z.bin comes
  // after it.
  std::filesystem::create_directories(m_session.install_dir + "/y.bin/inside");
  // The first answer is for gone.txt, after its disk prompt was cancelled. The second is for
  // y.bin, which fails at the destination and so gets no disk prompt.
  m_dialogs.error_answers = {ErrorAnswer::kIgnore, ErrorAnswer::kIgnore};
  EXPECT_TRUE(wsCopyList(m_session, "app.copy.appstuff"));
  // gone.txt matched nothing, so the entry's own name is noted. For the pattern the fault lists
  // the file that failed and those after it; x.bin came earlier in name order and was copied.
  EXPECT_EQ(m_session.not_copied,
            (std::vector<std::string>{m_session.install_dir + "/gone.txt",
                                      m_session.install_dir + "/y.bin",
                                      m_session.install_dir + "/z.bin"}));
  EXPECT_EQ(installed("x.bin"), "x");
  EXPECT_EQ(installed("a.txt"), "a");
}

TEST_F(CopyListTest, ShowsTheDiskPromptsFolderAsAUserWouldTypeIt) {
  load("[disks]\n1=.\n2=..\\disk2\n[files]\n2:b.txt,B\n");
  m_session.source_root = m_dir.file("media/disk1");
  std::filesystem::create_directories(m_dir.file("media/disk1"));
  // The folder exists without the file, which gives code 2; a missing folder would give 3.
  std::filesystem::create_directories(m_dir.file("media/disk2"));
  // With nothing queued the fake cancels the disk prompt and answers the error with Exit, so the
  // code of the failed search comes back.
  EXPECT_EQ(wsCopy(m_session, "#files", "0:"), DosError::kFileNotFound);
  // The script's "..\disk2" below media/disk1 is shown with the ".." worked out and forward
  // slashes.
  EXPECT_EQ(m_dialogs.callsStartingWith("disk "),
            std::vector<std::string>{"disk 2 " + m_dir.file("media/disk2")});
  EXPECT_EQ(m_dialogs.callsStartingWith("error "),
            std::vector<std::string>{"error 2 " + m_dir.file("media/disk2/b.txt")});
}

TEST_F(CopyListTest, LooksForLaterDisksBelowTheConfirmedFolder) {
  load("[disks]\n1=.\n2=./disk2\n[files]\n1:a.txt,A\n2:b.txt,B\n");
  // This folder is never created, so the first entry has to ask for its disk.
  m_session.source_root = m_dir.file("wrong");
  put("cdrom/a.txt", "a");
  put("cdrom/disk2/b.txt", "b");
  const std::string confirmed = m_dir.file("cdrom");
  int prompts = 0;
  m_dialogs.ask_disk = [&](char, std::string& directory) {
    directory = confirmed;
    // OK is given once. A second prompt would be cancelled and end the line with a code, where a
    // steady OK for a folder that lacks the file would keep the retry loop asking.
    return ++prompts == 1 ? DiskAnswer::kOk : DiskAnswer::kCancel;
  };
  EXPECT_EQ(wsCopy(m_session, "#files", "0:"), 0);
  EXPECT_EQ(m_dialogs.callsStartingWith("disk "),
            std::vector<std::string>{"disk 1 " + m_dir.file("wrong")});
  // Disk 1 is "." in the script, so its confirmed folder becomes the source root, and disk 2 is
  // then found in cdrom/disk2 without a prompt.
  EXPECT_EQ(m_session.source_root, confirmed);
  EXPECT_EQ(installed("a.txt"), "a");
  EXPECT_EQ(installed("b.txt"), "b");
  EXPECT_TRUE(m_dialogs.callsStartingWith("error ").empty());
}

// One prompt has to serve three entries over two lines of the list, the last of them a pattern in
// a subfolder. The pattern starts with "?" so that the filter lets it through.
TEST_F(CopyListTest, AConfirmedDiskFolderServesEveryLaterEntryOfThatDisk) {
  // Disk 2 is kept elsewhere, not beside disk 1 where the script looks.
  load("[disks]\n1=.\n2=..\\disk2\n"
       "[app.copy.appstuff]\n#files,0:\n#examples,0:examples\n"
       "[files]\n1:a.txt\n2:b.txt\n2:c.txt\n"
       "[examples]\n2:examples\\?*.sql\n");
  m_session.source_root = m_dir.file("media/disk1");
  put("media/disk1/a.txt", "a");
  for (const char* name : {"b.txt", "c.txt", "examples/x.sql", "examples/y.sql"}) {
    // Each file holds its own name, so the check at the end also shows that it came from the right
    // place.
    put(std::string("kept/second/") + name, name);
  }
  const std::string second = m_dir.file("kept/second");
  m_dialogs.ask_disk = [&](char, std::string& directory) {
    directory = second;
    return DiskAnswer::kOk;
  };
  EXPECT_TRUE(wsCopyList(m_session, "app.copy.appstuff"));
  // The one prompt shows the folder the script led to; b.txt asked, and the later entries of disk
  // 2 went straight to the confirmed folder.
  EXPECT_EQ(m_dialogs.callsStartingWith("disk "),
            std::vector<std::string>{"disk 2 " + m_dir.file("media/disk2")});
  EXPECT_TRUE(m_dialogs.callsStartingWith("error ").empty());
  for (const char* name : {"b.txt", "c.txt", "examples/x.sql", "examples/y.sql"}) {
    EXPECT_EQ(installed(name), name);
  }
}

TEST_F(CopyListTest, ATypedFolderThatLacksTheFileSaysSo) {
  load("[disks]\n1=.\n2=..\\disk2\n3=./disk3\n"
       "[files]\n2:b.txt\n2:sub\\c.txt\n3:d.txt\n");
  m_session.source_root = m_dir.file("media/disk1");
  const std::string wrong = m_dir.file("wrong");
  const std::string right = m_dir.file("right");
  std::filesystem::create_directories(wrong);
  put("right/b.txt", "b");
  put("right/disk3/d.txt", "d");
  // The first two answers belong to b.txt, which is missing from the first folder and found in the
  // second. The third cancels the prompt for sub\c.txt, which leads to the error that is then
  // ignored.
  std::deque<std::pair<std::string, DiskAnswer>> typed = {
      {wrong, DiskAnswer::kOk}, {right, DiskAnswer::kOk}, {right, DiskAnswer::kCancel}};
  m_dialogs.ask_disk = [&](char, std::string& directory) {
    const auto [folder, answer] = typed.front();
    typed.pop_front();
    directory = folder;
    return answer;
  };
  m_dialogs.error_answers = {ErrorAnswer::kIgnore};
  EXPECT_EQ(wsCopy(m_session, "#files", "0:"), 0);
  // The script's guess asks plainly; a folder the user typed says what it
  // lacks, also for a later entry of the same disk.
  EXPECT_EQ(m_dialogs.callsStartingWith("disk "),
            (std::vector<std::string>{"disk 2 " + m_dir.file("media/disk2"),
                                      "disk 2 " + wrong + " without b.txt",
                                      "disk 2 " + right + " without sub/c.txt"}));
  // Code 3 and not 2, because the typed folder has no sub folder at all.
  EXPECT_EQ(m_dialogs.callsStartingWith("error "),
            std::vector<std::string>{"error 3 " + right + "/sub/c.txt"});
  EXPECT_EQ(installed("b.txt"), "b");
  // The other disks are looked for below the folder confirmed last, as ever.
  EXPECT_EQ(installed("d.txt"), "d");
}

// No disk answer is queued at first, so the fake cancels each prompt, and a cancelled prompt leads
// on to the error dialog.
TEST_F(CopyListTest, RetriesIgnoresOrExitsAfterACancelledDiskPrompt) {
  load(std::string(kDisks) + "[files]\n1:gone.txt,G\n1:a.txt,A\n");
  put("media/disk1/a.txt", "a");
  // Retry asks for the disk again; Ignore goes on with the next entry.
  m_dialogs.error_answers = {ErrorAnswer::kRetry, ErrorAnswer::kIgnore};
  EXPECT_EQ(wsCopy(m_session, "#files", "0:"), 0);
  const std::string looked_in = m_dir.file("media/disk1");
  // Retry goes back to the copy, which fails again and asks for the disk again: two rounds of
  // prompt and error for one entry.
  EXPECT_EQ(m_dialogs.callsStartingWith("disk ").size(), 2u);
  EXPECT_EQ(m_dialogs.callsStartingWith("error "),
            (std::vector<std::string>{"error 2 " + looked_in + "/gone.txt",
                                      "error 2 " + looked_in + "/gone.txt"}));
  EXPECT_EQ(installed("a.txt"), "a");

  // Exit ends the line with the code; a prompt that could not be shown ends
  // it at once.
  m_dialogs.calls.clear();
  // No error answer is left, and the fake's own answer is Exit.
  EXPECT_EQ(wsCopy(m_session, "1:gone.txt", "0:"), DosError::kFileNotFound);
  EXPECT_EQ(m_dialogs.callsStartingWith("error ").size(), 1u);
  m_dialogs.calls.clear();
  m_dialogs.ask_disk = [](char, std::string&) { return DiskAnswer::kNotShown; };
  EXPECT_EQ(wsCopy(m_session, "1:gone.txt", "0:"), DosError::kFileNotFound);
  EXPECT_TRUE(m_dialogs.callsStartingWith("error ").empty());
}

TEST_F(CopyListTest, StopsWhenTheUserCancels) {
  load(std::string(kDisks) + "[files]\n1:a.txt,A\n1:b.txt,B\n1:large.bin,L\n");
  put("media/disk1/a.txt");
  put("media/disk1/b.txt");
  put("media/disk1/large.bin", std::string(200000, 'x'));
  // The first pump comes before the first entry is copied, so nothing of a.txt is installed.
  m_dialogs.pump_answers = {PumpResult::kQuitSeen};
  EXPECT_EQ(wsCopy(m_session, "#files", "0:"), kCancelledDuringEntry);
  EXPECT_EQ(installed("a.txt"), "<missing>");

  // The second pump comes right after a.txt was copied. The file stays, and the other code tells
  // this cancel from one before or during a copy.
  m_dialogs.pump_answers = {PumpResult::kNoQuit, PumpResult::kQuitSeen};
  EXPECT_EQ(wsCopy(m_session, "#files", "0:"), kCancelledAfterEntry);
  EXPECT_EQ(installed("a.txt"), "data");
  EXPECT_EQ(installed("b.txt"), "<missing>");

  // Events are handled between the blocks of a large file too; a cancel
  // there stops that file and leaves no part of it.
  m_dialogs.calls.clear();
  // a.txt and b.txt take two pumps each, one before and one after, as a file smaller than the
  // buffer has none in between. The fifth comes before large.bin and the sixth after its first
  // block of 61440 bytes. The seventh, after the second block, cancels with 122880 of the 200000
  // bytes written.
  m_dialogs.pump_answers.assign(6, PumpResult::kNoQuit);
  m_dialogs.pump_answers.push_back(PumpResult::kQuitSeen);
  EXPECT_EQ(wsCopy(m_session, "#files", "0:"), kCancelledDuringEntry);
  EXPECT_EQ(m_dialogs.callsStartingWith("pump").size(), 7u);
  // The whole folder is listed, not just large.bin looked up, so that a leftover temporary file
  // under another name would show as well. The listing comes in no set order, hence the sort.
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(m_session.install_dir)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"a.txt", "b.txt"}));
}

TEST_F(CopyListTest, PassesOverEmptyFieldsAndMissingSections) {
  load(std::string(kDisks) + "[app.copy.appstuff]\n,0:\n1:a.txt,\n#nowhere,0:\n");
  EXPECT_TRUE(wsCopyList(m_session, "app.copy.appstuff"));
  // The line with an empty source and the one with an empty destination count 1 each; the section
  // that does not exist counts 0.
  EXPECT_EQ(m_dialogs.callsStartingWith("range "), std::vector<std::string>{"range 2"});
  EXPECT_EQ(wsCopy(m_session, "", "0:"), 0);
  EXPECT_EQ(wsCopy(m_session, "1:a.txt", ""), 0);
  // An empty field or a missing section ends the line with 0 before its destination is made.
  EXPECT_FALSE(std::filesystem::exists(m_session.install_dir));
  // A missing copy list is a failure, unlike a missing file section named by one of its lines.
  EXPECT_FALSE(wsCopyList(m_session, "no.such.list"));
}

TEST_F(CopyListTest, CountsTheCopiedFilesInWholeBlocks) {
  load(std::string(kDisks) +
       "[app.copy.appstuff]\n#files,0:\n1:c.bin,0:\n1:missing.bin,0:\n"
       "[files]\n1:a.bin\n1:b.bin\n1:*.bin\n1:VEMO.SYS\n1:empty\n");
  put("media/disk1/a.bin", "1");                        // 1 byte
  put("media/disk1/b.bin", std::string(4096, 'b'));     // one whole block of 4096
  put("media/disk1/c.bin", std::string(4097, 'c'));     // a byte into the next
  put("media/disk1/VEMO.SY$", std::string(1025, 's'));  // found under its disk name
  put("media/disk1/empty", "");
  // In the order a.bin, b.bin, c.bin and VEMO.SYS. The pattern "*.bin" is passed over as it is
  // when copying, or the three files would count twice; the empty file takes no block and the
  // missing one is skipped.
  EXPECT_EQ(wsCopyListBlocks(m_session, "app.copy.appstuff", 4096), 1u + 1 + 2 + 1);
  // 4097 bytes are four blocks of 1024 and one byte, so 5; 1025 bytes take 2.
  EXPECT_EQ(wsCopyListBlocks(m_session, "app.copy.appstuff", 1024), 1u + 4 + 5 + 2);
  EXPECT_EQ(wsCopyListBlocks(m_session, "no.such.list", 1024), 0u);
}

// None of these folders needs to exist, as the mapping is checked on the paths alone. An empty
// folder in the script means the source root itself, and a designator the script does not list
// leaves the path as it was, so "C:\a.txt" passes through.
TEST_F(CopyListTest, MapsDesignatorsToDiskFolders) {
  load(
      "[disks]\n1=.\n2=\n3=./disk3\n4=.\\DISK4\n5=/opt/five,\"Five\"\n"
      "b=\"./disk b\"\n");
  // The root ends in disk4 while the script says DISK4: the folder is not added a second time,
  // even though the letter case differs.
  m_session.source_root = "/media/Vemo/disk4";
  struct Case {
    const char* path;
    const char* resolved;
  };
  const Case cases[] = {
      {"1:a.txt", "/media/Vemo/disk4/a.txt"},
      {"2:a.txt", "/media/Vemo/disk4/a.txt"},
      {"3:a.txt", "/media/Vemo/disk4/disk3/a.txt"},
      {"4:a.txt", "/media/Vemo/disk4/a.txt"},  // already inside disk 4
      {"5:sub\\a.txt", "/opt/five/sub\\a.txt"},
      {"B:a.txt", "/media/Vemo/disk4/disk b/a.txt"},
      {"5:", "/opt/five"},
      {"7:a.txt", "7:a.txt"},  // no such disk
      {"C:\\a.txt", "C:\\a.txt"},
      {"a.txt", "a.txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(wsResolvePath(m_session, c.path), c.resolved);
  }
  std::string folder;
  // "0" is the installation directory without a line in the script.
  EXPECT_TRUE(wsDiskDir(m_session, '0', folder));
  EXPECT_EQ(folder, m_session.install_dir);
  EXPECT_FALSE(wsDiskDir(m_session, '7', folder));

  // A folder confirmed for a disk serves it, whatever the letter case of its
  // designator; the other disks stay as the script has them.
  EXPECT_EQ(entry_disk(m_session, "b:a.txt"), 'B');
  // "0" has a folder but is not a disk of the script, so such an entry is prompted for by its path
  // and not as a disk.
  EXPECT_EQ(entry_disk(m_session, "0:a.txt"), std::nullopt);
  EXPECT_EQ(entry_disk(m_session, "7:a.txt"), std::nullopt);
  EXPECT_EQ(entry_disk(m_session, "a.txt"), std::nullopt);
  confirm_disk_folder(m_session, 'B', "/mnt/usb");
  // The folder was confirmed for 'B' and is found through "b:" as well. The backslash inside the
  // entry's own path is kept at this stage.
  EXPECT_EQ(wsResolvePath(m_session, "b:sub\\a.txt"), "/mnt/usb/sub\\a.txt");
  EXPECT_EQ(wsResolvePath(m_session, "B:a.txt"), "/mnt/usb/a.txt");
  EXPECT_EQ(wsResolvePath(m_session, "3:a.txt"), "/media/Vemo/disk4/disk3/a.txt");
}

}  // namespace
}  // namespace vemo::setup
