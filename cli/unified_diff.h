// The unified diff that --diff prints: the system's diff -u (GNU diffutils,
// essential on Debian) run on the file and its formatted text, so that the
// output is exactly what patch reads, with no diff algorithm of our own to
// get wrong.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace vemo::cli {

// Writes the unified diff from original to formatted (both read from their
// first byte) to out, both sides labelled with name, so that patch -p0 applies
// it to the file of that name. Returns "" when written, else what went wrong.
std::string write_unified_diff(FILE* original, FILE* formatted, std::string_view name, FILE* out);

}  // namespace vemo::cli
