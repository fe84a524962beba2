// Benchmark of the editor on a large document (never part of the test suite):
// opens FILE in the main frame, Beautifies the whole text, types into it at
// its end and in its middle, and prints the times and the peak memory.
//
//   vemo_bench_large_document FILE
#include <sys/resource.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTextBlock>
#include <QtTest>
#include <cstdio>

#include "editor/core/editor_core_test_support.h"
#include "editor/ui/main_frame.h"
#include "editor/ui/model/command_table.h"
#include "editor/ui/vemo_doc.h"
#include "editor/ui/vemo_view.h"

using namespace vemo;

namespace {

long peakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024;
}

// Milliseconds per key for count letters typed at the caret.
double typeKeys(CVemoView* view, int count) {
  QElapsedTimer timer;
  timer.start();
  for (int i = 0; i < count; ++i) QTest::keyClick(view, Qt::Key_A);
  return double(timer.elapsed()) / count;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FILE\n", argv[0]);
    return 2;
  }
  QApplication app(argc, argv);
  const QString path = QString::fromLocal8Bit(argv[1]);
  RecordingPrompter prompter;
  CMainFrame frame(prompter);
  frame.create();
  frame.show();
  std::printf("file: %s, %.1f MB\n", argv[1], QFileInfo(path).size() / 1e6);

  QElapsedTimer timer;
  timer.start();
  CVemoDoc* doc = frame.openFile(path);
  QApplication::processEvents();
  if (!doc) {
    std::printf("open refused: %s\n",
                prompter.prompts().empty() ? "" : prompter.prompts().back().text.c_str());
    return 1;
  }
  std::printf("open: %lld ms\n", timer.elapsed());

  CVemoView* view = doc->view();
  view->selectAll();
  view->clearSelection();
  timer.restart();
  frame.runCommand(ID_BEAUTIFY);
  QApplication::processEvents();
  std::printf(
      "beautify: %lld ms, %.1f MB of text, message \"%s\"%s\n", timer.elapsed(),
      view->textLength() / 1e6, qPrintable(frame.messageText()),
      prompter.prompts().empty() ? "" : (", prompt: " + prompter.prompts().back().text).c_str());

  view->moveCursor(QTextCursor::End);
  std::printf("typing at the end: %.2f ms per key\n", typeKeys(view, 200));
  QTextCursor middle(view->document()->findBlockByNumber(view->document()->blockCount() / 2));
  view->setTextCursor(middle);
  std::printf("typing in the middle: %.2f ms per key\n", typeKeys(view, 200));
  std::printf("peak memory: %ld MB\n", peakMegabytes());
  return 0;
}
