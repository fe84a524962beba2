// Objects, arrays and strings written here; numbers, booleans and null, and
// any string that is no valid UTF-8, by the library.
#include "cli/lsp/message_text.h"

#include <cstdint>
#include <cstring>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/base/utf8_sequence.h"

namespace vemo::lsp {
namespace {

using nlohmann::json;

// The length of the run of bytes from text[i] on that go out as they are
// (ASCII from blank up, but no quote or backslash), eight bytes at a time.
std::size_t plain_run(std::string_view text, std::size_t i) {
  constexpr uint64_t kOnes = 0x0101010101010101;
  constexpr uint64_t kHighs = 0x8080808080808080;
  const auto has_zero = [](uint64_t word) { return (word - kOnes) & ~word & kHighs; };
  const std::size_t start = i;
  for (; i + 8 <= text.size(); i += 8) {
    uint64_t word;
    std::memcpy(&word, text.data() + i, 8);
    // A byte of 0x80 or more, below a blank, a quote or a backslash ends the run.
    if ((word & kHighs) || ((word - kOnes * 0x20) & ~word & kHighs) || has_zero(word ^ (kOnes * '"')) ||
        has_zero(word ^ (kOnes * '\\')))
      break;
  }
  for (; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte >= 0x80 || byte < 0x20 || byte == '"' || byte == '\\') break;
  }
  return i - start;
}

// Appends the string in quotes with the library's escapes; false, having
// appended nothing, when it is no valid UTF-8.
bool append_string(std::string& out, std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  const std::size_t start = out.size();
  // Room for the escapes of line breaks in lines of eight bytes or more.
  out.reserve(start + text.size() + text.size() / 8 + 2);
  out.push_back('"');
  std::size_t run = 0;  // the start of the bytes not yet copied
  for (std::size_t i = 0; i < text.size();) {
    i += plain_run(text, i);
    if (i == text.size()) break;
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte >= 0x80) {
      const std::size_t length = utf8_sequence_length(text.substr(i));
      if (length == 0) {
        out.resize(start);
        return false;
      }
      i += length;
      continue;
    }
    out.append(text, run, i - run);
    switch (byte) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default: out += {'\\', 'u', '0', '0', kHex[byte >> 4], kHex[byte & 0xF]};
    }
    run = ++i;
  }
  out.append(text, run, text.size() - run);
  out.push_back('"');
  return true;
}

void append(std::string& out, const json& value) {
  if (value.is_object()) {
    out.push_back('{');
    bool first = true;
    for (const auto& [key, member] : value.items()) {
      if (!first) out.push_back(',');
      first = false;
      if (!append_string(out, key)) out += json(key).dump(-1, ' ', false, json::error_handler_t::replace);
      out.push_back(':');
      append(out, member);
    }
    out.push_back('}');
  } else if (value.is_array()) {
    out.push_back('[');
    for (std::size_t i = 0; i < value.size(); ++i) {
      if (i > 0) out.push_back(',');
      append(out, value[i]);
    }
    out.push_back(']');
  } else if (!value.is_string() || !append_string(out, value.get_ref<const std::string&>())) {
    out += value.dump(-1, ' ', false, json::error_handler_t::replace);
  }
}

}  // namespace

std::string message_text(const json& message) {
  std::string out;
  append(out, message);
  return out;
}

}  // namespace vemo::lsp
