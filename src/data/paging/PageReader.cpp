#include "data/paging/PageReader.h"

#include <QPointer>

#include "data/engine/SqlError.h"

namespace {
// Rows of the counting pass between two looks at the pages asked for.
constexpr int kCountSlice = 4096;
}  // namespace

PageReader::PageReader(const QStringList& params, PagedSource source, QObject* parent)
    : QObject(parent), FParams(params), FSource(std::move(source)) {
  FThread = std::thread([this] { Run(); });
}

PageReader::~PageReader() {
  {
    std::lock_guard<std::mutex> lock(FMutex);
    FQuit = true;
  }
  FConnection.Interrupt();
  FWake.notify_all();
  FThread.join();
}

void PageReader::Want(std::vector<qint64> pages) {
  {
    std::lock_guard<std::mutex> lock(FMutex);
    FWanted.assign(pages.begin(), pages.end());
  }
  FWake.notify_all();
}

void PageReader::Count(bool on) {
  {
    std::lock_guard<std::mutex> lock(FMutex);
    FCountWanted = on;
    FRestartCount = on;
    FCounting = on;
  }
  FWake.notify_all();
}

void PageReader::Tell(std::function<void()> tell) {
  QMetaObject::invokeMethod(this, std::move(tell), Qt::QueuedConnection);
}

void PageReader::Run() {
  try {
    FConnection.SetParams(FParams);
    FConnection.Open();
    FConnection.UseLongLockWait(true);
    FConnection.ExecuteDirect(QStringLiteral("PRAGMA query_only = 1"));
  } catch (const SqlError& error) {
    const QString message = error.Message();
    Tell([this, message] {
      if (Failed) Failed(message);
    });
    return;
  }
  PagedTable table(FConnection, FSource);
  std::unique_lock<std::mutex> lock(FMutex);
  while (!FQuit) {
    if (!FWanted.empty()) {
      const qint64 page = FWanted.front();
      FWanted.pop_front();
      lock.unlock();
      try {
        auto rows = std::make_shared<SqlResult>(table.ReadPage(page));
        TrimCells(*rows);
        Tell([this, page, rows] {
          if (PageRead) PageRead(page, *rows);
        });
      } catch (const SqlError& error) {
        const QString message = error.Message();
        if (!FConnection.Interrupted())
          Tell([this, message] {
            if (Failed) Failed(message);
          });
      }
      lock.lock();
      continue;
    }
    if (FRestartCount || (!FCountWanted && table.Placing())) {
      FRestartCount = false;
      table.StopPlacing();
      if (FCountWanted) {
        lock.unlock();
        try {
          table.BeginPlacing();
        } catch (const SqlError& error) {
          const QString message = error.Message();
          FCounting = false;
          Tell([this, message] {
            if (Failed) Failed(message);
          });
        }
        lock.lock();
        if (!table.Placing()) FCountWanted = false;
      }
      continue;
    }
    if (FCountWanted) {
      lock.unlock();
      bool done = false;
      bool failed = false;
      try {
        done = table.PlaceSome(kCountSlice);
        FCounted = table.RowCount();
      } catch (const SqlError& error) {
        table.StopPlacing();
        done = failed = true;
        const QString message = error.Message();
        if (!FConnection.Interrupted())
          Tell([this, message] {
            if (Failed) Failed(message);
          });
      }
      lock.lock();
      // A count asked for again meanwhile starts over at the next turn.
      if (done && !FRestartCount) {
        FCountWanted = false;
        FCounting = false;
        if (!failed) {
          const qint64 rows = table.RowCount();
          Tell([this, rows] {
            if (RowsCounted) RowsCounted(rows);
          });
        }
      }
      continue;
    }
    FWake.wait(lock);
  }
  table.StopPlacing();
}
