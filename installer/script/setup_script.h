// The setup script loaded into its INF image: one block of NUL-terminated lines
// with blanks, comments and carriage returns removed, an empty line before each
// section header and NUL NUL 0x1A at the end. Section, key and field lookups
// read it in place. Every lookup that fills an output is given the output's
// capacity, counting the terminating NUL of the fixed buffers the texts were
// held in, so an output holds at most capacity - 1 bytes; longer text is cut.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vemo::setup {

// A line of the image (its first byte), or nullptr for none.
using InfLine = const char*;

class InfImage {
 public:
  // True once a script has been loaded.
  bool loaded() const { return !m_bytes.empty(); }
  // The image bytes, for tests.
  const std::vector<char>& bytes() const { return m_bytes; }

 private:
  friend bool infLoad(InfImage& image, const std::string& path, const std::string& install_dir);
  friend bool infLoadBytes(InfImage& image, std::string_view file);
  std::vector<char> m_bytes;
};

// The setup script's file name (text 436 of the string table).
inline constexpr std::string_view kScriptName = "appsetup.inf";

// The full path of the setup script kScriptName: looked for in the current
// folder, then in program_dir (the setup program's own folder), then in the
// folders of PATH. Empty when it is in none of them.
std::string find_setup_script(const std::string& program_dir);

// Builds the image from the file at path; when path cannot be opened, tries
// install_dir joined with "system" and path, install_dir joined with path,
// and path in the folders of PATH. False when none opens or memory runs out.
// Only the first image built is kept: a loaded image stays as it is.
bool infLoad(InfImage& image, const std::string& path, const std::string& install_dir);

// The loader's byte machine on the bytes of a file, for tests.
bool infLoadBytes(InfImage& image, std::string_view file);

// The first line of the section, or nullptr when it is missing or empty.
InfLine infFindSection(const InfImage& image, std::string_view section);

// The next line of the same section, or nullptr at its end or for nullptr.
InfLine infNextLine(InfLine line);

// How many lines there are from line to the end of its section.
int infLineCount(InfLine line);

// The value of key, searching from line to the end of its section; false and
// an empty output when no line has the key.
bool infGetKey(InfLine line, std::string_view key, std::string& out, std::size_t capacity);

// infGetKey on the section's first line; false and empty when it is missing.
bool infGetSectionKey(const InfImage& image, std::string_view section, std::string_view key,
                      std::string& out, std::size_t capacity);

// Field n (1 or more) of a line or of a value; false and an empty output when
// it has fewer fields. A field may be empty.
bool infGetField(std::string_view text, int n, std::string& out, std::size_t capacity);

// infGetSectionKey on the halves of a dotted name split at its last full stop;
// false and empty when it holds no full stop.
bool infLookup(const InfImage& image, std::string_view dotted, std::string& out,
               std::size_t capacity);

// The leading decimal digits as a signed 32-bit number, wrapping; 0 when the
// text does not begin with a digit.
std::int32_t infParseNumber(std::string_view text);

}  // namespace vemo::setup
