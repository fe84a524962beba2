// The exchange files: private, fresh for each command, gone afterwards; and
// byte-exact appends and reads.
#include "editor/core/exchange_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

namespace vemo {
namespace {

namespace fs = std::filesystem;

TEST(ExchangeFiles, ArePrivateDistinctAndRemoved) {
  // Declared outside the inner block, so the paths can still be looked up after both ExchangeFiles
  // objects have been destroyed.
  std::string input, output, folder;
  {
    ExchangeFiles files;
    ExchangeFiles other;
    input = files.input();
    output = files.output();
    ASSERT_FALSE(input.empty());
    EXPECT_NE(input, output);
    EXPECT_NE(input, other.input());
    folder = fs::path(input).parent_path().string();
    struct stat info {};
    ASSERT_EQ(stat(folder.c_str(), &info), 0);
    // The mask drops the file-type bits and leaves the permissions, which must give the owner full
    // access and nobody else any.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_EQ(WriteStringToFile(input, "data"), 0);
  }
  EXPECT_FALSE(fs::exists(input));
  EXPECT_FALSE(fs::exists(output));
  EXPECT_FALSE(fs::exists(folder));
}

TEST(ExchangeFiles, OperationsKeepEveryByte) {
  ExchangeFiles files;
  // The length is passed because the bytes contain a NUL; built from the literal alone, the string
  // would end after five bytes.
  const std::string bytes("a\r\n\xff\x1a\0z", 7);
  ASSERT_EQ(WriteStringToFile(files.output(), bytes), 0);
  ASSERT_EQ(WriteStringToFile(files.input(), "<"), 0);
  // The result counts the bytes appended, 7, not the target's new size of 8.
  EXPECT_EQ(AppendFileToFile(files.output(), files.input()), 7);
  ASSERT_EQ(AppendStringToFile(files.input(), ">"), 0);
  // Filled beforehand, so a read that appended instead of replacing would show up.
  std::string text = "old";
  ASSERT_EQ(ReadFileToString(files.input(), text), 0);
  EXPECT_EQ(text, "<" + bytes + ">");
}

TEST(ExchangeFiles, MissingFilesFail) {
  std::string text = "old";
  EXPECT_EQ(ReadFileToString("/nonexistent/x", text), -1);
  EXPECT_EQ(text, "");
  EXPECT_EQ(AppendFileToFile("/nonexistent/x", "/nonexistent/y"), -1);
  EXPECT_EQ(WriteStringToFile("", "x"), -1);
}

}  // namespace
}  // namespace vemo
