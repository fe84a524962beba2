// Which line ends vemo-format writes for an input: the input's own, or forced.
#pragma once

#include <cstdio>

#include "cli/arguments.h"

namespace vemo::cli {

// True when the input's first line feed has a carriage return before it. The
// stream is read up to that line feed and then rewound to its start; an input
// without a line feed counts as LF.
bool first_line_break_is_crlf(FILE* input);

// Whether the output of this input stores each line feed as CR LF.
bool output_uses_crlf(LineEnds line_ends, FILE* input);

}  // namespace vemo::cli
