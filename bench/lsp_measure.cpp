// The language server against the command line on one file: the median
// wall time of a formatting request for the open document against that of
// a run of vemo-format FILE, and the server's resident memory after the
// first ten requests against after REQUESTS. Prints figures only.
//
//   vemo_lsp_measure VEMO_FORMAT FILE [RUNS [REQUESTS]]
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/lsp/server_process.h"

namespace {

using nlohmann::json;
using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// One run of vemo-format FILE with its output going to /dev/null; negative on failure.
double command_line_run(const std::string& program, const std::string& file) {
  const Clock::time_point start = Clock::now();
  const pid_t child = fork();
  if (child < 0) return -1;
  if (child == 0) {
    const int null = open("/dev/null", O_WRONLY);
    if (null < 0 || dup2(null, STDOUT_FILENO) < 0) _exit(127);
    execl(program.c_str(), program.c_str(), file.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return seconds_since(start);
}

// A process's resident memory now and at its peak (VmRSS, VmHWM), in KiB; 0
// where it cannot be read.
struct Memory {
  long resident_kib = 0;
  long peak_kib = 0;
};

Memory memory_of(pid_t pid) {
  Memory memory;
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("VmRSS:")) memory.resident_kib = std::strtol(line.c_str() + 6, nullptr, 10);
    if (line.starts_with("VmHWM:")) memory.peak_kib = std::strtol(line.c_str() + 6, nullptr, 10);
  }
  return memory;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || argc > 5) {
    fprintf(stderr, "usage: vemo_lsp_measure VEMO_FORMAT FILE [RUNS [REQUESTS]]\n");
    return 2;
  }
  const std::string program = argv[1];
  const std::string file = std::filesystem::absolute(argv[2]).string();
  const int runs = argc > 3 ? std::atoi(argv[3]) : 5;
  const int requests = argc > 4 ? std::atoi(argv[4]) : 1000;
  std::ifstream input(file, std::ios::binary);
  std::stringstream bytes;
  bytes << input.rdbuf();
  const std::string text = bytes.str();
  const std::string uri = "file://" + file;

  vemo::lsp::ServerProcess server(program, std::filesystem::current_path());
  if (!server.initialize() || !server.send(vemo::lsp::open_notification(uri, text))) {
    fprintf(stderr, "the server did not start\n");
    return 1;
  }
  int id = 2;
  std::vector<Memory> samples;  // after each request
  // One formatting request, sent and answered: the time until the reply's
  // last byte came in (reading it is the client's work, as the command
  // line's time ends with its output written); negative on failure.
  const auto format_request = [&]() {
    const Clock::time_point start = Clock::now();
    server.send(vemo::lsp::rpc_request(id, "textDocument/formatting", {{"textDocument", {{"uri", uri}}}}));
    const std::optional<std::string> body = server.receive_body();
    const double elapsed = seconds_since(start);
    const json reply = body ? json::parse(*body, nullptr, false) : json();
    // The server answers in order: once a request it does not know is
    // answered, it is done with the formatting and waits, and its memory holds
    // what stays from one request to the next.
    server.send(vemo::lsp::rpc_request(0, "$/vemo/between"));
    if (!server.reply_to(0)) return -1.0;
    samples.push_back(memory_of(server.pid()));
    const bool answered = reply.is_object() && reply.value("id", json()) == id++ && reply.contains("result") &&
                          reply["result"].is_array();
    return answered ? elapsed : -1.0;
  };

  // The two take turns, so a busy machine slows both alike.
  std::vector<double> command_line, through_server;
  for (int run = 0; run < runs; ++run) {
    command_line.push_back(command_line_run(program, file));
    through_server.push_back(format_request());
  }
  if (*std::min_element(command_line.begin(), command_line.end()) < 0 ||
      *std::min_element(through_server.begin(), through_server.end()) < 0) {
    fprintf(stderr, "a run or a request failed\n");
    return 1;
  }

  constexpr int kFirstRequests = 10;
  for (int done = runs; done < requests; ++done) {
    if (format_request() < 0) {
      fprintf(stderr, "formatting request %d failed\n", done + 1);
      return 1;
    }
  }
  if (requests < kFirstRequests) {
    fprintf(stderr, "memory figures need at least %d requests\n", kFirstRequests);
    return 2;
  }
  const Memory& after_first = samples[kFirstRequests - 1];
  const Memory& after_all = samples.back();

  const double cli = median(command_line);
  const double lsp = median(through_server);
  const auto change = [](long before, long after) { return 100.0 * (after - before) / std::max(before, 1L); };
  printf("%s, %.2f MB\n", file.c_str(), static_cast<double>(text.size()) / (1 << 20));
  printf("  vemo-format FILE, median of %d:    %7.4f s\n", runs, cli);
  printf("  formatting request, median of %d:  %7.4f s   %.2fx vemo-format (target: at most 1.5x)\n", runs, lsp,
         lsp / cli);
  printf("  resident memory after request %d: %5.1f MB, after request %d: %5.1f MB   %+.1f%% (target: within 10%%)\n",
         kFirstRequests, after_first.resident_kib / 1024.0, requests, after_all.resident_kib / 1024.0,
         change(after_first.resident_kib, after_all.resident_kib));
  printf("  peak resident memory (VmHWM) after request %d: %5.1f MB, after request %d: %5.1f MB\n", kFirstRequests,
         after_first.peak_kib / 1024.0, requests, after_all.peak_kib / 1024.0);
  server.send(vemo::lsp::rpc_request(id, "shutdown"));
  server.reply_to(id);
  server.send(vemo::lsp::rpc_notification("exit"));
  return server.exit_status();
}
