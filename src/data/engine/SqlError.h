#pragma once
// The one exception type of the SQLite layer: the engine's result code and
// its own message text (sqlite3_errmsg), or a message of this layer.
#include <QString>
#include <exception>

// The engine gave up waiting for a lock that another connection holds
// (SQLITE_BUSY or SQLITE_LOCKED, extended codes included).
inline bool IsLockCode(int code) { return (code & 0xff) == 5 || (code & 0xff) == 6; }

// The file, not the statement, was at fault: SQLITE_IOERR, SQLITE_READONLY,
// SQLITE_FULL or SQLITE_CANTOPEN, extended codes included.
inline bool IsFileCode(int code) {
  const int primary = code & 0xff;
  return primary == 10 || primary == 8 || primary == 13 || primary == 14;
}

class SqlError : public std::exception {
 public:
  SqlError(int code, QString message) : FCode(code), FMessage(std::move(message)), FUtf8(FMessage.toUtf8()) {}
  int Code() const { return FCode; }
  const QString& Message() const { return FMessage; }
  bool Locked() const { return IsLockCode(FCode); }
  const char* what() const noexcept override { return FUtf8.constData(); }

 private:
  int FCode;
  QString FMessage;
  QByteArray FUtf8;
};
