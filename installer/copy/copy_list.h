// The copy list of the setup script carried out line by line: each line's
// entries taken disk by disk, with progress, disk prompts, error dialogs and
// cancelling between files.
#pragma once

#include <cstdint>
#include <string_view>

#include "installer/copy/source_copy.h"
#include "installer/session/setup_session.h"

namespace vemo::setup {

// The stop code of a cancel seen right after an entry was copied; a cancel
// before or while an entry is copied ends a line with kCancelledDuringEntry.
inline constexpr int kCancelledAfterEntry = 1;

// Copies every line of the copy-list section: sets the phase line to "Setup is
// copying files...", the bar's range to the number of entries of all lines,
// then runs wsCopy on fields 1 and 2 of each line until one gives a code.
// True when every line gave 0; false when the section is missing or a line
// ended with a code.
bool wsCopyList(SetupSession& session, std::string_view section);

// One copy-list line: source_field is a file entry or "#" and the name of a
// file-list section, dest_field the destination folder (a designator and colon
// stand for that disk's folder, "0:" for the installation directory), which is
// made with its missing parents; when that fails the error dialog names the
// folder and the reason, Retry tries again, Ignore ends the line and Exit,
// once the exit question is answered Yes, ends it too. The files of an entry
// ignored after an error are added to session.not_copied. 0 when either field
// is empty or every entry was copied or ignored; otherwise the code that
// ended the line: a destination folder not made, Exit in the error dialog, a
// cancelled disk prompt that could not be shown, or a cancel seen before or
// while (18) or after (1) an entry was copied. A line that ends with a code
// removes the folders it made that are still empty.
int wsCopy(SetupSession& session, std::string_view source_field, std::string_view dest_field);

// The blocks of block_size bytes that the files of the copy-list section take
// once copied: each file its lines name, as the disks hold it now, rounded up
// to whole blocks. Entries the filter passes over and files not found count
// nothing.
std::uint64_t wsCopyListBlocks(const SetupSession& session, std::string_view section,
                               std::uint64_t block_size);

}  // namespace vemo::setup
