// The files a source path of the copy list names on the disk: the directory
// search with its wildcards and the ".sy$" names of system files.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vemo::setup {

struct SourceMatches {
  int code = 0;                    // 0, 2 when nothing matches, or the DOS code of the search
  std::string folder;              // the folder searched, as a script path
  std::vector<std::string> names;  // the matching names, sorted
  bool alternative = false;        // the names are the ".sy$" forms of a ".sys" source
};

// The regular, not hidden files that source names: the folder part of source
// is searched for the names its file-name part matches ("*.*" matches every
// name). A source named "x.sys" (any case) is first looked for as "x.sy$".
SourceMatches wsMatchSource(std::string_view source);

// The name a match is copied under: the name itself, or for a ".sy$" match
// its proper name, the "$" replaced by the source's own last letter.
std::string copied_name(const SourceMatches& matches, std::string_view source,
                        const std::string& name);

}  // namespace vemo::setup
