// vemo-format --lines: one part of an input formatted as the editor's Beautify
// formats a selection, the rest copied as it is.
#pragma once

#include <cstdio>

#include "cli/file_job.h"

namespace vemo::cli {

// Formats lines settings.lines of input (read whole, from its start) with the
// engine: from the first character of the first line that is no blank or tab,
// at that character's column, to the end of the last line. In print mode the
// whole text goes to output, in check mode nowhere. The notices' input offsets
// are offsets in the whole input.
JobOutcome format_line_range(Engine& engine, const RunSettings& settings, FILE* input, FILE* output);

}  // namespace vemo::cli
