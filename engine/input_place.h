// Lines and columns of the input offsets the engine gives its notices, in the
// text as it was before the scanner's translation (CR LF read as LF).
#pragma once

#include <cstddef>
#include <string_view>

namespace vemo {

struct InputPlace {
  std::size_t line = 0;    // from 0
  std::size_t column = 0;  // bytes from the line's start, from 0
  friend bool operator==(const InputPlace&, const InputPlace&) = default;
};

// Places of offsets in one text; offsets asked in rising order cost one walk
// over the text in all.
class InputPlaces {
 public:
  // A byte-order mark at the text's start is no input byte.
  explicit InputPlaces(std::string_view text);
  // The place of an input offset; one past the input's end gives its end.
  InputPlace at(std::size_t offset);

 private:
  std::string_view m_text;
  std::size_t m_byte = 0;    // where the walk stands in the text
  std::size_t m_offset = 0;  // the input offset there
  InputPlace m_place;
};

}  // namespace vemo
