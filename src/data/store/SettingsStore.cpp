/*
 * Finds, opens and prepares the program's settings file, then reads and writes its options,
 * registered paths, column choices and style file. OpenParamsDB comes first, since it points the
 * shared connection at the file, or at a temporary copy, and creates the tables the other methods
 * use. Those methods share one settings query, so results are copied out before it is closed or
 * given its next statement. UNICODE_LOWER is not built into SQLite, so the connection must provide
 * it before the caseless lookups run.
 */
#include "data/store/SettingsStore.h"

#include <sqlite3.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

#include "base/TextUtils.h"
#include "data/DataModule.h"
#include "data/engine/SqlConnection.h"
#include "data/engine/SqlError.h"
#include "data/engine/SqlQuery.h"
#include "data/engine/SqlServices.h"
#include "data/engine/SqlTransaction.h"

namespace {
constexpr int kMismatch = 20;  // SQLite's "datatype mismatch"

// Runs at every start, so IF NOT EXISTS keeps the tables of an existing store. A column changed
// here therefore does not reach a file that already has the table. The order must match
// kStepTexts, whose first entry stands for opening the file.
const char* const kCreateStatements[] = {
    " CREATE TABLE IF NOT EXISTS DBPath  (  ID         INTEGER          PRIMARY KEY    AUTOINCREMENT,   DBPathName NVARCHAR(254)    NOT NULL                        ) ",
    " CREATE TABLE IF NOT EXISTS QueryText  (  ID          INTEGER         PRIMARY KEY    AUTOINCREMENT,   TabItemText NVARCHAR(10)    NOT NULL       COLLATE NOCASE,  DBPathName  NVARCHAR(254)                                ,  DBName      NVARCHAR(30)    NOT NULL                     ,  TableName   NVARCHAR(30)    NOT NULL                     ,  SQLText     TEXT                                            ) ",
    " CREATE TABLE IF NOT EXISTS Options  (  ID     INTEGER         PRIMARY KEY    AUTOINCREMENT,  OName  NVARCHAR(40)    NOT NULL                    ,  OValue NVARCHAR(40)    NOT NULL                       ) ",
    " CREATE TABLE IF NOT EXISTS VisibleColumn  (  ID          INTEGER         PRIMARY KEY    AUTOINCREMENT,  DBName      NVARCHAR(50)    NOT NULL                    ,  TableName   NVARCHAR(50)    NOT NULL                    ,  VisibleCols NVARCHAR(1024)  NOT NULL                       ) ",
    " CREATE TABLE IF NOT EXISTS StyleFile  (  ID          INTEGER         PRIMARY KEY    AUTOINCREMENT,  Style       NVARCHAR(254)   NOT NULL                       ) ",
};

// Indexed by step number minus one: step 1 is the opening, steps 2 to 6 the five tables. A failure
// at step 3 shows the QueryText message.
const char* const kStepTexts[] = {
    " 库连接时异常 ",
    " 表 DBPath 创建异常 ",
    " 表 QueryText 创建异常 ",
    " 表 Options 创建异常 ",
    " 表 VisibleColumn 创建异常 ",
    " 表 StyleFile 创建异常 ",
};
}  // namespace

// Only the last suffix of the executable's name is dropped, so "app.v2.exe" gives the program name
// "app.v2". mkpath also creates missing parent folders and accepts a folder that already exists.
QString SettingsStore::BuildSettingsStorePath(const QString& folderWord) {
  const QString program = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
  const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  const QString folder = QDir(base).filePath(TextUtils::TrimControl(folderWord) + QLatin1Char('/') + program);
  QDir().mkpath(folder);
  return QDir(folder).filePath(program + QStringLiteral(".DAT"));
}

// A store file the engine cannot read as a database (garbage, a damaged
// file) would end every start: it is renamed so that it says what it is,
// the user is told where it went, and a fresh store takes its place.
bool SettingsStore::MoveBrokenStoreAside(const QString& path, const SqlError& error) {
  // Extended result codes keep the primary code in their low byte: 267 (SQLITE_CORRUPT_VTAB) &
  // 0xff is 11, SQLITE_CORRUPT.
  const int code = error.Code() & 0xff;
  // Other errors, such as a locked file, say nothing about the content, so the file stays where it
  // is.
  if ((code != SQLITE_NOTADB && code != SQLITE_CORRUPT) || !QFileInfo(path).isFile()) return false;
  const QString aside =
      path + QStringLiteral(".broken-") + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
  // QFile::rename does not overwrite an existing file. When it fails the answer is false, and the
  // caller reports the original error instead of starting a fresh store.
  if (!QFile::rename(path, aside)) return false;
  FDm.ShowMessage(QStringLiteral(" 参数库文件 <%1> 已损坏, 无法读取 (%2); 它已改名为 <%3>, 程序使用新的参数库 ")
                      .arg(path, error.Message(), aside));
  return true;
}

SettingsStore::SettingsStore(DataModule& dm) : FDm(dm) {}

// Defined here because the header only forward-declares QTemporaryFile, and the unique_ptr needs
// the complete type to delete it. Deleting it also removes the temporary copy from disk.
SettingsStore::~SettingsStore() = default;

// Copies the store into a temporary file, then switches the connection to that file for writing.
// Errors pass to OpenParamsDB, which handles them as part of step 1.
void SettingsStore::UseCopyOfReadOnlyStore(SqlConnection& connection, const QString& path) {
  connection.Close();
  auto copy = std::make_unique<QTemporaryFile>(QDir(QDir::tempPath()).filePath(QStringLiteral("tabulon-settings-XXXXXX.DAT")));
  // Opening creates the file and replaces the XXXXXX with a unique name, so fileName() is usable
  // only from here on.
  if (!copy->open()) throw SqlError(SQLITE_CANTOPEN, copy->errorString());
  // Closing keeps the file on disk; it goes only when the QTemporaryFile object is destroyed. The
  // backup can then write to it by name.
  copy->close();
  SqlServices::BackupDatabase(path, copy->fileName());
  connection.SetDatabase(copy->fileName());
  connection.SetParamValue(QStringLiteral("OpenMode"), QStringLiteral("omReadWrite"));
  connection.Open();
  // Ownership moves to the member only after the copy has opened. If an earlier step throws, the
  // local pointer deletes the temporary file; after this line the copy lives as long as the store
  // object.
  FCopyOfReadOnlyStore = std::move(copy);
  FDm.ShowMessage(QStringLiteral(" 参数库文件 <%1> 只能读取, 不能写入; 程序照常运行, 但本次运行中修改的设置不会被保存 ").arg(path));
}

bool SettingsStore::OpenParamsDB() { return OpenParamsDB(true); }

// Error_ID records the step in progress, so the handler can pick the matching text. With
// mayMoveAside a broken file is renamed and the whole opening runs once more; the second pass gets
// false, so a second failure is reported instead of looping.
bool SettingsStore::OpenParamsDB(bool mayMoveAside) {
  SqlConnection& connection = FDm.SettingsConnection();
  const QString path = SettingsStore::BuildSettingsStorePath(QStringLiteral("morrowdesk"));
  SqlTransaction transaction(&connection);
  bool prepared = false;
  FDm.SetError_Str(QStringLiteral("__QV_DM_OpenParamsDB"));
  try {
    FDm.SetError_ID(1);
    connection.Close();
    connection.SetDatabase(path);
    connection.Open();
    // Must come before the transaction starts, because the switch to the copy closes this
    // connection and opens another file.
    if (connection.IsReadOnly()) UseCopyOfReadOnlyStore(connection, path);
    transaction.StartTransaction();
    // The bound must equal the number of entries in kCreateStatements.
    for (int table = 0; table < 5; ++table) {
      // Table 0 is step 2, since step 1 was the opening.
      FDm.SetError_ID(table + 2);
      connection.ExecuteDirect(TextUtils::CollapseWhitespace(QString::fromUtf8(kCreateStatements[table])));
    }
    transaction.Commit();
    prepared = true;
  } catch (const std::exception& error) {
    // The failure may have come before the transaction started, so an error from the rollback must
    // not hide the one being handled.
    try {
      transaction.Rollback();
    } catch (const std::exception&) {
      // the connection's close below ends the transaction anyway
    }
    const auto* sqlError = dynamic_cast<const SqlError*>(&error);
    if (mayMoveAside && sqlError) {
      // The file is released before it is renamed, since Windows can refuse to rename a file that
      // is still open.
      connection.Close();
      if (MoveBrokenStoreAside(path, *sqlError)) return OpenParamsDB(false);
    }
    // The clamp keeps the index within the six texts. Step 4, for example, reads kStepTexts[3],
    // the message for Options.
    const int step = qBound(1, FDm.Error_ID(), 6);
    FDm.ShowMessage(QStringLiteral("在 ") + FDm.Error_Str() + QStringLiteral(" 例程中发生参数") +
                    QString::fromUtf8(kStepTexts[step - 1]) + QChar(13) + QString::fromUtf8(error.what()));
  }
  connection.Close();
  return prepared;
}

double SettingsStore::ToNumber(const QString& text) {
  bool ok = false;
  const double value = TextUtils::TrimControl(text).toDouble(&ok);
  if (!ok) throw SqlError(kMismatch, QStringLiteral("'%1' 不是有效的数值").arg(text));
  return value;
}

double SettingsStore::GetOption(const QString& key, double defaultValue) {
  SqlQuery& query = FDm.SettingsQuery();
  query.Prepare(QStringLiteral(" SELECT OVALUE FROM Options WHERE TRIM(UNICODE_LOWER(ONAME)) = TRIM(UNICODE_LOWER(:O)) "),
                {{":O", key}});
  query.Open();
  if (query.RecordCount() > 0) {
    const QString stored = query.Value(0, 0);
    // Closed before the conversion, because ToNumber throws on a bad value and would otherwise
    // leave the query open.
    query.Close();
    return ToNumber(stored);
  }
  // The name is stored trimmed but in its given letter case; the lookup above ignores case, so
  // "fontsize" later finds "FontSize".
  query.Prepare(QStringLiteral(" INSERT INTO Options (ONAME, OVALUE) VALUES (TRIM(:ON), TRIM(:OV)) "),
                {{":ON", key}, {":OV", QString::number(defaultValue)}});
  query.Execute();
  return defaultValue;
}

// Only updates: an option without a row stays absent, with no error. GetOption is what inserts the
// row, so it has to have run for this key before. OValue has text affinity, so the integer 12 is
// stored as '12', which ToNumber reads back.
void SettingsStore::UpdateOptionOnSave(const QString& key, int value) {
  SqlQuery& query = FDm.SettingsQuery();
  query.Prepare(QStringLiteral(" UPDATE Options SET OVALUE = :OV WHERE TRIM(UNICODE_LOWER(ONAME)) = TRIM(UNICODE_LOWER(:ON)) "),
                {{":ON", TextUtils::TrimControl(key)}, {":OV", value}});
  query.Execute();
}

void SettingsStore::UpdateOption(const QString& key, const QVariant& value) {
  SqlQuery& query = FDm.SettingsQuery();
  // Here the key is trimmed and lower-cased before binding, so the SQL transforms only the stored
  // name.
  query.Prepare(QStringLiteral(" UPDATE Options SET OVALUE = :OV WHERE TRIM(UNICODE_LOWER(ONAME)) = :ON "),
                {{":ON", TextUtils::TrimControl(key).toLower()}, {":OV", value}});
  query.Execute();
}

// Returns trimmed copies, whereas IsPathRegistered and ForgetPath compare the stored text as it
// is.
QStringList SettingsStore::RegisteredPaths() {
  SqlQuery& query = FDm.SettingsQuery();
  query.SetSQL(QStringLiteral(" SELECT ID, DBPathName FROM DBPath "));
  query.Open();
  QStringList paths;
  for (int row = 0; row < query.RecordCount(); ++row)
    paths.append(TextUtils::TrimControl(query.Value(row, QStringLiteral("DBPathName"))));
  query.Close();
  return paths;
}

// The comparison is exact, including letter case and spaces: "/data/A.db" does not match a stored
// "/data/a.db".
bool SettingsStore::IsPathRegistered(const QString& path) {
  SqlQuery& query = FDm.SettingsQuery();
  query.Prepare(QStringLiteral(" SELECT DBPathName FROM DBPath WHERE DBPathName = :D "), {{":D", path}});
  query.Open();
  const bool registered = query.RecordCount() > 0;
  query.Close();
  return registered;
}

// DBPath has no unique constraint, so a path registered twice gets two rows. Check
// IsPathRegistered first where that matters.
void SettingsStore::RegisterPath(const QString& path) {
  SqlQuery& query = FDm.SettingsQuery();
  query.Prepare(QStringLiteral(" INSERT INTO DBPath (DBPathName) VALUES (:D) "), {{":D", path}});
  query.Execute();
}

// Removes every row with exactly this text, duplicates included; an unknown path is no error.
void SettingsStore::ForgetPath(const QString& path) {
  SqlQuery& query = FDm.SettingsQuery();
  query.Prepare(QStringLiteral(" DELETE FROM DBPath WHERE DBPathName = :D "), {{":D", path}});
  query.Execute();
}

// Only the stored side is trimmed and lower-cased, so a path passed with capitals matches nothing.
void SettingsStore::ForgetPathCaseless(const QString& lowerCasePath) {
  SqlQuery& query = FDm.SettingsQuery();
  query.Prepare(QStringLiteral(" DELETE FROM DBPath WHERE UNICODE_LOWER(TRIM(DBPathName)) =:D "), {{":D", lowerCasePath}});
  query.Execute();
}

void SettingsStore::ForgetAllPaths() {
  SqlQuery& query = FDm.SettingsQuery();
  query.SetSQL(QStringLiteral(" DELETE FROM DBPath "));
  query.Execute();
}

bool SettingsStore::StoredVisibleColumns(const QString& dbName, const QString& table, QString& columns) {
  SqlQuery& query = FDm.SettingsQuery();
  query.Prepare(QStringLiteral(" SELECT * FROM VisibleColumn WHERE TRIM(UNICODE_LOWER(DBName)) = TRIM(UNICODE_LOWER(:D)) AND "
                              "TRIM(UNICODE_LOWER(TableName)) = TRIM(UNICODE_LOWER(:T)) "),
                {{":D", dbName}, {":T", table}});
  query.Open();
  const bool found = query.RecordCount() > 0;
  // The columns are cleared when no row exists. The return value, not an empty text, tells a
  // missing row from a row that stores no columns.
  columns = found ? query.Value(0, QStringLiteral("VisibleCols")) : QString();
  query.Close();
  return found;
}

// Adds a row without looking for an existing one, and the table does not forbid duplicates.
// StoredVisibleColumns tells whether to insert or to call UpdateVisibleColumns.
void SettingsStore::InsertVisibleColumns(const QString& dbName, const QString& table, const QString& columns) {
  SqlQuery& query = FDm.SettingsQuery();
  query.Prepare(QStringLiteral(" INSERT INTO VisibleColumn (DBName, TableName, VisibleCols) VALUES (:D, :T, :V) "),
                {{":D", dbName}, {":T", table}, {":V", columns}});
  query.Execute();
}

// Matches names the same way as StoredVisibleColumns, so it changes the row that method finds.
// Without such a row nothing is written.
void SettingsStore::UpdateVisibleColumns(const QString& dbName, const QString& table, const QString& columns) {
  SqlQuery& query = FDm.SettingsQuery();
  query.Prepare(QStringLiteral(" UPDATE VisibleColumn SET VisibleCols = :V WHERE TRIM(UNICODE_LOWER(DBName)) = "
                              "TRIM(UNICODE_LOWER(:D)) AND TRIM(UNICODE_LOWER(TableName)) = TRIM(UNICODE_LOWER(:T)) "),
                {{":D", dbName}, {":T", table}, {":V", columns}});
  query.Execute();
}

void SettingsStore::ForgetVisibleColumns(const QString& dbName, const QString& table) {
  SqlQuery& query = FDm.SettingsQuery();
  query.Prepare(QStringLiteral(" DELETE FROM VisibleColumn WHERE TRIM(UNICODE_LOWER(DBName)) = TRIM(UNICODE_LOWER(:D)) AND "
                              "TRIM(UNICODE_LOWER(TableName)) = TRIM(UNICODE_LOWER(:T)) "),
                {{":D", dbName}, {":T", table}});
  query.Execute();
}

// Only the table name changes; the stored column list is kept. Rows already held under the new
// name are not touched.
void SettingsStore::RenameVisibleColumns(const QString& dbName, const QString& table, const QString& newName) {
  SqlQuery& query = FDm.SettingsQuery();
  query.Prepare(QStringLiteral(" UPDATE VisibleColumn SET TableName = :N WHERE TRIM(UNICODE_LOWER(DBName)) = "
                              "TRIM(UNICODE_LOWER(:D)) AND TRIM(UNICODE_LOWER(TableName)) = TRIM(UNICODE_LOWER(:T)) "),
                {{":D", dbName}, {":T", table}, {":N", newName}});
  query.Execute();
}

// Drops the choices for all tables of one database, unlike the overload that also takes a table
// name.
void SettingsStore::ForgetVisibleColumns(const QString& dbName) {
  SqlQuery& query = FDm.SettingsQuery();
  query.Prepare(QStringLiteral(" DELETE FROM VisibleColumn WHERE TRIM(UNICODE_LOWER(DBName)) = TRIM(UNICODE_LOWER(:D)) "),
                {{":D", dbName}});
  query.Execute();
}

void SettingsStore::ForgetAllVisibleColumns() {
  SqlQuery& query = FDm.SettingsQuery();
  query.SetSQL(QStringLiteral(" DELETE FROM VisibleColumn "));
  query.Execute();
}

QString SettingsStore::StoredStyleFile() {
  SqlQuery& query = FDm.SettingsQuery();
  query.SetSQL(QStringLiteral(" SELECT * FROM StyleFile "));
  query.Open();
  // The value is copied out before the query closes.
  const QString path = query.RecordCount() > 0 ? query.Value(0, QStringLiteral("Style")) : QString();
  query.Close();
  return path;
}

void SettingsStore::ReplaceStyleFile(const QString& path) {
  // Both statements in one transaction, so a failure never leaves the
  // store without its style row.
  SqlTransaction transaction(&FDm.SettingsConnection());
  transaction.StartTransaction();
  SqlQuery& query = FDm.SettingsQuery();
  // The delete must come before the insert, since it has no condition and would remove the new row
  // too. Afterwards the table holds exactly one row, the one StoredStyleFile reads.
  query.SetSQL(QStringLiteral(" DELETE FROM StyleFile "));
  query.Execute();
  query.Prepare(QStringLiteral(" INSERT INTO StyleFile (Style) VALUES (:S) "), {{":S", path}});
  query.Execute();
  transaction.Commit();
}
