// For the tests: a progress dialog that writes down what it is told, and a
// server and directory that record the conversation and reply as set up.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "installer/groups/dde_server.h"
#include "installer/session/setup_dialogs.h"

namespace vemo::setup {

class RecordingDialogs : public SetupDialogs {
 public:
  std::vector<std::string> calls;
  ScreenInfo screen_info;
  int advanced = 0;

  void wsOpenProgress() override { calls.push_back("open"); }
  bool wsCloseProgress() override {
    calls.push_back("close");
    return true;
  }
  bool wsSetProgressText(int line, std::string_view text) override {
    calls.push_back(std::to_string(line) + " " + std::string(text));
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
  int wsPumpMessages() override { return 1; }
  int wsAskDisk(char, std::string&) override { return 1; }
  int wsReportError(int, const std::string&) override { return 0; }
  int runInstallDialog(std::string&) override { return 0; }
  bool wsConfirmExit(int) override { return true; }
  void wsWarn(int) override {}
  void showSetupMessage(int) override {}
  ScreenInfo screen() override { return screen_info; }
};

// Acknowledges every command positively unless replies holds another answer
// for it; "[exitprogman(1)]" also ends the conversation.
class RecordingServer : public DdeServer {
 public:
  std::vector<std::string> commands;
  std::map<std::string, DdeReply, std::less<>> replies;

  DdeReply execute(std::string_view command) override {
    commands.emplace_back(command);
    if (const auto it = replies.find(command); it != replies.end()) return it->second;
    return {.answered = true, .acknowledged = true, .terminated = command == "[exitprogman(1)]"};
  }
};

// Answers every initiate with server (none when nullptr); a successful launch
// makes launched_server the one that answers.
class RecordingDirectory : public DdeServerDirectory {
 public:
  DdeServer* server = nullptr;
  DdeServer* launched_server = nullptr;
  bool launch_succeeds = false;
  std::vector<std::string> initiates;
  std::vector<std::string> launches;

  DdeServer* initiate(std::string_view app, std::string_view topic) override {
    initiates.push_back(std::string(app) + "|" + std::string(topic));
    return server;
  }
  bool launch(std::string_view app) override {
    launches.emplace_back(app);
    if (launch_succeeds) server = launched_server;
    return launch_succeeds;
  }
};

}  // namespace vemo::setup
