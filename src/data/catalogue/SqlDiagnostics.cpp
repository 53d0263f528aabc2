#include "data/catalogue/SqlDiagnostics.h"

#include <sqlite3.h>

#include <QFileInfo>
#include <QHash>

#include "data/engine/SqlConnection.h"
#include "data/engine/SqlError.h"
#include "data/engine/SqlQuery.h"

namespace {
const QString kRule(60, QLatin1Char('='));

QString Line(const char* name, const QString& value) {
  // Both values go in through one arg call, so a database path that itself contains "%1" is not
  // substituted again.
  return QStringLiteral("  %1 = %2").arg(QLatin1String(name), value);
}

QString Pragma(SqlConnection& connection, const char* pragma) {
  SqlQuery query(&connection);
  query.SetSQL(QStringLiteral("PRAGMA %1").arg(QLatin1String(pragma)));
  query.Open();
  return query.RecordCount() > 0 ? query.Value(0, 0) : QString();
}

QString YesNo(bool value) { return value ? QStringLiteral("是") : QStringLiteral("否"); }

QStringList AccessLayer() {
  // Lines 4 and 5 are build details that the parameters view leaves out.
  return {kRule,
          QStringLiteral("Tabulon SQLite 数据访问层"),
          kRule,
          Line("Build", QStringLiteral(__DATE__ " " __TIME__)),
          Line("Source ID", QString::fromUtf8(sqlite3_sourceid())),
          Line("Driver", QStringLiteral("SQLite C API")),
          Line("Header version", QStringLiteral(SQLITE_VERSION)),
          Line("Thread safe", QString::number(sqlite3_threadsafe()))};
}

QStringList ClientLog() {
  return {QStringLiteral("客户端日志:"), Line("Library loaded", QStringLiteral("libsqlite3 (system)")),
          Line("Library version", QString::fromUtf8(sqlite3_libversion()))};
}

QStringList Client() {
  QStringList lines{QStringLiteral("客户端库:"),
                    Line("Version", QString::fromUtf8(sqlite3_libversion())),
                    Line("Version number", QString::number(sqlite3_libversion_number())),
                    QStringLiteral("  Compile options:")};
  // The library returns a null pointer once the index is past its last option, which ends the
  // loop; the number of options need not be known.
  for (int i = 0; const char* option = sqlite3_compileoption_get(i); ++i)
    lines.append(QStringLiteral("    ") + QString::fromUtf8(option));
  return lines;
}

// Picks entries by prefix and keeps the order of the parameter list. Because it starts from
// ShownParams, the journal mode shown for an open, readable database is the one in use, not the
// configured one.
QStringList SessionHints(SqlConnection& connection) {
  QStringList lines{QStringLiteral("连接提示:")};
  for (const QString& entry : ShownParams(connection))
    if (entry.startsWith(QLatin1String("BusyTimeout")) || entry.startsWith(QLatin1String("CacheSize")) ||
        entry.startsWith(QLatin1String("ForeignKeys")) || entry.startsWith(QLatin1String("JournalMode")) ||
        entry.startsWith(QLatin1String("Synchronous")))
      lines.append(QStringLiteral("  ") + entry);
  return lines;
}

QStringList Session(SqlConnection& connection) {
  const QString path = connection.Database();
  const QFileInfo file(path);
  // These lines need no open connection. QFileInfo reports a size of 0 for a file that does not
  // exist, so 0 bytes does not prove that an empty file is there.
  QStringList lines{QStringLiteral("连接状态:"), Line("Database", path),
                    Line("File size", QString::number(file.size()) + QStringLiteral(" bytes")),
                    Line("Connected", YesNo(connection.IsOpen()))};
  if (!connection.IsOpen()) return lines;
  lines << Line("Page size", Pragma(connection, "page_size"))
        << Line("Page count", Pragma(connection, "page_count"))
        << Line("Free pages", Pragma(connection, "freelist_count"))
        << Line("Journal mode", Pragma(connection, "journal_mode"))
        << Line("Encoding", Pragma(connection, "encoding"))
        << Line("User version", Pragma(connection, "user_version"))
        << Line("Auto vacuum", Pragma(connection, "auto_vacuum"))
        << Line("Foreign keys", Pragma(connection, "foreign_keys"))
        << Line("Synchronous", Pragma(connection, "synchronous"))
        << Line("Cache size", Pragma(connection, "cache_size"))
        << Line("In transaction", YesNo(connection.InTransaction()));
  return lines;
}

// Tests with a second connection that is local to this function, so the working connection is not
// reopened or changed. An SqlError from opening becomes the result line instead of leaving the
// report.
QStringList TryConnect(SqlConnection& connection) {
  SqlConnection probe;
  probe.SetParams(connection.Params());
  // Set after the parameters are copied, so that it overrides the open mode they bring along.
  probe.SetParamValue(QStringLiteral("OpenMode"), QStringLiteral("omReadWrite"));
  try {
    probe.Open();
    return {QStringLiteral("连接测试:"), Line("Result", QStringLiteral("成功"))};
  } catch (const SqlError& error) {
    return {QStringLiteral("连接测试:"), Line("Result", QStringLiteral("失败: ") + error.Message())};
  }
}

QStringList KeepConnected(SqlConnection& connection) {
  return {QStringLiteral("保持连接:"), Line("Keep connected", YesNo(connection.IsOpen()))};
}
}  // namespace

// The journal mode is the database's own (a file in WAL mode stays so
// whatever a connection asks): the entry names the mode the engine reports.
QStringList ShownParams(SqlConnection& connection) {
  // A local copy: the rewriting below changes what is shown, not the connection's own settings.
  QStringList params = connection.Params();
  if (!connection.IsOpen()) return params;
  QString mode;
  try {
    mode = Pragma(connection, "journal_mode").toLower();
  } catch (const SqlError&) {
    // A database that cannot be read keeps the entry as configured; the
    // prompt line beside the grid reports the failure with its message.
    return params;
  }
  static const QHash<QString, QString> kModes{{"delete", "jmDelete"}, {"truncate", "jmTruncate"},
                                              {"persist", "jmPersist"}, {"memory", "jmMemory"},
                                              {"wal", "jmWAL"},         {"off", "jmOff"}};
  // "JournalMode=" is 12 characters long, so left(12) keeps the key as it was spelled: with the
  // engine in WAL mode, "JournalMode=jmDelete" becomes "JournalMode=jmWAL". A mode that is not in
  // the table is shown as the engine names it. A list without such an entry gains none.
  for (QString& entry : params)
    if (entry.startsWith(QLatin1String("JournalMode="), Qt::CaseInsensitive))
      entry = entry.left(12) + kModes.value(mode, mode);
  return params;
}

QStringList DiagnosticReport(SqlConnection& connection, DiagnosticPart part) {
  // With no default branch, a compiler can warn when a new part has no case; the empty list below
  // answers only values outside the enumeration.
  switch (part) {
    case DiagnosticPart::AccessLayer: return AccessLayer();
    case DiagnosticPart::ClientLog: return ClientLog();
    case DiagnosticPart::Client: return Client();
    case DiagnosticPart::SessionHints: return SessionHints(connection);
    case DiagnosticPart::Session: return Session(connection);
    case DiagnosticPart::TryConnect: return TryConnect(connection);
    case DiagnosticPart::KeepConnected: return KeepConnected(connection);
  }
  return {};
}
