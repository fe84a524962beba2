// The state of one run of the setup program: the loaded setup script, the
// installation directory, the folders the distribution is read from, the files
// the copy left out, and the windows that show the run.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "installer/script/setup_script.h"
#include "installer/session/setup_dialogs.h"

namespace vemo::setup {

struct SetupSession {
  InfImage image;           // the setup script, loaded once at start-up
  std::string install_dir;  // designator 0; absolute once dialog 11 is done
  std::string source_root;  // folder of the first disk; the disk prompt changes it
  // The folders confirmed in the disk prompt, by disk designator (a letter in
  // upper case): each is its disk's folder for the rest of the run.
  std::map<char, std::string> confirmed_disks;
  // The files the copy left out because the user ignored an error, as paths
  // of the destination, in the order met.
  std::vector<std::string> not_copied;
  bool monochrome = false;  // the screen has exactly two colours
  SetupDialogs* dialogs = nullptr;
};

}  // namespace vemo::setup
