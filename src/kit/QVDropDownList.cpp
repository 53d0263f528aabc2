/*
 * Shows text rows without scroll bars; the row under the mouse becomes current, and a left press
 * on a row reports its number through Chosen. The rows share one height, which SizeItems writes
 * into the items after filling and again after a font change, and FullHeight adds them up for
 * whoever sizes the list. Fill colour and border come from a style sheet that ShowBackground
 * rebuilds.
 */
#include "kit/QVDropDownList.h"

#include <QColor>
#include <QMouseEvent>
#include <algorithm>

namespace {
constexpr int kItemHeight = 29;
constexpr int kTextPadding = 10;  // around a line of text that outgrows 29
}  // namespace

TQVDropDownList::TQVDropDownList(QWidget* parent) : QListWidget(parent) {
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setUniformItemSizes(true);
  setFocusPolicy(Qt::NoFocus);
  setSelectionMode(QAbstractItemView::SingleSelection);
  // Without tracking, move events arrive only while a button is held, and the current row would
  // not follow the pointer.
  viewport()->setMouseTracking(true);
  ShowBackground();
}

void TQVDropDownList::SetEntries(const QStringList& entries) {
  clear();
  for (const QString& entry : entries) addItem(entry.trimmed());
  SizeItems();
}

// A font 15 high needs 25, so 29 applies; one 24 high gives 34.
int TQVDropDownList::ItemHeight() const { return std::max(kItemHeight, fontMetrics().height() + kTextPadding); }

int TQVDropDownList::FullHeight() const {
  // Applies any pending style first, so the font and frame measured below are the final ones.
  ensurePolished();
  return count() * ItemHeight() + 2 * frameWidth();
}

void TQVDropDownList::SizeItems() {
  const QSize size(0, ItemHeight());
  for (int row = 0; row < count(); ++row) item(row)->setSizeHint(size);
}

void TQVDropDownList::SetBackgroundColor(QRgb value) {
  if (value == FBackgroundColor) return;
  FBackgroundColor = value;
  ShowBackground();
}

// The list's own style sheet outranks the window's rules for item views.
void TQVDropDownList::ShowBackground() {
  const QColor fill = QColor::fromRgba(FBackgroundColor);
  setStyleSheet(QStringLiteral("QListWidget { background-color: rgba(%1, %2, %3, %4); "
                               "border: 1px solid #A9A9A9; border-radius: 0; } "
                               "QListWidget::item { padding: 0 6px; }")
                    .arg(fill.red())
                    .arg(fill.green())
                    .arg(fill.blue())
                    .arg(fill.alpha()));
}

void TQVDropDownList::mousePressEvent(QMouseEvent* event) {
  const QModelIndex index = indexAt(event->position().toPoint());
  if (event->button() == Qt::LeftButton && index.isValid()) {
    event->accept();
    emit Chosen(index.row());
    return;
  }
  QListWidget::mousePressEvent(event);
}

void TQVDropDownList::mouseMoveEvent(QMouseEvent* event) {
  const QModelIndex index = indexAt(event->position().toPoint());
  if (index.isValid()) setCurrentIndex(index);
  QListWidget::mouseMoveEvent(event);
}

void TQVDropDownList::changeEvent(QEvent* event) {
  QListWidget::changeEvent(event);
  // The items still carry size hints made for the old font.
  if (event->type() == QEvent::FontChange) SizeItems();
}
