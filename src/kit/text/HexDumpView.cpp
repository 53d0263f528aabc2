/*
 * Shows bytes as a list of dump lines without ever building the whole dump. The model holds the
 * bytes and formats a line when the view asks for that row; copying formats the selected rows
 * straight from the same bytes. New bytes go through the view, which passes them to the model and
 * then scrolls to the top.
 */
#include "kit/text/HexDumpView.h"

#include <QClipboard>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <algorithm>
#include <utility>
#include <vector>

#include "base/HexDump.h"

void HexDumpModel::SetBytes(const QByteArray& bytes) {
  beginResetModel();
  // The swap stands between the reset calls so that the view drops its old indexes and selection,
  // which may point past the new end.
  FBytes = bytes;
  endResetModel();
}

int HexDumpModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(Hex::HexDumpLineCount(FBytes));
}

QVariant HexDumpModel::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole || !checkIndex(index, CheckIndexOption::IndexIsValid)) return {};
  return Hex::HexDumpLine(FBytes, index.row());
}

HexDumpView::HexDumpView(QWidget* parent) : QListView(parent), FModel(new HexDumpModel(this)) {
  setModel(FModel);
  // The view may take one row's size for all, so layout need not format every line.
  setUniformItemSizes(true);
  setEditTriggers(NoEditTriggers);
  setSelectionMode(ExtendedSelection);
  setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
}

void HexDumpView::SetBytes(const QByteArray& bytes) {
  FModel->SetBytes(bytes);
  scrollToTop();
}

int HexDumpView::WholeLineWidth() const {
  if (FModel->rowCount() == 0) return 0;
  // The first line is a full one whenever any line is: the dump is 16 bytes a line.
  const int line = sizeHintForIndex(FModel->index(0, 0)).width() + 2 * spacing();
  const QMargins margins = viewportMargins();
  return line + margins.left() + margins.right() + 2 * frameWidth() + verticalScrollBar()->sizeHint().width();
}

void HexDumpView::keyPressEvent(QKeyEvent* event) {
  if (!event->matches(QKeySequence::Copy)) return QListView::keyPressEvent(event);
  if (selectionModel()->hasSelection()) QGuiApplication::clipboard()->setText(SelectedLines());
  // Copy is consumed even without a selection, and the clipboard then keeps its content.
  event->accept();
}

QString HexDumpView::SelectedLines() const {
  // The selection's ranges may come in any order and may overlap.
  std::vector<std::pair<int, int>> ranges;
  qsizetype rows = 0;
  for (const QItemSelectionRange& range : selectionModel()->selection()) {
    ranges.emplace_back(range.top(), range.bottom());
    rows += range.height();
  }
  std::sort(ranges.begin(), ranges.end());
  const QByteArray& bytes = FModel->Bytes();
  QString text;
  // The first line's length plus a line feed serves as the estimate; overlapping ranges merely
  // reserve too much.
  text.reserve(rows * (Hex::HexDumpLine(bytes, 0).size() + 1));
  int next = 0;
  for (const auto& [top, bottom] : ranges) {
    // `next` is the first row not yet copied: after rows 2 to 5, a range from 4 to 8 starts at 6.
    for (int row = std::max(top, next); row <= bottom; ++row) {
      if (!text.isEmpty()) text.append(u'\n');
      text.append(Hex::HexDumpLine(bytes, row));
    }
    // The maximum matters for a range inside an earlier one: after 0 to 9, a range 2 to 3 must
    // leave `next` at 10.
    next = std::max(next, bottom + 1);
  }
  return text;
}
