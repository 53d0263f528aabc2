#pragma once
// The schema view: the CREATE texts of a database's tables, indexes and views.
#include "views/ContentView.h"

class TfrmDBSchema : public TContentView {
  Q_OBJECT
 public:
  explicit TfrmDBSchema(QObject* owner) : TContentView(owner, QStringLiteral("layDBSchemaRoot")) { setObjectName(QStringLiteral("TfrmDBSchema")); }
};
