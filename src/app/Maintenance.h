#pragma once
// The maintenance commands of the main menu: optimise and back up the
// selected database (long work, run as the records job with progress on
// the prompt line and a stop button), statement templates for the
// selected table, rename and delete a table, and the system catalogue.
#include <QString>
#include <functional>
#include <memory>

#include "data/sqltext/DmlTemplate.h"

class QElapsedTimer;
class QPushButton;
class QTimer;
class QTreeWidgetItem;
class DataModule;
class MainWindow;
class SqlConnection;

class Maintenance {
 public:
  using Template = DmlTemplate::Kind;

  // stopButton is shown while optimise or back-up runs and stops it.
  Maintenance(DataModule& dm, MainWindow& window, QPushButton& stopButton);
  ~Maintenance();

  void OptimizeDatabase();
  void BackupDatabase();
  void PutDMLTemplate(QTreeWidgetItem* node, Template kind);
  void ModifyTable();
  void RenameTable();
  void DeleteTable();
  void ShowSystemTable();

  // Where a backup of the database file goes: its name without the last
  // extension, plus ".backup", in the same folder.
  static QString BackupPathOf(const QString& databasePath);

 private:
  struct Target {
    QTreeWidgetItem* databaseNode = nullptr;
    SqlConnection* connection = nullptr;
    QString path;
  };
  // The selected database node with its connection and file.
  Target SelectedDatabase() const;
  // Refuses a destination that is the source or a registered database.
  bool RefuseBackupDestination(const QString& source, const QString& destination);
  void StartBackup(const Target& target, const QString& destination);
  // Runs the work as the records job; `doing` names it on the prompt line,
  // with the job's progress in percent when showsPercent.
  void RunDatabaseJob(const Target& target, const QString& doing, bool showsPercent, const std::function<void()>& work,
                      const std::function<void(bool ok)>& done, const QString& failureText);
  void ShowJobProgress();
  // Shows a message of a finished job once the event that ended it is over.
  void ShowAfterJob(const QString& message);
  void Rename(QTreeWidgetItem* node, const QString& newName);
  void Drop(QTreeWidgetItem* node);
  // Replaces the SQL editor's text as one edit the user can undo.
  void ReplaceEditorText(const QString& text);

  DataModule& FDm;
  MainWindow& FWindow;
  QPushButton& FStopButton;
  std::unique_ptr<QTimer> FProgressTimer;
  std::unique_ptr<QElapsedTimer> FJobClock;
  QString FJobDoing;
  bool FJobShowsPercent = false;
  QString FPromptBeforeJob;
};
