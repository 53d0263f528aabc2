#pragma once
// The schema view: the CREATE texts of a database's tables, indexes and views.
#include "views/ContentView.h"

class SchemaView : public ContentView {
  Q_OBJECT
 public:
  Q_PROPERTY(QColor DBSchema_BorderColor READ BorderColor WRITE SetBorderColor)
  Q_PROPERTY(qreal DBSchema_BorderOpacity READ BorderOpacity WRITE SetBorderOpacity)

  explicit SchemaView(QObject* owner) : ContentView(owner, QStringLiteral("layDBSchemaRoot")) { setObjectName(QStringLiteral("TfrmDBSchema")); }
};
