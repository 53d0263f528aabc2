#pragma once
// Reads a paged table's pages and counts its rows on a worker thread of its
// own, with a connection of its own to the database (opened with the same
// parameters, for reading only), so that neither waits for the window nor
// holds it up, and the program's other work on the database goes on. Pages
// asked for are read first, nearest first; the counting pass runs between
// them in short slices.
//
// What it finds is told on the thread that made the reader, through the
// callbacks, after the event loop's turn; nothing is told once the reader
// is gone.
#include <QObject>
#include <QStringList>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "data/engine/SqlConnection.h"
#include "data/paging/PagedTable.h"

class PageReader : public QObject {
  Q_OBJECT
 public:
  // `params` are the connection parameters of the database to read.
  PageReader(const QStringList& params, PagedSource source, QObject* parent = nullptr);
  ~PageReader() override;

  // The pages wanted now, nearest first; pages asked for before and not
  // read yet are forgotten.
  void Want(std::vector<qint64> pages);
  // Starts the counting pass (again from the first row), or stops it.
  void Count(bool on);
  bool Counting() const { return FCounting; }
  // The rows counted so far.
  qint64 Counted() const { return FCounted; }
  bool WaitingForLock() const { return FConnection.WaitingForLock(); }

  std::function<void(qint64 page, SqlResult& rows)> PageRead;
  // The pass ended: the exact number of rows.
  std::function<void(qint64 rows)> RowsCounted;
  // A read failed (the table dropped meanwhile, a lock that did not go).
  std::function<void(const QString& message)> Failed;

 private:
  void Run();
  // Runs `tell` on the reader's own thread.
  void Tell(std::function<void()> tell);

  const QStringList FParams;
  const PagedSource FSource;
  SqlConnection FConnection;
  std::mutex FMutex;
  std::condition_variable FWake;
  std::deque<qint64> FWanted;
  bool FCountWanted = false;
  bool FRestartCount = false;
  bool FQuit = false;
  std::atomic<bool> FCounting{false};
  std::atomic<qint64> FCounted{0};
  std::thread FThread;
};
