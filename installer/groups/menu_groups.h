// Building the product's menu groups and items from the setup script's group
// list, and the window placement of the group manager in progman.ini.
#pragma once

#include <string>

#include "installer/groups/dde_client.h"
#include "installer/session/setup_session.h"

namespace vemo::setup {

// Writes key "Window" of section "Settings" in the profile at progman_ini_path
// from the screen of session.dialogs, always. Then, when the script has a
// group list "progman.groups", shows the progress of building its groups in
// the nested progress dialog: every group is created through client and gets
// the items of the script section named after it, with the program and icon
// files in session.install_dir. An item whose program file is not there is
// left out, and a group is deleted before it is created only when none of its
// items is left out, so that an existing item is never replaced by one that
// starts nothing. Groups without a marker are minimised and the first group
// line with a marker is activated again; the conversation is then closed.
// Acknowledgements are not acted upon.
void wsBuildGroups(SetupSession& session, DdeClient& client, const std::string& progman_ini_path);

}  // namespace vemo::setup
