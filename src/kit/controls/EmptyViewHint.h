#pragma once
// A text laid over an item view while its model holds no rows, saying how
// to fill it. It covers the view's visible area, follows its size and lets
// every mouse event through to the view.
#include <QLabel>

class QAbstractItemView;

class EmptyViewHint : public QLabel {
 public:
  EmptyViewHint(QAbstractItemView& view, const QString& text);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Shown exactly while the model is empty.
  void Follow();

  QAbstractItemView& FView;
};
