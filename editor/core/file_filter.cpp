// Splitting a "|"-separated file-type filter into its pairs.
#include "editor/core/file_filter.h"

namespace vemo {
namespace {

std::string_view trim(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// The part of text up to the next "|", which is consumed.
std::string_view next_part(std::string_view& text) {
  const auto bar = text.find('|');
  const std::string_view part = text.substr(0, bar);
  text = bar == std::string_view::npos ? std::string_view() : text.substr(bar + 1);
  return trim(part);
}

}  // namespace

std::vector<FileType> parse_file_filter(std::string_view filter) {
  std::vector<FileType> types;
  while (!filter.empty()) {
    const std::string_view description = next_part(filter);
    if (description.empty() || filter.empty()) break;
    types.push_back({std::string(description), std::string(next_part(filter))});
  }
  return types;
}

}  // namespace vemo
