// Where the distribution disks lie: the disk designators of script paths
// mapped to folders through the script's disks section, the installation
// directory and the source root of the session.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "installer/session/setup_session.h"

namespace vemo::setup {

// The folder of the disk with that designator: for 0 the installation
// directory; the folder confirmed for the disk in the disk prompt, when there
// is one; otherwise field 1 of the designator's key in section disks, used
// as written unless it is empty or begins with ".", which makes it relative to
// the source root. A relative folder whose text (without its leading "./")
// already occurs in the source root, compared without regard to case, is the
// source root itself. False when the disks section has no such key.
bool wsDiskDir(const SetupSession& session, char designator, std::string& directory);

// The disk of a file entry: the designator in front of its colon, in upper
// case, when it names a disk of section disks (0, the installation directory,
// is none); nothing otherwise.
std::optional<char> entry_disk(const SetupSession& session, std::string_view entry);

// Makes folder the folder of the disk (as entry_disk gives it) for the rest of
// the run.
void confirm_disk_folder(SetupSession& session, char disk, const std::string& folder);

// path with a leading designator and colon replaced by that disk's folder,
// joined with the rest of the path; path as written when it has no designator
// that names a disk.
std::string wsResolvePath(const SetupSession& session, std::string_view path);

}  // namespace vemo::setup
