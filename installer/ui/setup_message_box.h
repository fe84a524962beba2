// The one way the setup program shows a message box. Each box is named
// "text<number>" after the text it shows, so tests can find and answer it.
#pragma once

#include <string_view>

#include "installer/session/setup_texts.h"

class QWidget;

namespace vemo::setup {

struct SetupBox {
  SetupText text;                         // the text shown
  std::string_view caption;               // "Setup Application" or "Install Error"
  bool exclamation;                       // the exclamation icon, else none
  bool yes_no;                            // Yes and No with No the default, else OK
  const QWidget* keep_visible = nullptr;  // a window the box must not cover
};

// Shows the box modally, without an owner and blocking the whole program;
// true when it was answered Yes (always true for an OK box). With a window to
// keep visible the box stands below it, centred on it, or above it when the
// screen has no room below.
bool showSetupBox(const SetupBox& box);

}  // namespace vemo::setup
