#pragma once
// The SQL workspace: query tabs, the editor and the result grid.
#include "views/ContentView.h"

class TfrmSQLText : public TContentView {
  Q_OBJECT
 public:
  Q_PROPERTY(QColor SQLText_BorderColor READ BorderColor WRITE SetBorderColor)
  Q_PROPERTY(qreal SQLText_BorderOpacity READ BorderOpacity WRITE SetBorderOpacity)

  explicit TfrmSQLText(QObject* owner) : TContentView(owner, QStringLiteral("laySQLTextRoot")) {
    setObjectName(QStringLiteral("TfrmSQLText"));
  }
  // Editor font size, restored from the store at start-up.
  float SQLText_FontSize() const { return FSQLText_FontSize; }
  void SetSQLText_FontSize(float size) { FSQLText_FontSize = size; }

 private:
  float FSQLText_FontSize = 12;
};
