// The batch job dialog: the browser part on two file-system models, the job
// list part on a JobList, and the list-file buttons.
#include "editor/dialogs/batch_job_dlg.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QStorageInfo>

#include "editor/core/file_filter.h"
#include "platform/widgets/dialog_units.h"

namespace vemo {
namespace {

// Lets the user browse folders and gather files into a job list, which is then formatted in one
// run or exchanged with list files. The current folder is the shared state: setDirectory brings
// both file-system models, the label and the drive box into line with it, and adding files builds
// paths from it. The file name box serves as both input and display, holding a pattern until a
// name is clicked or typed. Job list changes go to m_jobs first, and the list box is then refilled
// from it.
constexpr const char* kFileTypes =
    "Text Files (*.txt)| *.txt |SQL Files (*.sql)| *.sql | All files (*.*)| *.* ||";

// The name filters of a pattern such as "*.sql;*.txt". "*.*" stands for every
// file, also those without an extension.
QStringList name_filters(const QString& pattern) {
  // Blanks around a part are trimmed and empty parts dropped, so "*.sql; *.txt;" yields two
  // filters.
  QStringList filters = pattern.split(QLatin1Char(';'), Qt::SkipEmptyParts);
  for (QString& filter : filters) {
    filter = filter.trimmed();
    if (filter == QLatin1String("*.*")) filter = QStringLiteral("*");
  }
  return filters;
}

bool is_pattern(const QString& text) {
  return text.contains(QLatin1Char('*')) || text.contains(QLatin1Char('?'));
}

// The file dialog of Save list and Load list, opening in the folder the
// batch dialog shows.
QString choose_list_file(QWidget* parent, CBatchJobDlg::ListFileUse use, const QString& folder) {
  const bool forSaving = use == CBatchJobDlg::ListFileUse::kSave;
  QFileDialog dialog(parent, QString(), folder);
  dialog.setAcceptMode(forSaving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  // Saving accepts a name that does not exist yet, while loading insists on an existing file.
  dialog.setFileMode(forSaving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  dialog.setNameFilter(QStringLiteral("Job list (*.lis)"));
  dialog.setDefaultSuffix(QStringLiteral("lis"));
  // Callers take the empty string as a cancelled choice and stop without a message.
  return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

// The order matters: buildControls picks the labels by index 0 to 4 when it ties them to their
// controls, so a moved row would send its mnemonic elsewhere.
constexpr DialogItem kLabels[] = {{-1, "&Directories:", 2, 5, 92, 9},
                                  {1090, "File &Name:", 106, 8, 76, 10},
                                  {1089, "List Files of &Type:", 110, 102, 90, 9},
                                  {-1, "Dri&ves:", 8, 102, 92, 9},
                                  {-1, "Files to be beautified", 12, 141, 102, 7}};
constexpr DialogItem kButtons[] = {
    {1, "Close", 212, 15, 50, 14},         {1010, "&Add", 212, 35, 50, 14},
    {100, "&Help", 212, 78, 50, 14},       {1009, "Remove", 212, 156, 50, 14},
    {1013, "Load list", 212, 177, 50, 14}, {1014, "Save list", 212, 198, 50, 14},
    {1018, "&Beautify", 39, 227, 50, 14},  {2, "Cancel", 119, 227, 50, 14}};

}  // namespace

CBatchJobDlg::CBatchJobDlg(QWidget* parent, Prompter& prompter, FileDialogMemory* memory)
    : QDialog(parent), m_prompter(prompter), m_memory(memory) {
  // The folder is read when the chooser runs, not now, so the file dialog opens wherever the user
  // has browsed to by then.
  m_chooseListFile = [this](QWidget* parent, ListFileUse use) {
    return choose_list_file(parent, use, m_directory);
  };
  setWindowTitle(QStringLiteral("Batch job"));
  // The controls must exist before they are filled, and the drives must be listed before
  // setDirectory can select the one holding the folder.
  buildControls();
  fillTypes();
  fillDrives();
  setDirectory(m_memory ? m_memory->folder() : QDir::currentPath());
  const int type = m_memory ? m_types->findText(m_memory->filter(FileDialogKind::kBatchJob)) : -1;
  // Changing the index fires onTypeChanged, which applies the remembered pattern. A filter that is
  // not found gives -1 and leaves the first type in force.
  if (type >= 0) m_types->setCurrentIndex(type);
}

// QDialog sends both accept() and reject() through here, which makes it the one place to store the
// folder and type.
void CBatchJobDlg::done(int result) {
  // Close and Cancel alike: the folder is where the user worked.
  if (m_memory) {
    m_memory->rememberFolder(m_directory);
    m_memory->rememberFilter(FileDialogKind::kBatchJob, m_types->currentText());
  }
  QDialog::done(result);
}

void CBatchJobDlg::buildControls() {
  const DialogUnits units(*this);
  setFixedSize(units.size(281, 258));

  QList<QLabel*> labels;
  for (const DialogItem& placed : kLabels) {
    // Three labels share the id -1, so the list keeps them reachable by position for the buddies
    // below.
    labels.append(m_controls.add(placed.id, new QLabel(QString::fromLatin1(placed.text), this)));
    units.place(labels.back(), placed);
  }
  m_currentDir = m_controls.add(1088, new QLabel(this));
  units.place(m_currentDir, 7, 21, 92, 9);

  m_dirModel = new QFileSystemModel(this);
  // NoDot hides "." but keeps "..", which is the way up to the parent folder.
  m_dirModel->setFilter(QDir::AllDirs | QDir::NoDot);
  m_dirList = m_controls.add(1121, new QListView(this));
  m_dirList->setModel(m_dirModel);
  units.place(m_dirList, 8, 31, 92, 68);
  connect(m_dirList, &QListView::activated, this, &CBatchJobDlg::onDirectoryActivated);

  m_fileName = m_controls.add(1152, new QLineEdit(this));
  units.place(m_fileName, 106, 19, 90, 12);

  m_fileModel = new QFileSystemModel(this);
  m_fileModel->setFilter(QDir::Files);
  // Files that do not match the pattern are hidden; by default the model would show them greyed
  // out.
  m_fileModel->setNameFilterDisables(false);
  m_fileList = m_controls.add(1120, new QListView(this));
  m_fileList->setModel(m_fileModel);
  units.place(m_fileList, 112, 31, 84, 68);
  // A single click puts the name where Add reads it, while a double click adds the file directly.
  connect(m_fileList, &QListView::clicked, this,
          [this](const QModelIndex& index) { m_fileName->setText(m_fileModel->fileName(index)); });
  connect(m_fileList, &QListView::doubleClicked, this, &CBatchJobDlg::onFileDoubleClick);

  m_types = m_controls.add(1136, new QComboBox(this));
  units.place(m_types, 108, 112, 90, 12);
  m_drives = m_controls.add(1137, new QComboBox(this));
  units.place(m_drives, 10, 112, 92, 12);

  // The mnemonics of the labels, in the order of kLabels, lead to their controls.
  labels[0]->setBuddy(m_dirList);
  labels[1]->setBuddy(m_fileName);
  labels[2]->setBuddy(m_types);
  labels[3]->setBuddy(m_drives);

  auto* divider = new QFrame(this);
  divider->setFrameShape(QFrame::HLine);
  divider->setFrameShadow(QFrame::Sunken);
  units.place(divider, 6, 129, 257, 6);

  m_jobListBox = m_controls.add(1008, new QListWidget(this));
  m_jobListBox->setSelectionMode(QAbstractItemView::ExtendedSelection);
  units.place(m_jobListBox, 12, 153, 193, 64);
  labels[4]->setBuddy(m_jobListBox);

  for (const DialogItem& placed : kButtons) {
    auto* button =
        m_controls.add(placed.id, new QPushButton(QString::fromLatin1(placed.text), this));
    // Push buttons in a dialog are auto-default unless told otherwise, and a focused one would
    // then take Enter. Switching that off leaves Enter to button 1, so a pattern or folder typed
    // in the file name box is handled by onClose.
    button->setAutoDefault(false);
    units.place(button, placed);
  }
  // The cast relies on these ids belonging to the push buttons just created from kButtons.
  const auto button = [this](int id) { return static_cast<QPushButton*>(control(id)); };
  button(1)->setDefault(true);
  connect(button(1), &QPushButton::clicked, this, &CBatchJobDlg::onClose);
  connect(button(1010), &QPushButton::clicked, this, &CBatchJobDlg::onAdd);
  connect(button(1009), &QPushButton::clicked, this, &CBatchJobDlg::onRemove);
  connect(button(1013), &QPushButton::clicked, this, &CBatchJobDlg::onLoadList);
  connect(button(1014), &QPushButton::clicked, this, &CBatchJobDlg::onSaveList);
  connect(button(1018), &QPushButton::clicked, this, &CBatchJobDlg::onBeautifyFiles);
  connect(button(2), &QPushButton::clicked, this, &QDialog::reject);
}

void CBatchJobDlg::fillTypes() {
  for (const FileType& type : parse_file_filter(kFileTypes)) {
    m_types->addItem(QString::fromStdString(type.description),
                     QString::fromStdString(type.pattern));
  }
  connect(m_types, &QComboBox::currentIndexChanged, this, &CBatchJobDlg::onTypeChanged);
  // The combo box selected its first item while being filled, before the connection existed, so
  // the first pattern has to be applied by hand.
  onTypeChanged(m_types->currentIndex());
}

void CBatchJobDlg::fillDrives() {
  for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
    if (!volume.isValid() || !volume.isReady()) continue;
    const QString name = volume.displayName();
    const QString root = volume.rootPath();
    // The root is stored as item data because setDirectory looks the drive up by it; the visible
    // text may be longer, as in "/mnt/usb [USB]".
    m_drives->addItem(name == root ? root : QStringLiteral("%1 [%2]").arg(root, name), root);
  }
  // The activated signal comes from a user's choice alone. With currentIndexChanged, selecting the
  // drive in setDirectory would call back and jump to the volume's root.
  connect(m_drives, &QComboBox::activated, this, &CBatchJobDlg::onDriveChanged);
}

void CBatchJobDlg::setDirectory(const QString& directory) {
  // Makes the path absolute and resolves dots, so entering ".." from /a/b gives /a rather than
  // /a/b/.. in the label and in job paths.
  m_directory = QDir::cleanPath(QDir(directory).absolutePath());
  m_currentDir->setText(m_directory);
  m_currentDir->setToolTip(m_directory);
  // Each view needs the index from its own model, as indexes cannot be shared between models.
  m_dirList->setRootIndex(m_dirModel->setRootPath(m_directory));
  m_fileList->setRootIndex(m_fileModel->setRootPath(m_directory));
  // A folder on a volume that is not listed gives -1, and the box keeps its previous drive.
  const int drive = m_drives->findData(QStorageInfo(m_directory).rootPath());
  if (drive >= 0) m_drives->setCurrentIndex(drive);
}

void CBatchJobDlg::applyPattern(const QString& pattern) {
  m_fileModel->setNameFilters(name_filters(pattern));
  m_fileName->setText(pattern);
}

void CBatchJobDlg::onTypeChanged(int index) { applyPattern(m_types->itemData(index).toString()); }

void CBatchJobDlg::onDriveChanged(int index) { setDirectory(m_drives->itemData(index).toString()); }

void CBatchJobDlg::onDirectoryActivated(const QModelIndex& index) {
  setDirectory(QDir(m_directory).filePath(m_dirModel->fileName(index)));
}

void CBatchJobDlg::onAdd() {
  if (add_named_file(m_jobs, m_directory.toStdString(), m_fileName->text().toStdString()))
    showJobList();
}

void CBatchJobDlg::onFileDoubleClick(const QModelIndex& index) {
  if (!index.isValid()) return;
  const std::string path =
      join_job_path(m_directory.toStdString(), m_fileModel->fileName(index).toStdString());
  if (m_jobs.add(path)) showJobList();
}

void CBatchJobDlg::onRemove() {
  std::vector<std::size_t> rows;
  // The rows can serve as positions in m_jobs because showJobList adds the entries in order. They
  // are gathered first and passed on together, so no removal shifts a row still to be read.
  for (const QModelIndex& index : m_jobListBox->selectionModel()->selectedRows()) {
    rows.push_back(static_cast<std::size_t>(index.row()));
  }
  m_jobs.remove(std::move(rows));
  showJobList();
}

void CBatchJobDlg::onBeautifyFiles() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const BatchFailures failures = run_batch_job(m_jobs);
  // The normal cursor returns before the message box opens.
  QApplication::restoreOverrideCursor();
  if (!failures.empty())
    m_prompter.message("batch.files-not-formatted", failures.summary(m_jobs.size()));
}

void CBatchJobDlg::onSaveList() {
  const QString path = m_chooseListFile(this, ListFileUse::kSave);
  if (path.isEmpty()) return;
  if (!m_jobs.save(path.toStdString())) {
    m_prompter.message("batch.save-list-failed", kSaveListFailedText);
    return;
  }
  m_prompter.message("batch.list-saved", std::string(kListSavedText) +
                                             QFileInfo(path).absoluteFilePath().toStdString());
}

void CBatchJobDlg::onLoadList() {
  const QString path = m_chooseListFile(this, ListFileUse::kLoad);
  if (path.isEmpty()) return;
  if (!m_jobs.load(path.toStdString())) {
    m_prompter.message("batch.load-list-failed", kLoadListFailedText);
    return;
  }
  showJobList();
}

// Tries the text as a pattern, then as a folder, and closes the dialog for anything else, even a
// name that does not exist. With "*.sql" the list is filtered, with ".." the parent opens, and
// with blank text nothing happens.
void CBatchJobDlg::onClose() {
  const QString name = m_fileName->text().trimmed();
  if (name.isEmpty()) return;
  if (is_pattern(name)) {
    applyPattern(name);
    return;
  }
  // A relative name is looked up in the browsed folder; an absolute one ignores that folder.
  const QFileInfo target(QDir(m_directory), name);
  if (target.isDir()) {
    setDirectory(target.absoluteFilePath());
    // Puts the type's pattern back, since a folder name left here would be looked up inside the
    // new folder on the next Enter.
    m_fileName->setText(m_types->currentData().toString());
    return;
  }
  accept();
}

void CBatchJobDlg::showJobList() {
  // Refilling from scratch also drops the selection, so no row stays selected after a removal.
  m_jobListBox->clear();
  for (const std::string& entry : m_jobs.entries())
    m_jobListBox->addItem(QString::fromStdString(entry));
}

}  // namespace vemo
