// Recognising the server switches on the command line.
#include "editor/server/start_mode.h"

namespace vemo {

// Finds the first argument after the program's name that is a whole switch word behind one dash or
// slash; the length test comes first, so an empty argument is not indexed.
StartMode parseStartMode(const QStringList& arguments) {
  for (qsizetype i = 1; i < arguments.size(); ++i) {
    const QString& argument = arguments[i];
    if (argument.size() < 2 || (argument[0] != u'-' && argument[0] != u'/')) continue;
    const QStringView name = QStringView(argument).mid(1);
    if (name.compare(u"Embedding", Qt::CaseInsensitive) == 0) return StartMode::Embedding;
    if (name.compare(u"Automation", Qt::CaseInsensitive) == 0) return StartMode::Automation;
  }
  return StartMode::Normal;
}

}  // namespace vemo
