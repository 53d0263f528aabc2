/*
 * Lists bytes as hexadecimal lines without building the whole dump: the model formats a line when
 * the view asks for that row. SetBytes resets the model and returns to the top, and copying
 * formats the selected rows anew from the same bytes.
 */
#include "kit/HexDumpView.h"

#include <QClipboard>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QKeyEvent>
#include <algorithm>
#include <utility>
#include <vector>

#include "kit/HexDump.h"

void THexDumpModel::SetBytes(const QByteArray& bytes) {
  beginResetModel();
  FBytes = bytes;
  endResetModel();
}

int THexDumpModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(QVUtils::HexDumpLineCount(FBytes));
}

QVariant THexDumpModel::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole || !checkIndex(index, CheckIndexOption::IndexIsValid)) return {};
  return QVUtils::HexDumpLine(FBytes, index.row());
}

THexDumpView::THexDumpView(QWidget* parent) : QListView(parent), FModel(new THexDumpModel(this)) {
  setModel(FModel);
  // Equal row heights let the view measure a single row, which matters for large values.
  setUniformItemSizes(true);
  setEditTriggers(NoEditTriggers);
  setSelectionMode(ExtendedSelection);
  setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
}

void THexDumpView::SetBytes(const QByteArray& bytes) {
  FModel->SetBytes(bytes);
  scrollToTop();
}

void THexDumpView::keyPressEvent(QKeyEvent* event) {
  // Qt's own copy takes just the current item, so the shortcut is handled here for the whole
  // selection; with nothing selected the clipboard stays as it is.
  if (!event->matches(QKeySequence::Copy)) return QListView::keyPressEvent(event);
  if (selectionModel()->hasSelection()) QGuiApplication::clipboard()->setText(SelectedLines());
  event->accept();
}

QString THexDumpView::SelectedLines() const {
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
  text.reserve(rows * (QVUtils::HexDumpLine(bytes, 0).size() + 1));
  // `next` is the first row not yet written. Ranges 2-6 and 5-8 give rows 2 to 6, then 7 and 8, so
  // overlapping rows are copied once.
  int next = 0;
  for (const auto& [top, bottom] : ranges) {
    for (int row = std::max(top, next); row <= bottom; ++row) {
      if (!text.isEmpty()) text.append(u'\n');
      text.append(QVUtils::HexDumpLine(bytes, row));
    }
    next = std::max(next, bottom + 1);
  }
  return text;
}
