// The order of the setup program's phases and the tests between them.
#include "installer/flow/installer_flow.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <optional>

#include "installer/copy/copy_list.h"
#include "installer/copy/file_system.h"
#include "installer/copy/setup_paths.h"
#include "installer/groups/menu_groups.h"
#include "installer/session/setup_texts.h"
#include "platform/profile.h"

namespace vemo::setup {
namespace {

// Room for a script value such as the needed space.
constexpr std::size_t kValueCapacity = 128;

}  // namespace

bool wsInitInstance(SetupSession& session, const std::string& program_dir) {
  const std::string script = find_setup_script(program_dir);
  if (script.empty()) {
    session.dialogs->showSetupMessage(SetupText::kScriptMissing);
    return false;
  }
  if (!infLoad(session.image, script, session.install_dir)) {
    session.dialogs->showSetupMessage(SetupText::kNoMemory);
    return false;
  }
  session.monochrome = session.dialogs->screen().colours == 2;
  // The setup program is not started from the root of a disk here, so the
  // folder that holds the script stands for the disk it was started from.
  session.source_root = std::filesystem::path(script).parent_path().string();
  return true;
}

bool wsCheckSpace(const SetupSession& session) {
  // Free space is counted in 64 bits: today's disks have far more than the
  // 2 GiB a 32-bit count can hold, and an overflowed count would refuse them.
  const std::optional<FreeBlocks> free = wsFreeBlocks(session.install_dir);
  if (!free) return false;
  const std::uint64_t block = std::max<std::uint64_t>(free->block_size, 1);
  std::string value;
  infLookup(session.image, kNeededSpaceName, value, kValueCapacity);
  const std::int64_t need = infParseNumber(value);
  // Every file takes whole blocks, so a need in bytes can pass on a disk too
  // small for the files: the files of the copy list are counted block by
  // block as well, and the larger of the two needs must fit.
  const std::uint64_t stated =
      need > 0 ? (static_cast<std::uint64_t>(need) + block - 1) / block : 0;
  const std::uint64_t files = wsCopyListBlocks(session, kCopyListSection, block);
  return std::max(stated, files) <= free->available;
}

std::string not_copied_text(const std::vector<std::string>& files) {
  std::string text = files.size() == 1 ? std::string("1 file was not copied:")
                                       : std::to_string(files.size()) + " files were not copied:";
  for (std::size_t i = 0; i < files.size() && i < kNotCopiedNamed; ++i) text += "\n" + files[i];
  if (files.size() > kNotCopiedNamed) {
    text += "\nand " + std::to_string(files.size() - kNotCopiedNamed) + " more.";
  }
  return text;
}

int wsMain(SetupSession& session, const std::string& program_dir, DdeClient& client) {
  if (!wsInitInstance(session, program_dir)) return kSetupFailed;
  SetupDialogs& dialogs = *session.dialogs;
  for (;;) {
    std::string typed;
    if (dialogs.runInstallDialog(typed) == InstallAnswer::kCancelled) return kSetupEnded;
    session.install_dir = expand_home(typed);
    if (wsCheckSpace(session)) break;
    dialogs.wsWarn(SetupText::kNoSpace);
  }
  dialogs.wsOpenProgress();
  if (!wsCopyList(session, kCopyListSection)) return kSetupFailed;
  // Neither this record nor the menu groups report a failure: the copy is
  // done, and the completion message follows in every case. Files whose
  // errors the user ignored are named first, so that the completion does not
  // read as a whole installation.
  write_profile_string("VEMO", "INSTALLDIR", session.install_dir, profile_path("WIN.INI"));
  wsBuildGroups(session, client, profile_path("progman.ini"));
  if (!session.not_copied.empty()) dialogs.showNotCopied(not_copied_text(session.not_copied));
  dialogs.showSetupMessage(SetupText::kComplete);
  return kSetupEnded;
}

}  // namespace vemo::setup
