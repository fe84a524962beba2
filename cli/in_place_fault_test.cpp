// Interrupts and fails `vemo-format -i -j4` at every moment that moves or
// flushes a file, through a preloaded library (fault_shim_test_support.cpp) that counts
// those calls, and checks what the user finds afterwards: every file holds its
// original or its formatted text, every backup an original, no name is
// missing, an original is never lost, and only kill -9 or a failed last step
// leaves a temporary behind.
#include <gtest/gtest.h>
#include <signal.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "cli/cli_test_support.h"
#include "engine/engine_test_support.h"
#include "platform/base/base_test_support.h"

namespace vemo {
namespace {

namespace fs = std::filesystem;
using testing::Finished;
using Environment = std::vector<std::pair<std::string, std::string>>;

// One file of the folder each run starts from.
struct Sample {
  std::string name;
  std::string original;
  std::string formatted;  // equal to original for a text without SQL
  std::string backup;     // its backup's name
  std::string older;      // an older backup's content, or empty when there is none
};

std::vector<Sample> make_samples() {
  std::vector<Sample> samples;
  for (int i = 0; i < 24; ++i) {
    const std::string n = std::to_string(i);
    Sample s;
    const bool crlf = i % 3 == 1;
    const std::string eol = crlf ? "\r\n" : "\n";
    s.original = "select c" + n + ", name from orders o join customers c on c.id = o.cid" + eol +
                 "where o.id = " + n + " and c.region in (select r from regions);" + eol;
    s.name = "q" + n + ".sql";
    s.backup = "q" + n + ".sq~";
    if (i == 11) {
      s.name = "REPORT" + n;
      s.backup = s.name + ".~";
    }
    if (i == 7) {
      s.name = "notes" + n + ".txt";
      s.backup = "notes" + n + ".tx~";
      s.original = "Dear reader, nothing to format here." + eol;
    }
    if (i % 5 == 0) s.older = "an older backup of " + n + "\n";
    const testing::RunResult run = testing::format_text(s.original, {}, crlf);
    s.formatted = run.result == FormatResult::kOk ? run.output : s.original;
    samples.push_back(s);
  }
  return samples;
}

std::string read_file(const fs::path& path) { return read_test_file(path.string()); }

class InPlaceFaultTest : public ::testing::Test {
 protected:
  void SetUp() override {
#ifdef VEMO_SANITIZED
    GTEST_SKIP() << "the fault-injection library cannot be loaded ahead of AddressSanitizer's "
                    "run-time; this test runs in the ordinary build";
#endif
  }

  // Lays the samples out in folder and formats them all in place with four
  // jobs, the library preloaded and the given settings of it.
  Finished run(const TestFolder& folder, Environment environment) const {
    std::vector<std::string> args{"-i", "-j4"};
    for (const Sample& s : samples_) {
      write_test_file(folder.file(s.name), s.original);
      if (!s.older.empty()) write_test_file(folder.file(s.backup), s.older);
      args.push_back(s.name);
    }
    environment.emplace_back("LD_PRELOAD", VEMO_FAULT_SHIM);
    return testing::run_program(VEMO_FORMAT_PROGRAM, args, folder.path().string(), "", environment);
  }

  // The counts of one undisturbed run.
  std::map<std::string, long> counts() const {
    TestFolder folder;
    const std::string count_file = folder.file("counts");
    TestFolder files;
    const Finished finished = run(files, {{"VEMO_FAULT_COUNT_FILE", count_file}});
    EXPECT_EQ(finished.status, 3) << finished.err;  // the text without SQL
    EXPECT_EQ(finished.err, "notes7.txt: No SQL statements found\n");
    std::map<std::string, long> counts;
    std::ifstream in(count_file);
    std::string kind;
    long count = 0;
    while (in >> kind >> count) counts[kind] = count;
    return counts;
  }

  // Checks the promise in the folder after a run; leftovers_allowed is for
  // kill -9, which leaves the program no time to remove its temporaries.
  void expect_nothing_lost(const TestFolder& folder, bool leftovers_allowed,
                           const std::string& context) const {
    std::set<std::string> seen;
    for (const auto& entry : fs::directory_iterator(folder.path()))
      seen.insert(entry.path().filename());
    for (const Sample& s : samples_) {
      SCOPED_TRACE(context + ", " + s.name);
      ASSERT_TRUE(seen.erase(s.name)) << "the file's name is missing";
      const std::string now = read_file(folder.path() / s.name);
      EXPECT_TRUE(now == s.original || now == s.formatted) << now;
      const bool has_backup = seen.erase(s.backup) > 0;
      const std::string backup = has_backup ? read_file(folder.path() / s.backup) : "";
      if (!s.older.empty()) {
        EXPECT_TRUE(has_backup) << "the older backup is gone";
      }
      if (has_backup) {
        EXPECT_TRUE(backup == s.original || backup == s.older) << backup;
      }

      // Temporaries of this file, and whether one of them keeps the original.
      bool original_kept = now == s.original || backup == s.original;
      const std::string prefix = "." + s.name + ".vemo-";
      for (auto it = seen.begin(); it != seen.end();) {
        if (!it->starts_with(prefix)) {
          ++it;
          continue;
        }
        const std::string text = read_file(folder.path() / *it);
        const bool holds_original = it->starts_with(prefix + "old-") && text == s.original;
        const bool only_copy = holds_original && now != s.original && backup != s.original;
        if (it->starts_with(prefix + "new-")) {
          // Killed while the engine wrote it: the start of the formatted text.
          EXPECT_TRUE(s.formatted.starts_with(text)) << *it;
        } else {
          EXPECT_TRUE(holds_original) << *it;
        }
        EXPECT_TRUE(leftovers_allowed || only_copy) << "temporary left behind: " << *it;
        original_kept = original_kept || holds_original;
        it = seen.erase(it);
      }
      EXPECT_TRUE(original_kept) << "the original is lost";
    }
    EXPECT_TRUE(seen.empty()) << "unknown file: " << *seen.begin();
  }

  const std::vector<Sample> samples_ = make_samples();
};

TEST_F(InPlaceFaultTest, UndisturbedRunMovesEveryFormattedFileInFiveCalls) {
  const std::map<std::string, long> count = counts();
  // 23 formatted files: fsync of the text, link, two renames, fsync of the folder.
  EXPECT_EQ(count.at("moving"), 23 * 5);
  EXPECT_EQ(count.at("link"), 23);
  EXPECT_EQ(count.at("rename"), 46);
  EXPECT_EQ(count.at("fsync"), 46);
  EXPECT_EQ(count.at("write"), 23);
}

TEST_F(InPlaceFaultTest, SignalAtEveryMomentLosesNothing) {
  const long moments = counts().at("moving");
  ASSERT_GT(moments, 0);
  for (const int signal_number : {SIGKILL, SIGINT, SIGTERM}) {
    for (long k = 1; k <= moments; ++k) {
      const std::string context =
          std::string(strsignal(signal_number)) + " at call " + std::to_string(k);
      TestFolder folder;
      const Finished finished = run(folder, {{"VEMO_FAULT_SIGNAL", std::to_string(signal_number)},
                                             {"VEMO_FAULT_SIGNAL_AT", std::to_string(k)}});
      EXPECT_EQ(finished.signal, signal_number) << context << ": " << finished.err;
      expect_nothing_lost(folder, signal_number == SIGKILL, context);
      if (HasFailure()) return;
    }
  }
}

TEST_F(InPlaceFaultTest, FailingCallAtEveryMomentLosesNothingAndSaysWhichStepFailed) {
  const std::map<std::string, long> count = counts();
  const struct {
    const char* kind;
    int error_number;
    const char* words;  // in the message of the file hit
  } faults[] = {
      {"write", ENOSPC, "the output could not be written completely"},
      {"fsync", EIO, strerror(EIO)},
      {"rename", EBUSY, "cannot rename "},
  };
  for (const auto& fault : faults) {
    for (long k = 1; k <= count.at(fault.kind); ++k) {
      const std::string context = std::string(fault.kind) + " call " + std::to_string(k);
      TestFolder folder;
      const Finished finished =
          run(folder, {{"VEMO_FAULT_FAIL", fault.kind},
                       {"VEMO_FAULT_FAIL_AT", std::to_string(k)},
                       {"VEMO_FAULT_ERRNO", std::to_string(fault.error_number)}});
      EXPECT_EQ(finished.status, 3) << context;
      EXPECT_NE(finished.err.find(fault.words), std::string::npos)
          << context << ": " << finished.err;
      expect_nothing_lost(folder, false, context);
      if (HasFailure()) return;
    }
  }
}

TEST_F(InPlaceFaultTest, FileAppendedToWhileFormattedIsLeftAsItWas) {
  // Call 1 flushes the formatted text, call 2 makes the original's second
  // name, call 3 swaps the formatted text in: a line appended before any of
  // them is seen, the last after the swap, which is undone.
  for (const char* moment : {"1", "2", "3"}) {
    SCOPED_TRACE(std::string("appended before call ") + moment);
    TestFolder folder;
    const Sample& s = samples_.front();
    write_test_file(folder.file(s.name), s.original);
    write_test_file(folder.file(s.backup), "an older backup\n");
    const Finished finished =
        testing::run_program(VEMO_FORMAT_PROGRAM, {"-i", s.name}, folder.path().string(), "",
                             {{"LD_PRELOAD", VEMO_FAULT_SHIM},
                              {"VEMO_FAULT_APPEND", folder.file(s.name)},
                              {"VEMO_FAULT_APPEND_AT", moment}});
    EXPECT_EQ(finished.status, 1);
    EXPECT_EQ(finished.err, s.name + " changed while it was formatted; left as it was\n");
    EXPECT_EQ(read_file(folder.path() / s.name), s.original + "select appended from elsewhere;\n");
    EXPECT_EQ(read_file(folder.path() / s.backup), "an older backup\n");
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder.path()))
      names.insert(entry.path().filename());
    EXPECT_EQ(names, (std::set<std::string>{s.name, s.backup}));
  }
}

TEST_F(InPlaceFaultTest, WithoutHardLinksTheBackupIsACopy) {
  // Every link fails as on a file system without hard links.
  TestFolder folder;
  const Finished finished = run(folder, {{"VEMO_FAULT_FAIL", "link"},
                                         {"VEMO_FAULT_FAIL_AT", "1"},
                                         {"VEMO_FAULT_ERRNO", std::to_string(EPERM)}});
  EXPECT_EQ(finished.err, "notes7.txt: No SQL statements found\n");
  expect_nothing_lost(folder, false, "no links");
  for (const Sample& s : samples_) {
    EXPECT_EQ(read_file(folder.path() / s.name), s.formatted) << s.name;
    if (s.formatted != s.original) {
      EXPECT_EQ(read_file(folder.path() / s.backup), s.original) << s.name;
    }
  }
}

}  // namespace
}  // namespace vemo
