// Reading and rewriting private profile files: one parser splits the file into
// lines and finds sections and keys; writes change only the lines they must.
#include "platform/profile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <vector>

#include "platform/base/ascii_case.h"
#include "platform/base/path_parts.h"
#include "platform/base/replacement_file.h"

namespace vemo {
namespace {

bool is_blank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

std::string_view trim(std::string_view text) {
  while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
  return text;
}

bool has_line_break(std::string_view text) {
  return text.find_first_of("\r\n") != std::string_view::npos;
}

// A profile file as lines, each with the line end it had (none for a last
// line without one), so that every line a write does not change keeps its
// bytes; line_end is the file's style for new lines, taken from its first line.
struct ProfileText {
  std::vector<std::string> lines;
  std::string line_end = "\n";

  // Inserts a line (given without its end) before index at, ending it in the
  // file's style; a last line without an end first gets one.
  void insert(std::size_t at, const std::string& line) {
    if (at > 0 && !lines[at - 1].ends_with('\n')) lines[at - 1] += line_end;
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), line + line_end);
  }
  void append(const std::string& line) { insert(lines.size(), line); }
};

std::optional<std::string> read_whole_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

ProfileText parse(const std::string& bytes) {
  ProfileText text;
  std::size_t begin = 0;
  while (begin < bytes.size()) {
    std::size_t end = bytes.find('\n', begin);
    end = end == std::string::npos ? bytes.size() : end + 1;
    text.lines.emplace_back(bytes, begin, end - begin);
    begin = end;
  }
  if (!text.lines.empty() && text.lines.front().ends_with("\r\n")) text.line_end = "\r\n";
  return text;
}

// The line end a line carries: "\r\n", "\n" or none.
std::string_view line_end_of(std::string_view line) {
  if (line.ends_with("\r\n")) return line.substr(line.size() - 2);
  if (line.ends_with('\n')) return line.substr(line.size() - 1);
  return {};
}

ProfileText load(const std::string& path) {
  const auto bytes = read_whole_file(path);
  return bytes ? parse(*bytes) : ProfileText{};
}

// The name of a "[name]" line, or nothing for any other line.
std::optional<std::string_view> section_name(std::string_view line) {
  line = trim(line);
  if (line.empty() || line.front() != '[') return std::nullopt;
  line.remove_prefix(1);
  const auto close = line.find(']');
  return trim(close == std::string_view::npos ? line : line.substr(0, close));
}

// The key of a "key=value" line, or nothing for comments and other lines.
std::optional<std::string_view> key_name(std::string_view line) {
  const std::string_view trimmed = trim(line);
  if (trimmed.empty() || trimmed.front() == ';') return std::nullopt;
  const auto equals = line.find('=');
  if (equals == std::string_view::npos) return std::nullopt;
  return trim(line.substr(0, equals));
}

// Line indexes of a section: its header and the line after its last line.
struct SectionSpan {
  std::size_t header;
  std::size_t end;
};

std::optional<SectionSpan> find_section(const ProfileText& text, std::string_view section) {
  for (std::size_t i = 0; i < text.lines.size(); ++i) {
    const auto name = section_name(text.lines[i]);
    if (!name || !equal_ignoring_case(*name, section)) continue;
    std::size_t end = i + 1;
    while (end < text.lines.size() && !section_name(text.lines[end])) ++end;
    return SectionSpan{i, end};
  }
  return std::nullopt;
}

std::optional<std::size_t> find_key(const ProfileText& text, const SectionSpan& span,
                                    std::string_view key) {
  for (std::size_t i = span.header + 1; i < span.end; ++i) {
    const auto name = key_name(text.lines[i]);
    if (name && equal_ignoring_case(*name, key)) return i;
  }
  return std::nullopt;
}

std::optional<std::string> find_value(const std::string& path, std::string_view section,
                                      std::string_view key) {
  const ProfileText text = load(path);
  const auto span = find_section(text, trim(section));
  if (!span) return std::nullopt;
  const auto line = find_key(text, *span, trim(key));
  if (!line) return std::nullopt;
  const std::string& entry = text.lines[*line];
  std::string_view value = trim(std::string_view(entry).substr(entry.find('=') + 1));
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
    value = value.substr(1, value.size() - 2);
  }
  return std::string(value);
}

// mkdir -p with the usual permissions; true when the folder exists afterwards.
bool make_folders(const std::string& folder) {
  struct stat info {};
  if (stat(folder.c_str(), &info) == 0) return S_ISDIR(info.st_mode);
  const std::string parent = folder_part(folder);
  if (parent != folder && !make_folders(parent)) return false;
  return mkdir(folder.c_str(), 0777) == 0 || errno == EEXIST;
}

// A profile kept elsewhere behind a symbolic link is written where it lives,
// so that the link stays a link.
std::string resolved_path(const std::string& link_or_path) {
  char resolved[PATH_MAX];
  return realpath(link_or_path.c_str(), resolved) != nullptr ? std::string(resolved) : link_or_path;
}

// An exclusive advisory lock on the hidden file ".NAME.lock" beside a profile,
// held while the object lives. The profile itself cannot carry the lock: each
// write renames a new file over it, and a lock on the old file would not stop
// a writer that opened the new one. The lock file stays, empty, because
// removing it would let a writer that already opened it lock a file no one
// else sees.
class ProfileLock {
 public:
  explicit ProfileLock(const std::string& path) {
    const std::string lock_path =
        folder_part(path) + "/." + std::string(file_name_part(path)) + ".lock";
    m_fd = open(lock_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (m_fd < 0) return;
    int locked;
    do locked = flock(m_fd, LOCK_EX);
    while (locked != 0 && errno == EINTR);
    if (locked != 0) {
      close(m_fd);
      m_fd = -1;
    }
  }
  ~ProfileLock() {
    if (m_fd >= 0) close(m_fd);
  }
  ProfileLock(const ProfileLock&) = delete;
  ProfileLock& operator=(const ProfileLock&) = delete;

  bool held() const { return m_fd >= 0; }

 private:
  int m_fd = -1;
};

// One read-modify-write of the profile at path: under the profile's lock, so
// that two programs writing at once do not drop each other's changes, the
// file is read, edit changes the text and says whether it must be stored, and
// the file is replaced as a whole through a private sibling and a rename,
// keeping its permission bits; a missing folder is created. A reader needs no
// lock: it sees the old file or the new one, whole.
bool update_profile(const std::string& link_or_path,
                    const std::function<bool(ProfileText&)>& edit) {
  const std::string path = resolved_path(link_or_path);
  if (!make_folders(folder_part(path))) return false;
  const ProfileLock lock(path);
  if (!lock.held()) return false;

  ProfileText text = load(path);
  if (!edit(text)) return true;
  std::string bytes;
  for (const std::string& line : text.lines) bytes += line;
  struct stat info {};
  const mode_t mode = stat(path.c_str(), &info) == 0 ? (info.st_mode & 07777) : 0644;
  return replace_file(path, bytes, mode);
}

// Whether the reader can find a section and key of these names (both already
// trimmed): a "]" would end the section's name early, a "=" the key's, a key
// beginning with ";" is a comment and one beginning with "[" a section header,
// and a line break in either makes lines of its own.
bool findable(std::string_view section, std::string_view key) {
  return !has_line_break(section) && section.find(']') == std::string_view::npos && !key.empty() &&
         !has_line_break(key) && key.find('=') == std::string_view::npos && key.front() != ';' &&
         key.front() != '[';
}

// The value as stored after "key=": as it is, unless the reader would change
// it (blanks at either end, or a pair of enclosing double quotes, which the
// reader removes); such a value is stored in double quotes of its own.
std::string stored_value(std::string_view value) {
  const bool enclosed = value.size() >= 2 && value.front() == '"' && value.back() == '"';
  if (trim(value) != value || enclosed) return "\"" + std::string(value) + "\"";
  return std::string(value);
}

}  // namespace

std::string profile_dir() {
  if (const char* dir = std::getenv("VEMO_PROFILE_DIR"); dir != nullptr && *dir != '\0') {
    return dir;
  }
  if (const char* config = std::getenv("XDG_CONFIG_HOME"); config != nullptr && *config != '\0') {
    return std::string(config) + "/vemo";
  }
  const char* home = std::getenv("HOME");
  return std::string(home != nullptr ? home : "") + "/.config/vemo";
}

std::string profile_path(std::string_view file_name) {
  return profile_dir() + "/" + std::string(file_name);
}

std::string get_profile_string(std::string_view section, std::string_view key,
                               std::string_view default_value, const std::string& path) {
  auto value = find_value(path, section, key);
  return value ? *value : std::string(default_value);
}

int get_profile_int(std::string_view section, std::string_view key, int default_value,
                    const std::string& path) {
  const auto value = find_value(path, section, key);
  if (!value || value->empty()) return default_value;
  std::size_t i = 0;
  const bool negative = (*value)[0] == '-';
  if (negative || (*value)[0] == '+') ++i;
  long long number = 0;
  for (; i < value->size() && (*value)[i] >= '0' && (*value)[i] <= '9'; ++i) {
    number =
        std::min<long long>(number * 10 + ((*value)[i] - '0'), static_cast<long long>(INT_MAX) + 1);
  }
  if (negative) number = -number;
  return static_cast<int>(std::clamp<long long>(number, INT_MIN, INT_MAX));
}

bool profile_has_section(std::string_view section, const std::string& path) {
  return find_section(load(path), trim(section)).has_value();
}

bool profile_has_key(std::string_view section, std::string_view key, const std::string& path) {
  return find_value(path, section, key).has_value();
}

bool write_profile_string(std::string_view section, std::string_view key, std::string_view value,
                          const std::string& path) {
  section = trim(section);
  key = trim(key);
  // A value with a line break would write lines of its own, such as a section
  // header or another setting's key (a file name may hold one).
  if (!findable(section, key) || has_line_break(value)) return false;
  const std::string entry_value = stored_value(value);
  return update_profile(path, [&](ProfileText& text) {
    const auto span = find_section(text, section);
    if (!span) {
      if (!text.lines.empty() && !trim(text.lines.back()).empty()) text.append("");
      text.append("[" + std::string(section) + "]");
      text.append(std::string(key) + "=" + entry_value);
      return true;
    }
    if (const auto line = find_key(text, *span, key)) {
      std::string& entry = text.lines[*line];
      entry = std::string(trim(std::string_view(entry).substr(0, entry.find('=')))) + "=" +
              entry_value + std::string(line_end_of(entry));
      return true;
    }
    std::size_t after = span->end;
    while (after > span->header + 1 && trim(text.lines[after - 1]).empty()) --after;
    text.insert(after, std::string(key) + "=" + entry_value);
    return true;
  });
}

bool remove_profile_key(std::string_view section, std::string_view key, const std::string& path) {
  section = trim(section);
  key = trim(key);
  const auto remove = [&](ProfileText& text) {
    const auto span = find_section(text, section);
    if (!span) return false;
    bool removed = false;
    // Removing from the back keeps the earlier line indexes valid.
    for (std::size_t i = span->end; i > span->header + 1; --i) {
      const auto name = key_name(text.lines[i - 1]);
      if (name && equal_ignoring_case(*name, key)) {
        text.lines.erase(text.lines.begin() + static_cast<std::ptrdiff_t>(i - 1));
        removed = true;
      }
    }
    return removed;
  };
  // A profile without the key needs no lock and no write, and a missing
  // folder stays missing.
  ProfileText current = load(path);
  if (!remove(current)) return true;
  return update_profile(path, remove);
}

}  // namespace vemo
