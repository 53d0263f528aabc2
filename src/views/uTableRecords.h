#pragma once
// The table records view: a table's records with limit, filter and order.
#include "views/ContentView.h"

class TfrmTableRecords : public TContentView {
  Q_OBJECT
 public:
  Q_PROPERTY(QColor TableRecords_BorderColor READ BorderColor WRITE SetBorderColor)
  Q_PROPERTY(qreal TableRecords_BorderOpacity READ BorderOpacity WRITE SetBorderOpacity)

  explicit TfrmTableRecords(QObject* owner) : TContentView(owner, QStringLiteral("layTableRecordsRoot")) { setObjectName(QStringLiteral("TfrmTableRecords")); }
};
