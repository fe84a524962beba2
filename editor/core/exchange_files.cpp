// Making and removing the private exchange files, and binary reads and writes.
#include "editor/core/exchange_files.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "platform/base/file_handle.h"
#include "platform/base/replacement_file.h"

namespace vemo {
namespace {

// Creates the temporary pair of files and moves bytes in and out of them through stdio. The
// helpers open by name, and open_file turns an empty name into a null handle, which is how a
// failed construction surfaces as -1 in later reads and writes.
FileHandle open_file(const std::string& name, const char* mode) {
  return FileHandle(name.empty() ? nullptr : std::fopen(name.c_str(), mode));
}

// A new empty file in folder with a name no one else can predict. It lives
// for one command, so nothing of it is flushed to disk.
std::string make_private_file(const std::string& folder, const char* stem) {
  std::string name;
  const int fd = create_temporary(folder + "/" + stem + "-", name);
  if (fd < 0) return {};
  close(fd);
  return name;
}

int write_text(const std::string& name, std::string_view text, const char* mode) {
  FileHandle file = open_file(name, mode);
  if (!file) return -1;
  const bool written = std::fwrite(text.data(), 1, text.size(), file.get()) == text.size();
  // Closing flushes the buffer, so a failed write may show only here. The release hands the stream
  // to fclose, which leaves the handle nothing to close again.
  return written && std::fclose(file.release()) == 0 ? 0 : -1;
}

}  // namespace

ExchangeFiles::ExchangeFiles() {
  const char* tmp = std::getenv("TMPDIR");
  std::string folder = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/vemo-XXXXXX";
  // mkdtemp writes the final name over the six X characters in place. m_folder is set only on
  // success, so the destructor has nothing to remove otherwise.
  if (mkdtemp(folder.data()) == nullptr) return;
  m_folder = folder;
  m_input = make_private_file(m_folder, "in");
  m_output = make_private_file(m_folder, "out");
}

ExchangeFiles::~ExchangeFiles() {
  // The files go first because rmdir removes only an empty folder.
  if (!m_output.empty()) unlink(m_output.c_str());
  if (!m_input.empty()) unlink(m_input.c_str());
  if (!m_folder.empty()) rmdir(m_folder.c_str());
}

int WriteStringToFile(const std::string& name, std::string_view text) {
  return write_text(name, text, "wb");
}

int AppendStringToFile(const std::string& name, std::string_view text) {
  return write_text(name, text, "ab");
}

long AppendFileToFile(const std::string& source, const std::string& target) {
  FileHandle to = open_file(target, "ab");
  FileHandle from = open_file(source, "rb");
  if (!to || !from) return -1;
  long copied = 0;
  char block[8192];
  std::size_t n;
  while ((n = std::fread(block, 1, sizeof block, from.get())) > 0) {
    if (std::fwrite(block, 1, n, to.get()) != n) return -1;
    copied += static_cast<long>(n);
  }
  // fread returns 0 at the end and on an error alike, so ferror tells them apart. After a failure
  // the target may already hold part of the source.
  if (std::ferror(from.get()) || std::fclose(to.release()) != 0) return -1;
  return copied;
}

int ReadFileToString(const std::string& name, std::string& text) {
  // Clearing before the open means that a file that cannot be opened leaves text empty, not with
  // its old content.
  text.clear();
  FileHandle file = open_file(name, "rb");
  if (!file) return -1;
  char block[8192];
  std::size_t n;
  while ((n = std::fread(block, 1, sizeof block, file.get())) > 0) text.append(block, n);
  return std::ferror(file.get()) ? -1 : 0;
}

}  // namespace vemo
