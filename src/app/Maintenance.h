#pragma once
// The maintenance commands of the main menu: optimise and back up the
// selected database and delete a table (long work, run by DatabaseJobs),
// statement templates for the selected table, rename a table, and the
// system catalogue.
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "app/DatabaseJobs.h"
#include "data/sqltext/DmlTemplate.h"

class QTreeWidgetItem;
class DataModule;
class MainWindow;
class SqlConnection;
struct DropEffects;

class Maintenance {
 public:
  using Template = DmlTemplate::Kind;

  Maintenance(DataModule& dm, MainWindow& window, DatabaseJobs& jobs);
  ~Maintenance();

  void OptimizeDatabase();
  void BackupDatabase();
  void PutDMLTemplate(QTreeWidgetItem* node, Template kind);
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
  // Refuses a destination that is the source or a registered database.
  bool RefuseBackupDestination(const QString& source, const QString& destination);
  void StartBackup(const DatabaseJobs::Target& target, const QString& destination);
  // Removes what killed backups into the destinations left and says so.
  void RemoveLeftoversOf(const QStringList& destinations);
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
  DatabaseJobs& FJobs;
};
