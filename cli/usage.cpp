// The --help text of vemo-format.
#include "cli/arguments.h"

namespace vemo::cli {

std::string_view usage_text() {
  return R"(Usage: vemo-format [OPTIONS] [FILE...]
Formats SQL text, or program source with embedded EXEC SQL statements.
With no FILE, or when FILE is -, reads standard input. Formatted text goes to
standard output, file after file, unless --in-place or --check is given.

Modes:
  -i, --in-place          format each FILE in place; its old content is kept
                          under its backup name (orders.sql -> orders.sq~,
                          NOTES -> NOTES.~); a file whose run fails is left
                          as it was, and so is its older backup
      --check             write nothing; exit 1 when some FILE would change
                          (each such FILE is named on standard error)
  -j, --jobs=N            format N files at a time (default and 0: one per core)
      --lsp               serve the Language Server Protocol on standard input
                          and output: formatting, range formatting and the
                          notices as diagnostics, for any editor; the
                          editor's settings apply over the layout options
  -h, --help              show this text and exit

Layout (each choice also accepted as the number in brackets):
      --profile[=FILE]    start from the options the editor saved in the
                          section [Formatting Options] of FILE (default: the
                          user's VEMO.INI; without that section there, the
                          defaults below); the options that follow apply
                          over them
      --alignment=left|center|right
                          place of a clause keyword within the keyword column
                          [0|1|2] (default left)
      --keyword-case=upper|keep|lower
                          letter case of keywords [0|1|2] (default upper)
      --and-or=begin|end|anywhere
                          AND and OR begin a new line, end their line, or
                          stay within the line [0|1|2] (default begin)
      --multi-item, --no-multi-item
                          list items share a line, or a line break follows
                          every comma [1|0] (default --multi-item)
      --newline-on-select, --no-newline-on-select
                          an inner SELECT starts a new line at the item
                          column of the enclosing clause [1|0] (default no)
      --newline-after-select, --no-newline-after-select
                          a line break follows every clause keyword, items
                          start on the next line [1|0] (default no)
      --match-paren, --no-match-paren
                          a closing parenthesis of a group that spans lines
                          goes on a new line under its opening one [1|0]
                          (default --match-paren)
      --backslash-escapes, --no-backslash-escapes
                          a backslash escapes the next character in '...'
                          and "..." (as in MySQL), or is an ordinary
                          character there (standard SQL); E'...' always
                          takes escapes [1|0] (default --backslash-escapes)
      --wrap=N            wrap items at column N, 0 to 25600 (default 80)
      --interval=N        columns between a clause keyword and its items,
                          -4 to 256 (default 4)
      --indent=N          left margin of statements, 0 to 25600 (default 0);
                          every FILE starts from it, whatever an embedded
                          statement of an earlier FILE did
      --eol=keep|lf|crlf  line ends of the output: keep those of the input
                          (CR LF when its first line ends in CR LF, else LF),
                          or always LF or CR LF (default keep)

A value may also follow its option as the next argument (--wrap 72); a switch
takes a number only after "=" (--multi-item=0). "--" ends the options.

Exit status: 0 when every FILE was formatted (with --check: and none would
change), 1 when a run failed (the notice and the FILE's name go to standard
error) or, with --check, when some FILE would change, 2 for a usage error.
)";
}

}  // namespace vemo::cli
