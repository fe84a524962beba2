// Block reads for the scanner with the text-mode translation done here, because
// Linux streams have none: CR LF reads as LF and 0x1A ends the input.
#include "engine/scanner_input.h"

#include <cstdlib>
#include <cstring>

#include "engine/engine_state.h"
#include "engine/output_writer.h"
#include "engine/scanner.h"

namespace vemo {

namespace {

constexpr char kEndOfText = 0x1A;

bool at_end_of_stream(FILE* stream) {
  const int next = std::getc(stream);
  if (next == EOF) return true;
  std::ungetc(next, stream);
  return false;
}

// Drops the CR of each CR LF pair and stops at 0x1A, in place; returns the new
// count. A CR at the very end of the block looks at the next byte of the stream.
std::size_t translate_block(ScannerInput& input, char* buffer, std::size_t count) {
  std::size_t kept = 0;
  for (std::size_t i = 0; i < count; ++i) {
    char c = buffer[i];
    if (c == kEndOfText) {
      // A final 0x1A only marks the end; text after one would be lost from the
      // output without a word, so the run stops instead.
      if (i + 1 < count || !at_end_of_stream(input.stream)) {
        raise_scanner_condition("input holds text after an end-of-file mark (Ctrl-Z)");
      }
      input.ended = true;
      break;
    }
    if (c == '\r') {
      if (i + 1 < count) {
        if (buffer[i + 1] == '\n') continue;
      } else {
        int next = std::getc(input.stream);
        if (next == '\n') {
          c = '\n';
        } else if (next != EOF) {
          std::ungetc(next, input.stream);
        }
      }
    }
    buffer[kept++] = c;
  }
  return kept;
}

// Takes a byte-order mark off the start of the input's first block; false when
// the block held nothing else, so that another is to be read.
bool drop_byte_order_mark(ScannerInput& input, char* buffer, std::size_t& count) {
  input.at_start = false;
  if (count < kByteOrderMarkLength || std::memcmp(buffer, kByteOrderMark, kByteOrderMarkLength) != 0)
    return true;
  input.byte_order_mark = true;
  count -= kByteOrderMarkLength;
  std::memmove(buffer, buffer + kByteOrderMarkLength, count);
  return count > 0;
}

}  // namespace

int read_input_block(ScannerInput& input, char* buffer, std::size_t max_size) {
  ++input.refills;
  if (input.ended) return 0;
  std::size_t count = std::fread(buffer, 1, max_size, input.stream);
  if (input.at_start && !drop_byte_order_mark(input, buffer, count))
    count = std::fread(buffer, 1, max_size, input.stream);
  if (count == 0) {
    if (std::ferror(input.stream)) raise_scanner_condition("input in flex scanner failed");
    return 0;
  }
  // Most text holds neither byte; it then needs no pass of its own.
  if (std::memchr(buffer, '\r', count) || std::memchr(buffer, kEndOfText, count)) {
    count = translate_block(input, buffer, count);
  }
  input.delivered += count;
  return static_cast<int>(count);
}

void restart_input(Engine& engine) {
  // The formatting pass reads the text again; a pipe cannot give it twice.
  if (std::fseek(engine.input.stream, 0, SEEK_SET) != 0) {
    raise_scanner_condition("input cannot be read again from its start");
  }
  std::clearerr(engine.input.stream);
  engine.input.ended = false;
  engine.input.delivered = 0;
  engine.input.at_start = true;
  scanner_rebind_input(engine);
  if (engine.input.byte_order_mark) emit_byte_order_mark(engine);
}

[[noreturn]] void raise_scanner_condition(const char* message) {
  static constexpr char kInternal[] = "fatal flex scanner internal error";
  if (std::strncmp(message, kInternal, sizeof kInternal - 1) == 0) scanner_fatal_error(message);
  throw ScannerCondition{message};
}

[[noreturn]] void scanner_fatal_error(const char* message) {
  std::fprintf(stderr, "%s\n", message);
  std::exit(2);
}

void* scanner_alloc(std::size_t size) { return std::malloc(size); }

void* scanner_realloc(void* block, std::size_t size) {
  if (size > kScanBufferLimit + 2) {
    raise_scanner_condition(
        "a token (a string, comment or word without its end) is longer than 1 MiB");
  }
  return std::realloc(block, size);
}

}  // namespace vemo
