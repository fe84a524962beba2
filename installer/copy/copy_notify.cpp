// The copy's notifications, answered by the setup program's windows.
#include "installer/copy/copy_notify.h"

#include <cstring>

#include "installer/copy/setup_paths.h"
#include "installer/copy/whole_field.h"
#include "installer/session/setup_texts.h"

namespace vemo::setup {
namespace {

// The file description is only shown, so it keeps the copy list's field size.
constexpr std::size_t kDescriptionCapacity = 128;

// "Copying %s" filled with the description.
std::string copying_text(std::string_view description) {
  // The format must hold a %s: without one, find gives npos and replace throws std::out_of_range.
  // With "Readme" the result is "Copying Readme".
  std::string text(kCopyingFormat);
  const std::size_t slot = text.find("%s");
  text.replace(slot, 2, description);
  return text;
}

}  // namespace

int wsCopyNotify(SetupSession& session, NotifyKind kind, int number, std::string& text,
                 std::string_view missing) {
  // Dereferenced before the kind is looked at, so the session needs its dialogs even for kinds
  // that open no window.
  SetupDialogs& dialogs = *session.dialogs;
  switch (kind) {
    case NOTIFY_ERROR: return static_cast<int>(dialogs.wsReportError(number, text));
    case NOTIFY_PROGRESS:
      if (number == kBeforeEntry) {
        std::string description;
        // A line without field 2 leaves the earlier description standing, and events are still
        // pumped below.
        if (infGetField(text, 2, description, kDescriptionCapacity)) {
          dialogs.wsSetProgressText(kDescriptionLine, copying_text(description));
        }
      } else {
        dialogs.wsAdvanceProgress(1);
      }
      return static_cast<int>(dialogs.wsPumpMessages());
    case NOTIFY_DISK: {
      const DiskAnswer answer = dialogs.wsAskDisk(static_cast<char>(number), text, missing);
      // The dialog can rewrite text whatever it answers, so the answer decides. wsDiskDir builds
      // relative disk folders on this root.
      if (answer == DiskAnswer::kOk) session.source_root = text;
      return static_cast<int>(answer);
    }
    case NOTIFY_FILTER:
      return static_cast<int>(passed_over(text) ? FilterAnswer::kPassOver : FilterAnswer::kCopy);
    case NOTIFY_BLOCK: return static_cast<int>(dialogs.wsPumpMessages());
    case NOTIFY_FOLDER:
      return static_cast<int>(dialogs.wsReportFolderError(text, std::strerror(number)));
    case NOTIFY_BEGIN:
    case NOTIFY_END: return 1;
  }
  return 0;
}

bool passed_over(std::string_view entry) {
  // Only a leading asterisk counts: "1:*.txt,All" is passed over, while "1:a*.txt,All" is copied.
  return wsFileNamePart(whole_field(entry, 1)).starts_with('*');
}

}  // namespace vemo::setup
