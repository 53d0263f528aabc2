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
  // Only the viewport's own resize is read: the filter also sees the events
  // of the view's teardown, when the view is half destroyed.
  if (event->type() == QEvent::Resize && watched == parent()) setGeometry(static_cast<QWidget*>(watched)->rect());
  return QLabel::eventFilter(watched, event);
}

void EmptyViewHint::Follow() { setVisible(FView.model()->rowCount() == 0); }
