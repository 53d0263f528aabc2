#include "data/engine/SqlConnection.h"

#include <sqlite3.h>

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QThread>
#include <algorithm>

#include "data/engine/SqlError.h"

namespace {
// UNICODE_LOWER(x): x lower-cased in every script, where the engine's own
// LOWER() changes only ASCII letters. Text that is all ASCII (the usual
// case) is lowered byte by byte without leaving UTF-8.
void UnicodeLower(sqlite3_context* context, int, sqlite3_value** arguments) {
  sqlite3_value* value = arguments[0];
  if (sqlite3_value_type(value) == SQLITE_NULL) {
    sqlite3_result_null(context);
    return;
  }
  const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
  const int bytes = sqlite3_value_bytes(value);
  // One buffer, handed to the engine as it is: this runs once per row and
  // compared column in a filtered scan.
  auto* lowered = static_cast<char*>(sqlite3_malloc64(static_cast<sqlite3_uint64>(bytes) + 1));
  if (!lowered) {
    sqlite3_result_error_nomem(context);
    return;
  }
  for (int i = 0; i < bytes; ++i) {
    const char c = text[i];
    if (static_cast<unsigned char>(c) >= 0x80) {
      sqlite3_free(lowered);
      const QByteArray wide = QString::fromUtf8(text, bytes).toLower().toUtf8();
      sqlite3_result_text64(context, wide.constData(), static_cast<sqlite3_uint64>(wide.size()), SQLITE_TRANSIENT,
                            SQLITE_UTF8);
      return;
    }
    lowered[i] = (c >= 'A' && c <= 'Z') ? static_cast<char>(c + ('a' - 'A')) : c;
  }
  sqlite3_result_text64(context, lowered, static_cast<sqlite3_uint64>(bytes), sqlite3_free, SQLITE_UTF8);
}

// ROW_DIGEST(a, b, ...): a 64-bit fingerprint of the values with their
// types (1 and '1' differ), so that a row read earlier can be known to be
// unchanged without keeping its values. FNV-1a over each value's type,
// length and bytes.
void RowDigest(sqlite3_context* context, int count, sqlite3_value** arguments) {
  quint64 hash = 14695981039346656037ULL;
  auto mix = [&hash](const void* data, std::size_t bytes) {
    const auto* byte = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < bytes; ++i) hash = (hash ^ byte[i]) * 1099511628211ULL;
  };
  for (int i = 0; i < count; ++i) {
    sqlite3_value* value = arguments[i];
    const unsigned char type = static_cast<unsigned char>(sqlite3_value_type(value));
    mix(&type, 1);
    switch (type) {
      case SQLITE_INTEGER: {
        const sqlite3_int64 integer = sqlite3_value_int64(value);
        mix(&integer, sizeof integer);
        break;
      }
      case SQLITE_FLOAT: {
        const double real = sqlite3_value_double(value);
        mix(&real, sizeof real);
        break;
      }
      case SQLITE_TEXT:
      case SQLITE_BLOB: {
        const void* data = type == SQLITE_TEXT ? static_cast<const void*>(sqlite3_value_text(value)) : sqlite3_value_blob(value);
        const sqlite3_int64 bytes = sqlite3_value_bytes(value);
        mix(&bytes, sizeof bytes);
        if (data) mix(data, static_cast<std::size_t>(bytes));
        break;
      }
      default:
        break;
    }
  }
  sqlite3_result_int64(context, static_cast<sqlite3_int64>(hash));
}

void Check(sqlite3* db, int rc) {
  if (rc != SQLITE_OK) throw SqlError(rc, QString::fromUtf8(sqlite3_errmsg(db)));
}

// Unquotes a parameter value written as '' (the empty value of Database=''
// and UserName='').
QString Unquoted(QString value) {
  if (value.size() >= 2 && value.startsWith(QLatin1Char('\'')) && value.endsWith(QLatin1Char('\'')))
    value = value.mid(1, value.size() - 2);
  return value;
}

// A monotonic clock in milliseconds shared by the lock waits.
qint64 NowMs() {
  static QElapsedTimer clock = [] {
    QElapsedTimer timer;
    timer.start();
    return timer;
  }();
  return clock.elapsed();
}

constexpr int kLockPollMs = 10;

// SQLite's busy handler: true to try again. `count` is the number of calls
// for this lock so far.
int WaitForLock(void* context, int count) {
  auto* wait = static_cast<SqlConnection::LockWait*>(context);
  if (wait->interrupted || static_cast<qint64>(count) * kLockPollMs >= wait->timeoutMs) {
    wait->lastPollMs = -1;
    return 0;
  }
  wait->lastPollMs = NowMs();
  QThread::msleep(kLockPollMs);
  return 1;
}

bool IsPragmaName(const QString& name) {
  if (name.isEmpty()) return false;
  for (QChar c : name)
    if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != QLatin1Char('_')) return false;
  return true;
}
}  // namespace

SqlConnection::SqlConnection() : FLockWait(std::make_unique<LockWait>()) {}

SqlConnection::~SqlConnection() { Close(); }

QString SqlConnection::ParamValue(const QString& name) const {
  const QString prefix = name + QLatin1Char('=');
  for (const QString& entry : FParams)
    if (entry.startsWith(prefix, Qt::CaseInsensitive)) return entry.mid(prefix.size());
  return QString();
}

void SqlConnection::SetParamValue(const QString& name, const QString& value) {
  const QString prefix = name + QLatin1Char('=');
  for (QString& entry : FParams) {
    if (entry.startsWith(prefix, Qt::CaseInsensitive)) {
      entry = entry.left(prefix.size()) + value;
      return;
    }
  }
  FParams.append(prefix + value);
}

QString SqlConnection::Database() const { return Unquoted(ParamValue(QStringLiteral("Database"))); }

void SqlConnection::SetDatabase(const QString& path) { SetParamValue(QStringLiteral("Database"), path); }

void SqlConnection::Open() {
  if (FHandle) return;
  const QString path = Database();
  if (path.isEmpty()) throw SqlError(SQLITE_CANTOPEN, QStringLiteral("未指定数据库文件"));
  // Every connection is used by the UI thread alone, so SQLite's own
  // per-call locking is left out.
  // OpenMode: omCreate... creates a missing file, omRead opens for reading
  // only, anything else opens an existing file for reading and writing.
  const QString openMode = ParamValue(QStringLiteral("OpenMode"));
  int flags = SQLITE_OPEN_PRIVATECACHE | SQLITE_OPEN_NOMUTEX;
  if (openMode.compare(QLatin1String("omRead"), Qt::CaseInsensitive) == 0)
    flags |= SQLITE_OPEN_READONLY;
  else
    flags |= SQLITE_OPEN_READWRITE;
  if (openMode.startsWith(QLatin1String("omCreate"), Qt::CaseInsensitive)) flags |= SQLITE_OPEN_CREATE;
  const bool existed = QFileInfo::exists(path);
  sqlite3* db = nullptr;
  const int rc = sqlite3_open_v2(path.toUtf8().constData(), &db, flags, nullptr);
  if (rc != SQLITE_OK) {
    const QString message = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
    sqlite3_close_v2(db);
    throw SqlError(rc, message);
  }
  sqlite3_extended_result_codes(db, 0);
  FHandle = db;
  try {
    ApplyParameters(!existed);
  } catch (...) {
    Close();
    throw;
  }
}

// Maps the parameter list onto the engine's settings. The journal mode is
// never changed: SQLite's rollback journal on disk (or a WAL the file
// already uses) keeps the file intact when a write is interrupted.
void SqlConnection::ApplyParameters(bool createdFile) {
  bool ok = false;
  const int busy = ParamValue(QStringLiteral("BusyTimeout")).toInt(&ok);
  FConfiguredWaitMs = ok ? busy : 10000;
  UseLongLockWait(false);
  sqlite3_busy_handler(FHandle, WaitForLock, FLockWait.get());
  Check(FHandle, sqlite3_create_function_v2(FHandle, "UNICODE_LOWER", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                            UnicodeLower, nullptr, nullptr, nullptr));
  Check(FHandle, sqlite3_create_function_v2(FHandle, "ROW_DIGEST", -1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                            RowDigest, nullptr, nullptr, nullptr));

  // Reading the catalogue reads the file header: a file that is not a
  // database fails here with the engine's own message.
  ExecuteDirect(QStringLiteral("SELECT count(*) FROM sqlite_master"));

  sqlite3_stmt* stmt = nullptr;
  Check(FHandle, sqlite3_prepare_v2(FHandle, "PRAGMA page_count", -1, &stmt, nullptr));
  const bool empty = sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_int64(stmt, 0) == 0;
  sqlite3_finalize(stmt);
  if (empty) {
    if (ParamValue(QStringLiteral("OpenMode")).endsWith(QLatin1String("UTF8"), Qt::CaseInsensitive))
      ExecuteDirect(QStringLiteral("PRAGMA encoding = 'UTF-8'"));
    // Settings that only a new file can take (auto_vacuum=1;page_size=4096).
    // Setting auto_vacuum writes the file's header, so it comes last and
    // only for a file this connection created: an existing empty file of
    // the user's is not written to by opening it.
    QStringList settings = ParamValue(QStringLiteral("SQLiteAdvanced")).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    std::stable_partition(settings.begin(), settings.end(), [](const QString& setting) {
      return !setting.trimmed().startsWith(QLatin1String("auto_vacuum"), Qt::CaseInsensitive);
    });
    for (const QString& setting : settings) {
      const QString name = setting.section(QLatin1Char('='), 0, 0).trimmed();
      bool numeric = false;
      const qlonglong value = setting.section(QLatin1Char('='), 1).trimmed().toLongLong(&numeric);
      if (!IsPragmaName(name) || !numeric) continue;
      if (name.compare(QLatin1String("auto_vacuum"), Qt::CaseInsensitive) == 0 && !createdFile) continue;
      ExecuteDirect(QStringLiteral("PRAGMA %1 = %2").arg(name).arg(value));
    }
  }

  const int cache = ParamValue(QStringLiteral("CacheSize")).toInt(&ok);
  if (ok) ExecuteDirect(QStringLiteral("PRAGMA cache_size = %1").arg(cache));
  const QString foreignKeys = ParamValue(QStringLiteral("ForeignKeys"));
  if (!foreignKeys.isEmpty())
    ExecuteDirect(foreignKeys.compare(QLatin1String("fkOn"), Qt::CaseInsensitive) == 0
                      ? QStringLiteral("PRAGMA foreign_keys = ON")
                      : QStringLiteral("PRAGMA foreign_keys = OFF"));
  // "On" is taken as FULL: every commit reaches the disk before it returns.
  const QString synchronous = ParamValue(QStringLiteral("Synchronous"));
  if (synchronous.compare(QLatin1String("snOff"), Qt::CaseInsensitive) == 0)
    ExecuteDirect(QStringLiteral("PRAGMA synchronous = OFF"));
  else if (synchronous.compare(QLatin1String("snNormal"), Qt::CaseInsensitive) == 0)
    ExecuteDirect(QStringLiteral("PRAGMA synchronous = NORMAL"));
  else if (!synchronous.isEmpty())
    ExecuteDirect(QStringLiteral("PRAGMA synchronous = FULL"));
}

bool SqlConnection::IsReadOnly() {
  return sqlite3_db_readonly(Handle(), "main") == 1;
}

void SqlConnection::Close() {
  if (!FHandle) return;
  sqlite3_close_v2(FHandle);
  FHandle = nullptr;
}

sqlite3* SqlConnection::Handle() {
  Open();
  return FHandle;
}

void SqlConnection::Interrupt() {
  FLockWait->interrupted = true;
  if (sqlite3* db = FHandle) sqlite3_interrupt(db);
}

void SqlConnection::UseLongLockWait(bool longWait) {
  FLockWait->timeoutMs = longWait ? FConfiguredWaitMs : std::min(FConfiguredWaitMs, kWindowLockWaitMs);
}

void SqlConnection::ResetInterrupt() { FLockWait->interrupted = false; }

bool SqlConnection::Interrupted() const { return FLockWait->interrupted; }

bool SqlConnection::WaitingForLock() const {
  const qint64 last = FLockWait->lastPollMs;
  return last >= 0 && NowMs() - last <= 5 * kLockPollMs;
}

bool SqlConnection::InTransaction() const { return FHandle && sqlite3_get_autocommit(FHandle) == 0; }

void SqlConnection::ExecuteOne(const QString& sql) {
  sqlite3* db = Handle();
  const QByteArray text = sql.toUtf8();
  sqlite3_stmt* stmt = nullptr;
  const char* tail = nullptr;
  Check(db, sqlite3_prepare_v2(db, text.constData(), static_cast<int>(text.size()), &stmt, &tail));
  if (!stmt) throw SqlError(SQLITE_MISUSE, QStringLiteral("没有要执行的语句"));
  sqlite3_stmt* rest = nullptr;
  const int restCode = sqlite3_prepare_v2(db, tail, -1, &rest, nullptr);
  const bool more = restCode != SQLITE_OK || rest != nullptr;
  sqlite3_finalize(rest);
  if (more) {
    sqlite3_finalize(stmt);
    throw SqlError(SQLITE_MISUSE, QStringLiteral("只能执行一条语句: %1").arg(sql));
  }
  int rc;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
  }
  sqlite3_finalize(stmt);
  if (rc != SQLITE_DONE) throw SqlError(rc, QString::fromUtf8(sqlite3_errmsg(db)));
}

void SqlConnection::ExecuteDirect(const QString& sql) {
  sqlite3* db = Handle();
  char* error = nullptr;
  const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error);
  if (rc != SQLITE_OK) {
    const QString message = error ? QString::fromUtf8(error) : QString::fromUtf8(sqlite3_errmsg(db));
    sqlite3_free(error);
    throw SqlError(rc, message);
  }
}
