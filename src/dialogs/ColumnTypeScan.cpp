/*
 * Runs one column type scan at a time on a worker thread and hands the result back through the
 * object's event loop; GiveUp, which Start and the destructor call first, stops and joins the
 * worker.
 */
#include "dialogs/ColumnTypeScan.h"

ColumnTypeScan::ColumnTypeScan(QObject* parent) : QObject(parent) {}

ColumnTypeScan::~ColumnTypeScan() { GiveUp(); }

void ColumnTypeScan::GiveUp() {
  FGiveUp = true;
  if (FThread.joinable()) FThread.join();
  // Lowered only after the join, since the old worker must still see it set.
  FGiveUp = false;
  FRunning = false;
  ++FGeneration;
}

void ColumnTypeScan::Start(const QString& path, const CsvFormat& format) {
  GiveUp();
  FRunning = true;
  FBytesRead = 0;
  const int generation = FGeneration;
  FThread = std::thread([this, path, format, generation] {
    std::vector<ColumnType> types;
    try {
      types = CsvImport::DetectColumnTypes(path, format, FBytesRead, [this] { return FGiveUp.load(); });
    } catch (const std::exception&) {
      // Given up, or the file could not be read: no types.
    }
    if (FGiveUp) return;
    // The worker queues this step so that FThread, FRunning and FGeneration are touched on the
    // object's own thread.
    QMetaObject::invokeMethod(
        this,
        [this, generation, types] {
          if (generation != FGeneration) return;
          if (FThread.joinable()) FThread.join();
          FRunning = false;
          emit Finished(types);
        },
        Qt::QueuedConnection);
  });
}
