// The one way the editor shows a message box or asks a question. Every prompt
// carries an identifier, so that tests can see it and give its answer without
// a display; the widgets implement it with QMessageBox.
#pragma once

#include <string>
#include <string_view>

namespace vemo {

// The application title, which every message box carries unless told otherwise.
inline constexpr std::string_view kAppTitle = "Vemo Windows Application";

enum class PromptIcon { None, Information, Exclamation, Question, Stop };
enum class PromptButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class PromptAnswer { Ok, Cancel, Yes, No };

struct Prompt {
  std::string id;     // stable name of the prompt, for example "beautify.fail-text"
  std::string title;  // window title
  std::string text;   // message as shown (UTF-8)
  PromptIcon icon = PromptIcon::None;
  PromptButtons buttons = PromptButtons::Ok;
};

class Prompter {
 public:
  virtual ~Prompter() = default;

  // Shows the prompt modally and returns the button chosen; closing the box
  // without a button answers Cancel, or Ok for a box with only an OK button.
  virtual PromptAnswer ask(const Prompt& prompt) = 0;

  // A message with an OK button, titled with the application title.
  void message(std::string_view id, std::string_view text, PromptIcon icon = PromptIcon::None) {
    ask(Prompt{std::string(id), std::string(kAppTitle), std::string(text), icon,
               PromptButtons::Ok});
  }

  // A Yes/No/Cancel question titled with the application title.
  PromptAnswer askYesNoCancel(std::string_view id, std::string_view text,
                              PromptIcon icon = PromptIcon::Exclamation) {
    return ask(Prompt{std::string(id), std::string(kAppTitle), std::string(text), icon,
                      PromptButtons::YesNoCancel});
  }
};

}  // namespace vemo
