// Choosing a file's dialect from the signals it showed.
#include "engine/dialect_signals.h"

#include "engine/format_option_table.h"
#include "platform/base/ascii_case.h"

#include <array>

namespace vemo {

namespace {

// Tallies are indexed by a dialect's number, so each dialect named in kSignalTable needs a number
// below this count.
constexpr auto kDialectCount =
    static_cast<std::size_t>(option_descriptor(&FormatOptions::dialect).choice_count());

struct Extension {
  std::string_view suffix;
  Signal signal;
};

// The dot belongs to the suffix, so no name matches two rows: "prog.pgc" does not end in ".pc".
constexpr Extension kExtensions[] = {
    {".pgc", Signal::kExtensionPgc},
    {".pc", Signal::kExtensionPc},
    {".sqc", Signal::kExtensionSqc},
};

constexpr bool is_extension(Signal signal) {
  for (const Extension& extension : kExtensions) {
    if (extension.signal == signal) return true;
  }
  return false;
}

// The size test keeps the unsigned subtraction from wrapping when the name is shorter than the
// suffix, as an empty one is.
bool ends_with_folded(std::string_view name, std::string_view suffix) {
  return name.size() >= suffix.size() &&
         equal_ignoring_case(name.substr(name.size() - suffix.size()), suffix);
}

}  // namespace

bool note_extension(SignalsSeen& seen, std::string_view file_name) {
  for (const Extension& extension : kExtensions) {
    if (ends_with_folded(file_name, extension.suffix)) {
      seen.note(extension.signal);
      return true;
    }
  }
  return false;
}

DialectChoice choose_dialect(const SignalsSeen& seen) {
  struct Tally {
    int strong = 0;
    int weak = 0;
    const SignalRow* first = nullptr;  // its first strong row in table order
  };
  std::array<Tally, kDialectCount> tallies{};
  // A signal may have several rows: @ variables add a weak mark to both MySQL and SQL Server.
  for (const SignalRow& row : kSignalTable) {
    if (!seen.has(row.signal)) continue;
    // The file's own name says what it holds.
    if (is_extension(row.signal)) return {row.dialect, &row};
    Tally& tally = tallies[static_cast<std::size_t>(row.dialect)];
    if (row.strength == Strength::kWeak) {
      ++tally.weak;
      continue;
    }
    ++tally.strong;
    if (tally.first == nullptr) tally.first = &row;
  }
  const Tally* best = nullptr;
  for (const Tally& tally : tallies) {
    if (tally.strong == 0) continue;
    // AUTO_INCREMENT and NVARCHAR give MySQL and SQL Server one strong signal each. With no weak
    // ones MySQL wins, its row being earlier; a [c] name makes the weak count 1 to 0 for SQL
    // Server. The pointers can be compared because both point into kSignalTable, and neither is
    // null once strong is above 0.
    if (best == nullptr || tally.strong > best->strong ||
        (tally.strong == best->strong &&
         (tally.weak > best->weak || (tally.weak == best->weak && tally.first < best->first)))) {
      best = &tally;
    }
  }
  // The default choice is standard with a null reason, which choose_run_dialect reads as
  // undecided.
  if (best == nullptr) return {};
  // The reason points into the constant table, so it stays valid after the tallies are gone.
  return {best->first->dialect, best->first};
}

std::string_view dialect_name(Dialect dialect) {
  // The names are the Dialect option's choices, in the order of their numbers.
  constexpr const OptionDescriptor& kDialectOption = option_descriptor(&FormatOptions::dialect);
  const auto index = static_cast<int>(dialect);
  // A number outside the option's choices gets the name of choice 0.
  return index >= 0 && index < kDialectOption.choice_count() ? kDialectOption.choice(index)
                                                              : kDialectOption.choice(0);
}

}  // namespace vemo
