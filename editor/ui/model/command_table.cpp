// The contents of the editor's menus, accelerators, toolbar and prompts.
#include "editor/ui/model/command_table.h"

#include <map>

namespace vemo {
namespace {

// Holds the fixed tables behind the menus, keys, toolbar and command texts, and hands them out
// through small lookup functions. The command id ties the tables together: a menu item, a key and
// a toolbar slot with the same id mean the same command, and its prompt and tip are found by that
// id. The tables are constant and are returned by reference; only the context menu is built anew
// on each call. They are filled during static initialisation, so static initialisers in other
// source files must not rely on them.
constexpr MenuItem kSeparator{};

// The key named after a tab is part of the label, while the bindings are listed in kAccelerators,
// so a changed key has to be changed in both places.
const std::vector<MenuPopup> kMenu2 = {
    {"&File",
     {{ID_FILE_NEW, "&New\tCtrl+N"},
      {ID_FILE_OPEN, "&Open...\tCtrl+O"},
      kSeparator,
      {ID_FILE_PRINT_SETUP, "P&rint Setup..."},
      kSeparator,
      {ID_FILE_MRU_FILE1, "Recent File", true},
      kSeparator,
      {ID_APP_EXIT, "E&xit"}}},
    {"&View", {{ID_VIEW_TOOLBAR, "&Toolbar"}, {ID_VIEW_STATUS_BAR, "&Status Bar"}}},
    {"Options", {{ID_BEAUTIFY_OPTIONS, "Format &Options"}, {ID_SAVE_OPTIONS, "Save Options"}}},
    {"Beautify", {{ID_BATCH_JOB, "Batch job"}}},
    {"&Help",
     {{ID_HELP_INDEX, "&Index"},
      {ID_HELP_USING, "&Using Help"},
      kSeparator,
      {ID_APP_ABOUT, "&About Vemo..."}}},
};

// The same id can carry another label here: ID_BEAUTIFY_OPTIONS reads "Beautify &Options" in this
// menu and "Format &Options" in kMenu2. Commands must therefore be matched by id, not by text.
const std::vector<MenuPopup> kMenu3 = {
    {"&File",
     {{ID_FILE_NEW, "&New\tCtrl+N"},
      {ID_FILE_OPEN, "&Open...\tCtrl+O"},
      {ID_FILE_CLOSE, "&Close"},
      {ID_FILE_SAVE, "&Save\tCtrl+S"},
      {ID_FILE_SAVE_AS, "Save &As..."},
      kSeparator,
      {ID_FILE_PRINT, "&Print...\tCtrl+P"},
      {ID_FILE_PRINT_PREVIEW, "Print Pre&view"},
      {ID_FILE_PRINT_SETUP, "P&rint Setup..."},
      {ID_FILE_SEND_MAIL, "&Mail To"},
      kSeparator,
      {ID_FILE_MRU_FILE1, "Recent File", true},
      kSeparator,
      {ID_APP_EXIT, "E&xit"}}},
    {"&Edit",
     {{ID_EDIT_UNDO, "&Undo\tCtrl+Z"},
      kSeparator,
      {ID_EDIT_CUT, "Cu&t\tCtrl+X"},
      {ID_EDIT_COPY, "&Copy\tCtrl+C"},
      {ID_EDIT_CLEAR, "Clear"},
      {ID_EDIT_PASTE, "&Paste\tCtrl+V"},
      {ID_PASTE_BEAUTIFIED, "Paste Beautified"},
      {ID_EDIT_FIND, "Find"},
      {ID_EDIT_REPLACE, "&Replace"},
      {ID_EDIT_SELECT_ALL, "Select &All"}}},
    {"Beautify",
     {{ID_BEAUTIFY, "&Beautify"},
      {ID_BEAUTIFY_N_COPY, "Beautify &N Copy"},
      {ID_BATCH_JOB, "Batch job"}}},
    {"Options", {{ID_BEAUTIFY_OPTIONS, "Beautify &Options"}, {ID_SAVE_OPTIONS, "Save Options"}}},
    {"", {}},
    {"&View", {{ID_VIEW_TOOLBAR, "&Toolbar"}, {ID_VIEW_STATUS_BAR, "&Status Bar"}}},
    {"&Window",
     {{ID_WINDOW_CASCADE, "&Cascade"},
      {ID_WINDOW_TILE_HORZ, "&Tile"},
      {ID_WINDOW_ARRANGE, "&Arrange Icons"}}},
    {"&Help", {{ID_HELP_INDEX, "Index"}, {ID_APP_ABOUT, "&About Vemo..."}}},
};

// Update and Save Copy As stand where kMenu3 has Save and Save As, because the object's data
// belongs to its container. The Edit pop-up is shorter than in kMenu3, and this is the one menu
// bar that offers New Window.
const std::vector<MenuPopup> kMenu5 = {
    {"&File",
     {{ID_FILE_NEW, "&New\tCtrl+N"},
      {ID_FILE_OPEN, "&Open...\tCtrl+O"},
      {ID_FILE_CLOSE, "&Close"},
      {ID_FILE_UPDATE, "&Update"},
      {ID_FILE_SAVE_COPY_AS, "Save Copy &As..."},
      kSeparator,
      {ID_FILE_PRINT, "&Print...\tCtrl+P"},
      {ID_FILE_PRINT_PREVIEW, "Print Pre&view"},
      {ID_FILE_PRINT_SETUP, "P&rint Setup..."},
      kSeparator,
      {ID_FILE_MRU_FILE1, "Recent File", true},
      kSeparator,
      {ID_APP_EXIT, "E&xit"}}},
    {"&Edit",
     {{ID_EDIT_UNDO, "&Undo\tCtrl+Z"},
      kSeparator,
      {ID_EDIT_CUT, "Cu&t\tCtrl+X"},
      {ID_EDIT_COPY, "&Copy\tCtrl+C"},
      {ID_EDIT_PASTE, "&Paste\tCtrl+V"}}},
    {"Beautify", {{ID_BEAUTIFY, "&Beautify"}, {ID_BEAUTIFY_N_COPY, "Beautify &N Copy"}}},
    {"Options", {{ID_BEAUTIFY_OPTIONS, "Beautify &Options"}, {ID_SAVE_OPTIONS, "Save Options"}}},
    {"&View", {{ID_VIEW_TOOLBAR, "&Toolbar"}, {ID_VIEW_STATUS_BAR, "&Status Bar"}}},
    {"&Window",
     {{ID_WINDOW_NEW, "&New Window"},
      {ID_WINDOW_CASCADE, "&Cascade"},
      {ID_WINDOW_TILE_HORZ, "&Tile"},
      {ID_WINDOW_ARRANGE, "&Arrange Icons"}}},
    {"&Help",
     {{ID_HELP_INDEX, "&Index"},
      {ID_HELP_USING, "&Using Help"},
      kSeparator,
      {ID_APP_ABOUT, "&About Vemo..."}}},
};

// A command may have several keys: Undo, Cut, Copy and Paste are each listed twice, so a search by
// id can give more than one row.
const std::vector<Accelerator> kAccelerators = {
    {"Ctrl+N", ID_FILE_NEW},       {"Ctrl+O", ID_FILE_OPEN},
    {"Ctrl+S", ID_FILE_SAVE},      {"Ctrl+P", ID_FILE_PRINT},
    {"Ctrl+Z", ID_EDIT_UNDO},      {"Alt+Backspace", ID_EDIT_UNDO},
    {"Ctrl+X", ID_EDIT_CUT},       {"Shift+Del", ID_EDIT_CUT},
    {"Ctrl+C", ID_EDIT_COPY},      {"Ctrl+Ins", ID_EDIT_COPY},
    {"Ctrl+V", ID_EDIT_PASTE},     {"Shift+Ins", ID_EDIT_PASTE},
    {"F6", ID_NEXT_PANE},          {"Shift+F6", ID_PREV_PANE},
    {"Shift+F1", ID_CONTEXT_HELP}, {"F1", ID_HELP},
};

// Table 5 differs from table 2 in one key: Ctrl+S updates the container.
const std::vector<Accelerator> kEmbeddedAccelerators = [] {
  // Works on a copy, so kAccelerators keeps its Save key. This table must stay defined below
  // kAccelerators: within one source file such objects are initialised in order of definition, and
  // above it the copy would read a vector not yet constructed.
  std::vector<Accelerator> table = kAccelerators;
  for (Accelerator& accelerator : table) {
    // The match is on the command, not the key, so a second key added for ID_FILE_SAVE would also
    // become an update key here.
    if (accelerator.id == ID_FILE_SAVE) accelerator.id = ID_FILE_UPDATE;
  }
  return table;
}();

// Listed from left to right, with ID_SEPARATOR marking a gap: 14 slots give 11 buttons and 3 gaps.
// A button added here also needs a row in kTexts to have a tip.
const std::vector<int> kToolbar = {
    ID_FILE_NEW,           ID_FILE_OPEN, ID_FILE_SAVE, ID_SEPARATOR, ID_FILE_PRINT,
    ID_FILE_PRINT_PREVIEW, ID_SEPARATOR, ID_EDIT_FIND, ID_EDIT_CUT,  ID_EDIT_COPY,
    ID_EDIT_PASTE,         ID_EDIT_UNDO, ID_SEPARATOR, ID_BEAUTIFY,
};

// Both members are views that own no characters. The string literals in kTexts last as long as the
// program; text from a temporary string would leave them dangling.
struct CommandTexts {
  std::string_view prompt;
  std::string_view tip;
};

// Each id may have one row only, since a map drops a second row with the same key without any
// error.
const std::map<int, CommandTexts> kTexts = {
    {ID_BEAUTIFY, {"Beautify the SQL statements", "Beautify"}},
    {ID_PASTE_BEAUTIFIED, {"Format the text in the clipboard and paste it", ""}},
    {ID_BATCH_JOB, {"Beatify a list of SQL  files", ""}},
    {ID_BEAUTIFY_N_COPY, {"Format the SQL and copy the text to the clipboard", ""}},
    {ID_BEAUTIFY_OPTIONS, {"Set options for SQL formatting style", ""}},
    {ID_SAVE_OPTIONS, {"Save the formatting options", ""}},
    {ID_FILE_NEW, {"Create a new document", "New"}},
    {ID_FILE_OPEN, {"Open an existing document", "Open"}},
    {ID_FILE_CLOSE, {"Close the active document", ""}},
    {ID_FILE_SAVE, {"Save the active document", "Save"}},
    {ID_FILE_SAVE_AS, {"Save the active document with a new name", ""}},
    {ID_FILE_PRINT_SETUP, {"Change the printer and printing options", ""}},
    {ID_FILE_PRINT, {"Print the active document", "Print"}},
    {ID_FILE_PRINT_PREVIEW, {"Display full pages", "Print Preview"}},
    {ID_FILE_SEND_MAIL, {"Send the active document through electronic mail", ""}},
    {ID_FILE_UPDATE, {"Update the container to show any changes", ""}},
    {ID_FILE_SAVE_COPY_AS, {"Save a copy of the active document with a new name", ""}},
    {ID_WINDOW_NEW, {"Open another window for the active document", ""}},
    {ID_FILE_MRU_FILE1, {"Open this document", ""}},
    {ID_APP_EXIT, {"Quit the application; prompts to save documents", ""}},
    {ID_EDIT_UNDO, {"Undo the last action", "Undo"}},
    {ID_EDIT_CUT, {"Cut the selection and put it on the Clipboard", "Cut"}},
    {ID_EDIT_COPY, {"Copy the selection and put it on the Clipboard", "Copy"}},
    {ID_EDIT_CLEAR, {"Erase the selection", ""}},
    {ID_EDIT_PASTE, {"Insert Clipboard contents", "Paste"}},
    {ID_EDIT_FIND, {"Find the specified text", "Find"}},
    {ID_EDIT_REPLACE, {"Replace specific text with different text", ""}},
    {ID_EDIT_SELECT_ALL, {"Select the entire document", ""}},
    {ID_VIEW_TOOLBAR, {"Show or hide the toolbar", ""}},
    {ID_VIEW_STATUS_BAR, {"Show or hide the status bar", ""}},
    {ID_WINDOW_CASCADE, {"Arrange windows so they overlap", ""}},
    {ID_WINDOW_TILE_HORZ, {"Arrange windows as non-overlapping tiles", ""}},
    {ID_WINDOW_ARRANGE, {"Arrange icons at the bottom of the window", ""}},
    {ID_APP_ABOUT, {"Display program information, version number and copyright", ""}},
    {ID_HELP_INDEX, {"List Help topics", ""}},
    {ID_HELP_USING, {"Display instructions about how to use help", ""}},
};

// Uses find because a constant map has no operator[]. The pointer stays valid because kTexts never
// changes after it is built.
const CommandTexts* textsOf(int id) {
  const auto it = kTexts.find(id);
  return it == kTexts.end() ? nullptr : &it->second;
}

}  // namespace

// Any value other than the document and embedded menus gets kMenu2, including the 0 that the frame
// starts with, so the caller always receives a usable table.
const std::vector<MenuPopup>& menuBar(int resource) {
  switch (resource) {
    case kMenuDocument: return kMenu3;
    case kMenuEmbedded: return kMenu5;
    default: return kMenu2;
  }
}

const std::vector<Accelerator>& frameAccelerators() { return kAccelerators; }

const std::vector<Accelerator>& embeddedAccelerators() { return kEmbeddedAccelerators; }

const std::vector<int>& toolbarSlots() { return kToolbar; }

// An id without a row, such as ID_NEXT_PANE or ID_HELP, gives an empty view instead of an error.
std::string_view commandPrompt(int id) {
  const CommandTexts* texts = textsOf(id);
  return texts ? texts->prompt : std::string_view();
}

std::string_view commandToolTip(int id) {
  const CommandTexts* texts = textsOf(id);
  return texts ? texts->tip : std::string_view();
}

// Commands that cannot run now are left out, not greyed. With all three flags false the list is
// Select All, a separator, Format All and Format N Copy; with all three true it has 11 entries,
// from Undo to Format N Copy.
std::vector<MenuItem> contextMenuItems(bool canUndo, bool hasSelection, bool clipboardHasText) {
  std::vector<MenuItem> items;
  // The separator is added together with Undo, so the menu never opens with a separator when there
  // is nothing to undo.
  if (canUndo) items.insert(items.end(), {{ID_EDIT_UNDO, "Undo"}, kSeparator});
  if (hasSelection) {
    items.insert(items.end(),
                 {{ID_EDIT_CUT, "Cut"}, {ID_EDIT_CLEAR, "Clear"}, {ID_EDIT_COPY, "Copy"}});
  }
  if (clipboardHasText) items.push_back({ID_EDIT_PASTE, "Paste"});
  items.insert(items.end(), {{ID_EDIT_SELECT_ALL, "Select All"}, kSeparator});
  // Both labels run the same command, so the label must agree with what ID_BEAUTIFY does with a
  // selection.
  items.push_back({ID_BEAUTIFY, hasSelection ? "Format Selection" : "Format All"});
  if (clipboardHasText) items.push_back({ID_PASTE_BEAUTIFIED, "Paste Formatted"});
  items.push_back({ID_BEAUTIFY_N_COPY, "Format N Copy"});
  return items;
}

}  // namespace vemo
