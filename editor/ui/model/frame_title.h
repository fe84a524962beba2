// The titles of the main frame and of the document windows.
#pragma once

#include <QString>

namespace vemo {

// A document window's title: the document's name, with "*" after it while
// the document has unsaved changes.
QString documentWindowTitle(const QString& name, bool modified);

// The main frame's title: "Vemo Windows Application", then " - " and the
// active document window's title (none when windowTitle is empty), in
// brackets while that window is maximised and shows no title bar of its own.
QString frameTitle(const QString& windowTitle, bool maximized);

}  // namespace vemo
