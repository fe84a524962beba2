// For tests: SetupDialogs that records what the copy asks of the windows, one
// line per call, and answers from scripts the test fills in.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "installer/session/setup_dialogs.h"

namespace vemo::setup {

class FakeSetupDialogs : public SetupDialogs {
 public:
  std::vector<std::string> calls;
  std::deque<int> pump_answers;   // 1 (no quit) once these run out
  std::deque<int> error_answers;  // 0 (Exit) once these run out
  // Answers the disk prompt; Cancel (1) when unset.
  std::function<int(char designator, std::string& directory)> ask_disk;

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
    return true;
  }
  int wsPumpMessages() override {
    calls.push_back("pump");
    return next(pump_answers, 1);
  }
  int wsAskDisk(char designator, std::string& directory) override {
    calls.push_back(std::string("disk ") + designator + " " + directory);
    return ask_disk ? ask_disk(designator, directory) : 1;
  }
  int wsReportError(int code, const std::string& path) override {
    calls.push_back("error " + std::to_string(code) + " " + path);
    return next(error_answers, 0);
  }
  int runInstallDialog(std::string&) override { return 0; }
  bool wsConfirmExit(int) override { return true; }
  void wsWarn(int) override {}
  void showSetupMessage(int) override {}
  ScreenInfo screen() override { return {}; }

 private:
  static int next(std::deque<int>& answers, int otherwise) {
    if (answers.empty()) return otherwise;
    const int answer = answers.front();
    answers.pop_front();
    return answer;
  }
};

}  // namespace vemo::setup
