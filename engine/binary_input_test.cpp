#include "engine/binary_input.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/engine_test_support.h"

namespace vemo {
namespace {

// A NUL among the first 8000 bytes makes a file binary; one later, or none,
// leaves it text. The stream is read from its start again afterwards.
TEST(BinaryInput, ANulAmongTheFirstBytesMakesAFileBinary) {
  const struct {
    std::string bytes;
    bool binary;
  } cases[] = {
      {"select a from t;", false},
      {std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), true},
      {std::string(7999, 'a') + '\0', true},
      {std::string(8000, 'a') + '\0', false},
      {"", false},
  };
  for (const auto& c : cases) {
    FILE* input = testing::temporary_file_with(c.bytes);
    std::fgetc(input);
    EXPECT_EQ(holds_binary(input), c.binary) << c.bytes.size();
    EXPECT_EQ(std::ftell(input), 0);
    std::fclose(input);
  }
}

}  // namespace
}  // namespace vemo
