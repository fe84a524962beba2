// The language server's transport: messages framed by a Content-Length header,
// read from a file descriptor (standard input) and written to a stream
// (standard output).
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

namespace vemo::lsp {

// Buffered reads from a descriptor, with a wait that tells whether input is
// there: the server publishes diagnostics once the client has been quiet.
class InputReader {
 public:
  explicit InputReader(int fd) : m_fd(fd) {}
  // The next byte, or -1 at the end of input or on a read error.
  int get();
  // Reads count bytes into out; false when the input ends first.
  bool read(std::size_t count, std::string& out);
  // True when a byte can be read without blocking within timeout_ms
  // (negative: wait as long as it takes); true at the end of input too.
  bool wait(int timeout_ms);

 private:
  bool fill();
  int m_fd;
  std::string m_buffer;
  std::size_t m_next = 0;
  bool m_ended = false;
};

enum class FrameStatus {
  kMessage,    // body holds one message's bytes
  kBadHeader,  // a header without a usable Content-Length: body is empty, reading may go on
  kTooLarge,   // the message was longer than the limit; its bytes were read and dropped
  kEnd,        // the input ended (or failed) before a message began or while one was read
};

// The longest message body read into memory; longer ones are skipped whole.
inline constexpr std::size_t kMaxMessageBytes = std::size_t{256} << 20;

// Reads the next message: header lines ending in CR LF (a bare LF is taken
// too), an empty line, then Content-Length bytes. Headers other than
// Content-Length are ignored. After kBadHeader the input stands after the
// header's empty line, so the next call reads the next header.
FrameStatus read_frame(InputReader& in, std::string& body, std::size_t limit = kMaxMessageBytes);

// Writes one message with its header and flushes; false when writing fails.
bool write_frame(FILE* out, std::string_view body);

}  // namespace vemo::lsp
