/*
 * Fills, sizes and places a list of text entries inside its parent widget. ShowEntries replaces
 * the items, SizeFor measures them, and the result is fitted below or above the caret. Step and
 * Current work on the list's own current row, so no separate choice is stored.
 */
#include "kit/text/CompletionList.h"

#include <QScrollBar>
#include <algorithm>

namespace {
constexpr int kMinWidth = 160;
constexpr int kMaxWidth = 480;
// Entries measured for the width: a list of thousands is as wide as its
// first ones need.
constexpr int kMeasured = 200;
}  // namespace

CompletionList::CompletionList(QWidget* parent) : QListWidget(parent) {
  setFocusPolicy(Qt::NoFocus);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setUniformItemSizes(true);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setTextElideMode(Qt::ElideRight);
  hide();
}

// The items must already be in the list, as the row height comes from its first row.
QSize CompletionList::SizeFor(const QStringList& entries) const {
  int width = 0;
  const QFontMetrics metrics(font());
  for (int i = 0; i < entries.size() && i < kMeasured; ++i)
    width = std::max(width, metrics.horizontalAdvance(entries.at(i)));
  const int frame = 2 * frameWidth();
  const int rows = std::min<int>(static_cast<int>(entries.size()), kShownRows);
  const int scrollBar = entries.size() > kShownRows ? verticalScrollBar()->sizeHint().width() : 0;
  return {std::clamp(width + 16 + scrollBar + frame, kMinWidth, kMaxWidth), rows * sizeHintForRow(0) + frame};
}

void CompletionList::ShowEntries(const QStringList& entries, const QRect& caret) {
  // Read before clear(), which drops the items and the current row with them.
  const QString current = isVisible() ? Current() : QString();
  setUpdatesEnabled(false);
  clear();
  addItems(entries);
  const qsizetype kept = entries.indexOf(current);
  setCurrentRow(kept < 0 ? 0 : static_cast<int>(kept));
  setUpdatesEnabled(true);
  const QSize size = SizeFor(entries);
  const QWidget* area = parentWidget();
  // With a parent 400 high and a caret from 300 to 319, 80 remain below: a list 150 high goes to
  // top 150 and ends just above the caret.
  const int roomBelow = area->height() - caret.bottom() - 1;
  const int top = roomBelow < size.height() && caret.top() > roomBelow ? caret.top() - size.height()
                                                                        : caret.bottom() + 1;
  const int left = std::max(0, std::min(caret.left(), area->width() - size.width()));
  setGeometry(QRect(QPoint(left, top), size));
  show();
  raise();
  scrollToItem(currentItem());
}

void CompletionList::Step(int rows) {
  // An empty list would give std::clamp an upper bound of -1 under its lower bound of 0, which is
  // undefined.
  if (count() == 0) return;
  setCurrentRow(std::clamp(currentRow() + rows, 0, count() - 1));
}

QString CompletionList::Current() const { return currentItem() ? currentItem()->text() : QString(); }
