// Test helpers: run an independent engine over a text held in memory and collect
// what it wrote and showed.
#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine_state.h"

namespace vemo::testing {

struct RunResult {
  FormatResult result = FormatResult::kOk;
  std::string output;
  std::vector<std::string> messages;
  std::size_t refills = 0;  // block reads the run asked for, both passes
};

// Writes bytes to a fresh temporary file, rewound; the caller closes it.
FILE* temporary_file_with(std::string_view bytes);
// Everything in the stream from its first byte.
std::string read_all(FILE* stream);

// Formats the text with a fresh engine whose options are set by configure; line
// feeds are written as they are (no CR) unless crlf is true.
RunResult format_text(std::string_view input, const std::function<void(Engine&)>& configure = {},
                      bool crlf = false);

// Joins lines with "\n", for readable expected layouts.
std::string lines(std::initializer_list<std::string_view> parts);

}  // namespace vemo::testing
