#pragma once
// Reads a paged table's pages and counts its rows on worker threads of its
// own, with connections of its own to the database (opened with the same
// parameters, for reading only), so that neither waits for the window nor
// holds it up, and the program's other work on the database goes on. One
// thread reads the pages asked for, nearest first, and between them places
// the rows in short slices (see KeyAnchors) while the other counts them
// with the engine's own count.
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
  // Starts the count and the placing pass (again from the first row), or
  // stops them.
  void Count(bool on);
  // The count is not known yet.
  bool Counting() const { return FCounting; }
  // The window has grown its grid to the rows counted: the placing pass
  // that follows the count may start.
  void CountTaken();
  // The rows placed so far.
  qint64 Placed() const { return FPlaced; }
  bool WaitingForLock() const { return FConnection.WaitingForLock(); }

  std::function<void(qint64 page, SqlResult& rows)> PageRead;
  // The count ended, and again when the placing pass ended: the number of
  // rows.
  std::function<void(qint64 rows)> RowsCounted;
  // A read failed (the table dropped meanwhile, a lock that did not go).
  std::function<void(const QString& message)> Failed;

 private:
  void Run();
  void RunCount();
  // Opens a reader's connection; false (told) when it cannot.
  bool OpenConnection(SqlConnection& connection);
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
  std::atomic<qint64> FPlaced{0};
  std::atomic<qint64> FCountedRows{-1};
  // The window has taken the count (CountTaken): from the count's end
  // until then the placing pass waits, so that the window's growing of the
  // grid to every row (which writes fresh memory at every row, dear while
  // another thread of the process runs) has the machine to itself.
  bool FCountTaken = true;
  std::thread FThread;
  // The count's own connection and thread; a count asked for runs once.
  SqlConnection FCountConnection;
  bool FCountAsked = false;
  quint64 FCountGeneration = 0;
  std::thread FCountThread;
};
