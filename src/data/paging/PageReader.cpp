/*
 * Runs two worker threads that share one mutex and one condition variable, each working on a
 * connection of its own. The page thread serves wanted pages first and places rows a slice at a
 * time when none is waiting; the other thread runs the plain count. The lock is released around
 * database reads, so requests from the window can come in meanwhile. Results and errors travel
 * back as calls queued to the reader's own thread.
 */
#include "data/paging/PageReader.h"

#include <QPointer>

#include "data/engine/SqlError.h"

namespace {
// Rows of the counting pass between two looks at the pages asked for.
constexpr int kCountSlice = 16384;
}  // namespace

PageReader::PageReader(const QStringList& params, PagedSource source, QObject* parent)
    : QObject(parent), FParams(params), FSource(std::move(source)) {
  // Started in the body rather than the initialiser list, so that every member exists before a
  // thread touches it, including those declared after FThread.
  FThread = std::thread([this] { Run(); });
  FCountThread = std::thread([this] { RunCount(); });
}

PageReader::~PageReader() {
  {
    // FQuit is set under the lock, so a thread that has just tested it cannot go to sleep and miss
    // the wake-up. The interrupts then cut running statements short, and the joins keep the
    // connections alive until both threads have left them.
    std::lock_guard<std::mutex> lock(FMutex);
    FQuit = true;
  }
  FConnection.Interrupt();
  FCountConnection.Interrupt();
  FWake.notify_all();
  FThread.join();
  FCountThread.join();
}

void PageReader::Want(std::vector<qint64> pages) {
  {
    std::lock_guard<std::mutex> lock(FMutex);
    FWanted.assign(pages.begin(), pages.end());
  }
  FWake.notify_all();
}

void PageReader::Count(bool on) {
  // A count that runs ends first; the interrupt holds until the count
  // thread takes the next request.
  FCountConnection.Interrupt();
  {
    std::lock_guard<std::mutex> lock(FMutex);
    FCountWanted = on;
    FRestartCount = on;
    FCounting = on;
    FCountAsked = on;
    // Set to true so that placing can start beside the new count; only a finished count makes it
    // pause.
    FCountTaken = true;
    FCountedRows = -1;
    // A count still running carries the older number, by which its late result is recognised and
    // dropped.
    ++FCountGeneration;
  }
  FWake.notify_all();
}

bool PageReader::OpenConnection(SqlConnection& connection) {
  try {
    connection.SetParams(FParams);
    connection.Open();
    connection.UseLongLockWait(true);
    connection.ExecuteDirect(QStringLiteral("PRAGMA query_only = 1"));
    return true;
  } catch (const SqlError& error) {
    const QString message = error.Message();
    Tell([this, message] {
      if (Failed) Failed(message);
    });
    return false;
  }
}

void PageReader::RunCount() {
  bool opened = false;
  std::unique_lock<std::mutex> lock(FMutex);
  while (!FQuit) {
    if (!FCountAsked) {
      FWake.wait(lock);
      continue;
    }
    FCountAsked = false;
    const quint64 generation = FCountGeneration;
    lock.unlock();
    FCountConnection.ResetInterrupt();
    qint64 rows = -1;
    try {
      // Opened at the first count and kept for later ones; after a failure the next request tries
      // again.
      if (!opened) {
        opened = OpenConnection(FCountConnection);
        // The count reads every page of the table once: a few pages of
        // cache serve it, where a large cache would only cost memory the
        // process has to fault in.
        if (opened) FCountConnection.ExecuteDirect(QStringLiteral("PRAGMA cache_size = 64"));
      }
      if (opened) rows = PagedTable(FCountConnection, FSource).CountRows();
    } catch (const SqlError& error) {
      const QString message = error.Message();
      if (!FCountConnection.Interrupted())
        Tell([this, message] {
          if (Failed) Failed(message);
        });
    }
    lock.lock();
    // If Count was called meanwhile, this result belongs to an older request: FCounting is left as
    // that call set it, and the loop looks at FCountAsked again.
    if (generation != FCountGeneration || FQuit) continue;
    FCounting = false;
    // The placing pass waited for the count.
    FWake.notify_all();
    // A failed count stays at -1 and leaves FCountTaken true, so placing goes on without it.
    if (rows < 0) continue;
    FCountedRows = rows;
    FCountTaken = false;
    Tell([this, rows] {
      if (RowsCounted) RowsCounted(rows);
    });
  }
}

void PageReader::CountTaken() {
  {
    std::lock_guard<std::mutex> lock(FMutex);
    FCountTaken = true;
  }
  FWake.notify_all();
}

void PageReader::Tell(std::function<void()> tell) {
  // Qt discards queued calls whose receiver has been destroyed, which is why the callers may
  // capture `this`. They capture messages and rows by value, because the call runs after their
  // scope has ended.
  QMetaObject::invokeMethod(this, std::move(tell), Qt::QueuedConnection);
}

void PageReader::Run() {
  if (!OpenConnection(FConnection)) return;
  PagedTable table(FConnection, FSource);
  std::unique_lock<std::mutex> lock(FMutex);
  while (!FQuit) {
    if (!FWanted.empty()) {
      const qint64 page = FWanted.front();
      // Taken off before the read, so a page that fails is not tried again unless it is asked for
      // anew.
      FWanted.pop_front();
      table.SetCountedRows(FCountedRows);
      lock.unlock();
      try {
        // Shared, because std::function needs a copyable callable and the rows should not be
        // copied along with it.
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
          Tell([this, message] {
            if (Failed) Failed(message);
          });
        }
        lock.lock();
        if (!table.Placing()) FCountWanted = false;
      }
      continue;
    }
    // The pass goes on beside the count, and waits while the window grows
    // its grid to the rows counted.
    if (FCountWanted && FCountTaken) {
      lock.unlock();
      bool done = false;
      bool failed = false;
      try {
        // One slice per turn: the loop then returns to FWanted, so a new page waits for the slice
        // under way at most.
        done = table.PlaceSome(kCountSlice);
        FPlaced = table.RowCount();
      } catch (const SqlError& error) {
        table.StopPlacing();
        // A failure also counts as done, otherwise the loop would come back here at once; `failed`
        // keeps a partial row count from being told.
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
        if (!failed) {
          const qint64 rows = table.RowCount();
          Tell([this, rows] {
            if (RowsCounted) RowsCounted(rows);
          });
        }
      }
      continue;
    }
    // Both threads wait on the same condition, so a wake-up may be meant for the other one; the
    // loop tests everything again.
    FWake.wait(lock);
  }
  table.StopPlacing();
}
