// The notification routine as the copy sees it: each kind's answer reaches the
// copy as the number of its answer type, and only a confirmed disk prompt
// moves the source root.
#include "installer/copy/copy_notify.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include "installer/copy/dos_errors.h"
#include "installer/session/setup_session_test_support.h"

namespace vemo::setup {
namespace {

// The session holds a plain pointer to m_dialogs, so both live in the fixture. GoogleTest builds a
// new fixture for each test, which gives every test an empty call record and the same source root.
class CopyNotifyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_session.dialogs = &m_dialogs;
    m_session.source_root = "/media/cdrom";
  }
  // Takes text by value to have something wsCopyNotify can bind its reference to. What the routine
  // writes back is lost, so the disk test calls wsCopyNotify itself.
  int notify(NotifyKind kind, int number, std::string text = "") {
    return wsCopyNotify(m_session, kind, number, text);
  }

  FakeSetupDialogs m_dialogs;
  SetupSession m_session;
};

TEST_F(CopyNotifyTest, ErrorsAndFoldersGiveTheErrorDialogsAnswer) {
  // Error and folder reports draw on this one queue, in the order of the calls below.
  m_dialogs.error_answers = {ErrorAnswer::kRetry, ErrorAnswer::kIgnore, ErrorAnswer::kExit};
  EXPECT_EQ(notify_answer<ErrorAnswer>(notify(NOTIFY_ERROR, DosError::kWriteFault, "/opt/a")),
            ErrorAnswer::kRetry);
  EXPECT_EQ(notify_answer<ErrorAnswer>(notify(NOTIFY_FOLDER, EACCES, "/opt")),
            ErrorAnswer::kIgnore);
  EXPECT_EQ(notify_answer<ErrorAnswer>(notify(NOTIFY_ERROR, 6, "/opt/b")), ErrorAnswer::kExit);
  // kWriteFault shows up as its number, 29. The folder line is built with strerror because the
  // wording depends on the C library.
  EXPECT_EQ(m_dialogs.calls,
            (std::vector<std::string>{"error 29 /opt/a",
                                      "folder error /opt: " + std::string(std::strerror(EACCES)),
                                      "error 6 /opt/b"}));
}

TEST_F(CopyNotifyTest, OnlyAConfirmedDiskPromptMovesTheSourceRoot) {
  // The session is shared by the three rounds, so kOk comes last: once it has moved the root, a
  // later refusal could not be checked against "/media/cdrom".
  for (const DiskAnswer answer : {DiskAnswer::kCancel, DiskAnswer::kNotShown, DiskAnswer::kOk}) {
    SCOPED_TRACE(static_cast<int>(answer));
    // The folder is rewritten for every answer, so an unmoved root shows that the answer counts
    // and not the changed text.
    m_dialogs.ask_disk = [answer](char, std::string& directory) {
      directory = "/media/usb";
      return answer;
    };
    // Set anew in each round because the prompt overwrites it; otherwise the later calls would be
    // recorded with "/media/usb" and the count of 3 below would fail.
    std::string folder = "/media/cdrom/disk2";
    EXPECT_EQ(notify_answer<DiskAnswer>(wsCopyNotify(m_session, NOTIFY_DISK, '2', folder)), answer);
    EXPECT_EQ(m_session.source_root, answer == DiskAnswer::kOk ? "/media/usb" : "/media/cdrom");
  }
  EXPECT_EQ(m_dialogs.callsStartingWith("disk 2 /media/cdrom/disk2").size(), 3u);
}

TEST_F(CopyNotifyTest, ProgressAndBlocksPassTheQuitOnAndTheFilterRefusesAsterisks) {
  // One answer for each pump: before the entry, after it, and between blocks.
  m_dialogs.pump_answers = {PumpResult::kNoQuit, PumpResult::kQuitSeen, PumpResult::kQuitSeen};
  EXPECT_EQ(notify_answer<PumpResult>(notify(NOTIFY_PROGRESS, kBeforeEntry, "1:a.txt,Readme")),
            PumpResult::kNoQuit);
  EXPECT_EQ(notify_answer<PumpResult>(notify(NOTIFY_PROGRESS, kAfterEntry, "1:a.txt,Readme")),
            PumpResult::kQuitSeen);
  EXPECT_EQ(notify_answer<PumpResult>(notify(NOTIFY_BLOCK, 0)), PumpResult::kQuitSeen);
  EXPECT_EQ(m_dialogs.calls, (std::vector<std::string>{"text 4002 Copying Readme", "pump",
                                                       "advance 1", "pump", "pump"}));

  // The filter goes by the text alone; the index passed as number has no effect.
  EXPECT_EQ(notify_answer<FilterAnswer>(notify(NOTIFY_FILTER, 0, "1:*.txt,All")),
            FilterAnswer::kPassOver);
  EXPECT_EQ(notify_answer<FilterAnswer>(notify(NOTIFY_FILTER, 1, "1:a*.txt,All")),
            FilterAnswer::kCopy);
  EXPECT_EQ(notify(NOTIFY_BEGIN, 0), 1);
  // A failed line's result code does not change the answer.
  EXPECT_EQ(notify(NOTIFY_END, DosError::kFileNotFound), 1);
}

}  // namespace
}  // namespace vemo::setup
