#pragma once
// The database parameters view: the connection's parameters on the left,
// the report on the database's catalogue on the right.
#include <QStringList>

#include "views/ContentView.h"

class QLabel;
class QPlainTextEdit;
class QSplitter;

class StringGrid;

class DatabaseParamsView : public ContentView {
  Q_OBJECT
 public:
  Q_PROPERTY(QColor DBParams_BorderColor READ BorderColor WRITE SetBorderColor)
  Q_PROPERTY(qreal DBParams_BorderOpacity READ BorderOpacity WRITE SetBorderOpacity)

  explicit DatabaseParamsView(QObject* owner);
  // Lists "name=value" entries in the parameters grid, one row each (the
  // value empty when an entry has no "="); none empties the grid.
  void ShowParams(const QStringList& params);

  StringGrid* strgParams = nullptr;
  QPlainTextEdit* mmoOtherParams = nullptr;

 protected:
  void ApplyBorder() override;

 private:
  QSplitter* splDBparams = nullptr;
};
