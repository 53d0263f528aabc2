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
  Q_PROPERTY(QColor DBParams_BorderColor READ BorderColor WRITE SetBorderColor)
  Q_PROPERTY(qreal DBParams_BorderOpacity READ BorderOpacity WRITE SetBorderOpacity)

  explicit TfrmDBParams(QObject* owner);

  TStringGrid* strgParams = nullptr;
  QPlainTextEdit* mmoOtherParams = nullptr;

 protected:
  void ApplyBorder() override;

 private:
  QSplitter* splDBparams = nullptr;
};
