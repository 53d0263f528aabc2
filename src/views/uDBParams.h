#pragma once
// The database parameters view: the connection's parameters and the catalogue report.
#include "views/ContentView.h"

class TfrmDBParams : public TContentView {
  Q_OBJECT
 public:
  explicit TfrmDBParams(QObject* owner) : TContentView(owner, QStringLiteral("layDBParamsRoot")) { setObjectName(QStringLiteral("TfrmDBParams")); }
};
