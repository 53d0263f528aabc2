/*
 * Lists recorded SQL runs in a grid, narrowed by a search box, and hands the whole text of a
 * double-clicked run to UseText. Toggle and a change of the search text both lead to Refresh,
 * which asks the history for the matching runs and passes them to Fill. Fill rebuilds the grid and
 * FTexts from the same list in the same order, so UseRow can take a grid row as an index into
 * FTexts.
 */
#include "views/SqlHistoryPane.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "base/CellColumn.h"
#include "data/DataModule.h"
#include "data/store/RunHistory.h"
#include "kit/grid/StringGrid.h"

namespace {
// The order must match the headers in the constructor, since Fill addresses the grid's columns by
// these values. kColumns is their number, 6, and not a column.
enum Column { kStarted, kText, kDatabase, kOutcome, kCount, kDuration, kColumns };

// How a run ended, in a few words.
QString OutcomeText(const HistoryEntry& entry) {
  if (!entry.Ended) return QStringLiteral("未结束");
  return entry.Succeeded ? QStringLiteral("成功") : QStringLiteral("失败: ") + entry.Message.simplified();
}

QString CountText(const HistoryEntry& entry) {
  if (!entry.Ended || !entry.Succeeded) return QString();
  // A run with 5 rows reads "5 条记录" even if it also changed some; 0 rows and 3 changes read "修改 3
  // 条". With neither, as for an UPDATE that matched nothing, the text is "0 条记录".
  if (entry.Rows > 0 || entry.Changes == 0) return QStringLiteral("%1 条记录").arg(entry.Rows);
  return QStringLiteral("修改 %1 条").arg(entry.Changes);
}

void Append(CellColumn& column, const QString& text) {
  // Named so that the bytes live through the call: a view of a temporary's bytes would dangle.
  const QByteArray utf8 = text.toUtf8();
  column.Append(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}
}  // namespace

SqlHistoryPane::SqlHistoryPane(DataModule& dm, RunHistory& history, QWidget* parent)
    : QWidget(parent), FDm(dm), FHistory(history) {
  setObjectName(QStringLiteral("laySQLHistory"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(3, 3, 3, 3);
  layout->setSpacing(3);
  edtHistorySearch = new QLineEdit(this);
  edtHistorySearch->setObjectName(QStringLiteral("edtHistorySearch"));
  edtHistorySearch->setPlaceholderText(QStringLiteral("查找 SQL 文本或数据库"));
  edtHistorySearch->setClearButtonEnabled(true);
  layout->addWidget(edtHistorySearch);
  strgSQLHistory = new StringGrid(this);
  strgSQLHistory->setObjectName(QStringLiteral("strgSQLHistory"));
  strgSQLHistory->BeginUpdate();
  const struct {
    const char* header;
    float width;
  } columns[kColumns] = {{"开始时间", 150}, {"SQL 语句", 420}, {"数据库", 90},
                         {"结果", 120},     {"记录数", 90},    {"用时 (毫秒)", 80}};
  for (const auto& column : columns) strgSQLHistory->AddColumn(QString::fromUtf8(column.header), column.width);
  strgSQLHistory->EndUpdate();
  layout->addWidget(strgSQLHistory, 1);
  lblHistoryTip = new QLabel(this);
  lblHistoryTip->setObjectName(QStringLiteral("lblHistoryTip"));
  layout->addWidget(lblHistoryTip);
  connect(edtHistorySearch, &QLineEdit::textChanged, this, &SqlHistoryPane::Refresh);
  connect(strgSQLHistory, &QAbstractItemView::doubleClicked, this,
          [this](const QModelIndex& index) { UseRow(index.row()); });
  hide();
}

void SqlHistoryPane::Toggle() {
  if (isVisible()) {
    hide();
    return;
  }
  show();
  // Has to follow show(), because Refresh returns at once while the pane is hidden.
  Refresh();
  edtHistorySearch->setFocus();
  edtHistorySearch->selectAll();
}

void SqlHistoryPane::Refresh() {
  // isVisible() is also false while a parent is hidden. Changes of the search made then are caught
  // up by the next Refresh, which reads the box itself.
  if (!isVisible()) return;
  try {
    // If the search throws, Fill is not reached and the rows and texts of the last reading stay,
    // still matching each other.
    Fill(FHistory.Search(edtHistorySearch->text()));
  } catch (const std::exception& error) {
    FDm.ShowMessage(QStringLiteral(" 读取参数库中的 SQL 执行历史时发生错误! ") + QChar(13) + QString::fromUtf8(error.what()));
  }
}

void SqlHistoryPane::Fill(const QList<HistoryEntry>& entries) {
  // The cells are built a column at a time: ten thousand runs fill at once.
  std::vector<CellColumn> cells(kColumns);
  FTexts.clear();
  FTexts.reserve(entries.size());
  for (const HistoryEntry& entry : entries) {
    Append(cells[kStarted], entry.StartedAt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    Append(cells[kDatabase], entry.DBName);
    Append(cells[kDuration], entry.Ended ? QString::number(entry.DurationMs) : QString());
    Append(cells[kCount], CountText(entry));
    Append(cells[kOutcome], OutcomeText(entry));
    // A long text is shown by its beginning; the whole text is kept.
    Append(cells[kText], entry.SQLText.left(300).simplified());
    FTexts.append(entry.SQLText);
  }
  strgSQLHistory->BeginUpdate();
  strgSQLHistory->SetRowCount(static_cast<int>(entries.size()));
  for (int column = 0; column < kColumns; ++column) strgSQLHistory->SetColumnCells(column, cells[column]);
  strgSQLHistory->EndUpdate();
  lblHistoryTip->setText(QStringLiteral(" 共 %1 条执行记录 ").arg(entries.size()));
}

void SqlHistoryPane::UseRow(int row) {
  // Before UseText is set a double click does nothing; calling an empty std::function would throw.
  if (row < 0 || row >= FTexts.size() || !UseText) return;
  UseText(FTexts.at(row));
}
