// .editorconfig through the EditorConfig library, which finds the files from
// the file's folder upward and merges their sections; only the three
// properties that the layout has a setting for are taken.
#include "cli/editorconfig_settings.h"

#include <editorconfig/editorconfig.h>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <memory>
#include <string_view>
#include <system_error>

#include "engine/format_option_table.h"
#include "platform/base/ascii_case.h"

#if defined(__SANITIZE_ADDRESS__)
// The library's parse keeps what it had read of a file it cannot read (a few
// hundred bytes, once per such file), which no call of its interface frees;
// LeakSanitizer is told that this leak is the library's.
extern "C" const char* __lsan_default_suppressions() { return "leak:libeditorconfig.so"; }
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
#endif

namespace vemo::cli {
namespace {

struct HandleCloser {
  void operator()(void* handle) const { editorconfig_handle_destroy(handle); }
};

void take(EditorConfigSettings& settings, std::string_view name, std::string_view value) {
  if (name == "end_of_line") {
    if (equal_ignoring_case(value, "lf")) settings.line_ends = LineEndStyle::kLf;
    if (equal_ignoring_case(value, "crlf")) settings.line_ends = LineEndStyle::kCrLf;
  } else if (name == "trim_trailing_whitespace") {
    if (equal_ignoring_case(value, "true")) settings.trailing_blanks = 0;
    if (equal_ignoring_case(value, "false")) settings.trailing_blanks = 1;
  } else if (name == "max_line_length") {
    // "off", and anything that is no number, leaves the wrap as it is set.
    int length = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), length);
    if (error != std::errc() || end != value.data() + value.size()) return;
    const ValueRange range = option_descriptor(&FormatOptions::wrap_length).range();
    settings.wrap_length = static_cast<int16_t>(std::clamp<int>(length, range.min, range.max));
  }
}

}  // namespace

EditorConfigSettings editorconfig_settings(const std::string& path) {
  EditorConfigSettings settings;
  std::error_code ignored;
  const std::string full = std::filesystem::absolute(path, ignored).lexically_normal().string();
  const std::unique_ptr<void, HandleCloser> handle(editorconfig_handle_init());
  if (!handle) return settings;
  const int error = editorconfig_parse(full.c_str(), handle.get());
  if (error != 0) {
    const char* file = editorconfig_handle_get_err_file(handle.get());
    std::string place = file != nullptr ? file : full;
    if (error > 0) place += ":" + std::to_string(error);
    settings.warning = place + ": warning: .editorconfig not read: " +
                       editorconfig_get_error_msg(error);
    return settings;
  }
  const int count = editorconfig_handle_get_name_value_count(handle.get());
  for (int index = 0; index < count; ++index) {
    const char* name = nullptr;
    const char* value = nullptr;
    editorconfig_handle_get_name_value(handle.get(), index, &name, &value);
    if (name != nullptr && value != nullptr) take(settings, name, value);
  }
  return settings;
}

}  // namespace vemo::cli
