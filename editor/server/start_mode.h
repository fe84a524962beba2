// How the program was asked to start: as the editor, or as the server of
// embedded documents for a container or for automation.
#pragma once

#include <QStringList>

namespace vemo {

enum class StartMode { Normal, Embedding, Automation };

// The mode the arguments ask for: "-Embedding" or "/Embedding" and
// "-Automation" or "/Automation" in any letter case; anything else is left
// alone (a file name on the command line is not opened). The first switch
// found wins. arguments[0] is the program and is not looked at.
StartMode parseStartMode(const QStringList& arguments);

}  // namespace vemo
