#pragma once
// The import dialog's first pass over a CSV file (the columns' types, see
// CsvImport::DetectColumnTypes) on a thread of its own, so that the dialog
// keeps answering on a file of any size. A new start or the end of the
// scan object gives up the scan under way.
#include <QObject>
#include <QString>
#include <atomic>
#include <thread>
#include <vector>

#include "data/transfer/CsvImport.h"

class ColumnTypeScan : public QObject {
  Q_OBJECT
 public:
  explicit ColumnTypeScan(QObject* parent = nullptr);
  ~ColumnTypeScan() override;

  void Start(const QString& path, const CsvFormat& format);
  bool Running() const { return FRunning; }
  // The bytes of the file read by the scan under way.
  qint64 BytesRead() const { return FBytesRead.load(std::memory_order_relaxed); }

 signals:
  // On the dialog's thread; no types when the file could not be read.
  void Finished(const std::vector<ColumnType>& types);

 private:
  void GiveUp();

  std::thread FThread;
  std::atomic<bool> FGiveUp{false};
  std::atomic<qint64> FBytesRead{0};
  // Tells a finished scan from one given up after it had posted its end.
  int FGeneration = 0;
  bool FRunning = false;
};
