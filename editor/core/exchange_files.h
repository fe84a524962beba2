// The two exchange files through which the format commands hand text to the
// engine and take its output back, and the byte-exact file operations on them.
#pragma once

#include <string>
#include <string_view>

namespace vemo {

// A fresh pair of exchange files for one command: a private folder (mode 0700,
// made with mkdtemp under $TMPDIR or /tmp) holding an empty input file and an
// empty output file made with mkstemp, so no other user can guess, read or
// replace them. The destructor deletes both files and the folder, whatever the
// command did with them. When the folder cannot be made both names are empty,
// and every operation below fails on them.
class ExchangeFiles {
 public:
  ExchangeFiles();
  ~ExchangeFiles();
  ExchangeFiles(const ExchangeFiles&) = delete;
  ExchangeFiles& operator=(const ExchangeFiles&) = delete;

  const std::string& input() const { return m_input; }
  const std::string& output() const { return m_output; }

 private:
  std::string m_folder;
  std::string m_input;
  std::string m_output;
};

// Creates or truncates the file and writes text, without a terminator.
// Returns 0, or -1 when the file cannot be opened or written.
int WriteStringToFile(const std::string& name, std::string_view text);

// As WriteStringToFile, but appends to the file (created when missing).
int AppendStringToFile(const std::string& name, std::string_view text);

// Appends every byte of source to the end of target (created when missing).
// Returns the number of bytes copied, or -1 when either file cannot be opened
// or the copy is incomplete.
long AppendFileToFile(const std::string& source, const std::string& target);

// Replaces text with every byte of the file. Returns 0, or -1 when the file
// cannot be opened or read.
int ReadFileToString(const std::string& name, std::string& text);

}  // namespace vemo
