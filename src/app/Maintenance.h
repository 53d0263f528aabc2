#pragma once
// The maintenance commands of the main menu: optimise and back up the
// selected database and delete a table (long work, run as the records job
// with progress on the prompt line and a stop button), statement templates
// for the selected table, rename a table, and the system catalogue.
#include <QString>
#include <QStringList>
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
struct DropEffects;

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
  // Removes what killed backups left beside the registered databases and
  // says what was removed.
  void RemoveBackupLeftovers();

 private:
  struct Target {
    QTreeWidgetItem* databaseNode = nullptr;
    SqlConnection* connection = nullptr;
    QString path;
  };
  // How a job ended: `message` is what to tell the user when it did not run
  // to its end (stopped with nothing changed, or the failure and its error).
  // `stopped` is also true when the stop came after the work had done all
  // it does (the engine's last steps do not heed it): then the message is
  // empty and the work's own report says that the stop came too late.
  struct JobEnd {
    bool stopped = false;
    QString message;
    bool Ok() const { return message.isEmpty(); }
  };
  // The database node of the node with its connection and file.
  static Target TargetOf(QTreeWidgetItem* node);
  // The selected database node with its connection and file.
  Target SelectedDatabase() const;
  // Refuses a destination that is the source or a registered database.
  bool RefuseBackupDestination(const QString& source, const QString& destination);
  void StartBackup(const Target& target, const QString& destination);
  // Removes what killed backups into the destinations left and says so.
  void RemoveLeftoversOf(const QStringList& destinations);
  // Runs the work as the records job; `doing` names it on the prompt line,
  // with the job's progress in percent when showsPercent. A failure is
  // told as failureText and the error's own text.
  void RunDatabaseJob(const Target& target, const QString& doing, bool showsPercent, const std::function<void()>& work,
                      const std::function<void(const JobEnd&)>& done, const QString& failureText);
  void ShowJobProgress();
  // Shows a message of a finished job once the event that ended it is over.
  void ShowAfterJob(const QString& message);
  void Rename(QTreeWidgetItem* node, const QString& newName);
  // Asks again when the drop reaches further than the table, then drops it.
  void ConfirmDrop(QTreeWidgetItem* node, const DropEffects& effects);
  void Drop(QTreeWidgetItem* node);
  // After the drop's COMMIT: forgets the table's column choice and frees
  // its node; `stopped` when the stop came after the COMMIT.
  void FinishDrop(const QString& databasePath, const QString& databaseName, const QString& name, bool stopped);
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
