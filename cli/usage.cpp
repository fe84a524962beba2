// The --help text of vemo-format. Its entries for the layout options are
// made from the options table: name and values, help line, the stored numbers
// or the range, and the default.
#include <algorithm>
#include <string>
#include <vector>

#include "cli/arguments.h"
#include "cli/version.h"
#include "engine/format_option_table.h"

namespace vemo::cli {
namespace {

// Assembles the help text and the version line. Two handwritten literals frame the entries
// generated from kOptionDescriptors, so a row with a flag appears in the help without an edit
// here. For such a row, synopsis gives the spellings, text_pieces gives the description in
// unbreakable pieces, and entry lays both out in two columns.
constexpr std::string_view kHead = R"(Usage: vemo-format [OPTIONS] [FILE...]
Formats SQL text, or program source with embedded EXEC SQL statements.
With no FILE, or when FILE is -, reads standard input. Formatted text goes to
standard output, file after file, unless --in-place, --check or --diff is
given.

Modes:
  -i, --in-place          format each FILE in place; its old content is kept
                          under its backup name (orders.sql -> orders.sq~,
                          NOTES -> NOTES.~); a file whose run fails is left
                          as it was, and so is its older backup
      --backup=SUFFIX|none
                          with --in-place: keep the old content under the
                          file's name with SUFFIX appended (--backup=.orig:
                          orders.sql.orig), or keep none; the file is still
                          replaced in the same safe order
      --check             write nothing; exit 1 when some FILE would change
                          (each such FILE is named on standard error)
      --diff              write nothing to the files; print a unified diff of
                          each FILE that would change (exit 1), for patch -p0
  -j, --jobs=N            format N files at a time (default and 0: one per core)
      --lsp               serve the Language Server Protocol on standard input
                          and output: formatting, range formatting and the
                          notices as diagnostics, for any editor; the
                          editor's settings apply over the layout options
      --verbose           name on standard error what each FILE was taken
                          for: pure or embedded SQL, and the dialect read
  -h, --help              show this text and exit
      --version           show the version (and the build's commit) and exit

A FILE that is a folder is walked with --in-place, --check or --diff (and is
an error otherwise): the files below it that match an --include pattern
(default *.sql, *.pc, *.pgc, *.sqc) and no --exclude pattern, less those git
ignores there, in sorted order. A pattern (fnmatch) matches a file's name or
its path below the folder; an excluded folder is not entered.
      --include=PATTERN   walk only files that match PATTERN (repeatable)
      --exclude=PATTERN   skip files and folders matching PATTERN (repeatable)

Layout (each choice also accepted as the number in brackets):
      --profile[=FILE]    start from the options the editor saved in the
                          section [Formatting Options] of FILE (default: the
                          user's VEMO.INI; without that section there, the
                          defaults below); the options that follow apply
                          over them
      --config=FILE       start from the settings file FILE (section
                          [Formatting Options], the keys of VEMO.INI) instead
                          of the .vemo.ini nearest above each FILE, which is
                          used otherwise; the options that follow apply over it
      --no-config         look up no .vemo.ini
      --stdin-filename=PATH  the name of standard input, for the lookup of
                          its settings and in messages
      --lines=FIRST:LAST  format only lines FIRST to LAST (from 1), from the
                          first character of FIRST that is no blank on, as
                          the editor formats a selection; copy the rest
)";

// This text follows the last generated entry directly and relies on that entry's closing line
// feed. It opens with the six blanks of an option line, so --eol reads as one more entry of the
// list.
constexpr std::string_view kTail =
    R"(      --eol=keep|lf|crlf  line ends of the output: keep those of the input
                          (CR LF when its first line ends in CR LF, else LF),
                          or always LF or CR LF (default keep)

A value may also follow its option as the next argument (--wrap 72); a switch
takes a number only after "=" (--multi-item=0). "--" ends the options. Every
FILE starts from these settings, whatever an embedded statement of an earlier
FILE did to the left margin.

A file with a NUL byte among its first 8000 bytes is refused as binary. A
text that ends inside a quote or comment is printed with the open part as
written; in place it is left as it was. A byte-order mark is kept.

Exit status (the highest of the FILEs' applies):
  0  every FILE was formatted (with --check, --diff: and none would change);
     also standard input without SQL, which is written back unchanged
  1  some FILE would change (--check, --diff), or --in-place left a FILE
     alone by its rules (already formatted in this run, its backup name is
     taken or is its own name, not writable, changed while formatted)
  2  usage error, or a settings file that cannot be used
  3  some FILE could not be formatted: no SQL, binary, unreadable, a token
     too long, a failed write, or (unless printed) text that ends inside a
     quote or comment; the notice and the FILE's name go to standard error

Settings: each FILE starts from the .vemo.ini nearest above it (or --config,
or --profile), then .editorconfig gives the line ends, the trailing blanks and
the wrap where those and the options above do not. A notice about a place in
a FILE reads FILE:LINE:COLUMN: warning: TEXT.
)";

// The handwritten literals follow these columns by spacing alone. Changing a number here moves
// only the generated entries, so kHead and kTail would have to be re-spaced by hand to match.
constexpr std::size_t kOptionIndent = 6;
constexpr std::size_t kHelpColumn = 26;
constexpr std::size_t kLineWidth = 79;

// Spells an option from its flag and kind: a number with the flag wrap gives --wrap=N, while a
// choice shows its list exactly as the table writes it.
std::string synopsis(const OptionDescriptor& option) {
  const std::string name = "--" + std::string(option.flag);
  switch (option.kind) {
    case OptionKind::kChoice: return name + "=" + std::string(option.choices);
    case OptionKind::kSwitch: {
      std::string forms = name + ", --no-" + std::string(option.flag);
      // States 0 and 1 are already spelled by the --no- form and the bare flag, so only later ones
      // need a value form. With three choices the loop adds one form, for index 2; with two it
      // adds none.
      for (int index = 2; index < option.choice_count(); ++index) {
        forms += ", " + name + "=" + std::string(option.choice(index));
      }
      return forms;
    }
    case OptionKind::kNumber: break;
  }
  return name + "=N";
}

// An option's text in the pieces that wrap as a whole: the help line's words,
// then the numbers a choice or a switch stands for, or the range of a number,
// and the default.
std::vector<std::string> text_pieces(const OptionDescriptor& option) {
  std::vector<std::string> pieces;
  // For the help line "a b", of size 3, words start at 0 and 2; then at becomes 4 and the loop
  // ends. The <= lets an empty help line still yield one empty piece, so pieces.back() in the
  // number case has an element to work on.
  for (std::size_t at = 0; at <= option.help.size();) {
    // After the last word find returns npos. Without min, end + 1 would wrap round to 0 and the
    // loop would start again from the first word.
    const std::size_t end = std::min(option.help.find(' ', at), option.help.size());
    pieces.emplace_back(option.help.substr(at, end - at));
    at = end + 1;
  }
  // The same number is read by kind: as an index into the choices, as the state of a switch, or as
  // the plain value of a number.
  const int16_t initial = option.record_default();
  switch (option.kind) {
    case OptionKind::kChoice: {
      std::string numbers;
      for (int index = 0; index < option.choice_count(); ++index) {
        numbers += index == 0 ? "[" : "|";
        numbers += std::to_string(index);
      }
      pieces.push_back(numbers + "]");
      pieces.push_back("(default " + std::string(option.choice(initial)) + ")");
      break;
    }
    case OptionKind::kSwitch: {
      // Here 1 comes before 0 to match the synopsis, which names the bare flag before its --no-
      // form. A switch with three choices gives [1|0|2].
      std::string numbers = "[1|0";
      for (int index = 2; index < option.choice_count(); ++index) {
        numbers += "|" + std::to_string(index);
      }
      pieces.push_back(numbers + "]");
      // The default is shown as the user would meet it: "no" for 0, the flag itself for 1, and the
      // choice's name for a higher state.
      const std::string named = initial == 0   ? "no"
                                : initial == 1 ? "--" + std::string(option.flag)
                                               : std::string(option.choice(initial));
      pieces.push_back("(default " + named + ")");
      break;
    }
    case OptionKind::kNumber: {
      const ValueRange range = option.range();
      // The comma joins the last help word so that it cannot wrap to the start of a line. The
      // range that follows is a single piece, so a text such as "1 to 80" is not broken at its
      // blanks.
      pieces.back() += ',';
      pieces.push_back(std::to_string(range.min) + " to " + std::to_string(range.max));
      pieces.push_back("(default " + std::to_string(initial) + ")");
      break;
    }
  }
  return pieces;
}

// One option's entry: its synopsis, and its text wrapped at the help column,
// beside the synopsis when that leaves two blanks before the column.
std::string entry(const OptionDescriptor& option) {
  const std::string indent(kHelpColumn, ' ');
  std::string out = std::string(kOptionIndent, ' ') + synopsis(option);
  // A synopsis of 18 characters still shares its line, since 6 + 18 + 2 = 26. With 19 the sum is
  // 27, and the description starts on the next line.
  if (out.size() + 2 <= kHelpColumn) {
    out.resize(kHelpColumn, ' ');
  } else {
    out += '\n' + indent;
  }
  std::size_t column = kHelpColumn;
  for (const std::string& piece : text_pieces(option)) {
    // The added 1 is the blank before the piece. At column 70 a piece of 8 characters ends at 79
    // and stays; one of 9 would reach 80 and moves down. The first condition keeps a piece wider
    // than the whole help column from leaving an empty line above it.
    if (column > kHelpColumn && column + 1 + piece.size() > kLineWidth) {
      out += '\n' + indent;
      column = kHelpColumn;
    }
    // An empty first piece leaves column at kHelpColumn, so the next piece gets no stray blank
    // before it.
    if (column > kHelpColumn) {
      out += ' ';
      ++column;
    }
    out += piece;
    column += piece.size();
  }
  return out + '\n';
}

std::string make_usage_text() {
  std::string text(kHead);
  for (const OptionDescriptor& option : kOptionDescriptors) {
    // A row with an empty flag has nothing to type on the command line; its entry would begin with
    // a bare "--".
    if (!option.flag.empty()) text += entry(option);
  }
  return text += kTail;
}

}  // namespace

std::string version_text() {
  std::string text = "vemo-format " + std::string(kProjectVersion);
  // An empty commit string drops the whole bracketed part instead of printing empty brackets.
  if (*kBuildCommit != '\0') text += " (commit " + std::string(kBuildCommit) + ")";
  return text + "\n";
}

std::string_view usage_text() {
  // The text is built on the first call and kept in static storage, so the returned view stays
  // valid after the call and later calls reuse it.
  static const std::string text = make_usage_text();
  return text;
}

}  // namespace vemo::cli
