// Registration of the document class with the desktop: a bus activation
// file, so that a call to the class's bus name starts the program on demand,
// and a hidden desktop entry that carries the class identifier.
#pragma once

#include <QByteArray>
#include <QString>

namespace vemo {

// $XDG_DATA_HOME when it is an absolute path, else ~/.local/share.
QString dataHomeFolder();

// Where the two files go below dataHome.
QString activationFilePath(const QString& dataHome);
QString desktopEntryPath(const QString& dataHome);

// The files' contents for the program at the absolute path program.
QByteArray activationFileText(const QString& program);
QByteArray desktopEntryText(const QString& program);

// Writes both files for program below dataHome, making their folders, each
// as a whole through a temporary sibling and only when its content differs
// from what is there. False, with the reason in error, when a folder or a
// file cannot be written or program cannot be named in them.
bool registerServer(const QString& program, const QString& dataHome, QString* error);

// Registers the running program below dataHomeFolder(); a failure is said on
// standard error, and the program runs on without it.
void registerWithDesktop();

}  // namespace vemo
