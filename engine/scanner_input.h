// The scanner's input side: block reads with the engine's text-mode translation,
// the rewind for the second pass, and the scanner's conditions and heap.
#pragma once

#include <cstddef>
#include <cstdio>

namespace vemo {

class Engine;

// An input offset that names no place.
inline constexpr std::size_t kNoInputOffset = static_cast<std::size_t>(-1);

// The stream a run reads and what the text-mode translation remembers of it.
struct ScannerInput {
  FILE* stream = nullptr;
  bool ended = false;  // a 0x1A byte was read: nothing after it is input
  // Block reads asked for in this run, one per refill of the scanner's buffer;
  // what shows that a long token costs refills in the logarithm of its length.
  std::size_t refills = 0;
  // Bytes handed to the scanner in this pass, after the translation: the input
  // offset just past the scanner's buffered text.
  std::size_t delivered = 0;
  // No block of this pass read yet: a UTF-8 byte-order mark at the input's
  // start is taken off the first one, so that no token begins with it.
  bool at_start = true;
  // The input begins with a byte-order mark, which the formatting pass writes
  // at the start of its output.
  bool byte_order_mark = false;
};

// The UTF-8 byte-order mark.
inline constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";
inline constexpr std::size_t kByteOrderMarkLength = 3;

// Reads one block of at most max_size bytes into buffer and returns how many
// bytes it holds, 0 at the end of the input. CR LF is delivered as LF and a
// 0x1A byte ends the input; text after it raises a condition, as does a read
// error ("input in flex scanner failed").
int read_input_block(ScannerInput& input, char* buffer, std::size_t max_size);

// Rewinds the input stream to its first byte and discards all buffered text, so
// that scanning continues from the start in the condition the caller selected:
// the formatting pass, whose output begins with the input's byte-order mark.
// A stream that cannot be rewound (a pipe) raises a condition.
void restart_input(Engine& engine);

// A scanner condition that ends the run but not the process (a token longer
// than the buffer may grow, read error, no memory for the buffer); carries the
// scanner's own text.
struct ScannerCondition {
  const char* message;
};

// Ends the run with a ScannerCondition, or the process through
// scanner_fatal_error for the two internal consistency errors.
[[noreturn]] void raise_scanner_condition(const char* message);

// Writes "message\n" to standard error and ends the process with status 2.
[[noreturn]] void scanner_fatal_error(const char* message);

// The most text the scanner's buffer holds, end marks aside: one token and the
// look-ahead its match needs must fit in it. The buffer starts at 16 KiB and
// doubles when a match outgrows it.
inline constexpr std::size_t kScanBufferLimit = std::size_t{1} << 20;

// A heap block for the scanner's buffer records and arrays; null when the heap
// is exhausted.
void* scanner_alloc(std::size_t size);

// The block moved to a size of its own, as realloc does. The input buffer is
// the only block the scanner grows past a few bytes, so a size beyond
// kScanBufferLimit and its two end marks is a match that no longer fits: that
// raises the condition "a token ... is longer than 1 MiB" and ends the run.
void* scanner_realloc(void* block, std::size_t size);

}  // namespace vemo
