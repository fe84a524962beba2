// A library the fault-injection test preloads into vemo-format (LD_PRELOAD).
// It counts the calls that move or flush files (link, rename, fsync) and the
// writes, and, as the environment asks, sends the program a signal or appends
// to a file, as another program would, at the k-th of those moving or
// flushing calls, or makes the k-th call of one kind fail, so that every
// moment of an in-place run can be hit without timing:
//   VEMO_FAULT_SIGNAL=N, VEMO_FAULT_SIGNAL_AT=K  signal N just before call K
//                                               of link, rename and fsync together
//   VEMO_FAULT_FAIL=link|rename|fsync|write,
//   VEMO_FAULT_FAIL_AT=K, VEMO_FAULT_ERRNO=E     call K of that kind fails with E
//   VEMO_FAULT_APPEND_AT=K, VEMO_FAULT_APPEND=PATH  a line is appended to PATH just
//                                               before call K, as another program
//                                               that opens the file for it would
//   VEMO_FAULT_COUNT_FILE=PATH                  the counts are written there at exit
// Writes are counted at write and fwrite: stdio's own flushing reaches the
// kernel through the C library's internal write, which no preloaded library
// sees, and the engine hands its output to fwrite in blocks.
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

struct Settings {
  long signal_at = 0;
  int signal_number = 0;
  const char* fail = "";
  long fail_at = 0;
  int fail_errno = EIO;
  long append_at = 0;
  const char* append_to = nullptr;
  const char* count_file = nullptr;
};

long number_from(const char* name, long otherwise) {
  const char* text = getenv(name);
  return text != nullptr ? strtol(text, nullptr, 10) : otherwise;
}

const Settings& settings() {
  static const Settings read = [] {
    Settings s;
    s.signal_at = number_from("VEMO_FAULT_SIGNAL_AT", 0);
    s.signal_number = static_cast<int>(number_from("VEMO_FAULT_SIGNAL", 0));
    if (const char* fail = getenv("VEMO_FAULT_FAIL")) s.fail = fail;
    s.fail_at = number_from("VEMO_FAULT_FAIL_AT", 0);
    s.fail_errno = static_cast<int>(number_from("VEMO_FAULT_ERRNO", EIO));
    s.append_at = number_from("VEMO_FAULT_APPEND_AT", 0);
    s.append_to = getenv("VEMO_FAULT_APPEND");
    s.count_file = getenv("VEMO_FAULT_COUNT_FILE");
    return s;
  }();
  return read;
}

std::atomic<long> moving_calls{0};  // link, rename and fsync together
std::atomic<long> links{0};
std::atomic<long> renames{0};
std::atomic<long> fsyncs{0};
std::atomic<long> writes{0};

template <typename Function>
Function next(const char* name) {
  return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

// Another program's append; the real write, which the counts leave out.
void append_line(const char* path) {
  static const auto real = next<ssize_t (*)(int, const void*, size_t)>("write");
  const int fd = open(path, O_WRONLY | O_APPEND);
  if (fd < 0) return;
  static const char kLine[] = "select appended from elsewhere;\n";
  if (real(fd, kLine, sizeof kLine - 1) < 0) perror("fault shim: append");
  close(fd);
}

// Counts one call of the kind; true, with errno set, when it is the call that
// must fail.
bool counts_and_fails(const char* kind, std::atomic<long>& count, bool moving) {
  const long number = ++count;
  if (moving) {
    const long moment = ++moving_calls;
    if (moment == settings().signal_at) kill(getpid(), settings().signal_number);
    if (moment == settings().append_at && settings().append_to != nullptr)
      append_line(settings().append_to);
  }
  if (strcmp(settings().fail, kind) != 0 || number != settings().fail_at) return false;
  errno = settings().fail_errno;
  return true;
}

__attribute__((destructor)) void write_counts() {
  if (settings().count_file == nullptr) return;
  if (FILE* file = fopen(settings().count_file, "w")) {
    fprintf(file, "moving %ld\nlink %ld\nrename %ld\nfsync %ld\nwrite %ld\n", moving_calls.load(),
            links.load(), renames.load(), fsyncs.load(), writes.load());
    fclose(file);
  }
}

}  // namespace

extern "C" int link(const char* from, const char* to) {
  static const auto real = next<int (*)(const char*, const char*)>("link");
  return counts_and_fails("link", links, true) ? -1 : real(from, to);
}

extern "C" int rename(const char* from, const char* to) {
  static const auto real = next<int (*)(const char*, const char*)>("rename");
  return counts_and_fails("rename", renames, true) ? -1 : real(from, to);
}

extern "C" int fsync(int fd) {
  static const auto real = next<int (*)(int)>("fsync");
  return counts_and_fails("fsync", fsyncs, true) ? -1 : real(fd);
}

extern "C" ssize_t write(int fd, const void* bytes, size_t count) {
  static const auto real = next<ssize_t (*)(int, const void*, size_t)>("write");
  return counts_and_fails("write", writes, false) ? -1 : real(fd, bytes, count);
}

extern "C" size_t fwrite(const void* bytes, size_t size, size_t count, FILE* stream) {
  static const auto real = next<size_t (*)(const void*, size_t, size_t, FILE*)>("fwrite");
  return counts_and_fails("write", writes, false) ? 0 : real(bytes, size, count, stream);
}
