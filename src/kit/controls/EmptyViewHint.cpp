#include "kit/controls/EmptyViewHint.h"

#include <QAbstractItemView>
#include <QEvent>

namespace {
constexpr int kMargin = 12;
}

EmptyViewHint::EmptyViewHint(QAbstractItemView& view, const QString& text)
    : QLabel(text, view.viewport()), FView(view) {
  setAlignment(Qt::AlignCenter);
  setWordWrap(true);
  setContentsMargins(kMargin, kMargin, kMargin, kMargin);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  // The text stands on the view's own background, in its text colour.
  setForegroundRole(QPalette::Text);
  view.viewport()->installEventFilter(this);
  setGeometry(view.viewport()->rect());
  QAbstractItemModel* model = view.model();
  connect(model, &QAbstractItemModel::rowsInserted, this, &EmptyViewHint::Follow);
  connect(model, &QAbstractItemModel::rowsRemoved, this, &EmptyViewHint::Follow);
  connect(model, &QAbstractItemModel::modelReset, this, &EmptyViewHint::Follow);
  Follow();
}

bool EmptyViewHint::eventFilter(QObject* watched, QEvent* event) {
  if (watched == FView.viewport() && event->type() == QEvent::Resize) setGeometry(FView.viewport()->rect());
  return QLabel::eventFilter(watched, event);
}

void EmptyViewHint::Follow() { setVisible(FView.model()->rowCount() == 0); }
