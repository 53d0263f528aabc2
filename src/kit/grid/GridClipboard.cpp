#include "kit/grid/GridClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <algorithm>
#include <utility>
#include <vector>

#include "kit/grid/StringGrid.h"

namespace {
QString Field(QString text) {
  if (!text.contains(QLatin1Char('\t')) && !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')))
    return text;
  text.replace(QLatin1Char('"'), QStringLiteral("\"\""));
  return QLatin1Char('"') + text + QLatin1Char('"');
}

std::vector<int> VisibleColumns(const StringGrid& grid) {
  std::vector<int> columns;
  const QHeaderView* header = grid.horizontalHeader();
  for (int visual = 0; visual < header->count(); ++visual) {
    const int column = header->logicalIndex(visual);
    if (!header->isSectionHidden(column)) columns.push_back(column);
  }
  return columns;
}

// The selected rows as sorted, disjoint ranges (first, last).
std::vector<std::pair<int, int>> SelectedRows(const StringGrid& grid) {
  std::vector<std::pair<int, int>> ranges;
  if (const QItemSelectionModel* selection = grid.selectionModel())
    for (const QItemSelectionRange& range : selection->selection()) ranges.emplace_back(range.top(), range.bottom());
  if (ranges.empty() && grid.Row() >= 0) ranges.emplace_back(grid.Row(), grid.Row());
  std::sort(ranges.begin(), ranges.end());
  std::vector<std::pair<int, int>> merged;
  for (const auto& range : ranges) {
    if (!merged.empty() && range.first <= merged.back().second + 1)
      merged.back().second = std::max(merged.back().second, range.second);
    else
      merged.push_back(range);
  }
  return merged;
}
}  // namespace

namespace GridClipboard {

QString SelectionText(const StringGrid& grid, bool withHeaders) {
  const std::vector<int> columns = VisibleColumns(grid);
  const std::vector<std::pair<int, int>> rows = SelectedRows(grid);
  if (columns.empty() || rows.empty()) return QString();
  QString text;
  auto appendLine = [&](auto cellOf) {
    for (std::size_t i = 0; i < columns.size(); ++i) {
      if (i > 0) text += QLatin1Char('\t');
      text += Field(cellOf(columns[i]));
    }
    text += QLatin1Char('\n');
  };
  if (withHeaders) appendLine([&](int column) { return grid.Header(column); });
  for (const auto& [first, last] : rows)
    for (int row = first; row <= last; ++row) appendLine([&](int column) { return grid.Cells(column, row); });
  return text;
}

void Copy(const StringGrid& grid, bool withHeaders) {
  const QString text = SelectionText(grid, withHeaders);
  if (!text.isEmpty()) QGuiApplication::clipboard()->setText(text);
}

}  // namespace GridClipboard
