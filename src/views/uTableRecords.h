#pragma once
// The table records view: a table's records with limit, filter and order.
#include "views/ContentView.h"

class TfrmTableRecords : public TContentView {
  Q_OBJECT
 public:
  explicit TfrmTableRecords(QObject* owner) : TContentView(owner, QStringLiteral("layTableRecordsRoot")) { setObjectName(QStringLiteral("TfrmTableRecords")); }
};
