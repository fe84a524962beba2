// The bare automaton's run: both passes of the engine's rules over one file with
// empty layout actions, for the benchmark's reference figure.
#include <cstdio>

#include "engine/engine_state.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: vemo_bare_scan FILE\n");
    return 2;
  }
  vemo::Engine engine;
  const vemo::FormatResult result = vemo::format_file(engine, argv[1], "/dev/null");
  return result == vemo::FormatResult::kOk ? 0 : 1;
}
