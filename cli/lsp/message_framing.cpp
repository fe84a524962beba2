// Content-Length framing of the language server's messages.
#include "cli/lsp/message_framing.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <algorithm>
#include <optional>

#include "platform/base/ascii_case.h"

namespace vemo::lsp {
namespace {

constexpr std::string_view kLengthHeader = "content-length:";

bool is_length_header(std::string_view line) {
  // A line shorter than the header name is compared whole, since substr clips at the end, and so
  // does not match.
  return equal_ignoring_case(line.substr(0, kLengthHeader.size()), kLengthHeader);
}

// One header line without its line end; empty optional at the end of input.
std::optional<std::string> read_header_line(InputReader& in) {
  std::string line;
  // The int keeps the -1 for the end apart from a byte 0xFF, which get() returns as 255.
  for (int c; (c = in.get()) >= 0;) {
    if (c == '\n') {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      return line;
    }
    line.push_back(static_cast<char>(c));
  }
  // Input that ends inside a line still yields that part; the next call reports the end.
  if (line.empty()) return std::nullopt;
  return line;
}

std::optional<std::size_t> content_length(std::string_view line) {
  // Call only after is_length_header() accepted the line: substr throws when the line is shorter
  // than the header name.
  std::string_view value = line.substr(kLengthHeader.size());
  while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
  while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.remove_suffix(1);
  std::size_t length = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), length);
  // The whole value must be digits: "12x" stops before the end, "-1" does not parse, and a number
  // too big for size_t gives an error.
  if (error != std::errc() || end != value.data() + value.size() || value.empty()) return std::nullopt;
  return length;
}

constexpr std::size_t kReadBlock = 1 << 16;

}  // namespace

bool InputReader::fill() {
  if (m_ended) return false;
  // Drops the bytes already handed out, so the buffer does not grow with the whole input.
  m_buffer.erase(0, m_next);
  m_next = 0;
  const std::size_t kept = m_buffer.size();
  m_buffer.resize(kept + kReadBlock);
  ssize_t count;
  do {
    count = ::read(m_fd, m_buffer.data() + kept, kReadBlock);
  } while (count < 0 && errno == EINTR);
  m_buffer.resize(kept + static_cast<std::size_t>(count > 0 ? count : 0));
  // The end and a read error are both final: later calls return false without touching the
  // descriptor.
  if (count <= 0) m_ended = true;
  return count > 0;
}

int InputReader::get() {
  if (m_next == m_buffer.size() && !fill()) return -1;
  return static_cast<unsigned char>(m_buffer[m_next++]);
}

bool InputReader::read(std::size_t count, std::string& out) {
  out.clear();
  while (out.size() < count) {
    // A long body arrives over several fills; when the input ends first, out keeps the part read
    // so far.
    if (m_next == m_buffer.size() && !fill()) return false;
    const std::size_t take = std::min(count - out.size(), m_buffer.size() - m_next);
    out.append(m_buffer, m_next, take);
    m_next += take;
  }
  return true;
}

bool InputReader::wait(int timeout_ms) {
  // poll() knows nothing of bytes already in m_buffer, so they are checked first; otherwise a
  // buffered message could wait for new input.
  if (m_next < m_buffer.size() || m_ended) return true;
  pollfd descriptor{m_fd, POLLIN, 0};
  int ready;
  do {
    ready = ::poll(&descriptor, 1, timeout_ms);
  } while (ready < 0 && errno == EINTR);
  // Only a timeout gives 0. A poll error counts as ready, so the caller's next read meets the
  // failure.
  return ready != 0;
}

FrameStatus read_frame(InputReader& in, std::string& body, std::size_t limit) {
  body.clear();
  std::optional<std::size_t> length;
  bool bad = false;
  bool any_header = false;
  for (;;) {
    const std::optional<std::string> line = read_header_line(in);
    if (!line) return FrameStatus::kEnd;
    if (line->empty()) {
      if (!any_header) continue;  // blank lines between messages are no header
      break;
    }
    any_header = true;
    if (is_length_header(*line)) {
      length = content_length(*line);
      // One unusable length spoils the header, even if a good Content-Length line follows.
      if (!length) bad = true;
    }
  }
  if (bad || !length) return FrameStatus::kBadHeader;
  if (*length > limit) {
    // Skipping through get() holds about one block in memory, however large the announced length.
    for (std::size_t left = *length; left > 0; --left) {
      if (in.get() < 0) return FrameStatus::kEnd;
    }
    return FrameStatus::kTooLarge;
  }
  if (!in.read(*length, body)) {
    body.clear();
    return FrameStatus::kEnd;
  }
  return FrameStatus::kMessage;
}

bool write_frame(FILE* out, std::string_view body) {
  return std::fprintf(out, "Content-Length: %zu\r\n\r\n", body.size()) > 0 &&
         std::fwrite(body.data(), 1, body.size(), out) == body.size() && std::fflush(out) == 0;
}

}  // namespace vemo::lsp
