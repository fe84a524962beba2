// Command-line parsing for vemo-format: the options table gives the layout
// options, each accepted by name or by the number the options record stores.
#include "cli/arguments.h"

#include <charconv>
#include <optional>

#include "engine/format_option_table.h"

namespace vemo::cli {
namespace {

// The highest number that jobs() accepts; its error message quotes the same constant.
constexpr unsigned kMaxJobs = 1024;

// The whole text must be one decimal integer. "12a" stops at the "a" and is refused, as are empty
// text, a leading blank or "+", and a number too large for int; "-4" is accepted.
std::optional<int> parse_int(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Reads the arguments once from left to right. run() and value_of() share the position next_, so
// an option can take the argument after it, and the first error ends the reading.
class Parser {
 public:
  explicit Parser(std::span<const char* const> args) : args_(args) {}

  ParseResult run() {
    bool options_done = false;
    // The position moves in the body, before an argument is acted on, so value_of() finds next_
    // already at the following one.
    for (next_ = 0; next_ < args_.size() && result_.error.empty();) {
      const std::string_view arg = args_[next_++];
      // Only the first "--" is dropped; after it every argument is a file, a second "--" included.
      if (!options_done && arg == "--") {
        options_done = true;
      } else if (options_done || arg == "-" || !arg.starts_with('-')) {
        result_.arguments.files.emplace_back(arg);
      } else if (arg.starts_with("--")) {
        long_option(arg.substr(2));
      } else {
        short_options(arg);
      }
    }
    // What options mean together is judged only after the last one is read, so "a.sql -i" and "-i
    // a.sql" come out the same.
    if (result_.error.empty()) settle_mode();
    // The result is moved out, so a parser is good for one run.
    return std::move(result_);
  }

 private:
  // Keeps the first message, so a later consequence cannot hide the cause.
  void fail(std::string message) {
    if (result_.error.empty()) result_.error = std::move(message);
  }

  // The value of an option that needs one: after "=", else the next argument.
  std::optional<std::string_view> value_of(std::string_view shown,
                                           std::optional<std::string_view> attached) {
    // A value after "=" counts even when empty; callers decide whether they accept that.
    if (attached) return attached;
    // The next argument is taken whatever it looks like, which lets "--interval -4" work. It also
    // means that "--wrap --check" reads "--check" as the width and fails on it.
    if (next_ < args_.size()) return std::string_view(args_[next_++]);
    fail("option '" + std::string(shown) + "' needs a value");
    return std::nullopt;
  }

  void long_option(std::string_view body) {
    const auto equals = body.find('=');
    // Without "=" the position is npos and substr() gives the whole body. With several, the first
    // one splits: "a=b=c" has the value "b=c".
    const std::string_view name = body.substr(0, equals);
    std::optional<std::string_view> attached;
    if (equals != std::string_view::npos) attached = body.substr(equals + 1);
    const std::string shown = "--" + std::string(name);

    if (name == "help" || name == "version" || name == "in-place" || name == "check" ||
        name == "diff" || name == "lsp" || name == "verbose") {
      if (attached) return fail("option '" + shown + "' takes no value");
      if (name == "help") result_.arguments.help = true;
      if (name == "version") result_.arguments.version = true;
      if (name == "verbose") result_.arguments.verbose = true;
      if (name == "lsp") result_.arguments.language_server = true;
      if (name == "in-place") in_place_ = true;
      if (name == "check") check_ = true;
      if (name == "diff") diff_ = true;
      return;
    }
    if (name == "profile") {
      // Its FILE only after "=", so a file to format never becomes the profile.
      if (attached && attached->empty()) return fail("option '--profile=' needs a FILE");
      // A bare --profile stores an empty string, which differs from no value at all: the option
      // was given, but without a file.
      result_.arguments.profile = std::string(attached.value_or(""));
      return;
    }
    // Comes before the "no-" branch below, since --no-config begins the same way but is not a
    // layout switch.
    if (project_option(name, shown, attached)) return;
    if (name == "backup") {
      // Its value only after "=", so a file to format never becomes the suffix.
      if (!attached || attached->empty())
        return fail("option '--backup' needs =SUFFIX or =none");
      backup(*attached);
      return;
    }
    if (name == "include" || name == "exclude") {
      WalkPatterns& patterns = result_.arguments.walk_patterns;
      // Repeated options add patterns rather than replace the earlier ones.
      if (auto value = value_of(shown, attached))
        (name == "include" ? patterns.include : patterns.exclude).emplace_back(*value);
      return;
    }
    if (name == "jobs") {
      if (auto value = value_of(shown, attached)) jobs(shown, *value);
      return;
    }
    if (name == "eol") {
      if (auto value = value_of(shown, attached)) line_ends(*value);
      return;
    }
    if (const OptionDescriptor* option = option_with_flag(name)) {
      if (option->kind == OptionKind::kSwitch) {
        // A switch takes its number only after "=", so a file name never
        // becomes its value.
        return attached ? layout_value(*option, *attached) : set(*option, 1);
      }
      if (auto value = value_of(shown, attached)) layout_value(*option, *value);
      return;
    }
    // Only switches have a "no-" form: "--no-multi-item" looks up "multi-item" and sets 0, while
    // "--no-wrap" falls through to the unknown option error.
    if (name.starts_with("no-")) {
      const OptionDescriptor* option = option_with_flag(name.substr(3));
      if (option != nullptr && option->kind == OptionKind::kSwitch) {
        if (attached) return fail("option '" + shown + "' takes no value");
        return set(*option, 0);
      }
    }
    fail("unknown option '" + shown + "'");
  }

  // The options of a project's files and of a part of a file; false for any
  // other name.
  bool project_option(std::string_view name, const std::string& shown,
                      std::optional<std::string_view> attached) {
    // True means the name was recognised, even when its value was refused; otherwise the caller
    // would go on searching for the name.
    Arguments& arguments = result_.arguments;
    if (name == "no-config") {
      if (attached) fail("option '" + shown + "' takes no value");
      arguments.no_config = true;
      return true;
    }
    if (name != "config" && name != "stdin-filename" && name != "lines") return false;
    const std::optional<std::string_view> value = value_of(shown, attached);
    // value_of() has already recorded the error.
    if (!value) return true;
    if (value->empty()) {
      fail("option '" + shown + "' needs a value");
    } else if (name == "config") {
      arguments.config = std::string(*value);
    } else if (name == "stdin-filename") {
      arguments.stdin_filename = std::string(*value);
    } else {
      line_range(*value);
    }
    return true;
  }

  void line_range(std::string_view value) {
    const auto colon = value.find(':');
    const auto first = parse_int(value.substr(0, colon));
    const auto last = colon == std::string_view::npos ? std::nullopt : parse_int(value.substr(colon + 1));
    if (!first || !last || *first < 1 || *last < *first) {
      return fail("option '--lines' needs FIRST:LAST, line numbers from 1 with FIRST <= LAST, not '" +
                  std::string(value) + "'");
    }
    result_.arguments.lines =
        LineRange{static_cast<std::size_t>(*first), static_cast<std::size_t>(*last)};
  }

  // Short options may be grouped ("-ij4"); -j takes the rest or the next argument.
  void short_options(std::string_view arg) {
    for (std::size_t at = 1; at < arg.size(); ++at) {
      switch (arg[at]) {
        case 'h': result_.arguments.help = true; break;
        case 'i': in_place_ = true; break;
        case 'j': {
          std::optional<std::string_view> attached;
          // In "-ij2" the letter i is handled first, then j takes "2" and ends the group. In "-ji"
          // the "i" would be read as the number of jobs and refused.
          if (at + 1 < arg.size()) attached = arg.substr(at + 1);
          if (auto value = value_of("-j", attached)) jobs("-j", *value);
          return;
        }
        default: return fail("unknown option '-" + std::string(1, arg[at]) + "'");
      }
    }
  }

  void backup(std::string_view value) {
    // Set for "none" as well, so settle_mode() also refuses --backup=none without --in-place.
    backup_given_ = true;
    BackupNaming& backups = result_.arguments.backups;
    if (value == "none") {
      backups.kind = BackupNaming::Kind::kNone;
      return;
    }
    // The backup stays beside its file, in the same folder.
    if (value.find('/') != std::string_view::npos)
      return fail("option '--backup' needs a SUFFIX without '/', not '" + std::string(value) + "'");
    backups.kind = BackupNaming::Kind::kSuffix;
    backups.suffix = value;
  }

  void jobs(std::string_view shown, std::string_view value) {
    const auto number = parse_int(value);
    if (!number || *number < 0 || *number > static_cast<int>(kMaxJobs)) {
      return fail("option '" + std::string(shown) + "' needs a number of jobs from 0 to " +
                  std::to_string(kMaxJobs) + ", not '" + std::string(value) + "'");
    }
    result_.arguments.jobs = static_cast<unsigned>(*number);
  }

  void line_ends(std::string_view value) {
    // Noted even for "keep", so that an explicit choice can be told from the default.
    result_.arguments.line_ends_given = true;
    if (value == "keep") {
      result_.arguments.line_ends = LineEndStyle::kFirstLine;
    } else if (value == "lf") {
      result_.arguments.line_ends = LineEndStyle::kLf;
    } else if (value == "crlf") {
      result_.arguments.line_ends = LineEndStyle::kCrLf;
    } else {
      fail("option '--eol' needs keep, lf or crlf, not '" + std::string(value) + "'");
    }
  }

  // Names are tried before numbers, and a name's position in the list is the value stored: in
  // left|center|right, "center" gives 1, the same as "--alignment=1".
  void layout_value(const OptionDescriptor& option, std::string_view value) {
    for (int index = 0; index < option.choice_count(); ++index) {
      if (value == option.choice(index)) return set(option, index);
    }
    const ValueRange range = option.range();
    const auto number = parse_int(value);
    if (number && range.contains(*number)) return set(option, *number);

    std::string wanted;
    if (option.choice_count() > 0) wanted = std::string(option.choices) + " or ";
    wanted += "an integer from " + std::to_string(range.min) + " to " + std::to_string(range.max);
    fail("option '--" + std::string(option.flag) + "' needs " + wanted + ", not '" +
         std::string(value) + "'");
  }

  // Settings are queued, not merged, and keep their order for options_over(). The value is
  // narrowed to 16 bits, so the range of a table entry has to fit in them.
  void set(const OptionDescriptor& option, int value) {
    result_.arguments.option_settings.push_back({option.field, static_cast<int16_t>(value)});
  }

  void settle_mode() {
    Arguments& arguments = result_.arguments;
    // The flags add up as 0 or 1, so a sum above 1 means that two modes were asked for.
    if (in_place_ + check_ + diff_ > 1)
      return fail("options '--in-place', '--check' and '--diff' exclude each other");
    if (arguments.language_server && (in_place_ || check_ || diff_ || !arguments.files.empty()))
      return fail("option '--lsp' takes no FILE and no other mode");
    // A bare --profile counts here too, because its empty string is still a value.
    if (arguments.config && arguments.profile)
      return fail("options '--config' and '--profile' exclude each other");
    if (check_) arguments.mode = Mode::kCheck;
    if (diff_) arguments.mode = Mode::kDiff;
    if (backup_given_ && !in_place_) return fail("option '--backup' needs '--in-place'");
    if (!in_place_) return;
    if (arguments.lines) return fail("option '--lines' formats to standard output or checks, not in place");
    arguments.mode = Mode::kInPlace;
    // With --help the missing files are no error, so "-i -h" is accepted.
    if (arguments.help) return;
    if (arguments.files.empty()) return fail("option '--in-place' needs at least one FILE");
    // A "-" given after "--" is stored the same way and refused as well.
    for (const std::string& file : arguments.files) {
      if (file == "-") return fail("standard input cannot be formatted in place");
    }
  }

  std::span<const char* const> args_;
  std::size_t next_ = 0;
  // The modes are kept as separate flags until settle_mode(), since a single mode field would lose
  // the earlier of two conflicting options.
  bool in_place_ = false;
  bool check_ = false;
  bool diff_ = false;
  bool backup_given_ = false;
  ParseResult result_;
};

}  // namespace

// Works on its own copy of base; fields that no setting names keep the value they had there.
FormatOptions Arguments::options_over(FormatOptions base) const {
  for (const OptionSetting& setting : option_settings) base.*setting.field = setting.value;
  return base;
}

std::string Arguments::input_name(const std::string& input) const {
  return input == "-" ? stdin_filename.value_or("") : input;
}

ParseResult parse_arguments(std::span<const char* const> args) { return Parser(args).run(); }

}  // namespace vemo::cli
