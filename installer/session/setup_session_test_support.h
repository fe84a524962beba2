// For tests: SetupDialogs that records what the setup logic asks of the
// windows, one line per call, and answers from scripts the test fills in.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "installer/session/setup_dialogs.h"

namespace vemo::setup {

class FakeSetupDialogs : public SetupDialogs {
 public:
  std::vector<std::string> calls;
  std::deque<PumpResult> pump_answers;    // kNoQuit once these run out
  std::deque<ErrorAnswer> error_answers;  // kExit once these run out
  // Answers the disk prompt; kCancel when unset.
  std::function<DiskAnswer(char designator, std::string& directory)> ask_disk;
  // Each run of the installation directory dialog takes the next text, which
  // is typed and continued; nullopt, or none left, is a confirmed cancel.
  std::deque<std::optional<std::string>> typed;
  // Runs before an error dialog is answered, as a user may mend the fault.
  std::function<void()> on_error;
  ScreenInfo screen_info;
  int advanced = 0;  // the steps the bar advanced by, in all

  // The calls that begin with prefix.
  std::vector<std::string> callsStartingWith(const std::string& prefix) const {
    std::vector<std::string> found;
    for (const std::string& call : calls) {
      if (call.starts_with(prefix)) found.push_back(call);
    }
    return found;
  }

  void wsOpenProgress() override { calls.push_back("open"); }
  bool wsCloseProgress() override {
    calls.push_back("close");
    return true;
  }
  bool wsSetProgressText(int line, std::string_view text) override {
    calls.push_back("text " + std::to_string(line) + " " + std::string(text));
    return true;
  }
  bool wsSetProgressRange(int count) override {
    calls.push_back("range " + std::to_string(count));
    return true;
  }
  bool wsSetProgressPos(int position) override {
    calls.push_back("pos " + std::to_string(position));
    return true;
  }
  bool wsAdvanceProgress(int step) override {
    calls.push_back("advance " + std::to_string(step));
    advanced += step;
    return true;
  }
  PumpResult wsPumpMessages() override {
    calls.push_back("pump");
    return next(pump_answers, PumpResult::kNoQuit);
  }
  // A prompt that says what its folder does not hold is recorded with
  // " without " and that.
  DiskAnswer wsAskDisk(char designator, std::string& directory, std::string_view missing) override {
    calls.push_back(std::string("disk ") + designator + " " + directory +
                    (missing.empty() ? "" : " without " + std::string(missing)));
    return ask_disk ? ask_disk(designator, directory) : DiskAnswer::kCancel;
  }
  ErrorAnswer wsReportError(int code, const std::string& path) override {
    calls.push_back("error " + std::to_string(code) + " " + path);
    if (on_error) on_error();
    return next(error_answers, ErrorAnswer::kExit);
  }
  ErrorAnswer wsReportFolderError(const std::string& folder, const std::string& reason) override {
    calls.push_back("folder error " + folder + ": " + reason);
    if (on_error) on_error();
    return next(error_answers, ErrorAnswer::kExit);
  }
  InstallAnswer runInstallDialog(std::string& install_dir) override {
    calls.push_back("install");
    if (typed.empty() || !typed.front()) return InstallAnswer::kCancelled;
    install_dir = *typed.front();
    typed.pop_front();
    return InstallAnswer::kContinue;
  }
  // The exit question is answered Yes unless the test says otherwise.
  std::deque<bool> confirm_answers;
  bool wsConfirmExit(SetupText text) override {
    calls.push_back("confirm " + std::to_string(text_number(text)));
    return next(confirm_answers, true);
  }
  void wsWarn(SetupText text) override {
    calls.push_back("warn " + std::to_string(text_number(text)));
  }
  void showSetupMessage(SetupText text) override {
    calls.push_back("message " + std::to_string(text_number(text)));
  }
  void showNotCopied(std::string_view text) override {
    calls.push_back("not copied " + std::string(text));
  }
  ScreenInfo screen() override { return screen_info; }

 private:
  template <typename Answer>
  static Answer next(std::deque<Answer>& answers, Answer otherwise) {
    if (answers.empty()) return otherwise;
    const Answer answer = answers.front();
    answers.pop_front();
    return answer;
  }
};

}  // namespace vemo::setup
