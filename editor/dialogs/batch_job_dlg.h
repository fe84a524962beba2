// "Batch job": a file browser in the manner of the classic open dialog
// (directories, file name, files, file types, drives) with the job list of
// files to be formatted in place below it.
#pragma once

#include <QDialog>
#include <QString>
#include <functional>

#include "editor/core/job_list.h"
#include "editor/core/prompter.h"

class QComboBox;
class QFileSystemModel;
class QLabel;
class QLineEdit;
class QListView;
class QListWidget;
class QModelIndex;
class QSortFilterProxyModel;

namespace vemo {

class CBatchJobDlg : public QDialog {
  Q_OBJECT

 public:
  // Asks for a job list file to save to (forSaving) or to load; an empty
  // result means the user cancelled.
  using ListFileChooser = std::function<QString(QWidget* parent, bool forSaving)>;

  // Opens in the current working directory; messages go through prompter,
  // which must outlive the dialog. Run it with exec().
  CBatchJobDlg(QWidget* parent, Prompter& prompter);

  // Replaces the file dialogs of Save list and Load list (tests answer them).
  void setListFileChooser(ListFileChooser chooser) { m_chooseListFile = std::move(chooser); }

  // Shows directory and its files, as a double click in the directory list does.
  void setDirectory(const QString& directory);
  QString directory() const;

  // The controls by their dialog ids (1152 file name, 1120 files, 1121
  // directories, 1136 types, 1137 drives, 1088 current directory, 1008 job
  // list, 1010 Add, 1009 Remove, 1013 Load list, 1014 Save list, 1018
  // Beautify, 1 Close, 2 Cancel, 100 Help).
  QWidget* control(int id) const;

  const JobList& jobList() const { return m_jobs; }

 public slots:
  void onAdd();
  void onRemove();
  void onBeautifyFiles();
  void onSaveList();
  void onLoadList();
  void onClose();

 private:
  void buildControls();
  void onFileDoubleClick(const QModelIndex& index);
  void onDirectoryActivated(const QModelIndex& index);
  void onTypeChanged(int index);
  void onDriveChanged(int index);
  void fillDrives();
  void applyPattern(const QString& pattern);
  void addToJobList(const std::string& path);
  void showJobList();

  Prompter& m_prompter;
  JobList m_jobs;
  ListFileChooser m_chooseListFile;
  QString m_directory;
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
