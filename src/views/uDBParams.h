#pragma once
// The database parameters view: the connection's parameters on the left,
// the report on the database's catalogue on the right.
#include "views/ContentView.h"

class QLabel;
class QPlainTextEdit;
class QSplitter;
class TStringGrid;

class TfrmDBParams : public TContentView {
  Q_OBJECT
 public:
  explicit TfrmDBParams(QObject* owner);

  TStringGrid* strgParams = nullptr;
  QPlainTextEdit* mmoOtherParams = nullptr;

 private:
  QSplitter* splDBparams = nullptr;
};
