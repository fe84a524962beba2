// The two halves of a path at its last "/".
#pragma once

#include <string>
#include <string_view>

namespace vemo {

// The part of a path after its last "/"; all of it when it has none.
inline std::string_view file_name_part(std::string_view path) {
  const auto slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// The part of a path before its last "/" ("." when it has none, "/" for a
// name in the root folder).
inline std::string folder_part(std::string_view path) {
  const auto slash = path.rfind('/');
  if (slash == std::string_view::npos) return ".";
  if (slash == 0) return "/";
  return std::string(path.substr(0, slash));
}

}  // namespace vemo
