// vemo-format --lines: one part of an input formatted as the editor's Beautify
// formats a selection, the rest copied as it is.
#pragma once

#include <cstdio>
#include <string_view>

#include "cli/file_job.h"

namespace vemo::cli {

// Formats lines settings.lines of input (read whole, from its start) with the
// engine: from the first character of the first line that is no blank or tab,
// at that character's column, to the end of the last line. In print mode the
// whole text goes to output, in check mode nowhere, in diff mode its diff -u
// against the input, labelled name. The notices' input offsets are offsets in
// the whole input.
JobOutcome format_line_range(Engine& engine, const RunSettings& settings, std::string_view name,
                             FILE* input, FILE* output);

}  // namespace vemo::cli
