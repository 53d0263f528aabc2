/*
 * Moves SQL results into a string grid by three routes: a row loop that trims and reports
 * progress, a one-step install of cells already trimmed, and an install that leaves the cells to a
 * row source. All three rebuild the columns first, fill the grid inside a BeginUpdate and
 * EndUpdate pair, and select the first row after that pair has closed. The row loop also keeps the
 * structure tree disabled while it runs and turns a standard exception into a message and a count
 * of 0.
 */
#include "views/FillGrid.h"

#include <QElapsedTimer>

#include "base/TextUtils.h"
#include "data/engine/SqlQuery.h"
#include "kit/grid/GridUtils.h"
#include "kit/grid/StringGrid.h"

namespace {
constexpr int kRowsPerReport = 4000;

// One hidden column per field, the grid's width shared out, headers trimmed.
void AddResultColumns(StringGrid& grid, const QStringList& fieldNames) {
  GridUtils::ClearGridColumns(grid);
  const int fields = fieldNames.size();
  // With no fields the loop body never runs, so the division by `fields` is not reached. A grid
  // 900 wide with 4 fields gives 225 to each column.
  for (int f = 0; f < fields; ++f)
    grid.AddColumn(TextUtils::TrimControl(fieldNames.at(f)),
                   static_cast<float>(static_cast<double>(grid.width()) / fields), false);
}

// The batch is a model reset, which drops the selection: select after it.
void SelectFirstRow(StringGrid& grid) {
  if (grid.RowCount() > 0 && grid.Row() != 0) {
    grid.SetRow(0);
    if (grid.Row() >= 0 && grid.Row() < grid.RowCount()) grid.ScrollToRow(grid.Row());
  }
}

// Cuts bytes up to 32 from both ends, so a tab, a space and a line break go while inner blanks
// stay. The cast to unsigned keeps UTF-8 bytes above 127 from comparing as negative and being cut.
// The answer points into the caller's bytes.
std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && static_cast<unsigned char>(text.front()) <= 32) text.remove_prefix(1);
  while (!text.empty() && static_cast<unsigned char>(text.back()) <= 32) text.remove_suffix(1);
  return text;
}

// Re-enables the tree and ends the grid's batch however the copy ends.
class CopyScope {
 public:
  CopyScope(DataModule& dm, StringGrid& grid) : FDm(dm), FGrid(grid) {}
  ~CopyScope() {
    CloseBatch();
    if (FTreeDisabled && FDm.OnStructureTreeEnabled) FDm.OnStructureTreeEnabled(true);
  }
  void DisableTree() {
    if (FDm.OnStructureTreeEnabled) FDm.OnStructureTreeEnabled(false);
    FTreeDisabled = true;
  }
  void OpenBatch() {
    FGrid.BeginUpdate();
    FBatchOpen = true;
  }
  // The flag lets the normal path close the batch before the first row is selected, while the
  // destructor's later call does nothing.
  void CloseBatch() {
    if (FBatchOpen) FGrid.EndUpdate();
    FBatchOpen = false;
  }

 private:
  DataModule& FDm;
  StringGrid& FGrid;
  bool FTreeDisabled = false;
  bool FBatchOpen = false;
};
}  // namespace

int FillGridFromQuery(DataModule& dm, StringGrid& grid, QString& elapsedText,
                      ProgressCallBack progress) {
  dm.SetError_Str(QStringLiteral("在 __QV_DM_填充记录到网格 例程中, "));
  if (progress) dm.FCallBackTableRecordUpdateProgressBar = progress;

  // Declared outside the try, so its destructor runs when the function returns, after either
  // outcome, and also when an exception of another kind passes through.
  CopyScope scope(dm, grid);
  try {
    const SqlResult& result = dm.RecordsQuery().Result();
    const int fields = result.fieldNames.size();
    const int records = result.rowCount;
    AddResultColumns(grid, result.fieldNames);
    scope.DisableTree();
    grid.SetRowCount(records);

    scope.OpenBatch();
    QElapsedTimer stopwatch;
    stopwatch.start();
    // A column whose values need no trimming is shared with the result as
    // it is; the others are built trimmed, cell by cell.
    std::vector<int> trimmedFields;
    for (int f = 0; f < fields; ++f) {
      if (result.hasUntrimmed[f]) trimmedFields.push_back(f);
      else grid.SetColumnCells(f, result.columns[f]);
    }
    std::vector<CellColumn> trimmed(trimmedFields.size());
    int written = 0;
    // Whatever was copied stays in the grid, also when the copy fails.
    auto publish = [&] {
      for (size_t i = 0; i < trimmedFields.size(); ++i) grid.SetColumnCells(trimmedFields[i], trimmed[i]);
    };
    try {
      int sinceReport = 0;
      int reported = 0;
      for (int row = 0; row < records; ++row) {
        // With 10000 records the reports are 40 and 80 percent; the last 2000 rows bring none.
        if (++sinceReport == kRowsPerReport && progress) {
          reported += sinceReport;
          dm.FCallBackTableRecordUpdateProgressBar(static_cast<float>(static_cast<double>(reported) / records * 100.0));
          sinceReport = 0;
        }
        for (size_t i = 0; i < trimmedFields.size(); ++i) {
          const CellColumn& source = result.columns[trimmedFields[i]];
          if (source.IsNull(row)) trimmed[i].AppendNull();
          else trimmed[i].Append(Trimmed(source.Utf8(row)));
        }
        ++written;
      }
    } catch (...) {
      // A failure after 10 rows still hands over the trimmed cells built so far, then goes on to
      // the outer handler.
      publish();
      throw;
    }
    publish();
    // Set on success alone, in milliseconds; a failed copy leaves the caller's text as it was.
    elapsedText = QString::number(stopwatch.elapsed());

    scope.CloseBatch();
    SelectFirstRow(grid);
    return written;
  } catch (const std::exception&) {
    dm.ShowMessage(dm.Error_Str() + QStringLiteral(" 发生错误! "));
    return 0;
  }
}

void InstallPagedResult(StringGrid& grid, const QStringList& fieldNames, GridRowSource& source, int rows) {
  grid.BeginUpdate();
  AddResultColumns(grid, fieldNames);
  // The grid is given the source's address, and no cells are copied here.
  grid.SetRowSource(&source);
  grid.SetRowCount(rows);
  grid.EndUpdate();
  SelectFirstRow(grid);
}

int InstallResult(StringGrid& grid, const SqlResult& result) {
  grid.BeginUpdate();
  // A source left by an earlier paged result is taken off before the columns are filled with cells
  // of their own.
  grid.SetRowSource(nullptr);
  AddResultColumns(grid, result.fieldNames);
  grid.SetRowCount(result.rowCount);
  for (int f = 0; f < static_cast<int>(result.columns.size()); ++f) grid.SetColumnCells(f, result.columns[f]);
  grid.EndUpdate();
  SelectFirstRow(grid);
  return result.rowCount;
}
