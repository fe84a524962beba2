// The document file dialog: its type list, and a pattern typed in the name
// box listing files rather than being looked for as a file.
#include <QFile>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QListView>
#include <QTemporaryDir>
#include <QtTest>

#include "editor/core/editor_core_test_support.h"
#include "editor/dialogs/batch_job_dlg.h"
#include "editor/ui/document_file_dialog.h"

using namespace vemo;

namespace {

// The names the dialog's file list shows now.
QStringList listedNames(QFileDialog& dialog) {
  auto* view = dialog.findChild<QListView*>(QStringLiteral("listView"));
  QStringList names;
  if (!view) return names;
  const QModelIndex root = view->rootIndex();
  for (int row = 0; row < view->model()->rowCount(root); ++row) {
    names << view->model()->index(row, 0, root).data().toString();
  }
  names.sort();
  return names;
}

// The type list as the dialog shows it: Qt runs the document type's two
// blanks together.
QStringList shownFilters(const QStringList& filters) {
  QStringList shown;
  for (const QString& filter : filters) shown << filter.simplified();
  return shown;
}

}  // namespace

class TestDocumentFileDialog : public QObject {
  Q_OBJECT

 private slots:
  void typeListHoldsTheDocumentTypeThenAllFiles();
  void typedPatternListsTheFilesItMatches_data();
  void typedPatternListsTheFilesItMatches();
  void nextDialogOpensInTheLastFolderWithTheLastType();
};

void TestDocumentFileDialog::typeListHoldsTheDocumentTypeThenAllFiles() {
  for (const auto mode : {QFileDialog::AcceptOpen, QFileDialog::AcceptSave}) {
    DocumentFileDialog dialog(nullptr, QStringLiteral("Open"), mode);
    QCOMPARE(documentFileFilters(), QStringList({"sqltext  (*.txt)", "All Files (*)"}));
    QCOMPARE(dialog.nameFilters(), shownFilters(documentFileFilters()));
    QCOMPARE(dialog.selectedNameFilter(), QStringLiteral("sqltext (*.txt)"));
    QCOMPARE(dialog.defaultSuffix(), QStringLiteral("txt"));
  }
}

void TestDocumentFileDialog::typedPatternListsTheFilesItMatches_data() {
  QTest::addColumn<int>("mode");
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QStringList>("listed");
  QTest::newRow("open, every file")
      << int(QFileDialog::AcceptOpen) << "*" << QStringList{"a.sql", "b.txt", "c"};
  QTest::newRow("open, sql files")
      << int(QFileDialog::AcceptOpen) << "*.sql" << QStringList{"a.sql"};
  QTest::newRow("save, one letter") << int(QFileDialog::AcceptSave) << "?" << QStringList{"c"};
}

void TestDocumentFileDialog::typedPatternListsTheFilesItMatches() {
  QFETCH(int, mode);
  QFETCH(QString, typed);
  QFETCH(QStringList, listed);
  QTemporaryDir dir;
  for (const char* name : {"a.sql", "b.txt", "c"}) {
    QFile file(dir.filePath(QString::fromLatin1(name)));
    QVERIFY(file.open(QIODevice::WriteOnly));
  }
  DocumentFileDialog dialog(nullptr, QStringLiteral("Open"), QFileDialog::AcceptMode(mode));
  dialog.setDirectory(dir.path());
  dialog.show();
  QTRY_COMPARE(listedNames(dialog), QStringList{"b.txt"});

  auto* nameBox = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  QVERIFY(nameBox);
  nameBox->setText(typed);
  // A message box saying the pattern is no file would be a modal of its own.
  QTimer::singleShot(0, [&dialog] {
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != &dialog)
      modal->close();
  });
  dialog.accept();
  QVERIFY(dialog.isVisible());
  QCOMPARE(dialog.result(), int(QDialog::Rejected));
  QTRY_COMPARE(listedNames(dialog), listed);
  QCOMPARE(dialog.selectedNameFilter(), typed);
  QCOMPARE(dialog.nameFilters().mid(1), shownFilters(documentFileFilters()));

  // A name typed then is taken as ever (a new one when saving, which asks nothing).
  const QString name =
      mode == QFileDialog::AcceptOpen ? QStringLiteral("a.sql") : QStringLiteral("new.sql");
  nameBox->setText(name);
  dialog.accept();
  QCOMPARE(dialog.result(), int(QDialog::Accepted));
  QCOMPARE(dialog.selectedFiles().value(0), dir.filePath(name));
}

void TestDocumentFileDialog::nextDialogOpensInTheLastFolderWithTheLastType() {
  QTemporaryDir dir;
  QVERIFY(QDir(dir.path()).mkdir("batch"));
  QFile sql(dir.filePath("a.sql"));
  QVERIFY(sql.open(QIODevice::WriteOnly));
  sql.close();
  FileDialogMemory memory;
  const auto open = [&memory] {
    return std::make_unique<DocumentFileDialog>(nullptr, QStringLiteral("Open"),
                                                QFileDialog::AcceptOpen, &memory);
  };
  const auto chooseFile = [](DocumentFileDialog& dialog, const QString& name) {
    dialog.show();
    dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(name);
    // A message box that the name is no file would be a modal of its own.
    QTimer::singleShot(0, [&dialog] {
      if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != &dialog)
        modal->close();
    });
    dialog.accept();
  };
  const QString allFiles = shownFilters(documentFileFilters()).back();

  // The first dialog opens in the working folder; a file chosen with All Files
  // leaves its folder and that type to the next Open and Save As.
  auto first = open();
  QCOMPARE(first->directory().absolutePath(), QDir::currentPath());
  first->setDirectory(dir.path());
  first->selectNameFilter(allFiles);
  chooseFile(*first, "a.sql");
  QCOMPARE(first->result(), int(QDialog::Accepted));
  for (const auto mode : {QFileDialog::AcceptOpen, QFileDialog::AcceptSave}) {
    DocumentFileDialog next(nullptr, QStringLiteral("Open"), mode, &memory);
    QCOMPARE(next.directory().absolutePath(), dir.path());
    QCOMPARE(next.selectedNameFilter(), allFiles);
  }

  // A typed pattern is the type the next dialog lists with.
  auto second = open();
  chooseFile(*second, "*.sql");
  chooseFile(*second, "a.sql");
  QCOMPARE(second->result(), int(QDialog::Accepted));
  QCOMPARE(open()->selectedNameFilter(), QStringLiteral("*.sql"));

  // A cancelled dialog leaves nothing; the batch job's folder is the next
  // dialog's, Close or Cancel alike.
  auto cancelled = open();
  cancelled->setDirectory(QDir::rootPath());
  cancelled->reject();
  QCOMPARE(open()->directory().absolutePath(), dir.path());
  RecordingPrompter prompter;
  CBatchJobDlg batch(nullptr, prompter, &memory);
  QCOMPARE(batch.directory(), dir.path());
  batch.setDirectory(dir.filePath("batch"));
  batch.reject();
  QCOMPARE(open()->directory().absolutePath(), dir.filePath("batch"));

  // A remembered folder that has gone opens the working folder again.
  QVERIFY(QDir(dir.filePath("batch")).removeRecursively());
  QCOMPARE(open()->directory().absolutePath(), QDir::currentPath());
}

QTEST_MAIN(TestDocumentFileDialog)
#include "tst_document_file_dialog.moc"
