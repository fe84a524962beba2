// Keeps a formatting run from changing the options the user chose: an embedded
// statement rewrites starting_indent during a run, and a selection run presets
// it and the engine's column. It also names the run's source for its length.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "engine/engine_state.h"
#include "engine/format_engine.h"

namespace vemo {

// Remembers starting_indent of the live record and sets the engine's
// source_name to sourceName on construction; on destruction puts
// starting_indent back, empties source_name and sets the engine's out_column
// to 0, which a run that never started (its files failed to open) would
// otherwise leave preset.
class RunOptionsGuard {
 public:
  explicit RunOptionsGuard(std::string sourceName = {})
      : m_startingIndent(format_options().starting_indent) {
    process_engine().source_name = std::move(sourceName);
  }
  ~RunOptionsGuard() {
    format_options().starting_indent = m_startingIndent;
    process_engine().out_column = 0;
    process_engine().source_name.clear();
  }
  RunOptionsGuard(const RunOptionsGuard&) = delete;
  RunOptionsGuard& operator=(const RunOptionsGuard&) = delete;

 private:
  int16_t m_startingIndent;
};

}  // namespace vemo
