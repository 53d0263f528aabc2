/*
 * Holds the options and the chosen style path in SQLite tables, through the one settings query of
 * the data module. OpenParamsDB has to come first, since the other methods expect the tables to
 * exist. GetOption writes a missing option on its first read, and that gives the two update
 * methods a row to change: both are plain UPDATE statements and add nothing. The methods share one
 * query object, so each one sets its SQL anew before it binds values.
 */
#include "data/SettingsStore.h"

#include "data/SqlConnection.h"
#include "data/SqlError.h"
#include "data/SqlQuery.h"
#include "data/SqlTransaction.h"
#include "data/udmFMX.h"
#include "kit/QVUtils.h"

namespace {
constexpr int kMismatch = 20;  // SQLite's "datatype mismatch"

// In creation order, and in step with the loop in OpenParamsDB, whose bound of 5 is the number of
// entries here. IF NOT EXISTS lets the same statements run at each start without touching stored
// rows.
const char* const kCreateStatements[] = {
    " CREATE TABLE IF NOT EXISTS DBPath  (  ID         INTEGER          PRIMARY KEY    AUTOINCREMENT,   DBPathName NVARCHAR(254)    NOT NULL                        ) ",
    " CREATE TABLE IF NOT EXISTS QueryText  (  ID          INTEGER         PRIMARY KEY    AUTOINCREMENT,   TabItemText NVARCHAR(10)    NOT NULL       COLLATE NOCASE,  DBPathName  NVARCHAR(254)                                ,  DBName      NVARCHAR(30)    NOT NULL                     ,  TableName   NVARCHAR(30)    NOT NULL                     ,  SQLText     TEXT                                            ) ",
    " CREATE TABLE IF NOT EXISTS Options  (  ID     INTEGER         PRIMARY KEY    AUTOINCREMENT,  OName  NVARCHAR(40)    NOT NULL                    ,  OValue NVARCHAR(40)    NOT NULL                       ) ",
    " CREATE TABLE IF NOT EXISTS VisibleColumn  (  ID          INTEGER         PRIMARY KEY    AUTOINCREMENT,  DBName      NVARCHAR(50)    NOT NULL                    ,  TableName   NVARCHAR(50)    NOT NULL                    ,  VisibleCols NVARCHAR(1024)  NOT NULL                       ) ",
    " CREATE TABLE IF NOT EXISTS StyleFile  (  ID          INTEGER         PRIMARY KEY    AUTOINCREMENT,  Style       NVARCHAR(254)   NOT NULL                       ) ",
};

// One entry more than the create statements, because the first stands for opening the file: step 1
// reads entry 0, and step 3, the QueryText table, reads entry 2.
const char* const kStepTexts[] = {
    " 库连接时异常 ",
    " 表 DBPath 创建异常 ",
    " 表 QueryText 创建异常 ",
    " 表 Options 创建异常 ",
    " 表 VisibleColumn 创建异常 ",
    " 表 StyleFile 创建异常 ",
};
}  // namespace

bool TSettingsStore::OpenParamsDB() {
  SqlConnection& connection = FDm.SettingsConnection();
  SqlTransaction transaction(&connection);
  bool prepared = false;
  FDm.SetError_Str(QStringLiteral("__QV_DM_OpenParamsDB"));
  try {
    // Error_ID records the step under way, so that the handler below can name it. It stays 1 until
    // the first table is reached.
    FDm.SetError_ID(1);
    connection.Close();
    connection.SetDatabase(QVUtils::BuildSettingsStorePath(QStringLiteral("morrowdesk")));
    connection.Open();
    transaction.StartTransaction();
    for (int table = 0; table < 5; ++table) {
      // Table 0 becomes step 2 and table 4 step 6. A failing Commit still carries step 6 and is
      // reported with the last table's text.
      FDm.SetError_ID(table + 2);
      connection.ExecuteDirect(QVUtils::CollapseWhitespace(QString::fromUtf8(kCreateStatements[table])));
    }
    transaction.Commit();
    prepared = true;
  } catch (const std::exception& error) {
    // Rollback may throw itself, for instance when the failure came before the transaction
    // started. That second error is swallowed so that the first one reaches the user.
    try {
      transaction.Rollback();
    } catch (const std::exception&) {
      // the connection's close below ends the transaction anyway
    }
    // The bound keeps the index into kStepTexts between 0 and 5 whatever number the data module
    // holds.
    const int step = qBound(1, FDm.Error_ID(), 6);
    FDm.ShowMessage(QStringLiteral("在 ") + FDm.Error_Str() + QStringLiteral(" 例程中发生参数") +
                    QString::fromUtf8(kStepTexts[step - 1]) + QChar(13) + QString::fromUtf8(error.what()));
  }
  connection.Close();
  return prepared;
}

double TSettingsStore::ToNumber(const QString& text) {
  bool ok = false;
  const double value = QVUtils::TrimControl(text).toDouble(&ok);
  if (!ok) throw SqlError(kMismatch, QStringLiteral("'%1' 不是有效的数值").arg(text));
  return value;
}

double TSettingsStore::GetOption(const QString& key, double defaultValue) {
  SqlQuery& query = FDm.SettingsQuery();
  query.SetSQL(QStringLiteral(" SELECT OVALUE FROM Options WHERE TRIM(LOWER(ONAME)) = TRIM(LOWER(:O)) "));
  query.BindValue(QStringLiteral(":O"), key);
  query.Open();
  if (query.RecordCount() > 0) {
    const QString stored = query.Value(0, 0);
    // The text is copied out and the query closed before the conversion, because ToNumber may
    // throw and would otherwise leave the query open.
    query.Close();
    return ToNumber(stored);
  }
  query.SetSQL(QStringLiteral(" INSERT INTO Options (ONAME, OVALUE) VALUES (TRIM(:ON), TRIM(:OV)) "));
  query.BindValue(QStringLiteral(":ON"), key);
  // Stored as text with up to six significant digits: 1.25 becomes "1.25".
  query.BindValue(QStringLiteral(":OV"), QString::number(defaultValue));
  query.Execute();
  return defaultValue;
}

void TSettingsStore::UpdateOptionOnSave(const QString& key, int value) {
  SqlQuery& query = FDm.SettingsQuery();
  query.SetSQL(QStringLiteral(" UPDATE Options SET OVALUE = :OV WHERE TRIM(LOWER(ONAME)) = TRIM(LOWER(:ON)) "));
  query.BindValue(QStringLiteral(":ON"), QVUtils::TrimControl(key));
  query.BindValue(QStringLiteral(":OV"), value);
  query.Execute();
}

void TSettingsStore::UpdateOption(const QString& key, const QVariant& value) {
  SqlQuery& query = FDm.SettingsQuery();
  query.SetSQL(QStringLiteral(" UPDATE Options SET OVALUE = :OV WHERE TRIM(LOWER(ONAME)) = :ON "));
  // The key is lower-cased here and only the column side in SQL, unlike UpdateOptionOnSave, where
  // the engine lower-cases both.
  query.BindValue(QStringLiteral(":ON"), QVUtils::TrimControl(key).toLower());
  query.BindValue(QStringLiteral(":OV"), value);
  query.Execute();
}

QString TSettingsStore::StoredStyleFile() {
  SqlQuery& query = FDm.SettingsQuery();
  query.SetSQL(QStringLiteral(" SELECT * FROM StyleFile "));
  query.Open();
  // Only the first row counts; ReplaceStyleFile clears the table before its insert, so it leaves a
  // single one.
  const QString path = query.RecordCount() > 0 ? query.Value(0, QStringLiteral("Style")) : QString();
  query.Close();
  return path;
}

void TSettingsStore::ReplaceStyleFile(const QString& path) {
  // Both statements in one transaction, so a failure never leaves the
  // store without its style row.
  SqlTransaction transaction(&FDm.SettingsConnection());
  transaction.StartTransaction();
  SqlQuery& query = FDm.SettingsQuery();
  query.SetSQL(QStringLiteral(" DELETE FROM StyleFile "));
  query.Execute();
  query.SetSQL(QStringLiteral(" INSERT INTO StyleFile (Style) VALUES (:S) "));
  query.BindValue(QStringLiteral(":S"), path);
  query.Execute();
  transaction.Commit();
}
