// Tests of the vemo-format command line: every option by name and by number,
// the value forms, the modes and the usage errors.
#include "cli/arguments.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/format_option_table.h"

namespace vemo::cli {
namespace {

// The parser sees only a view of the vector, which lives until the call returns; the result holds
// its own strings, so tests may keep it longer.
ParseResult parse(std::vector<const char*> args) { return parse_arguments(args); }

// No arguments at all is a good command line: standard input, printed with the default layout.
TEST(ArgumentsTest, DefaultsAreTheRecordDefaultsOnStandardInput) {
  const ParseResult parsed = parse({});
  ASSERT_EQ(parsed.error, "");
  // Compares whole records, so a stray setting of any field would show.
  EXPECT_EQ(parsed.arguments.options_over(FormatOptions{}), FormatOptions{});
  EXPECT_TRUE(parsed.arguments.files.empty());
  EXPECT_EQ(parsed.arguments.mode, Mode::kPrint);
  EXPECT_EQ(parsed.arguments.line_ends, LineEndStyle::kFirstLine);
  EXPECT_EQ(parsed.arguments.jobs, 0u);
}

TEST(ArgumentsTest, LayoutOptionsByNameAndByNumber) {
  // Each case names the one field its arguments may change. Both value forms occur, after "=" and
  // as the next argument, and names stand beside the numbers they mean: "right" and "2" both give
  // alignment 2.
  const struct {
    std::vector<const char*> args;
    int16_t FormatOptions::*field;
    int16_t value;
  } cases[] = {
      {{"--alignment=center"}, &FormatOptions::alignment, 1},
      {{"--alignment", "right"}, &FormatOptions::alignment, 2},
      {{"--alignment=2"}, &FormatOptions::alignment, 2},
      {{"--keyword-case=keep"}, &FormatOptions::keyword_case, 1},
      {{"--keyword-case=lower"}, &FormatOptions::keyword_case, 2},
      {{"--keyword-case=2"}, &FormatOptions::keyword_case, 2},
      {{"--and-or=end"}, &FormatOptions::and_or_position, 1},
      {{"--and-or=anywhere"}, &FormatOptions::and_or_position, 2},
      {{"--and-or", "1"}, &FormatOptions::and_or_position, 1},
      {{"--no-multi-item"}, &FormatOptions::multi_item, 0},
      {{"--multi-item=0"}, &FormatOptions::multi_item, 0},
      {{"--newline-on-select"}, &FormatOptions::new_line_on_select, 1},
      {{"--newline-on-select=1"}, &FormatOptions::new_line_on_select, 1},
      {{"--newline-after-select"}, &FormatOptions::new_line_after_select, 1},
      {{"--no-match-paren"}, &FormatOptions::match_parenthesis, 0},
      {{"--no-backslash-escapes"}, &FormatOptions::backslash_escapes, 0},
      {{"--backslash-escapes=0"}, &FormatOptions::backslash_escapes, 0},
      {{"--backslash-escapes=no"}, &FormatOptions::backslash_escapes, 0},
      {{"--backslash-escapes"}, &FormatOptions::backslash_escapes, 1},
      {{"--backslash-escapes=yes"}, &FormatOptions::backslash_escapes, 1},
      {{"--dialect=mysql"}, &FormatOptions::dialect, 2},
      {{"--dialect", "standard"}, &FormatOptions::dialect, 6},
      {{"--dialect=3"}, &FormatOptions::dialect, 3},
      {{"--no-trailing-blanks"}, &FormatOptions::trailing_blanks, 0},
      {{"--wrap=72"}, &FormatOptions::wrap_length, 72},
      {{"--wrap", "25600"}, &FormatOptions::wrap_length, 25600},
      {{"--interval=-4"}, &FormatOptions::interval, -4},
      {{"--interval", "256"}, &FormatOptions::interval, 256},
      {{"--indent=6"}, &FormatOptions::starting_indent, 6},
  };
  for (const auto& c : cases) {
    const ParseResult parsed = parse(c.args);
    // A failing ASSERT ends the whole test at this case, and the message gives the argument it
    // stopped at.
    ASSERT_EQ(parsed.error, "") << c.args[0];
    const FormatOptions defaults;
    // A case whose value equals the default would succeed even if the option did nothing, so such
    // a case fails here. Changing a default in the record can therefore require another value in
    // the table above.
    ASSERT_NE(defaults.*c.field, c.value) << c.args[0] << " would pass by accident";
    FormatOptions expected;
    expected.*c.field = c.value;
    // The expected record differs from the defaults in one field, so an option that also touches a
    // second field fails.
    EXPECT_EQ(parsed.arguments.options_over(defaults), expected) << c.args[0];
    // The 25600 of "--wrap 25600" has to be used up as the value and not stay behind as a file to
    // format.
    EXPECT_TRUE(parsed.arguments.files.empty()) << c.args[0] << " took a file as its value";
  }
}

// Each option of the options table with a command-line name, by each of its
// choice names and at both ends of its range, as an added option will be too.
TEST(ArgumentsTest, EveryTableOptionTakesItsNamesAndItsRange) {
  for (const OptionDescriptor& option : kOptionDescriptors) {
    // An entry without a flag cannot be set from the command line, so there is nothing to try.
    if (option.flag.empty()) continue;
    const std::string name = "--" + std::string(option.flag);
    // Both limits belong to the range and must be accepted.
    std::vector<std::pair<std::string, int>> settings = {
        {name + "=" + std::to_string(option.range().min), option.range().min},
        {name + "=" + std::to_string(option.range().max), option.range().max}};
    // A choice name has to store its own position in the list, so reordering the names of an
    // option changes what they mean.
    for (int index = 0; index < option.choice_count(); ++index) {
      settings.push_back({name + "=" + std::string(option.choice(index)), index});
    }
    // Switches have two more forms without a value: the bare name for 1 and the "no-" form for 0.
    if (option.kind == OptionKind::kSwitch) {
      settings.push_back({name, 1});
      settings.push_back({"--no-" + std::string(option.flag), 0});
    }
    // The settings were built from the table itself, so this checks that the parser agrees with
    // the table, not that the table holds the right numbers.
    for (const auto& [arg, value] : settings) {
      const ParseResult parsed = parse({arg.c_str()});
      ASSERT_EQ(parsed.error, "") << arg;
      EXPECT_EQ(parsed.arguments.options_over(FormatOptions{}).*option.field, value) << arg;
    }
    // One past the upper limit has to be refused; only the presence of an error is checked here,
    // as the wording depends on the option.
    const std::string beyond = name + "=" + std::to_string(option.range().max + 1);
    EXPECT_NE(parse({beyond.c_str()}).error, "") << beyond;
  }
}

// Both --wrap settings stay in the list and are applied in order, 60 and then 70, so 70 remains.
TEST(ArgumentsTest, LaterSettingWinsAndAppliesOverTheGivenBase) {
  const ParseResult parsed = parse({"--wrap=60", "--no-multi-item", "--wrap=70"});
  ASSERT_EQ(parsed.error, "");
  FormatOptions base;
  // No argument names the interval, so the 5 has to come through unchanged; a parser that started
  // from fresh defaults would lose it.
  base.interval = 5;  // as the editor's saved options may hold
  const FormatOptions options = parsed.arguments.options_over(base);
  EXPECT_EQ(options.wrap_length, 70);
  EXPECT_EQ(options.multi_item, 0);
  EXPECT_EQ(options.interval, 5);
}

TEST(ArgumentsTest, FilesModesJobsAndLineEnds) {
  // Options and files may be mixed. "-j" uses up the "3", so it is not a file, and after "--" both
  // "--wrap=5" and the second "-i" are file names. The in-place mode comes from the first "-i"
  // alone.
  const ParseResult parsed =
      parse({"a.sql", "-i", "-j", "3", "--eol=crlf", "b.sql", "--", "--wrap=5", "-i"});
  ASSERT_EQ(parsed.error, "");
  // The extra parentheses keep the commas inside the braces from splitting the macro's arguments.
  EXPECT_EQ(parsed.arguments.files, (std::vector<std::string>{"a.sql", "b.sql", "--wrap=5", "-i"}));
  EXPECT_EQ(parsed.arguments.mode, Mode::kInPlace);
  EXPECT_EQ(parsed.arguments.jobs, 3u);
  EXPECT_EQ(parsed.arguments.line_ends, LineEndStyle::kCrLf);
  // Shows that "--wrap=5" after "--" was not also read as a setting.
  EXPECT_TRUE(parsed.arguments.option_settings.empty());
}

TEST(ArgumentsTest, ShortFormsAndGroups) {
  EXPECT_EQ(parse({"-j8", "x"}).arguments.jobs, 8u);
  EXPECT_EQ(parse({"--jobs=0", "x"}).arguments.jobs, 0u);
  // The group sets the mode from "i" and hands the remaining "2" to "j". The file is needed
  // because in-place mode without one is an error.
  const ParseResult grouped = parse({"-ij2", "x"});
  ASSERT_EQ(grouped.error, "");
  EXPECT_EQ(grouped.arguments.mode, Mode::kInPlace);
  EXPECT_EQ(grouped.arguments.jobs, 2u);
  EXPECT_TRUE(parse({"-h"}).arguments.help);
  EXPECT_TRUE(parse({"--help"}).arguments.help);
  EXPECT_TRUE(parse({"--verbose", "x"}).arguments.verbose);
  EXPECT_FALSE(parse({"x"}).arguments.verbose);
  EXPECT_EQ(parse({"--check", "x"}).arguments.mode, Mode::kCheck);
  EXPECT_EQ(parse({"--eol=lf"}).arguments.line_ends, LineEndStyle::kLf);
  // "-" is kept in its place among the files, so inputs can be handled in the order given.
  EXPECT_EQ(parse({"a.sql", "-", "b.sql"}).arguments.files,
            (std::vector<std::string>{"a.sql", "-", "b.sql"}));
}

// Tells three states apart: no value when the option is absent, an empty string for the bare
// option, and the name when a file follows "=".
TEST(ArgumentsTest, ProfileTakesItsFileOnlyAfterEquals) {
  EXPECT_EQ(parse({"x.sql"}).arguments.profile, std::nullopt);
  const ParseResult own = parse({"--profile", "x.sql"});
  EXPECT_EQ(own.arguments.profile, std::optional<std::string>(""));
  // The argument after a bare --profile must remain a file to format; taken as the profile, it
  // would leave the command line without input.
  EXPECT_EQ(own.arguments.files, std::vector<std::string>{"x.sql"});
  EXPECT_EQ(parse({"--profile=team.ini"}).arguments.profile,
            std::optional<std::string>("team.ini"));
}

TEST(ArgumentsTest, UsageErrorsSayWhatIsWrong) {
  // The messages are compared word for word, so a change of wording or of a range in the options
  // table needs a change here. Options with named choices list them before the integer range;
  // those without, such as --wrap, show the range alone.
  const struct {
    std::vector<const char*> args;
    const char* error;
  } cases[] = {
      {{"--bogus"}, "unknown option '--bogus'"},
      {{"-x"}, "unknown option '-x'"},
      {{"--wrap"}, "option '--wrap' needs a value"},
      {{"-j"}, "option '-j' needs a value"},
      {{"--wrap=abc"}, "option '--wrap' needs an integer from 0 to 25600, not 'abc'"},
      {{"--wrap=25601"}, "option '--wrap' needs an integer from 0 to 25600, not '25601'"},
      {{"--indent=-1"}, "option '--indent' needs an integer from 0 to 25600, not '-1'"},
      {{"--interval=-5"}, "option '--interval' needs an integer from -4 to 256, not '-5'"},
      {{"--interval=257"}, "option '--interval' needs an integer from -4 to 256, not '257'"},
      {{"--alignment=middle"},
       "option '--alignment' needs left|center|right or an integer from 0 to 2, not 'middle'"},
      {{"--keyword-case=3"},
       "option '--keyword-case' needs upper|keep|lower or an integer from 0 to 2, not '3'"},
      {{"--multi-item=2"}, "option '--multi-item' needs an integer from 0 to 1, not '2'"},
      {{"--backslash-escapes=3"},
       "option '--backslash-escapes' needs no|yes|dialect or an integer from 0 to 2, not '3'"},
      {{"--no-backslash-escapes=dialect"}, "option '--no-backslash-escapes' takes no value"},
      {{"--dialect=mssql"},
       "option '--dialect' needs auto|postgresql|mysql|sqlserver|oracle|sqlite|standard or an "
       "integer from 0 to 6, not 'mssql'"},
      {{"--no-multi-item=1"}, "option '--no-multi-item' takes no value"},
      {{"--check=1"}, "option '--check' takes no value"},
      {{"--verbose=1"}, "option '--verbose' takes no value"},
      {{"--profile="}, "option '--profile=' needs a FILE"},
      {{"--eol=cr"}, "option '--eol' needs keep, lf or crlf, not 'cr'"},
      {{"-j", "many"}, "option '-j' needs a number of jobs from 0 to 1024, not 'many'"},
      {{"-i"}, "option '--in-place' needs at least one FILE"},
      {{"-i", "a.sql", "-"}, "standard input cannot be formatted in place"},
      {{"-i", "--check", "a.sql"}, "options '--in-place', '--check' and '--diff' exclude each other"},
      {{"--check", "--diff", "a.sql"}, "options '--in-place', '--check' and '--diff' exclude each other"},
      {{"--version=2"}, "option '--version' takes no value"},
      {{"--include"}, "option '--include' needs a value"},
      {{"--lsp", "a.sql"}, "option '--lsp' takes no FILE and no other mode"},
      {{"--lsp", "--check"}, "option '--lsp' takes no FILE and no other mode"},
  };
  // EXPECT lets the loop go on, so one run reports each message that differs.
  for (const auto& c : cases) EXPECT_EQ(parse(c.args).error, c.error) << c.args[0];
}

// The list is kept by hand: an option added to the parser is checked for here only once it is
// added below.
TEST(ArgumentsTest, HelpNamesEveryOption) {
  const std::string_view text = usage_text();
  for (const char* option :
       {"--in-place", "--check", "--jobs", "--lsp", "--help", "--alignment=left|center|right",
        "--keyword-case=upper|keep|lower", "--and-or=begin|end|anywhere", "--no-multi-item",
        "--no-newline-on-select", "--no-newline-after-select", "--no-match-paren",
        "--no-backslash-escapes", "--wrap=N", "--interval=N", "--indent=N", "--eol=keep|lf|crlf",
        "--profile[=FILE]", "Exit status"}) {
    // Looks for the text anywhere in the help, so the layout around an option may change freely
    // but its spelling may not.
    EXPECT_NE(text.find(option), std::string_view::npos) << option;
  }
  EXPECT_NE(text.find("--backslash-escapes=dialect"), std::string_view::npos);
  EXPECT_NE(text.find("--dialect=auto|postgresql|mysql|sqlserver|oracle|sqlite|standard"),
            std::string_view::npos);
}

TEST(ArgumentsTest, ProjectOptionsAndLineRanges) {
  // "--config" takes its value from the next argument, the other forms from after "=". The parser
  // accepts --config together with --no-config and records both.
  const ParseResult parsed = parse({"--config", "team.ini", "--no-config", "--stdin-filename=a/q.sql",
                                    "--lines=3:7", "--eol=lf"});
  ASSERT_EQ(parsed.error, "");
  EXPECT_EQ(parsed.arguments.config, "team.ini");
  EXPECT_TRUE(parsed.arguments.no_config);
  EXPECT_EQ(parsed.arguments.stdin_filename, "a/q.sql");
  // The range is stored as given, counted from 1 with both ends included, not turned into offsets.
  EXPECT_EQ(parsed.arguments.lines, (LineRange{3, 7}));
  EXPECT_TRUE(parsed.arguments.line_ends_given);
  // Without --eol the mark stays false, which is what separates the default line ends from an
  // explicit --eol=keep.
  EXPECT_FALSE(parse({}).arguments.line_ends_given);

  // A single number is no range, and a range may not start at 0 or run backwards. The bare
  // --profile has no file, yet it still conflicts with --config. The last case is well formed by
  // itself and refused only because of the in-place mode.
  const struct {
    std::vector<const char*> args;
    const char* error;
  } refused[] = {
      {{"--lines=0:2"}, "option '--lines' needs FIRST:LAST, line numbers from 1 with FIRST <= LAST, not '0:2'"},
      {{"--lines=5:4"}, "option '--lines' needs FIRST:LAST, line numbers from 1 with FIRST <= LAST, not '5:4'"},
      {{"--lines=5"}, "option '--lines' needs FIRST:LAST, line numbers from 1 with FIRST <= LAST, not '5'"},
      {{"--config="}, "option '--config' needs a value"},
      {{"--no-config=1"}, "option '--no-config' takes no value"},
      {{"--config=a.ini", "--profile"}, "options '--config' and '--profile' exclude each other"},
      {{"-i", "--lines=1:2", "a.sql"}, "option '--lines' formats to standard output or checks, not in place"},
  };
  // The first argument labels a failure, which is enough to find its row in the table.
  for (const auto& c : refused) EXPECT_EQ(parse(c.args).error, c.error) << c.args[0];
}

}  // namespace
}  // namespace vemo::cli
