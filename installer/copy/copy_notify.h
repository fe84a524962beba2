// The one routine through which the copy reaches the setup program's windows:
// errors, progress and cancelling, disk prompts, the entry filter, and the
// start and end of a copy-list line.
#pragma once

#include <string>

#include "installer/session/setup_session.h"

namespace vemo::setup {

enum NotifyKind {
  NOTIFY_ERROR = 1,     // number: DOS code; text: path to report
  NOTIFY_PROGRESS = 2,  // number: 0 before an entry, 100 after it; text: the entry's line
  NOTIFY_DISK = 3,      // number: the entry's disk designator; text: folder looked in
  NOTIFY_FILTER = 4,    // number: the entry's index; text: the entry's line
  NOTIFY_BEGIN = 5,     // number 0
  NOTIFY_END = 6,       // number: the line's result code
  NOTIFY_BLOCK = 7,     // number 0; between two blocks of a file's copy
  NOTIFY_FOLDER = 8,    // number: errno of a folder not made; text: that folder
};

// Tells session.dialogs (which must be set) about one step of the copy and
// returns its answer:
// NOTIFY_ERROR shows the copy error dialog (0 Exit, 1 Ignore, 2 Retry).
// NOTIFY_PROGRESS 0 shows "Copying " and field 2 of the line (when it has one)
// on the description line, 100 advances the bar by 1; both then handle pending
// events: 0 when the quit message was seen, else 1. NOTIFY_DISK shows the disk
// prompt: 2 OK with text set to the confirmed folder, which also becomes the
// session's source root, 1 Cancel, 0 when it could not be shown. NOTIFY_FILTER
// gives 0 (pass over) when the file-name part of field 1 begins with "*", else
// 1. NOTIFY_BEGIN and NOTIFY_END give 1: files here fail their calls with an
// error of their own, with no system prompt to switch off. Any other kind
// gives 0.
int wsCopyNotify(SetupSession& session, int kind, int number, std::string& text);

}  // namespace vemo::setup
