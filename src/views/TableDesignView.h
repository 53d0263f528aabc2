#pragma once
// The table designer: field rows and the generated CREATE TABLE statement.
#include "views/ContentView.h"

class TableDesignView : public ContentView {
  Q_OBJECT
 public:
  Q_PROPERTY(QColor DesignTable_BorderColor READ BorderColor WRITE SetBorderColor)
  Q_PROPERTY(qreal DesignTable_BorderOpacity READ BorderOpacity WRITE SetBorderOpacity)

  explicit TableDesignView(QObject* owner) : ContentView(owner, QStringLiteral("layDesignTableRoot")) { setObjectName(QStringLiteral("TfrmDesignTable")); }
};
