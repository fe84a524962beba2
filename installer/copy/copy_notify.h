// The one routine through which the copy reaches the setup program's windows:
// errors, progress and cancelling, disk prompts, the entry filter, and the
// start and end of a copy-list line.
#pragma once

#include <string>
#include <string_view>

#include "installer/session/setup_session.h"

namespace vemo::setup {

enum NotifyKind {
  NOTIFY_ERROR = 1,     // number: DOS code; text: path to report
  NOTIFY_PROGRESS = 2,  // number: kBeforeEntry or kAfterEntry; text: the entry's line
  NOTIFY_DISK = 3,      // number: the entry's disk designator; text: folder looked in
  NOTIFY_FILTER = 4,    // number: the entry's index; text: the entry's line
  NOTIFY_BEGIN = 5,     // number 0
  NOTIFY_END = 6,       // number: the line's result code
  NOTIFY_BLOCK = 7,     // number 0; between two blocks of a file's copy
  NOTIFY_FOLDER = 8,    // number: errno of a folder not made; text: that folder
};

// The numbers of NOTIFY_PROGRESS.
inline constexpr int kBeforeEntry = 0;
inline constexpr int kAfterEntry = 100;

// The answer of NOTIFY_FILTER.
enum class FilterAnswer { kPassOver = 0, kCopy = 1 };

// Tells session.dialogs (which must be set) about one step of the copy and
// returns its answer, as the number of the kind's answer type:
// NOTIFY_ERROR and NOTIFY_FOLDER show the copy error dialog (an ErrorAnswer).
// NOTIFY_PROGRESS kBeforeEntry shows "Copying " and field 2 of the line (when
// it has one) on the description line, kAfterEntry advances the bar by 1;
// both, and NOTIFY_BLOCK, then handle pending events (a PumpResult).
// NOTIFY_DISK shows the disk prompt (a DiskAnswer), saying that the folder
// does not hold missing when that is not empty: on kOk text holds the
// confirmed folder, which also becomes the session's source root.
// NOTIFY_FILTER gives FilterAnswer::kPassOver for a line passed_over
// names, else kCopy. NOTIFY_BEGIN and NOTIFY_END give 1: files here fail their
// calls with an error of their own, with no system prompt to switch off. Any other kind gives 0.
int wsCopyNotify(SetupSession& session, NotifyKind kind, int number, std::string& text,
                 std::string_view missing = {});

// Whether the filter passes over a line of a copy list: the file-name part of
// its field 1 begins with "*".
bool passed_over(std::string_view entry);

// The answer of wsCopyNotify read as the answer type of its kind.
template <typename Answer>
Answer notify_answer(int answer) {
  return static_cast<Answer>(answer);
}

}  // namespace vemo::setup
