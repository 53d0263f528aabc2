#pragma once
// One piece of long work on a database connection (a statement's run and
// fetch, a table's records, VACUUM, a backup), run on a worker thread so
// that the window goes on painting and answering.
//
// While the job runs, the work has the connection to itself: the caller
// does not use it until the finish callback has run. The callback runs on
// the thread that started the job, after the work ended; Stop() interrupts
// the engine, waits for the worker and runs the callback before it returns;
// RequestStop() interrupts it and leaves the callback to the worker's end.
#include <QObject>
#include <atomic>
#include <exception>
#include <functional>
#include <thread>

class SqlConnection;

class SqlJob : public QObject {
  Q_OBJECT
 public:
  // How the work ended: `failure` holds what it threw (none when it ran to
  // its end); `stopped` is true when Stop() ended it.
  using Finish = std::function<void(std::exception_ptr failure, bool stopped)>;

  explicit SqlJob(QObject* parent = nullptr);
  ~SqlJob() override;

  // Starts the work on a worker thread; a job that is still running is
  // stopped first.
  void Start(SqlConnection& connection, std::function<void()> work, Finish finish);
  // Interrupts the running work and waits for it; nothing when none runs.
  void Stop();
  // Interrupts the running work without waiting for it: the finish
  // callback runs once the worker has ended, as when the work ends.
  void RequestStop();
  bool Running() const { return FRunning; }
  // A stop was asked for and the worker has not ended yet.
  bool Stopping() const { return FRunning && FStopRequested; }
  SqlConnection* Connection() const { return FConnection; }

  // A count the work moves on (rows read, statements run), read by the
  // window's progress display from its own thread.
  std::atomic<qint64>& Progress() { return FProgress; }

  // Runs on the worker after the work ended and before its result counts
  // as done: tests hold the job there to stop it at its latest moment.
  static void SetAfterWork(std::function<void(SqlConnection&)> hook);

 signals:
  void Started();
  void Finished();

 private:
  // Joins the worker and runs the finish callback.
  void Complete(bool stopped);

  std::thread FThread;
  SqlConnection* FConnection = nullptr;
  Finish FFinish;
  std::exception_ptr FFailure;
  std::atomic<qint64> FProgress{0};
  std::atomic<bool> FWorkDone{false};
  bool FRunning = false;
  bool FStopRequested = false;
  quint64 FGeneration = 0;
};
