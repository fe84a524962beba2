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
  std::string text(kCopyingFormat);
  const std::size_t slot = text.find("%s");
  text.replace(slot, 2, description);
  return text;
}

}  // namespace

int wsCopyNotify(SetupSession& session, int kind, int number, std::string& text) {
  SetupDialogs& dialogs = *session.dialogs;
  switch (kind) {
    case NOTIFY_ERROR:
      return dialogs.wsReportError(number, text);
    case NOTIFY_PROGRESS:
      if (number == 0) {
        std::string description;
        if (infGetField(text, 2, description, kDescriptionCapacity)) {
          dialogs.wsSetProgressText(kDescriptionLine, copying_text(description));
        }
      } else {
        dialogs.wsAdvanceProgress(1);
      }
      return dialogs.wsPumpMessages();
    case NOTIFY_DISK: {
      const int answer = dialogs.wsAskDisk(static_cast<char>(number), text);
      if (answer == 2) session.source_root = text;
      return answer;
    }
    case NOTIFY_FILTER:
      return wsFileNamePart(whole_field(text, 1)).starts_with('*') ? 0 : 1;
    case NOTIFY_BLOCK:
      return dialogs.wsPumpMessages();
    case NOTIFY_FOLDER:
      return dialogs.wsReportFolderError(text, std::strerror(number));
    case NOTIFY_BEGIN:
    case NOTIFY_END:
      return 1;
    default:
      return 0;
  }
}

}  // namespace vemo::setup
