// The NUL test of a file's first bytes.
#include "engine/binary_input.h"

#include <cstring>

namespace vemo {

bool holds_binary(FILE* input) {
  char probe[kBinaryProbeLength];
  if (std::fseek(input, 0, SEEK_SET) != 0) return false;
  const std::size_t count = std::fread(probe, 1, sizeof probe, input);
  std::clearerr(input);
  std::fseek(input, 0, SEEK_SET);
  return std::memchr(probe, '\0', count) != nullptr;
}

}  // namespace vemo
