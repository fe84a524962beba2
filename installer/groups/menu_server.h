// The group manager of the desktop: a server of the installer's conversation
// that keeps its groups and items as a freedesktop application submenu per
// group, and the directory through which the installer finds and starts it.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "installer/groups/dde_server.h"

namespace vemo::setup {

// The folders the menu files go into: desktop entries below data_home, menu
// merge files below config_home. Empty when there is none.
struct MenuFolders {
  std::string data_home;
  std::string config_home;
};

// $XDG_DATA_HOME, else $HOME/.local/share; $XDG_CONFIG_HOME, else
// $HOME/.config. A variable that is unset, empty or not an absolute path is
// passed over; without a usable $HOME the folder is empty.
MenuFolders menu_folders_from_environment();

// Carries out the five commands the installer sends, their names matched
// without regard to ASCII case, and acknowledges each positively when it was
// carried out:
//   [deletegroup(G)]     removes the group's merge file, directory entry and
//                        every item of the group
//   [creategroup(G)]     creates the group's files when missing; in every case
//                        G becomes the group that items are added to
//   [AddItem(P,T,I,N)]   writes the item T (P's file name when T is empty)
//                        of that group running program P, or opening P when
//                        it is not an executable file, with icon I when not
//                        empty; N must be a number and has no counterpart in
//                        a menu
//   [showgroup(G,N)]     G must exist; showing a group in a state has no
//                        counterpart in a menu
//   [exitprogman(N)]     N 0 or 1: ends the conversation (terminated)
// Any other text, a wrong number of arguments, an empty group name or a
// file that cannot be written gives a negative acknowledgement. Files are
// replaced atomically and their folders made as needed.
class MenuServer : public DdeServer {
 public:
  explicit MenuServer(MenuFolders folders) : m_folders(std::move(folders)) {}

  DdeReply execute(std::string_view command) override;

  // True when the three folders below exist, so that the server can work.
  bool ready() const;
  // Makes the three folders; false when they cannot be made or when a folder
  // of MenuFolders is empty or not absolute.
  bool start();

  // The three folders the files go into.
  std::string applicationsFolder() const;
  std::string directoriesFolder() const;
  std::string mergedFolder() const;

 private:
  bool deleteGroup(const std::string& group);
  bool createGroup(const std::string& group);
  bool addItem(const std::string& program, const std::string& title, const std::string& icon);
  bool groupExists(const std::string& group) const;
  bool foldersUsable() const;

  MenuFolders m_folders;
  std::string m_current_group;  // the group items are added to; empty for none
};

// Answers the initiate for application and topic "PROGMAN" (in any letter
// case) with its one MenuServer while the menu folders exist. Starting
// "PROGMAN" makes the folders; it fails when they cannot be made, for
// instance when there are no folders at all.
class MenuServerDirectory : public DdeServerDirectory {
 public:
  explicit MenuServerDirectory(MenuFolders folders) : m_server(std::move(folders)) {}

  DdeServer* initiate(std::string_view app, std::string_view topic) override;
  bool launch(std::string_view app) override;

 private:
  MenuServer m_server;
};

}  // namespace vemo::setup
