// Fields of setup-script lines as the copy reads them.
#pragma once

#include <string>
#include <string_view>

#include "installer/script/setup_script.h"

namespace vemo::setup {

// Field n of a script line or value, taken whole (empty when it is missing).
// The copy's fields are paths and section names: a cut one would name another
// file or section, so none is cut, and the file system refuses a path that is
// too long for it.
inline std::string whole_field(std::string_view text, int n) {
  std::string out;
  infGetField(text, n, out, std::string::npos);
  return out;
}

}  // namespace vemo::setup
