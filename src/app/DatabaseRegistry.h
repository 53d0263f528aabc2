#pragma once
// The commands that change the list of registered databases: create a new
// file, open an existing one, remove one or all. Removing never deletes a
// file on disk.
#include <QString>
#include <functional>

class QTreeWidget;
class StructureTree;
class DataModule;

class DatabaseRegistry {
 public:
  static constexpr int kMaxDatabases = 10;

  // onRemoved runs after databases left the tree: it empties the prompt
  // line and the information views.
  DatabaseRegistry(DataModule& dm, QTreeWidget& tree, StructureTree& structure, std::function<void()> onRemoved);

  void NewDatabase();
  void OpenDatabase();
  // Opens database files named from outside the window (the command line,
  // a later start, files dropped on the window) as the open command does,
  // with its refusals; the last one opened is selected. A file shown in the
  // tree already is selected, not opened again.
  void OpenFiles(const QStringList& paths);
  void RemoveDatabase();
  void RemoveAllDatabases();

  bool CreateNewDatabaseFile(const QString& path);
  bool IsSQLiteDB(const QString& path);
  bool AddPathToDBPath(const QString& path);

 private:
  bool RefuseAtLimit();
  // Registers the file, adds its node and selects it.
  void OpenFile(const QString& path);
  // Where the file dialogs start: the folder of the database opened last
  // (of the databases in the tree), else the user's home folder.
  QString DialogFolder() const;
  void ReleaseNode(int topLevelIndex);

  DataModule& FDm;
  QTreeWidget& FTree;
  StructureTree& FStructure;
  std::function<void()> FOnRemoved;
};
