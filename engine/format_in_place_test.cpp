// Tests of formatting files in place: backup names, the swap after a good run,
// a failed run that leaves the file and its older backup untouched, the files
// a job refuses or takes on through a link, and files that another program
// changes or holds locked meanwhile.
#include "engine/format_in_place.h"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <utility>

#include "engine/engine_state.h"
#include "engine/engine_test_support.h"
#include "platform/base/base_test_support.h"

namespace vemo {
namespace {

namespace fs = std::filesystem;

// A name whose last character is its own last dot loses that dot: "NAME." gives "NAME~", while
// "QUERY" has no dot and gets ".~" appended. "REPORT.SQ~" maps to itself, the one case here in
// which a backup would land on the file it is meant to preserve.
TEST(BackupNameTest, LastCharacterAfterTheNamesLastDotOrDotTildeAppended) {
  const struct {
    const char* path;
    const char* backup;
  } cases[] = {
      {"REPORT.SQL", "REPORT.SQ~"},
      {"A.TXT", "A.TX~"},
      {"NAME.", "NAME~"},
      {"QUERY", "QUERY.~"},
      {"/srv/sql/orders.sql", "/srv/sql/orders.sq~"},
      {"REPORT.SQ~", "REPORT.SQ~"},
      {".bashrc", ".bashr~"},
      // A "." in a folder's name is not the name's own.
      {"v1.0/report1", "v1.0/report1.~"},
      {"./NOTES", "./NOTES.~"},
      {"/home/ann/.config/vemo/jobs", "/home/ann/.config/vemo/jobs.~"},
      {"v1.0/orders.sql", "v1.0/orders.sq~"},
      // "\" is part of a name here, not a separator.
      {"C:\\MY.DIR\\FILE", "C:\\MY.DIR\\FIL~"},
  };
  for (const auto& c : cases) EXPECT_EQ(backup_name(c.path), c.backup) << c.path;
}

// The listing includes names that begin with a dot, so a leftover ".NAME.vemo-new-..." or
// ".NAME.vemo-old-..." shows up in every comparison with an exact set. The set also evens out the
// unspecified order of directory_iterator.
std::set<std::string> names_in(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename());
  return names;
}

// What a fresh engine with the same line-end choice makes of the text.
std::string formatted(std::string_view text, bool crlf) {
  // EXPECT is used because the ASSERT macros return without a value and so do not compile in a
  // function that returns a string. After a failed run the caller still gets whatever output there
  // was.
  const testing::RunResult run = testing::format_text(text, {}, crlf);
  EXPECT_EQ(run.result, FormatResult::kOk);
  return run.output;
}

// One statement that ends in a single line feed; the line-end test relies on that when it puts a
// carriage return before the last character.
constexpr const char* kSql =
    "select name, total from orders o join customers c on o.id = c.id where total > 10;\n";
constexpr uid_t kOtherUser = 65534;  // nobody
constexpr gid_t kOtherGroup = 65534;

// Runs check in a child process as another user than root (as the test's own
// user when it is not root); true when check returned true there.
bool as_ordinary_user(const std::function<bool()>& check) {
  if (geteuid() != 0) return check();
  // Output still buffered at the fork would exist in both processes and could be written twice.
  fflush(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    // The groups are dropped before the user id, because after setuid the process no longer has
    // the right to change them. Exit status 2 marks a child that could not change its identity,
    // which the parent reads as false just like a failed check.
    if (setgroups(0, nullptr) != 0 || setgid(kOtherGroup) != 0 || setuid(kOtherUser) != 0) _exit(2);
    // _exit leaves without unwinding or running exit handlers, so the child does not destroy the
    // fixture and its folder under the parent. Only the exit status crosses back: variables that
    // check sets, and test failures recorded in the child, are lost to the parent.
    _exit(check() ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

class FormatInPlaceTest : public ::testing::Test {
 protected:
  // With an empty folder_, every path built from it would be relative to the current directory. A
  // fatal failure here keeps the test body from running there.
  void SetUp() override { ASSERT_FALSE(folder_.empty()); }

  // Formats path in place as a job of its own, or as part of shared.
  FileOutcome format(const fs::path& path, InPlaceJob* shared = nullptr,
                     LineEndStyle line_ends = LineEndStyle::kFirstLine) {
    // A fresh job remembers no earlier claims, so calling format twice on one path formats it
    // twice. Tests of what a job remembers between files pass shared instead.
    InPlaceJob own;
    InPlaceJob& job = shared != nullptr ? *shared : own;
    return FormatFileInPlace(engine_, job.claim(path), job, line_ends);
  }

  // folder_ is initialised from temp_, and members are built in the order of declaration, so temp_
  // has to stay first.
  TestFolder temp_;
  const fs::path folder_ = temp_.path();
  Engine engine_;
};

TEST_F(FormatInPlaceTest, GoodRunReplacesFileAndKeepsOriginalAsBackup) {
  const fs::path file = folder_ / "orders.sql";
  const fs::path backup = folder_ / "orders.sq~";
  write_test_file(file, kSql);
  write_test_file(backup, "an older backup\n");
  // 0640 is neither the 0600 that mkstemp gives nor the 0644 usual under umask 022, so finding it
  // afterwards points to bits taken over from the original.
  ASSERT_EQ(chmod(file.c_str(), 0640), 0);

  ASSERT_EQ(format(file).result, FormatResult::kOk);

  const std::string once = formatted(kSql, false);
  // If formatting left kSql as it is, the content checks below could not tell the new file from
  // the old one.
  EXPECT_NE(once, kSql);
  EXPECT_EQ(read_test_file(file), once);
  EXPECT_EQ(read_test_file(backup), kSql);
  struct stat status {};
  ASSERT_EQ(stat(file.c_str(), &status), 0);
  // The mask drops the file type and keeps the permission, set-id and sticky bits.
  EXPECT_EQ(status.st_mode & 07777, 0640u);
  EXPECT_EQ(names_in(folder_), (std::set<std::string>{"orders.sql", "orders.sq~"}));

  // A second job makes the once-formatted text the backup.
  ASSERT_EQ(format(file).result, FormatResult::kOk);
  // Only one generation is kept: kSql, the backup after the first job, is now gone from the
  // folder.
  EXPECT_EQ(read_test_file(backup), once);
}

// The run reads the file's name as it was listed, not the locked original's
// or a temporary's; the engine's own name comes back afterwards.
TEST_F(FormatInPlaceTest, TheRunIsNamedAfterTheListedFile) {
  const fs::path file = folder_ / "orders.sql";
  write_test_file(file, kSql);
  std::vector<std::string> names;
  // The name is sampled from inside the run, since it is put back before format returns and could
  // not be seen from outside.
  engine_.status_sink = [&](std::string_view) { names.push_back(engine_.source_name); };
  engine_.source_name = "before.sql";
  ASSERT_EQ(format(file).result, FormatResult::kOk);
  // With no notice at all, the loop below would pass without having compared anything.
  ASSERT_FALSE(names.empty());  // the detection pass's notice
  for (const std::string& name : names) EXPECT_EQ(name, file.string());
  EXPECT_EQ(engine_.source_name, "before.sql");
}

TEST_F(FormatInPlaceTest, LineEndsFollowTheFirstLineUnlessForced) {
  const fs::path file = folder_ / "q.sql";
  std::string crlf_text = kSql;
  // size() - 1 is the index of the final line feed, so the text now ends in "\r\n" and its first
  // line is a CRLF line.
  crlf_text.insert(crlf_text.size() - 1, "\r");
  const struct {
    std::string text;
    LineEndStyle line_ends;
    bool crlf;
  } cases[] = {
      {kSql, LineEndStyle::kFirstLine, false},
      {crlf_text, LineEndStyle::kFirstLine, true},
      {kSql, LineEndStyle::kCrLf, true},
      {crlf_text, LineEndStyle::kLf, false},
  };
  for (const auto& c : cases) {
    write_test_file(file, c.text);
    ASSERT_EQ(format(file, nullptr, c.line_ends).result, FormatResult::kOk);
    // The expected text is made from kSql even where the input was crlf_text, so the input's
    // carriage return may influence the line ends and nothing else.
    EXPECT_EQ(read_test_file(file), formatted(kSql, c.crlf)) << c.crlf;
    // The test does not set crlf_output, so true is the value the engine started with. The first
    // and last cases write plain line feeds and would expose a choice that was not put back.
    EXPECT_TRUE(engine_.crlf_output) << "the engine's own choice changed";
  }
}

TEST_F(FormatInPlaceTest, FailedRunLeavesFileAndOlderBackupAlone) {
  const fs::path file = folder_ / "notes.txt";
  const fs::path backup = folder_ / "notes.tx~";
  const std::string text = "Just some prose, no statements in here.\n";
  write_test_file(file, text);
  write_test_file(backup, "the only other copy\n");

  EXPECT_EQ(format(file).result, FormatResult::kNoSqlFound);
  // The second run meets the same file again and must fail in the same way, so a failure that
  // altered the text or left something behind would show.
  EXPECT_EQ(format(file).result, FormatResult::kNoSqlFound);

  EXPECT_EQ(read_test_file(file), text);
  EXPECT_EQ(read_test_file(backup), "the only other copy\n");
  EXPECT_EQ(names_in(folder_), (std::set<std::string>{"notes.txt", "notes.tx~"}));
}

TEST_F(FormatInPlaceTest, FileWhoseBackupNameIsItselfIsLeftAlone) {
  const fs::path file = folder_ / "orders.sq~";
  write_test_file(file, kSql);
  const FileOutcome outcome = format(file);
  // Moving the original to its backup name would here replace the freshly formatted file, so the
  // job has to refuse before anything is written.
  EXPECT_EQ(outcome.result, FormatResult::kBackupNotMade);
  EXPECT_EQ(outcome.message, "not formatted in place: the name is its own backup name");
  EXPECT_EQ(read_test_file(file), kSql);
  EXPECT_EQ(names_in(folder_), (std::set<std::string>{"orders.sq~"}));
}

TEST_F(FormatInPlaceTest, BackupThatCannotBeReplacedKeepsTheOriginalUnderItsTemporaryName) {
  // A folder in the backup's place cannot be replaced by a file: the file is
  // formatted, and its original stays in the temporary the message names.
  const fs::path file = folder_ / "orders.sql";
  const fs::path backup = folder_ / "orders.sq~";
  write_test_file(file, kSql);
  // rename cannot put a regular file over a directory and fails with EISDIR. This happens at the
  // last rename, when the formatted text already has the file's name, hence a failure result
  // together with a formatted file.
  fs::create_directory(backup);
  write_test_file(backup / "inside", "x");

  const FileOutcome outcome = format(file);
  EXPECT_EQ(outcome.result, FormatResult::kBackupNotMade);
  EXPECT_EQ(read_test_file(file), formatted(kSql, false));
  EXPECT_EQ(read_test_file(backup / "inside"), "x");
  std::set<std::string> names = names_in(folder_);
  // Three names are the file, the folder in the backup's place and one temporary. The check is
  // fatal because taking the first element of an empty set below would be undefined.
  ASSERT_EQ(names.size(), 3u);
  names.erase("orders.sql");
  names.erase("orders.sq~");
  const std::string kept = *names.begin();
  EXPECT_TRUE(kept.starts_with(".orders.sql.vemo-old-")) << kept;
  // The temporary is the only place where the original text still exists, so it must survive the
  // failure and its full path must be in the message.
  EXPECT_EQ(read_test_file(folder_ / kept), kSql);
  EXPECT_NE(outcome.message.find("cannot rename " + (folder_ / kept).string() + " to " +
                                 backup.string() + ": Is a directory"),
            std::string::npos)
      << outcome.message;
  EXPECT_TRUE(outcome.message.ends_with("the original is kept as " + (folder_ / kept).string()))
      << outcome.message;
}

TEST_F(FormatInPlaceTest, MissingFileFolderOrPipeIsNotFormatted) {
  const fs::path file = folder_ / "missing.sql";
  FileOutcome outcome = format(file);
  EXPECT_EQ(outcome.result, FormatResult::kInputNotOpened);
  // The cause is passed on as the errno value with an empty message, unlike the refusal of the
  // pipe below, which has a message of its own.
  EXPECT_EQ(outcome.error_number, ENOENT);
  EXPECT_EQ(outcome.message, "");
  fs::create_directory(folder_ / "sub.d");
  outcome = format(folder_ / "sub.d");
  EXPECT_EQ(outcome.result, FormatResult::kInputNotOpened);
  EXPECT_EQ(outcome.error_number, EISDIR);
  EXPECT_EQ(names_in(folder_), (std::set<std::string>{"sub.d"}));

  // A pipe is refused before anything opens it, which would wait for a writer.
  ASSERT_EQ(mkfifo((folder_ / "pipe.sql").c_str(), 0600), 0);
  outcome = format(folder_ / "pipe.sql");
  EXPECT_EQ(outcome.result, FormatResult::kBackupNotMade);
  EXPECT_EQ(outcome.message, "not formatted in place: not a regular file");
  // The pipe must still be a pipe: renaming formatted text over its name would have turned it into
  // a regular file.
  EXPECT_TRUE(fs::is_fifo(folder_ / "pipe.sql"));
}

TEST_F(FormatInPlaceTest, SymbolicLinkStaysAndItsTargetIsFormattedBesideItself) {
  fs::create_directory(folder_ / "real");
  fs::create_directory(folder_ / "links");
  write_test_file(folder_ / "real" / "orders.sql", kSql);
  // A relative target is resolved from the folder that holds the link, so it leads to
  // real/orders.sql whatever the current directory is.
  fs::create_symlink("../real/orders.sql", folder_ / "links" / "current");

  ASSERT_EQ(format(folder_ / "links" / "current").result, FormatResult::kOk);

  // Renaming over the link's own name would replace the link with a regular file and leave the
  // target unformatted. The temporaries and the backup therefore belong in the target's folder.
  EXPECT_TRUE(fs::is_symlink(folder_ / "links" / "current"));
  EXPECT_EQ(names_in(folder_ / "links"), (std::set<std::string>{"current"}));
  EXPECT_EQ(names_in(folder_ / "real"), (std::set<std::string>{"orders.sql", "orders.sq~"}));
  EXPECT_EQ(read_test_file(folder_ / "real" / "orders.sql"), formatted(kSql, false));
  EXPECT_EQ(read_test_file(folder_ / "real" / "orders.sq~"), kSql);
}

TEST_F(FormatInPlaceTest, SameFileUnderAnotherNameIsSkippedWithinAJob) {
  write_test_file(folder_ / "a.sql", kSql);
  fs::create_symlink("a.sql", folder_ / "link.sql");
  // Formatting gives the name a.sql to a new file, while hard.sql and the backup a.sq~ go on
  // naming the original one. The job thus has to recognise both the file now called a.sql and the
  // one it started from.
  fs::create_hard_link(folder_ / "a.sql", folder_ / "hard.sql");
  InPlaceJob job;
  ASSERT_EQ(format(folder_ / "a.sql", &job).result, FormatResult::kOk);
  for (const fs::path& again : {folder_ / "." / "a.sql", folder_ / "link.sql"}) {
    const FileOutcome outcome = format(again, &job);
    EXPECT_EQ(outcome.result, FormatResult::kAlreadyFormatted) << again;
    EXPECT_EQ(outcome.message,
              "skipped: already formatted in this run as " + (folder_ / "a.sql").string());
  }
  // hard.sql still names the original, which the job took on as a.sql.
  EXPECT_EQ(format(folder_ / "hard.sql", &job).result, FormatResult::kAlreadyFormatted);
  EXPECT_EQ(read_test_file(folder_ / "hard.sql"), kSql);
  EXPECT_EQ(read_test_file(folder_ / "a.sq~"), kSql);
  EXPECT_EQ(read_test_file(folder_ / "a.sql"), formatted(kSql, false));
}

TEST_F(FormatInPlaceTest, BackupNameKeptForAnotherFileOfTheJobIsNotOverwritten) {
  write_test_file(folder_ / "q.sql", kSql);
  write_test_file(folder_ / "q.sqx", "select x from y;\n");
  InPlaceJob job;
  ASSERT_EQ(format(folder_ / "q.sql", &job).result, FormatResult::kOk);
  // "q.sql" and "q.sqx" differ only in the last character, which the backup name replaces, so both
  // lead to "q.sq~". Formatting the second would overwrite the only copy of the first one's
  // original text.
  const FileOutcome second = format(folder_ / "q.sqx", &job);
  EXPECT_EQ(second.result, FormatResult::kBackupNameTaken);
  EXPECT_EQ(second.message, "skipped: its backup name " + (folder_ / "q.sq~").string() +
                                " keeps the original of " + (folder_ / "q.sql").string() +
                                " in this run");
  EXPECT_EQ(read_test_file(folder_ / "q.sq~"), kSql);
  EXPECT_EQ(read_test_file(folder_ / "q.sqx"), "select x from y;\n");

  // Names without their own "." in a folder with one get backups of their own.
  fs::create_directory(folder_ / "v1.0");
  write_test_file(folder_ / "v1.0" / "report1", kSql);
  write_test_file(folder_ / "v1.0" / "report2", "select 2 from t;\n");
  EXPECT_EQ(format(folder_ / "v1.0" / "report1", &job).result, FormatResult::kOk);
  EXPECT_EQ(format(folder_ / "v1.0" / "report2", &job).result, FormatResult::kOk);
  EXPECT_EQ(read_test_file(folder_ / "v1.0" / "report1.~"), kSql);
  EXPECT_EQ(read_test_file(folder_ / "v1.0" / "report2.~"), "select 2 from t;\n");
}

TEST_F(FormatInPlaceTest, FileTheUserMayNotWriteIsRefused) {
  const fs::path file = folder_ / "frozen.sql";
  write_test_file(file, kSql);
  ASSERT_EQ(chmod(file.c_str(), 0444), 0);
  if (geteuid() == 0) {
    // The folder goes to the same user as the file, so he could create and rename files in it.
    // Renaming needs no write permission on the file itself, so the refusal has to come from a
    // check of the file's own mode.
    ASSERT_EQ(chown(folder_.c_str(), kOtherUser, kOtherGroup), 0);
    ASSERT_EQ(chown(file.c_str(), kOtherUser, kOtherGroup), 0);
  }
  // The result and error number are compared inside the child, because outcome does not exist in
  // the parent's memory.
  EXPECT_TRUE(as_ordinary_user([&] {
    const FileOutcome outcome = format(file);
    return outcome.result == FormatResult::kInputNotOpened && outcome.error_number == EACCES &&
           outcome.message == "Permission denied";
  }));
  EXPECT_EQ(read_test_file(file), kSql);
  EXPECT_EQ(names_in(folder_), (std::set<std::string>{"frozen.sql"}));

  // Root may write anything, and is not refused.
  if (geteuid() == 0) {
    EXPECT_EQ(format(file).result, FormatResult::kOk);
    EXPECT_EQ(read_test_file(file), formatted(kSql, false));
  }
}

TEST_F(FormatInPlaceTest, OwnerGroupAndSetIdBitsAreKeptOrTheBitsCleared) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to own files of another user";
  const fs::path file = folder_ / "run.sql";
  write_test_file(file, kSql);
  ASSERT_EQ(chown(file.c_str(), kOtherUser, kOtherGroup), 0);
  // The mode is set after the owner, because on Linux chown clears the set-id bits of an
  // executable file.
  ASSERT_EQ(chmod(file.c_str(), 04755), 0);
  ASSERT_EQ(format(file).result, FormatResult::kOk);
  struct stat status {};
  ASSERT_EQ(stat(file.c_str(), &status), 0);
  EXPECT_EQ(status.st_uid, kOtherUser);
  EXPECT_EQ(status.st_gid, kOtherGroup);
  EXPECT_EQ(status.st_mode & 07777, 04755u);

  // An ordinary user who may write root's set-id file cannot keep its owner:
  // the formatted file loses the set-id bits instead of carrying them for him.
  const fs::path shared = folder_ / "shared.sql";
  write_test_file(shared, kSql);
  ASSERT_EQ(chmod(shared.c_str(), 06777), 0);
  // Creating the temporaries and renaming them needs write permission on the folder, which the
  // ordinary user would otherwise lack.
  ASSERT_EQ(chmod(folder_.c_str(), 0777), 0);
  EXPECT_TRUE(as_ordinary_user([&] { return format(shared).result == FormatResult::kOk; }));
  ASSERT_EQ(stat(shared.c_str(), &status), 0);
  EXPECT_EQ(read_test_file(shared), formatted(kSql, false));
  // The file that now has the name was created by the ordinary user, who cannot give it to root.
  // Of 06777 the set-id part 06000 is dropped and 0777 stays; otherwise a program that ran as root
  // would now run as him.
  EXPECT_EQ(status.st_uid, kOtherUser);
  EXPECT_EQ(status.st_mode & 07777, 0777u);
}

TEST_F(FormatInPlaceTest, FileChangedWhileFormattedIsLeftAsTheOtherProgramLeftIt) {
  // The classification notice comes in the middle of the run, after the file
  // was read: there another program changes it.
  const fs::path file = folder_ / "orders.sql";
  const fs::path backup = folder_ / "orders.sq~";
  // The two changes differ in kind: appending keeps the same file and alters its content, while
  // the rename puts a different file under the name. A check of only one of these would miss the
  // other.
  const struct {
    const char* what;
    std::function<void()> change;
    std::string after;
  } cases[] = {
      {"appended", [&] { std::ofstream(file, std::ios::app) << "select 2 from t;\n"; },
       std::string(kSql) + "select 2 from t;\n"},
      {"saved as a new file renamed over it",
       [&] {
         write_test_file(folder_ / "saved", "select 3 from t;\n");
         fs::rename(folder_ / "saved", file);
       },
       "select 3 from t;\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    write_test_file(file, kSql);
    write_test_file(backup, "an older backup\n");
    bool changed = false;
    engine_.status_sink = [&](std::string_view) {
      // The sink may be called more than once in a run. The change is made on the first call only,
      // since a second append would no longer match the expected text.
      if (!std::exchange(changed, true)) c.change();
    };
    const FileOutcome outcome = format(file);
    // The sink refers to locals of this pass of the loop, so it is taken out of the engine before
    // they go.
    engine_.status_sink = nullptr;
    ASSERT_TRUE(changed);
    EXPECT_EQ(outcome.result, FormatResult::kChangedWhileFormatted);
    EXPECT_EQ(outcome_line("orders.sql", outcome),
              "orders.sql changed while it was formatted; left as it was");
    EXPECT_EQ(read_test_file(file), c.after);
    EXPECT_EQ(read_test_file(backup), "an older backup\n");
    EXPECT_EQ(names_in(folder_), (std::set<std::string>{"orders.sql", "orders.sq~"}));
  }
}

TEST_F(FormatInPlaceTest, BackupNameThatIsASecondNameOfTheOriginalLeavesNoTemporary) {
  // Renaming one name of a file over another does nothing and succeeds.
  const fs::path file = folder_ / "orders.sql";
  write_test_file(file, kSql);
  // Once the formatted file has taken the name orders.sql, orders.sq~ still names the original, so
  // the backup exists without any rename. The extra name made during the swap is then left over
  // and has to be removed explicitly.
  fs::create_hard_link(file, folder_ / "orders.sq~");
  ASSERT_EQ(format(file).result, FormatResult::kOk);
  EXPECT_EQ(read_test_file(file), formatted(kSql, false));
  EXPECT_EQ(read_test_file(folder_ / "orders.sq~"), kSql);
  EXPECT_EQ(names_in(folder_), (std::set<std::string>{"orders.sql", "orders.sq~"}));
}

// Holds the advisory lock of the file at path, as another program would.
class HeldLock {
 public:
  // An flock lock belongs to the open file description, not to the process, so this lock conflicts
  // with one that the job takes through its own open in the same process. A read-only descriptor
  // is enough for an exclusive lock.
  explicit HeldLock(const fs::path& path) : m_fd(open(path.c_str(), O_RDONLY | O_CLOEXEC)) {
    EXPECT_EQ(flock(m_fd, LOCK_EX), 0);
  }
  ~HeldLock() { release(); }
  HeldLock(const HeldLock&) = delete;
  HeldLock& operator=(const HeldLock&) = delete;
  // Closing the only descriptor drops the lock. Setting m_fd to -1 lets a test release early and
  // the destructor call this again without closing a descriptor number that may since belong to
  // another file.
  void release() {
    if (m_fd >= 0) close(m_fd);
    m_fd = -1;
  }

 private:
  int m_fd;
};

// Whether a lock request of this process waits (a "->" line of /proc/locks).
bool lock_waiter_seen() {
  std::ifstream locks("/proc/locks");
  // The blanks on both sides keep process 12 from matching a line of process 123. Where
  // /proc/locks cannot be read, the loop finds no line and the answer is false.
  const std::string pid = " " + std::to_string(getpid()) + " ";
  for (std::string line; std::getline(locks, line);)
    if (line.find("->") != std::string::npos && line.find(pid) != std::string::npos) return true;
  return false;
}

TEST_F(FormatInPlaceTest, LockedFileIsSkippedOrWaitedForAndTheNewFileFormatted) {
  const fs::path file = folder_ / "orders.sql";
  write_test_file(file, kSql);
  HeldLock held(file);

  // The batch job never waits.
  InPlaceJob batch(WhenLocked::kSkip);
  const FileOutcome skipped = FormatFileInPlace(engine_, batch.claim(file), batch);
  EXPECT_EQ(skipped.result, FormatResult::kLockedByAnother);
  EXPECT_EQ(outcome_line("orders.sql", skipped), "orders.sql: skipped: locked by another program");
  EXPECT_EQ(read_test_file(file), kSql);
  EXPECT_EQ(names_in(folder_), (std::set<std::string>{"orders.sql"}));

  // A waiting job, meanwhile, sees the file replaced by the lock's holder and
  // formats the new one.
  InPlaceJob waiting;
  // The claim is made while the name still leads to the old file, so the job has to notice after
  // its wait that the name now leads to another one.
  const InPlaceFile claimed = waiting.claim(file);
  FileOutcome waited;
  std::thread job([&] { waited = FormatFileInPlace(engine_, claimed, waiting); });
  // Polls for at most 500 times 10 ms, about five seconds. Replacing the file before the job waits
  // on the old one's lock would let it open the new file straight away and skip the case under
  // test.
  for (int i = 0; i < 500 && !lock_waiter_seen(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  // This must not be a fatal check: returning from here would destroy a thread that is still
  // joinable, which ends the whole program.
  EXPECT_TRUE(lock_waiter_seen());
  const std::string replacement = "select 2 from t where a = 1;\n";
  write_test_file(folder_ / "new", replacement);
  // The rename comes before the release. The other way round, the job could get the lock and
  // format the old file before the new one was in place.
  fs::rename(folder_ / "new", file);
  held.release();
  // After the join, waited, engine_ and the files can be read without racing the job's thread.
  job.join();
  EXPECT_EQ(waited.result, FormatResult::kOk) << waited.message;
  EXPECT_EQ(read_test_file(file), formatted(replacement, false));
  // The backup holds the replacement, the text that was actually formatted, and not kSql, which
  // the lock's holder had already replaced.
  EXPECT_EQ(read_test_file(folder_ / "orders.sq~"), replacement);
  EXPECT_EQ(names_in(folder_), (std::set<std::string>{"orders.sql", "orders.sq~"}));
}

TEST_F(FormatInPlaceTest, InterruptRemovesTheTemporariesAndRefusesNewFiles) {
  InPlaceJob job;
  InPlaceTemporaries temporaries;
  temporaries.formatted = (folder_ / ".q.sql.vemo-new-abcdef").string();
  temporaries.original = (folder_ / ".q.sql.vemo-old-abcdef").string();
  write_test_file(temporaries.formatted, "new");
  write_test_file(temporaries.original, "old");
  // Registering the pair is what tells the job which files to remove; no formatting run is needed,
  // as interrupt works from the names held in temporaries.
  ASSERT_TRUE(job.enter(temporaries));
  job.interrupt();
  EXPECT_TRUE(temporaries.abandoned);
  EXPECT_TRUE(names_in(folder_).empty());
  job.leave(temporaries);

  write_test_file(folder_ / "q.sql", kSql);
  // The interruption stays with the job: passing the same job makes format refuse a file it has
  // not seen before, with neither a temporary nor a backup left beside it.
  EXPECT_EQ(format(folder_ / "q.sql", &job).result, FormatResult::kInterrupted);
  EXPECT_EQ(read_test_file(folder_ / "q.sql"), kSql);
  EXPECT_EQ(names_in(folder_), (std::set<std::string>{"q.sql"}));
}

}  // namespace
}  // namespace vemo
