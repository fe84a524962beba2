/*
 * Feeds raw bytes through a pipe to one InputReader and checks the status and body of successive
 * read_frame calls, then writes a frame to a temporary file and compares its bytes. The reads
 * share one stream, so each expectation depends on the previous call having stopped exactly at the
 * end of its frame.
 */
#include "cli/lsp/message_framing.h"

#include <unistd.h>

#include <gtest/gtest.h>

namespace vemo::lsp {
namespace {

// A reader over the given bytes, through a pipe as standard input would be.
class PipeInput {
 public:
  explicit PipeInput(std::string_view bytes) {
    EXPECT_EQ(pipe(m_fds), 0);
    // Nothing reads yet, so the bytes must fit in the pipe's own buffer or this write blocks.
    EXPECT_EQ(write(m_fds[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    // With the write end closed, the reader sees the end of input after the last byte instead of
    // blocking.
    close(m_fds[1]);
  }
  ~PipeInput() { close(m_fds[0]); }
  int fd() const { return m_fds[0]; }

 private:
  int m_fds[2];
};

TEST(MessageFraming, ReadsMessagesAfterBadHeadersAndSkipsTooLargeOnes) {
  PipeInput input(
      "Content-Length: 2\r\n\r\n{}"
      "Content-Type: application/vscode-jsonrpc; charset=utf-8\r\ncontent-length:  7 \r\n\r\n[1,2,3]"
      "Content-Length: x\r\n\r\n"
      "X-Other: 1\r\n\r\n"
      "Content-Length: 12\r\n\r\n123456789012"
      "Content-Length: 1\n\n5"
      "Content-Length: 9\r\n\r\ncut");
  InputReader reader(input.fd());
  std::string body;
  EXPECT_EQ(read_frame(reader, body, 10), FrameStatus::kMessage);
  EXPECT_EQ(body, "{}");
  EXPECT_EQ(read_frame(reader, body, 10), FrameStatus::kMessage);
  EXPECT_EQ(body, "[1,2,3]");
  EXPECT_EQ(read_frame(reader, body, 10), FrameStatus::kBadHeader);
  EXPECT_EQ(read_frame(reader, body, 10), FrameStatus::kBadHeader);
  // Twelve bytes exceed the limit of 10; they must be consumed for the next header to be found.
  EXPECT_EQ(read_frame(reader, body, 10), FrameStatus::kTooLarge);
  EXPECT_EQ(read_frame(reader, body, 10), FrameStatus::kMessage);
  EXPECT_EQ(body, "5");
  // Only 3 of the 9 announced bytes arrive.
  EXPECT_EQ(read_frame(reader, body, 10), FrameStatus::kEnd);
  EXPECT_EQ(read_frame(reader, body, 10), FrameStatus::kEnd);
}

TEST(MessageFraming, WritesTheLengthInBytes) {
  FILE* out = tmpfile();
  // The accented letter is two bytes in UTF-8, so nine characters count as 10.
  ASSERT_TRUE(write_frame(out, "{\"a\":\"\xC3\xA9\"}"));
  rewind(out);
  char text[64] = {};
  fread(text, 1, sizeof text - 1, out);
  fclose(out);
  EXPECT_STREQ(text, "Content-Length: 10\r\n\r\n{\"a\":\"\xC3\xA9\"}");
}

}  // namespace
}  // namespace vemo::lsp
