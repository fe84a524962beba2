// File-type filters written as "description|pattern|description|pattern||",
// the form in which the dialogs' type lists are given.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vemo {

struct FileType {
  std::string description;  // for example "SQL Files (*.sql)"
  std::string pattern;      // for example "*.sql"; several are separated by ";"
};

// The (description, pattern) pairs of filter, blanks around each part
// removed; parsing stops at an empty description or a lone description.
std::vector<FileType> parse_file_filter(std::string_view filter);

}  // namespace vemo
