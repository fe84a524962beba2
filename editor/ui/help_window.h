// The program's help: an HTML file beside the program, shown at one of its
// topics (anchors) in a help window.
#pragma once

#include <QString>
#include <QUrl>
#include <QWidget>

class QTextBrowser;

namespace vemo {

// Anchor of the help index (context number 111) and of the help on help.
inline constexpr const char* kHelpIndexTopic = "111";
inline constexpr const char* kUsingHelpTopic = "using-help";

// The program's path with its extension, if any, replaced by ".html".
QString helpFilePath(const QString& programPath);

class HelpWindow : public QWidget {
  Q_OBJECT

 public:
  explicit HelpWindow(QWidget* parent = nullptr);

  // Shows file at topic (its beginning when topic is empty) and raises the
  // window; false when the file does not exist.
  bool showTopic(const QString& file, const QString& topic);

  // The page and anchor shown, for example "file:///.../vemo.html#111".
  QUrl source() const;

 private:
  QTextBrowser* m_browser;
};

}  // namespace vemo
