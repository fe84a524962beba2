// What the generated scanner offers the rest of the engine: its life, the
// binding to a run's input and the scan itself.
#pragma once

#include <cstddef>
#include <string_view>

#include "engine/format_result.h"

namespace vemo {

class Engine;

// Builds a scanner whose extra data is the engine; null when the heap is exhausted.
void* scanner_create(Engine* engine);
void scanner_destroy(void* scanner);

// Binds the scanner's one buffer to engine.input.stream, emptied, creating the
// buffer on first use.
void scanner_rebind_input(Engine& engine);

// Selects the detection pass for the next scan.
void scanner_begin_detect(Engine& engine);

// The input offset (as the scanner reads the input: CR LF counted as LF) of a
// byte of the scanner's buffer, such as a token's text during its action;
// kNoInputOffset for a text that is not in the buffer.
std::size_t scanner_offset_of(const Engine& engine, const char* text);

// The bytes just before a text of the scanner's buffer, as far back as the
// buffer holds them (after a refill, perhaps none of the input's earlier bytes).
std::string_view scanner_text_before(const Engine& engine, const char* text);

// Scans the whole input and runs every token's action: kOk at the end of the
// input, kNoSqlFound when the detection pass met no statement.
FormatResult scan_and_format(Engine& engine);

}  // namespace vemo
