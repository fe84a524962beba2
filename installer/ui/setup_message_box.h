// The one way the setup program shows a message box. Each box has a name that
// tests find and answer it by: "text<number>" after the string-table text it
// shows.
#pragma once

#include <string>
#include <string_view>

#include "installer/session/setup_texts.h"

class QWidget;

namespace vemo::setup {

struct SetupBox {
  std::string_view text;                  // the text shown
  std::string name;                       // the box's object name
  std::string_view caption;               // "Setup Application" or "Install Error"
  bool exclamation;                       // the exclamation icon, else none
  bool yes_no;                            // Yes and No with No the default, else OK
  const QWidget* keep_visible = nullptr;  // a window the box must not cover
};

// The box of a string-table text, named "text<number>".
SetupBox textBox(SetupText text, std::string_view caption, bool exclamation, bool yes_no);

// Shows the box modally, without an owner and blocking the whole program;
// true when it was answered Yes (always true for an OK box). With a window to
// keep visible the box stands below it, centred on it, or above it when the
// screen has no room below.
bool showSetupBox(const SetupBox& box);

}  // namespace vemo::setup
