// Writing the activation file and the desktop entry.
#include "editor/server/registration.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cctype>
#include <iostream>

#include "editor/server/document_class.h"
#include "platform/base/replacement_file.h"

namespace vemo {
namespace {

// A command-line word for the bus daemon, which splits its Exec line as a
// shell does: quoted when it holds anything but plain path characters.
QByteArray busExecWord(const QByteArray& word) {
  static const QByteArray plain = "/._-+,:@%=";
  const bool needsQuotes = std::any_of(word.begin(), word.end(), [](char c) {
    return !(std::isalnum(static_cast<unsigned char>(c)) || plain.contains(c));
  });
  if (!needsQuotes) return word;
  QByteArray quoted = word;
  quoted.replace('\'', "'\\''");
  return '\'' + quoted + '\'';
}

// A program path for a desktop entry's Exec key: double-quoted when it holds
// a reserved character, "%" doubled, then escaped as a string value.
QByteArray desktopExecWord(const QByteArray& word) {
  static const QByteArray reserved = " \t\"'\\><~|&;$*?#()`";
  QByteArray result;
  const bool quote =
      std::any_of(word.begin(), word.end(), [](char c) { return reserved.contains(c); });
  for (const char c : word) {
    if (c == '%') {
      result += "%%";
    } else if (quote && (c == '"' || c == '`' || c == '$' || c == '\\')) {
      result += '\\';
      result += c;
    } else {
      result += c;
    }
  }
  if (quote) result = '"' + result + '"';
  // The string-value escape comes last: a backslash of the quoting is doubled too.
  result.replace("\\", "\\\\");
  return result;
}

// Control characters (a line feed above all) would end the key's line early.
bool nameable(const QString& program) {
  return !program.isEmpty() && std::none_of(program.begin(), program.end(), [](QChar c) {
    return c.unicode() < 0x20 || c.unicode() == 0x7f;
  });
}

bool writeIfChanged(const QString& path, const QByteArray& bytes, QString* error) {
  if (!QDir().mkpath(QFileInfo(path).path())) {
    *error = QStringLiteral("Cannot make the folder %1.").arg(QFileInfo(path).path());
    return false;
  }
  QFile existing(path);
  if (existing.open(QIODevice::ReadOnly) && existing.readAll() == bytes) return true;
  if (!replace_file(QFile::encodeName(path).toStdString(), bytes.toStdString(), 0644)) {
    *error = QStringLiteral("Cannot write %1.").arg(path);
    return false;
  }
  return true;
}

}  // namespace

QString dataHomeFolder() {
  const QString configured = qEnvironmentVariable("XDG_DATA_HOME");
  if (!configured.isEmpty() && QDir::isAbsolutePath(configured)) return configured;
  return QDir::homePath() + QStringLiteral("/.local/share");
}

QString activationFilePath(const QString& dataHome) {
  return dataHome + QStringLiteral("/dbus-1/services/") + QLatin1String(kServiceName) +
         QStringLiteral(".service");
}

QString desktopEntryPath(const QString& dataHome) {
  return dataHome + QStringLiteral("/applications/") + QLatin1String(kServiceName) +
         QStringLiteral(".desktop");
}

QByteArray activationFileText(const QString& program) {
  return QByteArray("[D-BUS Service]\nName=") + kServiceName +
         "\nExec=" + busExecWord(program.toUtf8()) + " -Embedding\n";
}

QByteArray desktopEntryText(const QString& program) {
  return QByteArray("[Desktop Entry]\nType=Application\nName=") + kTypeName +
         "\nComment=SQL text embedded in other programs and edited in Vemo\nExec=" +
         desktopExecWord(program.toUtf8()) + "\nNoDisplay=true\nX-Vemo-ClassId=" + kClassId +
         "\nX-Vemo-ProgId=" + kServiceName + "\n";
}

bool registerServer(const QString& program, const QString& dataHome, QString* error) {
  if (!nameable(program)) {
    *error = QStringLiteral("The program's path cannot be written in a desktop file.");
    return false;
  }
  return writeIfChanged(activationFilePath(dataHome), activationFileText(program), error) &&
         writeIfChanged(desktopEntryPath(dataHome), desktopEntryText(program), error);
}

void registerWithDesktop() {
  QString error;
  if (!registerServer(QCoreApplication::applicationFilePath(), dataHomeFolder(), &error)) {
    std::cerr << "vemo: the embedding server is not registered: " << error.toStdString() << '\n';
  }
}

}  // namespace vemo
