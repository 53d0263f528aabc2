#pragma once
// The table designer: field rows and the generated CREATE TABLE statement.
#include "views/ContentView.h"

class TfrmDesignTable : public TContentView {
  Q_OBJECT
 public:
  explicit TfrmDesignTable(QObject* owner) : TContentView(owner, QStringLiteral("layDesignTableRoot")) { setObjectName(QStringLiteral("TfrmDesignTable")); }
};
