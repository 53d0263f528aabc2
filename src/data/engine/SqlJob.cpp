#include "data/engine/SqlJob.h"

#include "data/engine/SqlConnection.h"

namespace {
std::function<void(SqlConnection&)>& AfterWork() {
  static std::function<void(SqlConnection&)> hook;
  return hook;
}
}  // namespace

SqlJob::SqlJob(QObject* parent) : QObject(parent) {}

void SqlJob::SetAfterWork(std::function<void(SqlConnection&)> hook) { AfterWork() = std::move(hook); }

SqlJob::~SqlJob() {
  // The finish callback may reach objects that are being destroyed with
  // the job's owner: end the work without it.
  FFinish = nullptr;
  Stop();
}

void SqlJob::Start(SqlConnection& connection, std::function<void()> work, Finish finish) {
  Stop();
  FConnection = &connection;
  FFinish = std::move(finish);
  FFailure = nullptr;
  FProgress = 0;
  FWorkDone = false;
  FRunning = true;
  FStopRequested = false;
  connection.ResetInterrupt();
  connection.UseLongLockWait(true);
  const quint64 generation = ++FGeneration;
  FThread = std::thread([this, work = std::move(work), generation, afterWork = AfterWork()] {
    try {
      work();
    } catch (...) {
      FFailure = std::current_exception();
    }
    if (afterWork) afterWork(*FConnection);
    FWorkDone = true;
    // Back on the job's thread; dropped when the job is gone or was
    // stopped (and so completed) in the meantime.
    QMetaObject::invokeMethod(
        this, [this, generation] {
          if (FRunning && generation == FGeneration) Complete(FStopRequested);
        },
        Qt::QueuedConnection);
  });
  emit Started();
}

void SqlJob::Stop() {
  if (!FRunning) return;
  // Work that already ended keeps its result; only running work is cut.
  const bool stopped = !FWorkDone || FStopRequested;
  if (stopped) FConnection->Interrupt();
  Complete(stopped);
}

void SqlJob::RequestStop() {
  if (!FRunning || FStopRequested || FWorkDone) return;
  FStopRequested = true;
  FConnection->Interrupt();
}

void SqlJob::Complete(bool stopped) {
  if (FThread.joinable()) FThread.join();
  FRunning = false;
  FStopRequested = false;
  FConnection->ResetInterrupt();
  FConnection->UseLongLockWait(false);
  Finish finish = std::move(FFinish);
  FFinish = nullptr;
  if (finish) finish(FFailure, stopped);
  emit Finished();
}
