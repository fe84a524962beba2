// Host program source, told from SQL before a run: by the file's extension and
// by what its first block shows. Host text is never laid out as SQL.
#pragma once

#include <cstdio>
#include <string_view>

namespace vemo {

enum class SourceKind {
  kSql,    // nothing shows host code: the detection pass decides
  kHost,   // C and its kin (a host extension, preprocessor lines, ECPG's
           // "$include"): embedded SQL or nothing, never pure SQL
  kCobol,  // COBOL (its extensions, END-EXEC), which is not formatted yet
};

// The kind of a source from its name (may be empty) and its first bytes.
SourceKind source_kind(std::string_view name, std::string_view head);

// The same, reading the head of a seekable input and rewinding it; a stream
// that cannot be rewound is judged by its name alone.
SourceKind source_kind_of_input(std::string_view name, FILE* input);

}  // namespace vemo
