// The copy list, its lines, the disk passes over a line's entries and the
// prompts and retries around each entry.
#include "installer/copy/copy_list.h"

#include <sys/stat.h>

#include <optional>
#include <string>
#include <vector>

#include "installer/copy/copy_buffer.h"
#include "installer/copy/copy_notify.h"
#include "installer/copy/disk_paths.h"
#include "installer/copy/dos_errors.h"
#include "installer/copy/file_system.h"
#include "installer/copy/setup_paths.h"
#include "installer/copy/source_copy.h"
#include "installer/copy/source_matches.h"
#include "installer/copy/whole_field.h"
#include "installer/session/setup_texts.h"
#include "platform/base/ascii_case.h"

namespace vemo::setup {
namespace {

// The designator of disk pass n (from 1): the digits 1 to 9, then the letters
// A to Z; after them one last pass, '\0', takes every entry left.
char pass_designator(int pass) {
  if (pass <= 9) return static_cast<char>('0' + pass);
  if (pass < 10 + 26) return static_cast<char>('A' + pass - 10);
  return '\0';
}

// True when the entry belongs to the pass: its designator is the pass's, or it
// has none and the pass is the first.
bool taken_in_pass(std::string_view entry, int pass) {
  const char designator = pass_designator(pass);
  if (designator == '\0') return true;
  if (entry.size() >= 2 && entry[1] == ':') return ascii_upper(entry[0]) == designator;
  return pass == 1 && !entry.empty();
}

// The entries of a source field: the lines of the section it names after a
// "#", else the field itself. False when the named section is missing.
bool entries_of(const SetupSession& session, std::string_view source_field,
                std::vector<std::string>& entries) {
  if (!source_field.starts_with('#')) {
    entries.emplace_back(source_field);
    return true;
  }
  InfLine line = infFindSection(session.image, source_field.substr(1));
  if (line == nullptr) return false;
  for (; line != nullptr; line = infNextLine(line)) entries.emplace_back(line);
  return true;
}

// Notes the files of an entry that the user let go after an error: the
// matches the copy left out, or, when nothing matched, the entry's own name
// in the destination.
void note_not_copied(SetupSession& session, const CopyFault& fault, const std::string& dest_dir,
                     const std::string& name) {
  if (fault.not_copied.empty()) {
    std::string path = dest_dir;
    wsJoinPath(path, name);
    session.not_copied.push_back(display_path(path));
  }
  for (const std::string& path : fault.not_copied) session.not_copied.push_back(display_path(path));
}

// Asks for the disk of an entry whose source was not found, showing the
// folder it was looked for in: for an entry of a disk of the script (disk,
// as entry_disk gives it) that disk's folder, else the folder of the source
// path. When typed says that the user gave that folder, the prompt says what
// it does not hold. On kOk typed is set and source is where to look next: a
// folder confirmed for a disk is that disk's folder for the rest of the run,
// subfolders of its entries included, and any other folder holds the
// source's file itself.
DiskAnswer ask_for_disk(SetupSession& session, const std::string& field, std::optional<char> disk,
                        std::string& source, bool& typed) {
  std::string folder;
  std::string looked_for;
  if (disk) {
    wsDiskDir(session, *disk, folder);
    looked_for = field.substr(2);
  } else {
    folder = source;
    wsDirPart(folder);
    looked_for = wsFileNamePart(source);
  }
  folder = display_path(folder);
  const std::string missing = typed ? display_path(looked_for) : std::string();
  const char designator = field.empty() ? '\0' : field[0];
  const auto answer = notify_answer<DiskAnswer>(
      wsCopyNotify(session, NOTIFY_DISK, static_cast<unsigned char>(designator), folder, missing));
  if (answer != DiskAnswer::kOk) return answer;
  typed = true;
  if (disk) {
    confirm_disk_folder(session, *disk, folder);
    source = wsResolvePath(session, field);
  } else {
    source = folder;
    wsJoinPath(source, looked_for);
  }
  return answer;
}

// Copies one entry with its prompts and retries: 0 to go on with the next
// entry, else the code that ends the line.
int copy_entry(SetupSession& session, std::string entry, int index, const std::string& dest_dir) {
  if (notify_answer<FilterAnswer>(wsCopyNotify(session, NOTIFY_FILTER, index, entry)) ==
      FilterAnswer::kPassOver) {
    return 0;
  }
  if (notify_answer<PumpResult>(wsCopyNotify(session, NOTIFY_PROGRESS, kBeforeEntry, entry)) ==
      PumpResult::kQuitSeen) {
    return kCancelledDuringEntry;
  }
  const std::string field = whole_field(entry, 1);
  std::string source = wsResolvePath(session, field);
  // Whether the folder the entry is looked for in is one the user typed.
  const std::optional<char> disk = entry_disk(session, field);
  bool typed = disk && session.confirmed_disks.contains(*disk);
  // Events are handled between the blocks of a file too, so that the windows
  // repaint and Cancel works while a large file is copied.
  const BetweenBlocks between_blocks = [&session] {
    std::string none;
    return notify_answer<PumpResult>(wsCopyNotify(session, NOTIFY_BLOCK, 0, none)) !=
           PumpResult::kQuitSeen;
  };
  for (;;) {
    CopyFault fault;
    const int code = wsCopyFiles(source, dest_dir, &fault, between_blocks);
    if (code == 0) break;
    if (code == kCancelledDuringEntry) return code;
    const std::string name = wsFileNamePart(source);
    // A file or folder missing from the source asks for its disk; one missing
    // at the destination is an error of the installation directory.
    if ((code == DosError::kFileNotFound || code == DosError::kPathNotFound) &&
        !fault.at_destination) {
      const DiskAnswer answer = ask_for_disk(session, field, disk, source, typed);
      if (answer == DiskAnswer::kOk) continue;
      if (answer == DiskAnswer::kNotShown) return code;
    }
    source = wsResolvePath(session, field);
    std::string report = display_path(fault.path.empty() ? source : fault.path);
    const auto answer =
        notify_answer<ErrorAnswer>(wsCopyNotify(session, NOTIFY_ERROR, code, report));
    if (answer == ErrorAnswer::kExit) return code;
    if (answer == ErrorAnswer::kIgnore) {
      note_not_copied(session, fault, dest_dir, name);
      break;
    }
  }
  if (notify_answer<PumpResult>(wsCopyNotify(session, NOTIFY_PROGRESS, kAfterEntry, entry)) ==
      PumpResult::kQuitSeen) {
    return kCancelledAfterEntry;
  }
  return 0;
}

// Makes the destination folder with its missing parents, adding the folders
// made to made, and asks again while it cannot be made: 0 to go on with the
// line, else the code that ends it. Retry tries again; Ignore ends the line,
// since none of its files could be copied; Exit asks first, as Cancel does,
// and No tries again.
int make_destination(SetupSession& session, const std::string& dest_dir,
                     std::vector<std::string>& made) {
  while (!wsDirExists(dest_dir)) {
    FolderFault fault;
    const int code = wsMakeDir(dest_dir, &fault, &made);
    if (code == 0) break;
    std::string folder = display_path(fault.folder);
    const auto answer =
        notify_answer<ErrorAnswer>(wsCopyNotify(session, NOTIFY_FOLDER, fault.error, folder));
    if (answer == ErrorAnswer::kIgnore ||
        (answer == ErrorAnswer::kExit && session.dialogs->wsConfirmExit(SetupText::kConfirmExit))) {
      return code;
    }
  }
  return 0;
}

// Steps of a line after its buffer is held: the destination folder, then the
// entries disk by disk. The folders made for the line are added to made.
int copy_line(SetupSession& session, std::string_view source_field, const std::string& dest_dir,
              std::vector<std::string>& made) {
  std::vector<std::string> entries;
  if (!entries_of(session, source_field, entries)) return 0;
  if (const int code = make_destination(session, dest_dir, made); code != 0) return code;
  std::string none;
  wsCopyNotify(session, NOTIFY_BEGIN, 0, none);
  std::vector<bool> taken(entries.size(), false);
  std::size_t left = entries.size();
  // Each disk is needed once: its entries are copied together, in their order.
  for (int pass = 1; left > 0; ++pass) {
    for (std::size_t i = 0; i < entries.size(); ++i) {
      if (taken[i] || !taken_in_pass(entries[i], pass)) continue;
      taken[i] = true;
      --left;
      if (const int code = copy_entry(session, entries[i], static_cast<int>(i), dest_dir);
          code != 0) {
        return code;
      }
    }
  }
  return 0;
}

}  // namespace

bool wsCopyList(SetupSession& session, std::string_view section) {
  const InfLine first = infFindSection(session.image, section);
  if (first == nullptr) return false;
  session.dialogs->wsSetProgressText(kPhaseLine, kCopyingPhase);
  int total = 0;
  for (InfLine line = first; line != nullptr; line = infNextLine(line)) {
    const std::string source = whole_field(line, 1);
    total += source.starts_with('#')
                 ? infLineCount(infFindSection(session.image, std::string_view(source).substr(1)))
                 : 1;
  }
  session.dialogs->wsSetProgressRange(total);
  for (InfLine line = first; line != nullptr; line = infNextLine(line)) {
    if (wsCopy(session, whole_field(line, 1), whole_field(line, 2)) != 0) return false;
  }
  return true;
}

int wsCopy(SetupSession& session, std::string_view source_field, std::string_view dest_field) {
  if (source_field.empty() || dest_field.empty()) return 0;
  // Held for the whole line so that its files share one buffer; a failure
  // here shows as code 8 at the first file.
  CopyBufferUse buffer(shared_copy_buffer());
  std::vector<std::string> made;
  const int code = copy_line(session, source_field, wsResolvePath(session, dest_field), made);
  // A line that fails leaves no empty folder behind, such as the levels made
  // on the way to a path too long for the file system; what was copied stays.
  if (code != 0) remove_empty_folders(made);
  std::string none;
  wsCopyNotify(session, NOTIFY_END, code, none);
  return code;
}

std::uint64_t wsCopyListBlocks(const SetupSession& session, std::string_view section,
                               std::uint64_t block_size) {
  std::uint64_t blocks = 0;
  for (InfLine line = infFindSection(session.image, section); line != nullptr;
       line = infNextLine(line)) {
    std::vector<std::string> entries;
    if (!entries_of(session, whole_field(line, 1), entries)) continue;
    for (const std::string& entry : entries) {
      if (passed_over(entry)) continue;
      const SourceMatches matches = wsMatchSource(wsResolvePath(session, whole_field(entry, 1)));
      for (const std::string& name : matches.names) {
        std::string path = matches.folder;
        wsJoinPath(path, name);
        struct stat info;
        if (stat(native_path(path).c_str(), &info) != 0) continue;
        const auto size = static_cast<std::uint64_t>(info.st_size);
        blocks += (size + block_size - 1) / block_size;
      }
    }
  }
  return blocks;
}

}  // namespace vemo::setup
