// The strict reader of project settings files; the keys and their ranges come
// from the options table.
#include "engine/options/settings_file.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>

#include "engine/format_option_table.h"
#include "engine/options/options_profile.h"
#include "platform/base/ascii_case.h"

namespace vemo {
namespace {

// The result is a view into text, so it lives no longer than the caller's buffer. Only spaces and
// tabs count as blanks; a text of nothing else gives an empty view. For "  ab " first is 2 and
// last is 3, which keeps 2 characters.
std::string_view trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

// The whole text must be one decimal number. from_chars takes a minus but no plus, so a leading
// '+' is stepped over first. Reading "72x" stops at the x, short of the end, and gives nullopt, as
// do an empty text, a lone "+" and a number too large for int.
std::optional<int> parse_int(std::string_view text) {
  int value = 0;
  const char* begin = text.data();
  if (!text.empty() && text.front() == '+') ++begin;
  const auto [end, error] = std::from_chars(begin, text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || begin == end) return std::nullopt;
  return value;
}

// Options without a profile key are passed over, so naming one counts as an unknown key. The
// pointer leads into the options table itself, which lets a FileSetting keep it.
const OptionDescriptor* stored_option(std::string_view key) {
  for (const OptionDescriptor& option : kOptionDescriptors) {
    if (option.stored() && equal_ignoring_case(option.profile_key, key)) return &option;
  }
  return nullptr;
}

// Carries the current section from one line to the next, so lines must come in file order. It only
// views the name, which must outlive it.
class Reader {
 public:
  explicit Reader(std::string_view name) : m_name(name) {}

  // Reads one line; false once the file has its error.
  bool line(std::size_t number, std::string_view text) {
    // The carriage return goes first, because trimmed would stop at it and leave the blanks before
    // it.
    if (text.ends_with('\r')) text.remove_suffix(1);
    text = trimmed(text);
    if (text.empty() || text.front() == ';' || text.front() == '#') return true;
    // The test above guarantees a character here. A lone "[" does not also end in ']', so the
    // length minus 2 cannot go below zero.
    if (text.front() == '[' && text.back() == ']') {
      m_section = std::string(trimmed(text.substr(1, text.size() - 2)));
      m_in_options = equal_ignoring_case(m_section, kOptionsSection);
      m_seen_section = true;
      return true;
    }
    const auto equals = text.find('=');
    // A line without '=' gets an empty key, and so the same error as "=3". This is checked before
    // the section, so such a line is refused even in another program's section.
    const std::string_view key = trimmed(text.substr(0, equals == text.npos ? 0 : equals));
    if (key.empty()) {
      return fail(number, "this line is no section, key, comment or blank line: '" +
                              std::string(text) + "'");
    }
    if (!m_seen_section) {
      warn(number, "key '" + std::string(key) + "' stands before any section; it is ignored");
      return true;
    }
    if (!m_in_options) return true;
    const OptionDescriptor* option = stored_option(key);
    if (option == nullptr) {
      warn(number, "unknown key '" + std::string(key) + "' in [" + std::string(kOptionsSection) +
                       "]; it is ignored");
      return true;
    }
    const std::string_view value = trimmed(text.substr(equals + 1));
    const ValueRange range = option->range();
    const std::optional<int> number_value = parse_int(value);
    // The range is checked on the int, before the cast to 16 bits: 70000 would become 4464, which
    // passes for a wrap length.
    if (!number_value || !range.contains(*number_value)) {
      return fail(number, "'" + std::string(option->profile_key) + "' needs an integer from " +
                              std::to_string(range.min) + " to " + std::to_string(range.max) +
                              ", not '" + std::string(value) + "'");
    }
    m_file.settings.push_back({option, static_cast<int16_t>(*number_value)});
    return true;
  }

  // Moves the result out, so it is called once, after the last line.
  SettingsFile take() { return std::move(m_file); }

 private:
  std::string place(std::size_t number) const {
    return std::string(m_name) + ":" + std::to_string(number) + ": ";
  }
  bool fail(std::size_t number, const std::string& text) {
    m_file.error = place(number) + text;
    return false;
  }
  void warn(std::size_t number, const std::string& text) {
    m_file.warnings.push_back(place(number) + "warning: " + text);
  }

  std::string_view m_name;
  std::string m_section;
  bool m_in_options = false;
  bool m_seen_section = false;
  SettingsFile m_file;
};

}  // namespace

FormatOptions SettingsFile::applied_over(FormatOptions options) const {
  for (const FileSetting& setting : settings) options.*setting.option->field = setting.value;
  return options;
}

bool SettingsFile::gives(int16_t FormatOptions::*field) const {
  for (const FileSetting& setting : settings) {
    if (setting.option->field == field) return true;
  }
  return false;
}

SettingsFile parse_settings_file(std::string_view text, std::string_view name) {
  Reader reader(name);
  std::size_t number = 1;
  // A last line without a line feed ends at the text's size, while a final line feed adds no empty
  // line after it. An empty text gives no settings and no error.
  for (std::size_t at = 0; at < text.size(); ++number) {
    const std::size_t end = std::min(text.find('\n', at), text.size());
    if (!reader.line(number, text.substr(at, end - at))) break;
    at = end + 1;
  }
  return reader.take();
}

SettingsFile read_settings_file(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  if (file) text << file.rdbuf();
  // An empty file sets the fail state of text, not of file, so it is still read as a good file
  // without settings.
  if (!file || file.bad()) {
    SettingsFile unreadable;
    unreadable.error = path + ": cannot read the settings: " + std::strerror(errno);
    return unreadable;
  }
  return parse_settings_file(text.str(), path);
}

}  // namespace vemo
