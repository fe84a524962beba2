// The editor's commands by number, and the tables the main window and the
// view's context menu are built from: menu bars, accelerators, toolbar slots
// and status-bar prompts. Plain data, so that their contents are checked
// without a display.
#pragma once

#include <string_view>
#include <vector>

namespace vemo {

// Every command number of the editor: its own commands, the window system's
// standard commands and the dialog bar's buttons. They are the identifiers of
// the editor's actions.
enum CommandId : int {
  ID_SEPARATOR = 0,
  ID_DIALOGBAR_OPTION = 1002,
  ID_DIALOGBAR_BATCH = 1015,
  ID_BEAUTIFY = 32771,
  ID_PASTE_BEAUTIFIED = 32772,
  ID_BATCH_JOB = 32773,  // opens the batch job dialog
  ID_BEAUTIFY_N_COPY = 32778,
  ID_BEAUTIFY_OPTIONS = 32780,  // opens the settings dialog
  ID_SAVE_OPTIONS = 32781,
  ID_FILE_NEW = 57600,
  ID_FILE_OPEN = 57601,
  ID_FILE_CLOSE = 57602,
  ID_FILE_SAVE = 57603,
  ID_FILE_SAVE_AS = 57604,
  ID_FILE_PRINT_SETUP = 57606,
  ID_FILE_PRINT = 57607,
  ID_FILE_PRINT_PREVIEW = 57608,
  ID_FILE_UPDATE = 57609,
  ID_FILE_SAVE_COPY_AS = 57610,
  ID_FILE_SEND_MAIL = 57611,
  ID_FILE_MRU_FILE1 = 57616,  // the recent files are 57616 to 57619
  ID_EDIT_CLEAR = 57632,
  ID_EDIT_COPY = 57634,
  ID_EDIT_CUT = 57635,
  ID_EDIT_FIND = 57636,
  ID_EDIT_PASTE = 57637,
  ID_EDIT_REPEAT = 57640,  // Find Next: the last search again
  ID_EDIT_REPLACE = 57641,
  ID_EDIT_SELECT_ALL = 57642,
  ID_EDIT_UNDO = 57643,
  ID_WINDOW_NEW = 57648,
  ID_WINDOW_ARRANGE = 57649,
  ID_WINDOW_CASCADE = 57650,
  ID_WINDOW_TILE_HORZ = 57651,
  ID_APP_ABOUT = 57664,
  ID_APP_EXIT = 57665,
  ID_HELP_INDEX = 57666,
  ID_HELP_USING = 57667,
  ID_CONTEXT_HELP = 57668,
  ID_HELP = 57669,
  ID_DEFAULT_HELP = 57670,
  ID_NEXT_PANE = 57680,
  ID_PREV_PANE = 57681,
  ID_VIEW_TOOLBAR = 59392,
  ID_VIEW_STATUS_BAR = 59393,
  ID_FIRST_MDICHILD = 65280,  // the Window menu's entries for open documents
};

// One entry of a pop-up menu; id ID_SEPARATOR is a separator line.
struct MenuItem {
  int id = ID_SEPARATOR;
  std::string_view text;  // "\t" separates the accelerator shown at the right
  bool grayed = false;

  friend bool operator==(const MenuItem&, const MenuItem&) = default;
};

// One entry of a menu bar: a pop-up, or a separator when text is empty.
struct MenuPopup {
  std::string_view text;
  std::vector<MenuItem> items;
};

// Menu bar 2 (no document open), menu bar 3 (a document window active) and
// menu bar 5 (the window of an embedded object active).
inline constexpr int kMenuNoDocument = 2;
inline constexpr int kMenuDocument = 3;
inline constexpr int kMenuEmbedded = 5;
const std::vector<MenuPopup>& menuBar(int resource);

// One key of an accelerator table, in portable key-sequence text.
struct Accelerator {
  std::string_view keys;
  int id;
};
// Table 2, of the frame and the documents.
const std::vector<Accelerator>& frameAccelerators();
// Table 5, while the window of an embedded object is active.
const std::vector<Accelerator>& embeddedAccelerators();

// The fourteen slots of the main toolbar in order; ID_SEPARATOR is a gap.
const std::vector<int>& toolbarSlots();

// The status-bar prompt of a command, empty when it has none.
std::string_view commandPrompt(int id);

// The short name a toolbar button shows as its tip, empty when it has none.
std::string_view commandToolTip(int id);

// Idle text of the status bar's message pane.
inline constexpr std::string_view kIdleMessage = "For Help, press F1";

// The view's context menu for the state of the view and the clipboard.
std::vector<MenuItem> contextMenuItems(bool canUndo, bool hasSelection, bool clipboardHasText);

}  // namespace vemo
