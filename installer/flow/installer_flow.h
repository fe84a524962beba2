// The setup program from start to end: find and load the setup script, ask for
// the installation directory, test its free space, copy the files, record the
// installation directory in WIN.INI, build the menu groups and say it is done.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "installer/groups/dde_client.h"
#include "installer/session/setup_session.h"

namespace vemo::setup {

// Finds and loads the setup script (text 372 when it is missing, 393 when it
// cannot be loaded), notes a two-colour screen and makes the folder the script
// was found in the source root. program_dir is the setup program's own folder.
bool wsInitInstance(SetupSession& session, const std::string& program_dir);

// True when the installation directory's file system has room, counted in its
// blocks: for the bytes of "needed.space.minspace" (0 when the key is
// missing), and for the files of the copy list each rounded up to whole
// blocks. A directory that is not an absolute path always fails.
bool wsCheckSpace(const SetupSession& session);

// The text of the box that tells of the files the copy left out: their
// number and the first kNotCopiedNamed of them, one a line.
inline constexpr std::size_t kNotCopiedNamed = 5;
std::string not_copied_text(const std::vector<std::string>& files);

// The results of wsMain.
inline constexpr int kSetupFailed = 0;  // start-up failed or the copying did not finish
inline constexpr int kSetupEnded = 1;   // completed, or cancelled in the directory dialog

// The whole run: kSetupEnded after completion or a confirmed cancel in the
// installation directory dialog, kSetupFailed when start-up fails or the
// copying does not finish. After a copy that left files out, because the user
// ignored their errors, a box tells which just before the completion text.
int wsMain(SetupSession& session, const std::string& program_dir, DdeClient& client);

}  // namespace vemo::setup
