#pragma once
// The schema view: the CREATE texts of a database's tables, indexes, views
// and triggers, in one read-only text.
#include "views/ContentView.h"

class QPlainTextEdit;

class SchemaView : public ContentView {
  Q_OBJECT
 public:
  Q_PROPERTY(QColor DBSchema_BorderColor READ BorderColor WRITE SetBorderColor)
  Q_PROPERTY(qreal DBSchema_BorderOpacity READ BorderOpacity WRITE SetBorderOpacity)

  explicit SchemaView(QObject* owner);

  QPlainTextEdit* mmoDBSchema = nullptr;

 protected:
  void ApplyBorder() override;
};
