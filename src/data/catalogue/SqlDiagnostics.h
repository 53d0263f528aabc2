#pragma once
// The diagnostic report of a connection, in seven parts that the database
// parameters view shows in this order.
#include <QStringList>

class SqlConnection;

enum class DiagnosticPart {
  AccessLayer,     // this program's SQLite access layer
  ClientLog,       // how the SQLite library was found and loaded
  Client,          // the SQLite library: version and compile options
  SessionHints,    // settings of the connection worth knowing
  Session,         // the database file and the connection's state
  TryConnect,      // a fresh connection attempt to the same file
  KeepConnected,   // whether the connection stays open
};

QStringList DiagnosticReport(SqlConnection& connection, DiagnosticPart part);

// The connection's parameter list as the database has it: the
// "JournalMode=" entry names the journal mode the open database uses
// (jmDelete, jmTruncate, jmPersist, jmMemory, jmWAL, jmOff).
QStringList ShownParams(SqlConnection& connection);
