// "Batch job": a file browser in the manner of the classic open dialog
// (directories, file name, files, file types, drives) with the job list of
// files to be formatted in place below it.
#pragma once

#include <QDialog>
#include <QString>
#include <functional>

#include "editor/core/job_list.h"
#include "editor/core/prompter.h"
#include "editor/dialogs/file_dialog_memory.h"
#include "platform/widgets/dialog_units.h"

class QComboBox;
class QFileSystemModel;
class QLabel;
class QLineEdit;
class QListView;
class QListWidget;
class QModelIndex;

namespace vemo {

class CBatchJobDlg : public QDialog {
  Q_OBJECT

 public:
  // What a job list file is asked for.
  enum class ListFileUse { kSave, kLoad };

  // Asks for a job list file to save to or to load; an empty result means the
  // user cancelled.
  using ListFileChooser = std::function<QString(QWidget* parent, ListFileUse use)>;

  // Opens in memory's folder with the file type it remembers (without a
  // memory, in the working folder with the first type), and leaves the folder
  // and type there when it closes; messages go through prompter. Both must
  // outlive the dialog. Run it with exec().
  CBatchJobDlg(QWidget* parent, Prompter& prompter, FileDialogMemory* memory = nullptr);

  // Replaces the file dialogs of Save list and Load list (tests answer them).
  void setListFileChooser(ListFileChooser chooser) { m_chooseListFile = std::move(chooser); }

  // Browses directory: the current-directory label, the directory list and
  // the file list follow it, and the drive box shows its volume.
  void setDirectory(const QString& directory);
  QString directory() const { return m_directory; }

  // The controls by their dialog ids (1152 file name, 1120 files, 1121
  // directories, 1136 types, 1137 drives, 1088 current directory, 1008 job
  // list, 1010 Add, 1009 Remove, 1013 Load list, 1014 Save list, 1018
  // Beautify, 1 Close, 2 Cancel, 100 Help); null for an unknown id.
  QWidget* control(int id) const { return m_controls.value(id); }

  const JobList& jobList() const { return m_jobs; }

 public slots:
  // Adds the file named in the file name box unless it holds a pattern.
  void onAdd();
  // Removes the selected entries of the job list.
  void onRemove();
  // Formats every listed file in place, keeping a backup of each.
  void onBeautifyFiles();
  // Writes the job list to a chosen "*.lis" file and says where.
  void onSaveList();
  // Adds the paths of a chosen "*.lis" file.
  void onLoadList();
  // Applies a pattern or a directory named in the file name box; closes the
  // dialog when it names a file.
  void onClose();

  void done(int result) override;

 private:
  void buildControls();
  void fillTypes();
  void fillDrives();
  void onFileDoubleClick(const QModelIndex& index);
  void onDirectoryActivated(const QModelIndex& index);
  void onTypeChanged(int index);
  void onDriveChanged(int index);
  void applyPattern(const QString& pattern);
  void showJobList();

  Prompter& m_prompter;
  FileDialogMemory* m_memory;
  JobList m_jobs;
  ListFileChooser m_chooseListFile;
  QString m_directory;
  ControlMap m_controls;
  QFileSystemModel* m_dirModel = nullptr;
  QFileSystemModel* m_fileModel = nullptr;
  QLabel* m_currentDir = nullptr;
  QListView* m_dirList = nullptr;
  QLineEdit* m_fileName = nullptr;
  QListView* m_fileList = nullptr;
  QComboBox* m_types = nullptr;
  QComboBox* m_drives = nullptr;
  QListWidget* m_jobListBox = nullptr;
};

}  // namespace vemo
