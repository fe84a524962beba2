// Consistency of the command tables: what a menu promises, the tables deliver.
#include "editor/ui/model/command_table.h"

#include <gtest/gtest.h>

#include <string>

namespace vemo {
namespace {

// Checks the command tables against each other by walking the three menu bars. An accelerator
// shown after the tab in an item's text must be bound to that item's command in the table used
// with the same bar. Each menu command must have a prompt, and each toolbar slot that is not a gap
// must have a tip. The tables are plain data, so no window is needed.
TEST(CommandTable, AcceleratorShownInAMenuIsInTheAcceleratorTable) {
  for (const int resource : {kMenuNoDocument, kMenuDocument, kMenuEmbedded}) {
    const auto& table = resource == kMenuEmbedded ? embeddedAccelerators() : frameAccelerators();
    for (const MenuPopup& popup : menuBar(resource)) {
      for (const MenuItem& item : popup.items) {
        const auto tab = item.text.find('\t');
        if (tab == std::string_view::npos) continue;
        const std::string_view keys = item.text.substr(tab + 1);
        SCOPED_TRACE(std::string(item.text));
        bool found = false;
        // Keys and command must match in one and the same entry, and the key text exactly; the
        // right keys bound to another command do not count.
        for (const Accelerator& a : table) found |= a.keys == keys && a.id == item.id;
        EXPECT_TRUE(found);
      }
    }
  }
}

TEST(CommandTable, EveryMenuAndToolbarCommandHasAPromptAndEveryButtonATip) {
  for (const int resource : {kMenuNoDocument, kMenuDocument, kMenuEmbedded}) {
    for (const MenuPopup& popup : menuBar(resource)) {
      for (const MenuItem& item : popup.items) {
        if (item.id != ID_SEPARATOR) {
          EXPECT_FALSE(commandPrompt(item.id).empty()) << item.id;
        }
      }
    }
  }
  for (const int id : toolbarSlots()) {
    if (id != ID_SEPARATOR) {
      EXPECT_FALSE(commandToolTip(id).empty()) << id;
    }
  }
  EXPECT_EQ(commandPrompt(ID_BATCH_JOB), "Beatify a list of SQL  files");
}

}  // namespace
}  // namespace vemo
