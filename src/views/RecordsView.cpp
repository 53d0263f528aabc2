/*
 * Shows the table or view selected in the tree on three tabs: its rows, its fields and its
 * indexes. A refresh settles unwritten edits, drops the old pages and starts a job that works out
 * keys and order and reads the first page off the window's thread; the finish handler then puts
 * paged records behind the grid, hands the same pages to the editor and starts the row count. The
 * FRows members keep what the shown rows were read with, so later reads do not depend on the tool
 * bar or the tree. Grid and editor only borrow the pages and must let go before FPaged is
 * destroyed.
 */
#include "views/RecordsView.h"

#include <QEvent>
#include <algorithm>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QElapsedTimer>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "base/TextUtils.h"
#include "data/DataModule.h"
#include "data/catalogue/SqlCatalogue.h"
#include "data/engine/SqlConnection.h"
#include "data/engine/SqlJob.h"
#include "data/engine/SqlQuery.h"
#include "data/paging/PagedTable.h"
#include "data/sqltext/SqlScript.h"
#include "data/store/SettingsStore.h"
#include "dialogs/FieldContentDialog.h"
#include "dialogs/VisibleColumnsDialog.h"
#include "kit/controls/FieldOrder.h"
#include "kit/controls/FilterValue.h"
#include "kit/controls/QueryCount.h"
#include "kit/grid/GridPopupMenu.h"
#include "kit/grid/GridUtils.h"
#include "kit/grid/StringGrid.h"
#include "kit/grid/CellMarksDelegate.h"
#include "kit/grid/StripedRows.h"
#include "kit/style/StylePatches.h"
#include "views/FillGrid.h"
#include "views/PagedRecords.h"
#include "views/RecordsEditor.h"
#include "data/edit/RowKeys.h"
#include "views/TableFields.h"
#include "views/TableIndexes.h"
#include "views/TreeNodes.h"

namespace {
// The rows' order for the chosen field and direction, ties broken by the
// row keys (the ROWID, or the key of a table without row ids). With no
// field chosen a table is read by its row keys and a view by its first
// column. Reads the catalogue, so it runs with the records, off the
// window's thread.
SeekOrder RowsOrder(SqlConnection& connection, const QString& table, const RowKeys& keys, const QString& field,
                    bool descending) {
  SeekOrder order;
  order.descending = descending;
  order.keys = keys.KeyExpressions();
  // The loop for a view runs at most once: mid(0, 1) gives the first field name, or nothing when
  // there is none, and the order then has no column.
  if (!field.isEmpty()) order.column = SqlScript::QuotedName(field);
  else if (keys.IsView())
    for (const QString& name : SqlCatalogue::FieldNames(connection, table).mid(0, 1))
      order.column = SqlScript::QuotedName(name);
  return order;
}

// Shown while rows are counted and also compared with: the CountEnded handler looks for this very
// text to tell whether the tip still speaks of the count.
const QString kCountingTip = QStringLiteral(" 正在统计记录数… ");

QLabel* ToolBarLabel(QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setObjectName(QStringLiteral("lblTableRecordsTip"));
  label->setAlignment(Qt::AlignCenter);
  // A narrow window still shows the whole status line, on two lines.
  label->setWordWrap(true);
  label->setMinimumWidth(0);
  return label;
}
}  // namespace

RecordsView::RecordsView(QObject* owner, DataModule& dm)
    : ContentView(owner, QStringLiteral("layTableRecordsRoot")), FDm(dm) {
  setObjectName(QStringLiteral("TfrmTableRecords"));
  BuildControls();
}

// The order matters. The editor takes the grid, the tip label and the four edit buttons, so the
// tool bar, the edit bar and the records grid are made before it, and ApplyBorder comes last
// because it reaches into every grid, its delegate and the tool bar's field controls.
void RecordsView::BuildControls() {
  tbcTableRecords = new QTabWidget(Root());
  tbcTableRecords->setObjectName(QStringLiteral("tbcTableRecords"));
  Root()->layout()->addWidget(tbcTableRecords);
  // The order here sets the tab indexes: widget(0) to widget(2) below and the number passed to
  // ShowPage count on it.
  const struct {
    const char* name;
    const char* text;
  } pages[] = {{"tbtmTableRecords", "数据表记录"}, {"tbtmTableFields", "数据表字段"}, {"tbtmTableIndex", "数据表索引"}};
  for (const auto& page : pages) {
    auto* widget = new QWidget(tbcTableRecords);
    widget->setObjectName(QLatin1String(page.name));
    auto* layout = new QVBoxLayout(widget);
    layout->setContentsMargins(0, 3, 0, 0);
    layout->setSpacing(3);
    tbcTableRecords->addTab(widget, QString::fromUtf8(page.text));
  }
  QWidget* recordsPage = tbcTableRecords->widget(0);

  auto* toolBar = layTableRecToolBar = new QWidget(recordsPage);
  toolBar->setObjectName(QStringLiteral("layTableRecToolBar"));
  toolBar->setFixedHeight(38);
  auto* toolLayout = new QHBoxLayout(toolBar);
  toolLayout->setContentsMargins(3, 3, 3, 3);
  toolLayout->setSpacing(0);
  // Resizes of the tool bar arrive in eventFilter, which lets FitToolBar share out the new width.
  toolBar->installEventFilter(this);
  rectangle_ToolbarBorder = new BorderFrame(*toolBar);
  rectangle_ToolbarBorder->setObjectName(QStringLiteral("rectangle_ToolbarBorder"));
  rectangle_ToolbarBorder->SetSides(Qt::TopEdge | Qt::LeftEdge | Qt::RightEdge);
  sbtnRefreshRecords = new QPushButton(QStringLiteral("刷新记录"), toolBar);
  sbtnRefreshRecords->setObjectName(QStringLiteral("sbtnRefreshRecords"));
  sbtnRefreshRecords->setFixedSize(kRefreshWidth, 32);
  qcQueryCount = new QueryCount(toolBar);
  qcQueryCount->setObjectName(QStringLiteral("qcQueryCount"));
  qcQueryCount->SetPrompt(QStringLiteral("查询数量:"));
  qcQueryCount->setFixedWidth(kQueryCountWidth);
  flFieldList = new FieldList(toolBar);
  flFieldList->setObjectName(QStringLiteral("flFieldList"));
  flFieldList->SetPrompt(QStringLiteral("字段列表:"));
  flFieldList->setFixedWidth(kFieldListWidth);
  fvFilterValue = new FilterValue(toolBar);
  fvFilterValue->setObjectName(QStringLiteral("fvFilterValue"));
  fvFilterValue->SetPrompt(QStringLiteral("过滤值:"));
  fvFilterValue->setFixedWidth(kFilterValueWidth);
  foFieldOrder = new FieldOrder(toolBar);
  foFieldOrder->setObjectName(QStringLiteral("foFieldOrder"));
  foFieldOrder->SetPrompt(QStringLiteral("排序:"));
  foFieldOrder->setFixedWidth(kFieldOrderWidth);
  lblTableRecordsTip = ToolBarLabel(toolBar);
  // The progress bar sits in a layout inside the label, so it shares the tip's place and takes no
  // width of its own in the tool bar.
  auto* tipLayout = new QHBoxLayout(lblTableRecordsTip);
  tipLayout->setContentsMargins(10, 10, 10, 10);
  pbRecordCounts = new QProgressBar(lblTableRecordsTip);
  pbRecordCounts->setObjectName(QStringLiteral("pbRecrodCounts"));
  pbRecordCounts->setTextVisible(false);
  pbRecordCounts->hide();
  tipLayout->addWidget(pbRecordCounts);
  for (QWidget* control : std::initializer_list<QWidget*>{sbtnRefreshRecords, qcQueryCount, flFieldList,
                                                           fvFilterValue, foFieldOrder})
    toolLayout->addWidget(control);
  // The one item with a stretch factor: the tip gets whatever width the fixed-width controls
  // leave.
  toolLayout->addWidget(lblTableRecordsTip, 1);
  recordsPage->layout()->addWidget(toolBar);

  // Called between adding the tool bar and the grid, which places the edit bar between them; it
  // also fills in the button pointers handed to the editor below.
  BuildEditBar(recordsPage);
  strgTableRecords = new StringGrid(recordsPage);
  strgTableRecords->setObjectName(QStringLiteral("strgTableRecords"));
  // ApplyBorder casts the delegate of each grid to StripedRowDelegate with a static_cast, so a
  // delegate set on any of them must derive from that class.
  strgTableRecords->setItemDelegate(new CellMarksDelegate(*strgTableRecords, strgTableRecords));
  pmTableRecords = new GridPopupMenu(*strgTableRecords, QStringLiteral("pmTableRecords"),
                                     [this] { strgTableRecordsHeaderClick(); });
  recordsPage->layout()->addWidget(strgTableRecords);
  FEditor = new RecordsEditor(FDm, *strgTableRecords, *lblTableRecordsTip,
                              {sbtnAddRecord, sbtnDeleteRecords, sbtnWriteChanges, sbtnRevertChanges});
  FEditor->ReadWholeValue = [this](int column, int row, SqlValue& value) { return ReadWholeValue(column, row, value); };
  // Written rows are read again and counted again, quietly: the tip keeps
  // saying what was written.
  FEditor->ReadAgain = [this] {
    // The rows may have been dropped since the write began. With rows, the reload counts again, so
    // the button has to be brought in line with the count.
    if (!FPaged) return;
    FPaged->Reload();
    ShowRefreshButton();
  };
  FEditor->ShowReadOnly = [this](int column, int row) {
    strgTableRecordsCellDblClick(strgTableRecords->model()->index(row, column));
  };
  pmTableRecords->AddEntry("mBtnSetNull", QStringLiteral("设为 NULL"), QStringLiteral("Ctrl+Shift+N"),
                           [this] { FEditor->SetNull(); });
  pmTableRecords->AddEntry("mBtnExportRecords", QStringLiteral("导出数据…"), QString(), [this] {
    // ExportShownRows is a hook set from outside; while it is empty the menu entry does nothing.
    if (ExportShownRows) ExportShownRows();
  });

  strgTableFields = new StringGrid(tbcTableRecords->widget(1));
  strgTableFields->setObjectName(QStringLiteral("strgTableFields"));
  strgTableFields->setItemDelegate(new StripedRowDelegate(strgTableFields));
  strgTableFields->AddColumn(QStringLiteral("字段名称"), 200);
  strgTableFields->AddColumn(QStringLiteral("字段类型"), 200);
  strgTableFields->AddColumn(QStringLiteral("字段大小"), 200);
  tbcTableRecords->widget(1)->layout()->addWidget(strgTableFields);

  strgTableIndexes = new StringGrid(tbcTableRecords->widget(2));
  strgTableIndexes->setObjectName(QStringLiteral("strgTableIndexes"));
  strgTableIndexes->setItemDelegate(new StripedRowDelegate(strgTableIndexes));
  AddIndexColumns(*strgTableIndexes);
  tbcTableRecords->widget(2)->layout()->addWidget(strgTableIndexes);

  // The last entry is no number, so RecordLimit turns it into -1 and RecordsStatement adds no
  // LIMIT. Index 0, chosen next, makes 100 rows the starting limit.
  qcQueryCount->SetValueList({QStringLiteral("100"), QStringLiteral("500"), QStringLiteral("1000"),
                              QStringLiteral("5000"), QStringLiteral("10000"), QStringLiteral("50000"),
                              QStringLiteral("100000"), QStringLiteral("全部")});
  qcQueryCount->SetValueIndex(0);
  StylePatches::AddTabHighlight(*tbcTableRecords);
  // The viewport is watched rather than the grid, because its width is what SpreadColumns divides
  // among the columns.
  strgTableRecords->viewport()->installEventFilter(this);
  strgTableFields->viewport()->installEventFilter(this);
  StylePatches::PatchGridStyle(*strgTableRecords, true);
  StylePatches::PatchGridStyle(*strgTableFields, true);
  StylePatches::PatchGridStyle(*strgTableIndexes, true);
  connect(sbtnRefreshRecords, &QPushButton::clicked, this, &RecordsView::sbtnRefreshRecordsClick);
  // Enter in the filter box reads the records again with the filter, as
  // the refresh button does.
  connect(fvFilterValue, &FilterValue::Entered, this, &RecordsView::RefreshTableRecords);
  FProgressTimer = new QTimer(this);
  // Ticks ten times a second, and only while a refresh runs: RefreshTableRecords starts it and
  // FinishRefresh stops it.
  FProgressTimer->setInterval(100);
  connect(FProgressTimer, &QTimer::timeout, this, &RecordsView::ShowProgress);
  connect(strgTableRecords->horizontalHeader(), &QHeaderView::sectionClicked, this,
          &RecordsView::strgTableRecordsHeaderClick);
  ApplyBorder();
}

// Level 3 of the tree is the table itself and level 4 a node below it, whose parent is the table.
// Any other level gives an empty name, which RefreshTableRecords takes as nothing to read. This
// follows the selection, which may have moved on from the rows in the grid; those are named by
// FRowsTable.
QString RecordsView::SelectedTableName() const {
  QTreeWidgetItem* selected = FTree ? FTree->currentItem() : nullptr;
  const int level = TreeNodes::NodeLevel(selected);
  if (level == 3) return TreeNodes::ExactName(selected);
  if (level == 4) return TreeNodes::ExactName(selected->parent());
  return QString();
}

QString RecordsView::SelectedDatabaseName() const {
  QTreeWidgetItem* database = TreeNodes::DatabaseNodeOf(FTree ? FTree->currentItem() : nullptr);
  return database ? database->text(0) : QString();
}

// The rows argument must be a complete statement with its order, since LIMIT can only come after
// it. A count of "500" appends " LIMIT 500 "; an empty count, either word for all, or text that is
// no number leaves the statement as it was.
QString RecordsView::RecordsStatement(const QString& rows, const QString& count) {
  const bool all = count.isEmpty() || count == QLatin1String("all") || count == QStringLiteral("全部");
  bool isNumber = false;
  const int limit = count.toInt(&isNumber);
  return !all && isNumber ? rows + QStringLiteral(" LIMIT %1 ").arg(limit) : rows;
}

// The same reading of the count as in RecordsStatement, for the paged read: "1000" gives 1000,
// while "all" or an empty text gives -1, meaning no limit. The two must agree, or the statement
// for the shown rows would cover other rows than the grid.
qint64 RecordsView::RecordLimit(const QString& count) {
  bool isNumber = false;
  const int limit = count.toInt(&isNumber);
  return isNumber && count != QLatin1String("all") ? limit : -1;
}

void RecordsView::BuildEditBar(QWidget* page) {
  layTableEditBar = new QWidget(page);
  layTableEditBar->setObjectName(QStringLiteral("layTableEditBar"));
  auto* layout = new QHBoxLayout(layTableEditBar);
  layout->setContentsMargins(3, 0, 3, 0);
  layout->setSpacing(3);
  // Each entry points at the member that is to hold its button, so the loop both makes the button
  // and stores it where BuildControls expects it.
  const struct {
    QPushButton** button;
    const char* name;
    const char* text;
    const char* keys;
  } buttons[] = {{&sbtnAddRecord, "sbtnAddRecord", "新增记录", "Ctrl+Insert"},
                 {&sbtnDeleteRecords, "sbtnDeleteRecords", "删除记录", "Ctrl+Delete"},
                 {&sbtnWriteChanges, "sbtnWriteChanges", "写入更改", "Ctrl+S"},
                 {&sbtnRevertChanges, "sbtnRevertChanges", "放弃更改", nullptr}};
  for (const auto& entry : buttons) {
    auto* button = *entry.button = new QPushButton(QString::fromUtf8(entry.text), layTableEditBar);
    button->setObjectName(QLatin1String(entry.name));
    button->setFixedHeight(28);
    button->setMinimumWidth(96);
    // The key names are only text for the tool tip; no shortcut is bound here.
    if (entry.keys) button->setToolTip(QString::fromUtf8(entry.text) + QStringLiteral(" (") + QLatin1String(entry.keys) + QLatin1Char(')'));
    layout->addWidget(button);
  }
  layout->addStretch(1);
  page->layout()->addWidget(layTableEditBar);
}

// One button with three meanings, tested in this order: stop the read, stop the count, or read
// again. A running job alone is not enough for the first, as FRefreshing tells whether that job is
// this view's read.
void RecordsView::sbtnRefreshRecordsClick() {
  SqlJob& job = FDm.RecordsJob();
  // The stop does not wait for the worker: the read ends and tells what
  // it did while the window goes on painting.
  if (job.Running() && FRefreshing) {
    job.RequestStop();
    // Shows the stopping message at once instead of at the next timer tick.
    ShowProgress();
  } else if (FPaged && FPaged->Counting()) {
    FPaged->StopCount();
  } else {
    RefreshTableRecords();
  }
}

void RecordsView::RefreshWhenShown() {
  // The page in front of the content tabs is visible to the window even
  // before the window itself is shown.
  if (Root()->isVisibleTo(Root()->window())) RefreshTableRecords();
  else FStale = true;
}

// The flag is cleared inside RefreshTableRecords, after pending edits are settled. When the user
// keeps the edits it stays set, and the next call here tries again.
void RecordsView::RefreshIfStale() {
  if (FStale) RefreshTableRecords();
}

void RecordsView::StopRefresh() {
  // Leaves the job alone when it is doing something other than this view's read.
  if (FRefreshing) FDm.RecordsJob().Stop();
}

// What the records job reads before the first rows show, and what they
// are read with.
struct RecordsView::FirstRead {
  QString table;
  // Null without a filter, otherwise the finished LIKE pattern. Null is the test for whether the
  // statement has a :F to bind, here and later through FRowsFilter.
  QString filter;
  QString count;
  QStringList params;  // the database connection's, for the page reader
  RowKeys keys;
  std::vector<ColumnTraits> traits;
  PagedSource source;
  // Kept without a select list, so that ShownRowsStatement can put only the visible columns in
  // front of it.
  QString from;  // the rows' source and order
  QString rows;  // the statement and its order, without the LIMIT
  SqlResult first;
};

// Split in two: everything taken from widgets is read here on the window's thread, and everything
// that asks the database runs in the job, which must not touch a control. If edits have to be
// settled first, this call returns and the callback starts the method afresh once they are.
void RecordsView::RefreshTableRecords() {
  // Changes not yet written are written or dropped first; kept, the rows
  // stay as they are.
  if (!FDm.SettleEdits(nullptr, [this] { RefreshTableRecords(); })) return;
  SqlJob& job = FDm.RecordsJob();
  job.Stop();
  // Every refresh passes here, and lambdas cannot be connected with Qt::UniqueConnection, so the
  // flag keeps each signal to one connection; otherwise PauseCount would run once more per
  // refresh.
  if (!FWatchingJobs) {
    // The count reads the whole table: other work on the database goes
    // first, and the count starts again after it.
    FWatchingJobs = true;
    connect(&job, &SqlJob::Started, this, [this] { PauseCount(true); });
    connect(&job, &SqlJob::Finished, this, [this] { PauseCount(false); });
  }
  FStale = false;
  // Lower case lets "ALL" typed by hand match the "all" that RecordLimit and RecordsStatement test
  // for.
  const QString count = TextUtils::TrimControl(qcQueryCount->Value()).toLower();
  const QString table = SelectedTableName();
  SqlConnection* connection = FDm.RecordsQuery().Connection();
  // Leaves before DropPages, so without a selected table or a connection the rows on show stay in
  // the grid.
  if (table.isEmpty() || !connection) return;
  // The rows' source; the job puts the selected columns in front of it.
  QString source = QStringLiteral(" FROM ") + SqlScript::QuotedName(table);
  const QString field = TextUtils::TrimControl(flFieldList->Value());
  const QString value = TextUtils::TrimControl(fvFilterValue->Value());
  QString filter;
  QString condition;
  // A field without a value, or a value without a field, filters nothing: the condition stays
  // empty and the filter stays null.
  if (!field.isEmpty() && !value.isEmpty()) {
    // "%", "_" and "\" in the value match themselves, not any text.
    // Letters of every script match either case (the engine's LOWER and
    // LIKE fold ASCII only).
    condition = QStringLiteral("TRIM(UNICODE_LOWER(%1)) LIKE :F ESCAPE '\\'").arg(SqlScript::QuotedName(field));
    source += QStringLiteral(" WHERE (") + condition + QLatin1Char(')');
    QString escaped = value.toLower();
    // The backslash must be escaped first, or the backslashes put before "%" and "_" would be
    // doubled in turn. The value "50%_A" is lower-cased to "50%_a", becomes "50\%\_a" here, and
    // "%50\%\_a%" once wrapped to match anywhere in the field.
    escaped.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
        .replace(QLatin1Char('%'), QStringLiteral("\\%"))
        .replace(QLatin1Char('_'), QStringLiteral("\\_"));
    filter = QLatin1Char('%') + escaped + QLatin1Char('%');
  }
  // Kept as the opening of the message box FinishRefresh shows if the read fails.
  FDm.SetError_Str(QStringLiteral("在 __QV_Tablerecords_刷新数据表记录 例程中的子例程 __QV_PROC_赋值_SQL 例程中, "));
  const bool descending = foFieldOrder->OrderType() != otASC;

  // The grid's old rows are let go before the new ones are read, so a second
  // read of a large table never holds two results.
  DropPages();
  GridUtils::ClearGridColumns(*strgTableRecords);
  FDm.RecordsQuery().Close();

  // Held by both lambdas: the job fills it and the finish handler takes its parts over afterwards.
  // Shared ownership keeps it alive after this method has returned.
  auto read = std::make_shared<FirstRead>();
  read->table = table;
  read->filter = filter;
  read->count = count;
  read->params = connection->Params();
  QElapsedTimer clock;
  // Started before the job and copied into the finish handler; the copy keeps the starting moment,
  // so the time shown includes any wait before the read got going.
  clock.start();
  FRefreshing = true;
  sbtnRefreshRecords->setText(QStringLiteral("停止刷新"));
  strgTableRecords->setEnabled(false);
  // A range of 0 to 0 makes a busy bar without an end, since the number of rows is not known yet.
  pbRecordCounts->setRange(0, 0);
  pbRecordCounts->show();
  FProgressTimer->start();
  const qint64 limit = RecordLimit(count);
  job.Start(
      *connection,
      [connection, source, condition, field, descending, limit, read] {
        // The keys come first because the traits, the select list and the order below are all
        // derived from them.
        read->keys = RowKeys::Of(*connection, read->table);
        if (read->keys.Keyed()) read->traits = ReadColumnTraits(*connection, read->table);
        // Each row brings its key along after the table's own columns.
        PagedSource& paged = read->source;
        paged.columns = QStringLiteral("*") + read->keys.SelectedKeys();
        paged.table = SqlScript::QuotedName(read->table);
        paged.condition = condition;
        // An unfiltered statement has no :F, so there is nothing to bind.
        if (!read->filter.isNull()) paged.values.emplace_back(QStringLiteral(":F"), read->filter);
        paged.order = RowsOrder(*connection, read->table, read->keys, field, descending);
        paged.limit = limit;
        // Uses the same order as the pages. ReadWholeValue finds a view's row by its offset in
        // this statement, so a different order here would open the value of another row.
        read->from = source + SeekPage::OrderBy(paged.order);
        read->rows = QStringLiteral("SELECT ") + paged.columns + read->from;
        PagedTable first(*connection, paged);
        read->first = first.ReadPage(0);
        TrimCells(read->first);
      },
      [this, read, clock](std::exception_ptr failure, bool stopped) {
        FinishRefresh(*read, failure, stopped, clock.elapsed());
      });
}

void RecordsView::FinishRefresh(FirstRead& read, std::exception_ptr failure, bool stopped, qint64 elapsedMs) {
  // The controls are put back before the outcome is looked at, because the stopped and failed
  // cases return early and would otherwise leave the grid disabled and the button offering to
  // stop.
  FRefreshing = false;
  FProgressTimer->stop();
  pbRecordCounts->hide();
  sbtnRefreshRecords->setText(QStringLiteral("刷新记录"));
  strgTableRecords->setEnabled(true);
  // A stop that came after the read had ended shows what was read.
  if (stopped && failure) {
    lblTableRecordsTip->setText(QStringLiteral(" 已停止刷新 "));
    return;
  }
  if (failure) {
    QString message;
    try {
      // The failure comes from the job as an exception_ptr; rethrowing it is the way to get at its
      // text.
      std::rethrow_exception(failure);
    } catch (const std::exception& error) {
      message = QString::fromUtf8(error.what());
    }
    // A view over a table that was dropped stays so at every selection:
    // the tip says why it cannot be read, without a box to dismiss.
    if (read.keys.IsView()) {
      lblTableRecordsTip->setText(QStringLiteral(" 视图 <") + read.table + QStringLiteral("> 无法读取: ") + message);
      return;
    }
    FDm.ShowMessage(FDm.Error_Str() + QChar(13) + QStringLiteral(" 打开数据表时发生错误! ") + QChar(13) + message);
    lblTableRecordsTip->clear();
    return;
  }
  FRowsTable = read.table;
  FRowsStatement = read.rows;
  FRowsFilter = read.filter;
  FRowsFrom = read.from;
  FRowsCount = read.count;
  FFirstRowsMs = elapsedMs;
  // The table's own columns: the keys read with each row come after them.
  QStringList fields = read.first.fieldNames;
  // Cuts the key columns off again, which are one more than the key expressions. A table of 4
  // columns with one key expression comes back with 6 names, and 6 - 1 - 1 leaves the 4 that
  // belong in the grid.
  if (read.keys.Keyed()) fields = fields.mid(0, fields.size() - read.keys.KeyExpressions().size() - 1);
  FRowsFields = fields;
  flFieldList->SetValueList(fields);
  RefreshTableFields(FDm, *strgTableFields, read.table);
  RefreshTableIndexes(FDm, *strgTableIndexes, read.table);
  // The first page is moved into the paged records here, so the field names had to be copied out
  // of it beforehand.
  FPaged = std::make_unique<PagedRecords>(FDm, *strgTableRecords, read.params, read.source, read.keys,
                                          std::move(read.first));
  strgTableRecords->BeginUpdate();
  InstallPagedResult(*strgTableRecords, fields, *FPaged, static_cast<int>(FPaged->KnownRows()));
  // Stored choices are matched against the headers, so the columns must be installed already; the
  // widths follow afterwards, as they depend on how many columns are visible.
  ApplyStoredVisibleColumns(read.table);
  ResizeColumns();
  strgTableRecords->EndUpdate();
  RecordsEditor::Read editing;
  editing.table = read.keys.IsView() ? QString() : read.table;
  editing.connection = FDm.RecordsQuery().Connection();
  editing.keys = read.keys.Shape();
  editing.columns = fields;
  editing.traits = std::move(read.traits);
  // A bare pointer into FPaged, valid until DropPages, which clears the editor before it frees the
  // pages.
  editing.pages = &FPaged->Pages();
  FEditor->Reset(std::move(editing));
  // These three handlers are set before StartCount below, so that nothing the count reports is
  // missed.
  FPaged->RowsKnown = [this](qint64 rows) { FEditor->SetReadRows(static_cast<int>(rows)); };
  FPaged->CountEnded = [this] {
    ShowRefreshButton();
    // Says the total only when the count was not merely paused and the tip still shows the
    // counting text, so that an error or a note from the editor is not overwritten.
    if (!FCountPaused && lblTableRecordsTip->text() == kCountingTip) ShowRowCount();
  };
  FPaged->Failed = [this](const QString& message) {
    lblTableRecordsTip->setText(QStringLiteral(" 读取记录时发生错误: ") + message);
  };
  if (!FPaged->Counted()) FPaged->StartCount();
  ShowRefreshButton();
  ShowRowCount();
}

void RecordsView::ShowRefreshButton() {
  sbtnRefreshRecords->setText(FRefreshing                          ? QStringLiteral("停止刷新")
                              : FPaged && FPaged->Counting() ? QStringLiteral("停止统计")
                                                             : QStringLiteral("刷新记录"));
}

void RecordsView::ShowRowCount() {
  // While changes are pending the tip is left to the editor.
  if (!FPaged || FEditor->HasChanges()) return;
  if (FPaged->Counting()) {
    lblTableRecordsTip->setText(kCountingTip);
    return;
  }
  // A result read whole with its first rows says so as it always has.
  const qint64 rows = FPaged->KnownRows();
  // Fewer rows than one page mean that the first read brought the whole result, so its time is the
  // time of the complete read. For larger results it would cover the first page only and is left
  // out. In the last case the count was stopped, and the known rows are just a lower bound.
  if (rows < RecordPages::kPageRows)
    lblTableRecordsTip->setText(QStringLiteral("已刷新 %1 条记录, 用时 %2 毫秒 ").arg(rows).arg(FFirstRowsMs));
  else if (FPaged->Counted())
    lblTableRecordsTip->setText(QStringLiteral(" 共 %1 条记录 ").arg(rows));
  else
    lblTableRecordsTip->setText(QStringLiteral(" 已停止统计, 至少有 %1 条记录 ").arg(rows));
}

void RecordsView::DropPages() {
  if (!FPaged) return;
  // The row source goes first and the row count falls to 0, so that a repaint cannot ask for rows
  // from pages about to be freed. The editor drops its pointer next, and only then are the pages
  // destroyed.
  strgTableRecords->SetRowSource(nullptr);
  strgTableRecords->SetRowCount(0);
  FEditor->Clear();
  FPaged.reset();
}

// FCountPaused tells a count stopped here from one the user stopped with the button: only the
// former starts again when the job finishes.
void RecordsView::PauseCount(bool pause) {
  if (!FPaged) return;
  if (pause && FPaged->Counting()) {
    // Set before StopCount, so that a CountEnded call caused by the stop already sees the pause
    // and does not announce a total.
    FCountPaused = true;
    FPaged->StopCount();
  } else if (!pause && FCountPaused) {
    FCountPaused = false;
    FPaged->StartCount();
  }
  ShowRefreshButton();
}

void RecordsView::ShowProgress() {
  if (FDm.RecordsJob().Stopping()) {
    lblTableRecordsTip->setText(QStringLiteral(" 正在停止… "));
    return;
  }
  const qint64 rowsRead = FDm.RecordsJob().Progress();
  // During a refresh the maximum is 0 and the busy bar is left alone. With a real maximum the
  // number is capped to it while still 64 bits wide, so the narrowing to int cannot overflow.
  if (pbRecordCounts->maximum() > 0) pbRecordCounts->setValue(static_cast<int>(std::min<qint64>(rowsRead, pbRecordCounts->maximum())));
  SqlConnection* connection = FDm.RecordsJob().Connection();
  lblTableRecordsTip->setText(connection && connection->WaitingForLock()
                                  ? QStringLiteral(" 数据库被其它程序锁定, 正在等待... ")
                                  : QStringLiteral(" 已读取 %1 条记录 ").arg(rowsRead));
}

void RecordsView::ApplyStoredVisibleColumns(const QString& tableName) {
  StringGrid& grid = *strgTableRecords;
  QStringList names;
  try {
    QString columns;
    // SaveVisibleColumns ends each name with a semicolon, so "id;name;" splits into "id", "name"
    // and an empty part that matches no named header. Names and headers are both trimmed and
    // lower-cased before they are compared.
    if (FDm.Settings().StoredVisibleColumns(SelectedDatabaseName(), tableName, columns))
      names = TextUtils::TrimControl(columns).toLower().split(QLatin1Char(';'));
  } catch (const std::exception& error) {
    // After a failed read of the settings the list stays empty, nothing matches, and every column
    // is shown.
    FDm.ShowMessage(QString::fromUtf8(error.what()));
  }
  // A stored choice that matches no column any more (renamed or dropped
  // since) shows every column rather than an empty grid.
  std::vector<bool> stored(grid.ColumnCount());
  for (int column = 0; column < grid.ColumnCount(); ++column)
    stored[column] = names.contains(TextUtils::TrimControl(grid.Header(column)).toLower());
  const bool anyMatch = std::find(stored.begin(), stored.end(), true) != stored.end();
  for (int column = 0; column < grid.ColumnCount(); ++column) grid.SetColumnVisible(column, !anyMatch || stored[column]);
}

void RecordsView::ResizeColumns() {
  SpreadColumns(*strgTableRecords);
  SpreadColumns(*strgTableFields);
}

// The division is between integers: a viewport 1000 pixels wide with 3 visible columns gives each
// 333, together 999.
void RecordsView::SpreadColumns(StringGrid& grid) {
  int visible = 0;
  for (int column = 0; column < grid.ColumnCount(); ++column) visible += grid.IsColumnVisible(column) ? 1 : 0;
  // Also keeps the division below from dividing by zero.
  if (visible == 0) return;
  // Whole pixels, rounded down, so the columns never need a scroll bar.
  const float width = static_cast<float>(grid.viewport()->width() / visible);
  for (int column = 0; column < grid.ColumnCount(); ++column) grid.SetColumnWidth(column, width);
}

void RecordsView::strgTableRecordsCellDblClick(const QModelIndex& cell) {
  if (!cell.isValid()) return;
  const QString caption = QStringLiteral("[") + strgTableRecords->Header(cell.column()) + QStringLiteral("] 字段内容");
  if (FEditor->BlobColumn(cell.column())) {
    // The cell holds only the start of a BLOB: read the row's value again, whole.
    try {
      SqlValue value;
      if (!ReadWholeValue(cell.column(), cell.row(), value)) {
        FDm.ShowMessage(QStringLiteral(" 这条记录已不在数据表中 (可能已被删除), 请刷新记录 "));
        return;
      }
      // A column that may hold BLOBs can hold other values in some rows; for those the code falls
      // through and shows the cell's text from the grid.
      if (value.isBlob) {
        ShowFieldContent(strgTableRecords, FDm, caption, value.bytes, {BorderColor(), BorderOpacity()});
        return;
      }
    } catch (const std::exception& error) {
      FDm.ShowMessage(QString::fromUtf8(error.what()));
      return;
    }
  }
  ShowFieldContent(strgTableRecords, FDm, caption, strgTableRecords->Cells(cell.column(), cell.row()),
                   {BorderColor(), BorderOpacity()});
}

// Returns the shown rows as one statement: the visible columns, then the source, filter, order and
// limit they were read with. With id and name visible and a count of 100 it selects those two and
// ends in LIMIT 100; a filter adds :F to values. Without a visible column it returns an empty
// string and leaves values untouched.
QString RecordsView::ShownRowsStatement(std::vector<std::pair<QString, QVariant>>& values) const {
  // After a failed refresh FRowsTable still names the former table, but the grid has no columns by
  // then, so the second test rules that case out.
  if (FRowsTable.isEmpty() || strgTableRecords->ColumnCount() == 0) return QString();
  QStringList columns;
  for (int column = 0; column < strgTableRecords->ColumnCount(); ++column)
    if (strgTableRecords->IsColumnVisible(column)) columns.append(SqlScript::QuotedName(FRowsFields.value(column)));
  if (columns.isEmpty()) return QString();
  values.clear();
  if (!FRowsFilter.isNull()) values.emplace_back(QStringLiteral(":F"), FRowsFilter);
  return RecordsStatement(QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) + FRowsFrom, FRowsCount);
}

bool RecordsView::ReadWholeValue(int column, int row, SqlValue& value) {
  SqlConnection* connection = FDm.RecordsQuery().Connection();
  // A table's row is found by its key, wherever other rows have come or
  // gone since the read; a view's only by its place in the same read.
  if (FEditor->Keys().Keyed())
    return FPaged && FPaged->Pages().KeysOf({row}).ReadField(connection, FRowsTable, FRowsFields.value(column), row, value);
  SqlQuery query(connection);
  // The row index counts from 0, so row 7 skips seven rows and reads the eighth. FRowsStatement is
  // kept without a LIMIT of its own so that this one can be appended.
  query.SetSQL(FRowsStatement + QStringLiteral(" LIMIT 1 OFFSET :R "));
  if (!FRowsFilter.isNull()) query.BindValue(QStringLiteral(":F"), FRowsFilter);
  query.BindValue(QStringLiteral(":R"), row);
  // The grid's column number fits the result directly, because the statement selects "*" first.
  value = query.FirstRowValue(column);
  return true;
}

void RecordsView::strgTableRecordsHeaderClick() {
  QStringList fields;
  QStringList visible;
  for (int column = 0; column < strgTableRecords->ColumnCount(); ++column) {
    fields.append(strgTableRecords->Header(column));
    if (strgTableRecords->IsColumnVisible(column)) visible.append(strgTableRecords->Header(column));
  }
  // An empty grid has no columns to choose from, so no dialog opens.
  if (visible.isEmpty()) return;
  ShowVisibleColumnsDialog(strgTableRecords, FDm, QStringLiteral("字段可视性"), fields, visible,
                           [this](const QStringList& chosen) { ApplyVisibleColumns(chosen); });
}

void RecordsView::ShowPage(int page) { tbcTableRecords->setCurrentIndex(page); }

void RecordsView::ResetToolbar() {
  flFieldList->SetValue(QString());
  fvFilterValue->SetValue(QString());
  lblTableRecordsTip->clear();
}

void RecordsView::ClearRecords() {
  DropPages();
  GridUtils::ClearGridColumns(*strgTableRecords);
  // DropPages returns early when there are no pages and then does not reach the editor, so it is
  // cleared here as well.
  FEditor->Clear();
}

void RecordsView::ApplyVisibleColumns(const QStringList& chosen) {
  // If the choice could not be stored the grid keeps its present columns.
  if (SaveVisibleColumns(chosen)) GridUtils::ShowChosenColumns(*strgTableRecords, chosen);
}

// Stores the choice under the database and table selected in the tree, updating the entry if there
// is one and inserting it otherwise. The names are joined with a semicolon after each, as in
// "id;name;", the form ApplyStoredVisibleColumns splits.
bool RecordsView::SaveVisibleColumns(const QStringList& chosen) {
  FDm.SetError_Str(QStringLiteral("在 __QV_TableRecords_Callback_ShowGridColumns 例程的子例程 __INPROC_ProcessTable 中, "));
  QString columns;
  for (const QString& name : chosen) columns += name + QLatin1Char(';');
  const QString dbName = SelectedDatabaseName();
  const QString table = SelectedTableName();
  SettingsStore& store = FDm.Settings();
  bool saved = true;
  try {
    // The number is set before each step so that the handler can name the one that failed: 1 for
    // the lookup, 2 for the insert, 3 for the update. A failing update thus picks kSteps[3 - 1],
    // the last text.
    FDm.SetError_ID(1);
    QString stored;
    if (store.StoredVisibleColumns(dbName, table, stored)) {
      FDm.SetError_ID(3);
      store.UpdateVisibleColumns(dbName, table, columns);
    } else {
      FDm.SetError_ID(2);
      store.InsertVisibleColumns(dbName, table, columns);
    }
  } catch (const std::exception& error) {
    static const char* const kSteps[] = {"SELECT 记录时发生错误! ", "INSERT 记录时发生错误! ", "UPDATE 记录时发生错误! "};
    FDm.ShowMessage(FDm.Error_Str() + QString::fromUtf8(kSteps[qBound(1, FDm.Error_ID(), 3) - 1]) + QChar(13) +
                    QString::fromUtf8(error.what()));
    saved = false;
  }
  // Reached after success and failure alike, as the handler above does not return.
  FDm.SettingsQuery().Close();
  return saved;
}

void RecordsView::ApplyBorder() {
  rectangle_ToolbarBorder->SetStroke(BorderColor());
  rectangle_ToolbarBorder->SetStrokeOpacity(BorderOpacity());
  for (PresentedTextControl* control :
       std::initializer_list<PresentedTextControl*>{qcQueryCount, flFieldList, fvFilterValue, foFieldOrder}) {
    // Changes a copy of the control's own pen, so its width and style are kept and only the colour
    // is replaced.
    QPen stroke = control->Stroke();
    stroke.setColor(BorderColor());
    control->SetStroke(stroke);
    control->SetStrokeOpacity(static_cast<float>(BorderOpacity()));
  }
  for (StringGrid* grid : {strgTableRecords, strgTableFields, strgTableIndexes}) {
    BorderFrame* frame = StylePatches::AddBorderRectangle(*grid, false);
    frame->SetStroke(BorderColor());
    frame->SetStrokeOpacity(BorderOpacity());
    GridUtils::StyleGridHeader(*grid, Qt::AlignCenter, BorderColor().rgba(), 29, 0.4f);
    static_cast<StripedRowDelegate*>(grid->itemDelegate())->SetBorderColor(BorderColor());
    grid->viewport()->update();
  }
}

bool RecordsView::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Resize) {
    if (watched == strgTableRecords->viewport()) SpreadColumns(*strgTableRecords);
    else if (watched == strgTableFields->viewport()) SpreadColumns(*strgTableFields);
    else if (watched == layTableRecToolBar) FitToolBar(layTableRecToolBar->width());
  }
  // The resize is passed on as well, so the watched widgets still handle it themselves.
  return ContentView::eventFilter(watched, event);
}

// Sets the widths from the natural ones each time, so controls grow back when the window widens.
// If 200 pixels are lacking and the refresh button can give 50, the filter box is asked for the
// remaining 150, and the field list only for what is then left. The last two entries have equal
// natural and least widths and never shrink.
void RecordsView::FitToolBar(int toolBarWidth) {
  // In the order they give way: each control shrinks down to its least
  // width before the next one starts.
  const struct {
    QWidget* control;
    int natural;
    int least;
  } controls[] = {{sbtnRefreshRecords, kRefreshWidth, 96},
                  {fvFilterValue, kFilterValueWidth, 180},
                  {flFieldList, kFieldListWidth, 180},
                  {qcQueryCount, kQueryCountWidth, kQueryCountWidth},
                  {foFieldOrder, kFieldOrderWidth, kFieldOrderWidth}};
  const QMargins margins = layTableRecToolBar->layout()->contentsMargins();
  int wanted = margins.left() + margins.right() + kTipWidth;
  for (const auto& entry : controls) wanted += entry.natural;
  // A bar wider than needed lacks nothing, and every control gets its natural width.
  int lacking = std::max(0, wanted - toolBarWidth);
  for (const auto& entry : controls) {
    const int given = std::min(lacking, entry.natural - entry.least);
    entry.control->setFixedWidth(entry.natural - given);
    lacking -= given;
  }
}
