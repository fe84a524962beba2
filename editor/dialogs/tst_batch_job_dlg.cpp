// Batch job offscreen: files formatted on disk with their backups, the Add
// rules, Remove, double click, Close, and the list files with their messages.
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "editor/core/editor_core_test_support.h"
#include "editor/dialogs/batch_job_dlg.h"
#include "engine/format_engine.h"

using namespace vemo;

// Drives the batch job dialog through its controls, looked up by number, and checks what follows
// in the job list, the recorded prompts and the files on disk. Qt Test calls init before and
// cleanup after each test slot, so every test starts with its own temporary folder, an empty
// prompt record and default format options. The helpers write and read files, type a name and
// press Add, press other buttons and read the job list back. Prompts go to a recorder instead of
// message boxes, so no test waits for an answer.
class TestBatchJobDlg : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir* m_dir = nullptr;
  RecordingPrompter m_prompter;

  QString path(const QString& name) const { return m_dir->filePath(name); }
  // Without the text flag the bytes reach the disk unchanged, CR LF included. A failed QVERIFY
  // leaves only this helper; the calling test goes on, already marked as failed.
  static void write(const QString& file, const QByteArray& bytes) {
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(bytes);
  }
  // The marker text makes an absent file differ from an empty one in a comparison.
  static QByteArray read(const QString& file) {
    QFile in(file);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray("<missing>");
  }
  // The cast is unchecked, so id must belong to a push button. The click is delivered before the
  // call returns, so its effect can be compared on the next line.
  static void click(CBatchJobDlg& dlg, int id) {
    QTest::mouseClick(static_cast<QPushButton*>(dlg.control(id)), Qt::LeftButton);
  }
  static void addNamed(CBatchJobDlg& dlg, const QString& name) {
    static_cast<QLineEdit*>(dlg.control(1152))->setText(name);
    click(dlg, 1010);
  }
  // Rows from top to bottom, which is the order of adding; saving a list and running the batch go
  // from the bottom up.
  static QStringList shownJobs(CBatchJobDlg& dlg) {
    QStringList rows;
    auto* list = static_cast<QListWidget*>(dlg.control(1008));
    for (int i = 0; i < list->count(); ++i) rows << list->item(i)->text();
    return rows;
  }

 private slots:
  void init() {
    m_dir = new QTemporaryDir;
    m_prompter.clear();
    // The options are one record shared by the whole program, so a change would otherwise carry
    // over into the next test.
    format_options() = FormatOptions{};
  }
  // Deleting the QTemporaryDir also removes the folder and what the test wrote there.
  void cleanup() { delete m_dir; }

  void opensWithTheClassicParts() {
    CBatchJobDlg dlg(nullptr, m_prompter);
    dlg.setDirectory(m_dir->path());
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Batch job"));
    QCOMPARE(static_cast<QLabel*>(dlg.control(1088))->text(), m_dir->path());
    // The name box starts with the pattern of the first file type.
    QCOMPARE(static_cast<QLineEdit*>(dlg.control(1152))->text(), QStringLiteral("*.txt"));
    auto* types = static_cast<QComboBox*>(dlg.control(1136));
    QCOMPARE(types->count(), 3);
    QCOMPARE(types->itemText(1), QStringLiteral("SQL Files (*.sql)"));
    QVERIFY(static_cast<QComboBox*>(dlg.control(1137))->count() > 0);
    QVERIFY(dlg.control(1013)->isEnabled());
    QVERIFY(dlg.control(1014)->isEnabled());
  }

  // Both files hold the same SQL, so the result of one is the measure for the other. The backup
  // name replaces the last character with a tilde: first.sql gives first.sq~.
  void beautifyFormatsTwoFilesAndKeepsTheirBackups() {
    const QByteArray sql = "select a, b from t where a = 1;\r\n";
    write(path("first.sql"), sql);
    write(path("second.sql"), sql);
    CBatchJobDlg dlg(nullptr, m_prompter);
    dlg.setDirectory(m_dir->path());
    addNamed(dlg, QStringLiteral("first.sql"));
    addNamed(dlg, QStringLiteral("second.sql"));
    click(dlg, 1018);

    const QByteArray formatted = read(path("first.sql"));
    QVERIFY(formatted.startsWith("SELECT"));
    QCOMPARE(read(path("second.sql")), formatted);
    QCOMPARE(read(path("first.sq~")), sql);
    QCOMPARE(read(path("second.sq~")), sql);
    // A run in which every file was formatted reports nothing, and the entries stay in the list.
    QVERIFY(m_prompter.prompts().empty());
    QCOMPARE(shownJobs(dlg).size(), 2);
  }

  void beautifyNamesTheFilesItLeftAlone() {
    // The last entry runs first and takes the backup name both files share.
    write(path("q.sql"), "select a from t;\n");
    // q.sql and q.sqx both lead to q.sq~, so a second backup would overwrite the first original.
    write(path("q.sqx"), "select x from y;\n");
    CBatchJobDlg dlg(nullptr, m_prompter);
    dlg.setDirectory(m_dir->path());
    addNamed(dlg, QStringLiteral("q.sql"));
    addNamed(dlg, QStringLiteral("q.sqx"));
    click(dlg, 1018);

    QCOMPARE(m_prompter.ids(), std::vector<std::string>{"batch.files-not-formatted"});
    QCOMPARE(QString::fromStdString(m_prompter.prompts()[0].text),
             "1 of 2 files was not formatted:\n" + path("q.sql") + ": skipped: its backup name " +
                 path("q.sq~") + " keeps the original of " + path("q.sqx") + " in this run");
    // The skipped file keeps its bytes, and the shared backup holds the text of q.sqx, not of
    // q.sql.
    QCOMPARE(read(path("q.sql")), QByteArray("select a from t;\n"));
    QCOMPARE(read(path("q.sq~")), QByteArray("select x from y;\n"));
  }

  void beautifyNamesAMissingFileAndAFileWithoutSql() {
    write(path("letter.txt"), "Dear reader,\r\n");
    write(path("good.sql"), "select a from t;\r\n");
    CBatchJobDlg dlg(nullptr, m_prompter);
    dlg.setDirectory(m_dir->path());
    for (const char* name : {"gone.sql", "good.sql", "letter.txt"})
      addNamed(dlg, QString::fromLatin1(name));
    click(dlg, 1018);

    QCOMPARE(m_prompter.ids(), std::vector<std::string>{"batch.files-not-formatted"});
    // The report follows the list from top to bottom although the files run from the last entry
    // up. The heading turns plural here, against "1 of 2 files was" for a single failure.
    QCOMPARE(QString::fromStdString(m_prompter.prompts()[0].text),
             "2 of 3 files were not formatted:\n" + path("gone.sql") +
                 ": No such file or directory\n" + path("letter.txt") +
                 ": No SQL statements found");
    QVERIFY(read(path("good.sql")).startsWith("SELECT"));
    QCOMPARE(read(path("letter.txt")), QByteArray("Dear reader,\r\n"));
    QCOMPARE(shownJobs(dlg).size(), 3);
  }

  // The memory is declared first because both dialogs hold its address. The inner scope destroys
  // the first dialog before the second is built, so only the memory can carry the folder and type
  // over.
  void nextDialogOpensInTheFolderAndTypeLeftLast() {
    FileDialogMemory memory;
    {
      CBatchJobDlg first(nullptr, m_prompter, &memory);
      // Nothing is remembered yet, so the folder falls back to the working folder.
      QCOMPARE(first.directory(), QDir::currentPath());
      first.setDirectory(m_dir->path());
      static_cast<QComboBox*>(first.control(1136))->setCurrentIndex(1);
      first.reject();
    }
    CBatchJobDlg next(nullptr, m_prompter, &memory);
    QCOMPARE(next.directory(), m_dir->path());
    QCOMPARE(static_cast<QComboBox*>(next.control(1136))->currentText(),
             QStringLiteral("SQL Files (*.sql)"));
    // The pattern in the name box follows the restored type instead of the first one, *.txt.
    QCOMPARE(static_cast<QLineEdit*>(next.control(1152))->text(), QStringLiteral("*.sql"));
  }

  // The names need not exist on disk to be added. Duplicates are found regardless of case, and the
  // spelling added first stays.
  void addSkipsPatternsAndDuplicates() {
    CBatchJobDlg dlg(nullptr, m_prompter);
    dlg.setDirectory(m_dir->path());
    addNamed(dlg, QStringLiteral("*.txt"));
    addNamed(dlg, QStringLiteral("Query.sql"));
    addNamed(dlg, QStringLiteral("QUERY.SQL"));
    QCOMPARE(shownJobs(dlg), QStringList{path("Query.sql")});
  }

  void removeTakesTheSelectedEntries() {
    CBatchJobDlg dlg(nullptr, m_prompter);
    dlg.setDirectory(m_dir->path());
    for (const char* name : {"0", "1", "2", "3", "4"}) addNamed(dlg, QString::fromLatin1(name));
    auto* list = static_cast<QListWidget*>(dlg.control(1008));
    // The gap and the adjacent pair catch removal by stale row numbers: once row 0 is gone, row 2
    // holds "3", and "2" would be left behind.
    for (int row : {0, 2, 3}) list->item(row)->setSelected(true);
    click(dlg, 1009);
    QCOMPARE(shownJobs(dlg), (QStringList{path("1"), path("4")}));
  }

  void doubleClickAddsTheFileAndKeepsTheDialogOpen() {
    write(path("only.txt"), "select 1 from t;");
    CBatchJobDlg dlg(nullptr, m_prompter);
    dlg.show();
    dlg.setDirectory(m_dir->path());
    auto* files = static_cast<QListView*>(dlg.control(1120));
    // The view may fill only after setDirectory has returned, so the count is polled while events
    // are processed.
    QTRY_COMPARE(files->model()->rowCount(files->rootIndex()), 1);
    const QModelIndex item = files->model()->index(0, 0, files->rootIndex());
    // visualRect gives viewport coordinates, and item views take their mouse events there, so both
    // clicks below go to the viewport.
    const QPoint at = files->visualRect(item).center();
    // A double click follows a first click, which names the file in the name box.
    QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, at);
    QCOMPARE(static_cast<QLineEdit*>(dlg.control(1152))->text(), QStringLiteral("only.txt"));
    QTest::mouseDClick(files->viewport(), Qt::LeftButton, {}, at);
    QCOMPARE(shownJobs(dlg), QStringList{path("only.txt")});
    QVERIFY(dlg.isVisible());
  }

  // One button has three outcomes by the text in the name box: a folder is entered, a pattern is
  // applied, and a plain file name closes the dialog, even though x.sql does not exist.
  void closeAppliesPatternsAndDirectoriesAndClosesOnAFile() {
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("sub")));
    CBatchJobDlg dlg(nullptr, m_prompter);
    dlg.show();
    dlg.setDirectory(m_dir->path());
    auto* name = static_cast<QLineEdit*>(dlg.control(1152));
    name->setText(QStringLiteral("sub"));
    click(dlg, 1);
    QCOMPARE(dlg.directory(), path("sub"));
    QVERIFY(dlg.isVisible());
    name->setText(QStringLiteral("*.sql"));
    click(dlg, 1);
    QVERIFY(dlg.isVisible());
    name->setText(QStringLiteral("x.sql"));
    click(dlg, 1);
    // A dialog's result starts as Rejected, so this value shows that it was accepted and not
    // merely hidden.
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
  }

  void savedListLoadsBackInReverseOrder() {
    CBatchJobDlg dlg(nullptr, m_prompter);
    dlg.setDirectory(m_dir->path());
    addNamed(dlg, QStringLiteral("a.sql"));
    addNamed(dlg, QStringLiteral("b.sql"));
    const QString list = path("jobs.lis");
    std::vector<CBatchJobDlg::ListFileUse> asked;
    // Answers in place of a file dialog and notes which use was asked for. It captures by
    // reference, so the path and the record must outlive the clicks in both dialogs.
    const auto chooser = [&](QWidget*, CBatchJobDlg::ListFileUse use) {
      asked.push_back(use);
      return list;
    };
    dlg.setListFileChooser(chooser);
    click(dlg, 1014);
    QCOMPARE(m_prompter.ids(), std::vector<std::string>{"batch.list-saved"});
    QCOMPARE(QString::fromStdString(m_prompter.prompts()[0].text),
             "List of files saved to " + list);
    // Saving writes the last entry first, one full path per line ended by CR LF. Loading keeps the
    // file's order, so a.sql, b.sql comes back as b.sql, a.sql.
    QCOMPARE(read(list), (path("b.sql") + "\r\n" + path("a.sql") + "\r\n").toUtf8());

    CBatchJobDlg other(nullptr, m_prompter);
    other.setListFileChooser(chooser);
    click(other, 1013);
    QCOMPARE(shownJobs(other), (QStringList{path("b.sql"), path("a.sql")}));
    QVERIFY(asked ==
            (std::vector{CBatchJobDlg::ListFileUse::kSave, CBatchJobDlg::ListFileUse::kLoad}));
  }

  // The chosen path lies in a folder that does not exist, so opening fails for writing as well as
  // for reading.
  void listFilesThatCannotBeOpenedSaySo() {
    CBatchJobDlg dlg(nullptr, m_prompter);
    dlg.setListFileChooser(
        [&](QWidget*, CBatchJobDlg::ListFileUse) { return path("no/such/jobs.lis"); });
    click(dlg, 1014);
    click(dlg, 1013);
    QCOMPARE(m_prompter.ids(),
             (std::vector<std::string>{"batch.save-list-failed", "batch.load-list-failed"}));
    QCOMPARE(m_prompter.prompts()[0].text, std::string("fail open file to save the list"));
    QCOMPARE(m_prompter.prompts()[1].text, std::string("fail open file"));

    m_prompter.clear();
    // An empty path stands for a cancelled choice, which must end quietly; the record was cleared
    // so that the two earlier messages do not count.
    dlg.setListFileChooser(
        [](QWidget*, CBatchJobDlg::ListFileUse) { return QString(); });  // cancelled
    click(dlg, 1014);
    click(dlg, 1013);
    QVERIFY(m_prompter.prompts().empty());
  }
};

// Creates the QApplication that widgets need before running the test slots.
QTEST_MAIN(TestBatchJobDlg)
#include "tst_batch_job_dlg.moc"
