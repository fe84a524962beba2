// Keeps a formatting run from changing the options the user chose: an embedded
// statement rewrites starting_indent during a run, and a selection run presets
// it and the engine's column.
#pragma once

#include <cstdint>

#include "engine/engine_state.h"
#include "engine/format_engine.h"

namespace vemo {

// Remembers starting_indent of the live record on construction; on
// destruction puts it back and sets the engine's out_column to 0, which a run
// that never started (its files failed to open) would otherwise leave preset.
class RunOptionsGuard {
 public:
  RunOptionsGuard() : m_startingIndent(format_options().starting_indent) {}
  ~RunOptionsGuard() {
    format_options().starting_indent = m_startingIndent;
    process_engine().out_column = 0;
  }
  RunOptionsGuard(const RunOptionsGuard&) = delete;
  RunOptionsGuard& operator=(const RunOptionsGuard&) = delete;

 private:
  int16_t m_startingIndent;
};

}  // namespace vemo
