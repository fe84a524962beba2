// Telling host program source from SQL.
#include "engine/host_source.h"

#include <array>

#include "platform/base/ascii_case.h"
#include "platform/base/path_parts.h"

namespace vemo {

namespace {

// How much of the input is looked at: the preprocessor lines of a C source
// come at its top.
constexpr std::size_t kHeadSize = 64 * 1024;

constexpr std::array<std::string_view, 12> kHostExtensions = {
    ".pc", ".pgc", ".sqc", ".ec", ".c", ".h", ".cpp", ".cc", ".cxx", ".hpp", ".hh", ".hxx"};
constexpr std::array<std::string_view, 4> kCobolExtensions = {".cbl", ".cob", ".pco", ".sqb"};

std::string_view extension_of(std::string_view name) {
  name = file_name_part(name);
  const std::size_t dot = name.rfind('.');
  return dot == std::string_view::npos ? std::string_view() : name.substr(dot);
}

bool is_blank(char c) { return c == ' ' || c == '\t'; }

std::string_view without_blanks_before(std::string_view text) {
  while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
  return text;
}

// Whether text begins with word, letters folded, and then at least one blank;
// the rest after the blanks goes to rest.
bool starts_with_word(std::string_view text, std::string_view word, std::string_view& rest) {
  if (text.size() <= word.size() || !equal_ignoring_case(text.substr(0, word.size()), word)) return false;
  rest = without_blanks_before(text.substr(word.size()));
  return rest.size() < text.size() - word.size();
}

// A line that only a host program holds: "#include <x>" or "#include "x"",
// "#define NAME", and ECPG's Informix-style "$include" and "$define". ("#
// define the table" in a MySQL comment is none.)
bool is_host_line(std::string_view line) {
  line = without_blanks_before(line);
  std::string_view rest;
  if (line.starts_with("#include")) {
    rest = without_blanks_before(line.substr(8));
    return rest.starts_with('<') || rest.starts_with('"');
  }
  if (starts_with_word(line, "#define", rest)) {
    return !rest.empty() && (is_ascii_letter(rest.front()) || rest.front() == '_');
  }
  return starts_with_word(line, "$include", rest) || starts_with_word(line, "$define", rest);
}

}  // namespace

SourceKind source_kind(std::string_view name, std::string_view head) {
  const std::string_view extension = extension_of(name);
  if (equals_any_ignoring_case(extension, kCobolExtensions) ||
      contains_ignoring_case(head, "END-EXEC")) {
    return SourceKind::kCobol;
  }
  if (equals_any_ignoring_case(extension, kHostExtensions)) return SourceKind::kHost;
  for (std::size_t start = 0; start < head.size();) {
    std::size_t end = head.find('\n', start);
    if (end == std::string_view::npos) end = head.size();
    if (is_host_line(head.substr(start, end - start))) return SourceKind::kHost;
    start = end + 1;
  }
  return SourceKind::kSql;
}

SourceKind source_kind_of_input(std::string_view name, FILE* input) {
  const long start = std::ftell(input);
  if (start < 0) return source_kind(name, {});
  static thread_local char head[kHeadSize];
  const std::size_t count = std::fread(head, 1, sizeof head, input);
  std::clearerr(input);
  if (std::fseek(input, start, SEEK_SET) != 0) return source_kind(name, {});
  return source_kind(name, std::string_view(head, count));
}

}  // namespace vemo
