#pragma once
// A connection to one SQLite database file, configured by a name=value
// parameter list (see ConfigureConnection in the data module). Opening
// reads the file header, so a file that is not a database fails at once.
#include <QString>
#include <QStringList>
#include <atomic>
#include <memory>

struct sqlite3;

class SqlConnection {
 public:
  SqlConnection();
  ~SqlConnection();
  SqlConnection(const SqlConnection&) = delete;
  SqlConnection& operator=(const SqlConnection&) = delete;

  const QStringList& Params() const { return FParams; }
  void SetParams(const QStringList& params) { FParams = params; }
  // Value of the entry "name=value"; empty when the entry is missing.
  QString ParamValue(const QString& name) const;
  // Replaces the value of an existing entry in place, or appends the entry.
  void SetParamValue(const QString& name, const QString& value);

  QString Database() const;
  void SetDatabase(const QString& path);

  // Opens the file and applies the parameters; throws SqlError.
  void Open();
  void Close();
  bool IsOpen() const { return FHandle != nullptr; }
  // Opens on demand: the first statement on a closed connection opens it.
  sqlite3* Handle();

  // True when the file was opened for reading only: asked so (OpenMode=omRead)
  // or because the file cannot be written. Opens on demand.
  bool IsReadOnly();

  // True while an explicit transaction is open on the connection.
  bool InTransaction() const;
  // Runs statements without results (pragmas, DDL); throws SqlError.
  void ExecuteDirect(const QString& sql);
  // Runs exactly one statement, for SQL the program builds from names: a
  // text holding a second statement is refused before anything runs.
  // Throws SqlError.
  void ExecuteOne(const QString& sql);

  // Ends the statement running on the connection, from any thread: the
  // engine stops at its next step and a wait for another program's lock
  // gives up. Holds until ResetInterrupt, so a statement that starts after
  // the call stops too.
  void Interrupt();
  void ResetInterrupt();
  bool Interrupted() const;
  // True while a statement waits for a lock that another connection holds
  // (read from any thread).
  bool WaitingForLock() const;

  // How long a statement waits for another program's lock. On the window's
  // thread the wait is short (kWindowLockWaitMs), so that a locked database
  // never freezes the window; work that runs as a job, which shows that it
  // waits and can be stopped, waits as long as the BusyTimeout parameter says.
  static constexpr int kWindowLockWaitMs = 300;
  void UseLongLockWait(bool longWait);

  // How a statement waits for a lock: polled every few milliseconds up to
  // the time-out, so that an interrupt ends the wait at once.
  struct LockWait {
    std::atomic<bool> interrupted{false};
    std::atomic<qint64> lastPollMs{-1};
    std::atomic<int> timeoutMs{kWindowLockWaitMs};
  };

 private:
  void ApplyParameters(bool createdFile);

  QStringList FParams;
  std::atomic<sqlite3*> FHandle{nullptr};
  std::unique_ptr<LockWait> FLockWait;
  int FConfiguredWaitMs = 10000;
};
