#pragma once
// The program's own settings store: a private SQLite file with the tables
// DBPath, QueryText, Options, VisibleColumn and StyleFile. Every statement
// runs on the data module's settings connection with bound parameters.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

class DataModule;
class SqlConnection;
class SqlError;
class QTemporaryFile;

class SettingsStore {
 public:
  explicit SettingsStore(DataModule& dm);
  ~SettingsStore();

  // Creates or opens the store file and its five tables in one transaction.
  // On failure shows the step's message and answers false. The connection
  // is closed at the end; later statements reopen it on demand. A file that
  // is not a readable database is first moved aside (see below) and a fresh
  // store made in its place. A store that can be read but not written is
  // copied to a temporary file that serves this run: everything works, the
  // user is told once that changed settings will not be kept.
  bool OpenParamsDB();

  // Get-or-insert of one option: the stored value as a number, or the
  // default, which is then inserted. Throws on a failing statement and on a
  // stored value that is not a number.
  double GetOption(const QString& key, double defaultValue);
  // Update by the window's save-state: key matched trimmed on both sides.
  void UpdateOptionOnSave(const QString& key, int value);
  // Update by the scale setters and font-size bars: key trimmed, lower-cased.
  void UpdateOption(const QString& key, const QVariant& value);

  // Registered database files (DBPath), in the order they were added.
  QStringList RegisteredPaths();
  bool IsPathRegistered(const QString& path);
  void RegisterPath(const QString& path);
  // Forgets the path as stored, or (caseless) every row whose trimmed,
  // lower-cased path equals the given lower-case path.
  void ForgetPath(const QString& path);
  void ForgetPathCaseless(const QString& lowerCasePath);
  void ForgetAllPaths();

  // Column choices of the records view (VisibleColumn), one row per
  // database and table; names match trimmed and in any letter case. The
  // columns are stored as "a;b;c;".
  // Answers whether a row exists, with its columns in `columns`.
  bool StoredVisibleColumns(const QString& dbName, const QString& table, QString& columns);
  void InsertVisibleColumns(const QString& dbName, const QString& table, const QString& columns);
  void UpdateVisibleColumns(const QString& dbName, const QString& table, const QString& columns);
  void ForgetVisibleColumns(const QString& dbName);
  void ForgetVisibleColumns(const QString& dbName, const QString& table);
  // The row of a renamed table follows its new name.
  void RenameVisibleColumns(const QString& dbName, const QString& table, const QString& newName);
  void ForgetAllVisibleColumns();

  // Path of the chosen style file; empty when none is stored.
  QString StoredStyleFile();
  void ReplaceStyleFile(const QString& path);

  // Path of the settings store: <app data>/<folder word>/<program>/<program>.DAT,
  // where the program is the executable's base name; the folder is created.
  static QString BuildSettingsStorePath(const QString& folderWord);

  // A stored option value as a number; throws when it is not one.
  static double ToNumber(const QString& text);

 private:
  bool OpenParamsDB(bool mayMoveAside);
  // Renames a store file the engine cannot read to "<name>.broken-<time>"
  // and tells the user; false (nothing done) for any other failure.
  bool MoveBrokenStoreAside(const QString& path, const SqlError& error);
  // Points the connection at a temporary copy of the read-only store.
  void UseCopyOfReadOnlyStore(SqlConnection& connection, const QString& path);

  DataModule& FDm;
  std::unique_ptr<QTemporaryFile> FCopyOfReadOnlyStore;
};
