// The shared copy buffer: its size under memory pressure and its use count.
#include "installer/copy/copy_buffer.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace vemo::setup {
namespace {

// Runs CopyBuffer and the scoped CopyBufferUse against an allocator that refuses requests above a
// set limit. limited counts the requests and hands those it grants to the zeroing allocator. Both
// globals outlive a test, so a test sets the ones it relies on before its first acquire.
std::size_t g_largest = 0;  // the largest block the fake memory gives
int g_asked = 0;

std::unique_ptr<unsigned char[]> limited(std::size_t size) {
  ++g_asked;
  if (size > g_largest) return nullptr;
  return CopyBuffer::allocate_zeroed(size);
}

TEST(CopyBufferTest, HalvesTheSizeUntilMemoryGivesIt) {
  struct Case {
    std::size_t largest;
    std::size_t size;
  };
  // With 10000 bytes to give, 61440, 30720 and 15360 are refused and 7680 is granted. 61439 is one
  // byte short of the full size, which already costs a halving.
  const Case cases[] = {{1 << 20, 61440}, {61439, 30720}, {10000, 7680}, {1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.largest);
    g_largest = c.largest;
    CopyBuffer buffer(limited);
    ASSERT_TRUE(buffer.acquire());
    EXPECT_EQ(buffer.size(), c.size);
    EXPECT_TRUE(std::all_of(buffer.data(), buffer.data() + buffer.size(),
                            [](unsigned char b) { return b == 0; }));
  }
}

TEST(CopyBufferTest, FailsWithoutRaisingTheCountWhenNoByteIsLeft) {
  g_largest = 0;
  g_asked = 0;
  CopyBuffer buffer(limited);
  EXPECT_FALSE(buffer.acquire());
  EXPECT_EQ(buffer.users(), 0);
  EXPECT_EQ(g_asked, 16);  // 61440 down to 1 by halving
  {
    CopyBufferUse use(buffer);
    EXPECT_FALSE(use.held());
  }
  EXPECT_EQ(buffer.users(), 0);
}

TEST(CopyBufferTest, KeepsOneBlockUntilTheLastUserIsDone) {
  g_largest = 1 << 20;
  g_asked = 0;
  CopyBuffer buffer(limited);
  {
    CopyBufferUse outer(buffer);
    const unsigned char* block = buffer.data();
    {
      CopyBufferUse inner(buffer);
      EXPECT_TRUE(inner.held());
      EXPECT_EQ(buffer.users(), 2);
      EXPECT_EQ(buffer.data(), block);
    }
    EXPECT_EQ(buffer.users(), 1);
    EXPECT_EQ(buffer.data(), block);
  }
  EXPECT_EQ(buffer.users(), 0);
  EXPECT_EQ(buffer.data(), nullptr);
  // Two users but one request: the inner use raised the count and took the block already there.
  EXPECT_EQ(g_asked, 1);
  buffer.release();  // one release too many changes nothing
  EXPECT_EQ(buffer.users(), 0);
}

}  // namespace
}  // namespace vemo::setup
