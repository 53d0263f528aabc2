// Makes the README's pictures of the main pages: starts the program on a
// private settings store with a small sample database, shows each page and
// saves the window as a PNG.
//   screenshots <output folder>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

#include "app/Application.h"
#include "app/MainWindow.h"
#include "data/DataModule.h"
#include "data/engine/SqlConnection.h"
#include "data/alter/AlterPlan.h"
#include "dialogs/AlterPreviewDialog.h"
#include "dialogs/DialogChrome.h"
#include "dialogs/ExportDialog.h"
#include "dialogs/ImportCsvDialog.h"
#include "kit/chrome/TitleBar.h"
#include "kit/grid/StringGrid.h"
#include "kit/text/SqlEditor.h"
#include "views/RecordsEditor.h"
#include "views/RecordsView.h"
#include "views/SqlWorkspace.h"
#include "views/TreeNodes.h"

namespace {
// Messages go to the error stream; questions answer No, file dialogs give
// the sample database.
class SamplePrompts : public IUiPrompts {
 public:
  explicit SamplePrompts(QString path) : FPath(std::move(path)) {}
  void ShowMessage(const QString& text) override { qWarning("%s", qPrintable(text)); }
  // The callback is dropped without being called, so whatever action waits behind a question never
  // runs while the pictures are made.
  void Confirm(const QString&, const std::function<void()>&) override {}
  // Picks the last answer in the list: with three answers it returns 2, with an empty list -1.
  int Choose(const QString&, const QStringList& answers) override { return static_cast<int>(answers.size()) - 1; }
  QString OpenFileName(const QString&, const QString&, const QString&) override { return FPath; }
  QString SaveFileName(const QString&, const QString&, const QString&) override { return {}; }

 private:
  QString FPath;
};

// Handling one event can post others, such as a layout followed by a repaint, so one pass may not
// be enough. Each pass returns once nothing is pending and does not sleep, so this does not wait
// for longer work. That is why the record refreshes and SQL runs below have loops of their own.
void Settle() {
  for (int i = 0; i < 20; ++i) QApplication::processEvents();
}

// Events are handled before the grab so that the picture shows the state set just before the call.
// The folder has to exist already, since saving an image does not create it; main makes it first.
void Save(MainWindow& window, const QString& folder, const char* name) {
  Settle();
  window.grab().save(QDir(folder).filePath(QLatin1String(name)));
}
}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
  QDir().mkpath(folder);
  // Locals are destroyed in reverse order, so this directory, which holds the sample database,
  // outlives parts and is removed after it.
  QTemporaryDir home;
  // Has to be set before StartApplication, so that the program finds its data location in the
  // temporary directory and not in the user's own.
  qputenv("XDG_DATA_HOME", home.path().toUtf8());
  const QString path = home.filePath(QStringLiteral("shop.db"));
  {
    // The block ends this connection before the program opens the same file.
    SqlConnection sample;
    DataModule::ConfigureConnection(&sample, false);
    sample.SetDatabase(path);
    // The recursive queries count 1 to 200 and 1 to 500. An order's item_id is 1 + i % 200, which
    // stays within 1 to 200, so it refers to an existing item: order 200 gets item 1, order 201
    // item 2. Stock is i % 50, so it is 0 for items 50, 100, 150 and 200, which the later query on
    // empty stock relies on.
    sample.ExecuteDirect(QStringLiteral(
        "CREATE TABLE items (id INTEGER PRIMARY KEY, name TEXT NOT NULL, price NUMERIC(10,2), stock INTEGER);"
        "CREATE TABLE orders (id INTEGER PRIMARY KEY, item_id INTEGER REFERENCES items(id), qty INTEGER, day TEXT);"
        "CREATE INDEX orders_day ON orders(day);"
        "CREATE VIEW big_orders AS SELECT * FROM orders WHERE qty >= 10;"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200) "
        "INSERT INTO items SELECT i, printf('商品 %03d', i), round(i * 1.37, 2), i % 50 FROM n;"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 500) "
        "INSERT INTO orders SELECT i, 1 + i % 200, 1 + i % 17, date('2026-01-01', '+' || (i % 300) || ' days') FROM n;"));
  }
  ApplicationParts parts = StartApplication(std::make_unique<SamplePrompts>(path));
  if (!parts.window) return 1;
  MainWindow& window = *parts.window;
  window.show();
  // A request for a file to open is answered by SamplePrompts with the sample's path, so no file
  // dialog has to be operated.
  window.mBtnOpenDBClick();
  // The lookup goes by object name, so this string must match the name the window gives its tree.
  QTreeWidget& tree = *window.findChild<QTreeWidget*>(QStringLiteral("tvDBStructure"));
  Save(window, folder, "parameters.png");
  window.tbcContent->setCurrentWidget(window.PageOf(QStringLiteral("tbtmSchema")));
  Save(window, folder, "schema.png");

  tree.setCurrentItem(TreeNodes::FindNodeByName(tree.topLevelItem(0), QStringLiteral("big_orders"), 0));
  Save(window, folder, "view-schema.png");
  window.tbcContent->setCurrentWidget(window.PageOf(QStringLiteral("tbtmDBParams")));
  tree.setCurrentItem(TreeNodes::FindNodeByName(tree.topLevelItem(0), QStringLiteral("orders"), 0));
  Save(window, folder, "table-report.png");

  // Takes the second child of the orders node, so this picture depends on the order of the nodes
  // under a table.
  tree.setCurrentItem(TreeNodes::FindNodeByName(tree.topLevelItem(0), QStringLiteral("orders"), 0)->child(1));
  while (window.F_TableRecords->Refreshing()) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
  Save(window, folder, "indexes.png");

  tree.setCurrentItem(TreeNodes::FindNodeByName(tree.topLevelItem(0), QStringLiteral("items"), 0));
  window.tbcContent->setCurrentWidget(window.PageOf(QStringLiteral("tbtmTable")));
  while (window.F_TableRecords->Refreshing()) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
  Save(window, folder, "records.png");

  // "修改数据表" on items, and the preview of a type change.
  tree.setCurrentItem(TreeNodes::FindNodeByName(tree.topLevelItem(0), QStringLiteral("items"), 0));
  window.mBtnModifyTableClick();
  Save(window, folder, "modify.png");
  {
    // A second connection to the same file, used to read the structure and plan the change, and
    // gone at the end of the block.
    SqlConnection sample;
    DataModule::ConfigureConnection(&sample, false);
    sample.SetDatabase(path);
    sample.Open();
    // Starts from the table as it is, so the plan contains just the two edits made below.
    AlterRequest request = AlterRequest::Unchanged(ReadTableStructure(sample, QStringLiteral("items")));
    // Index 2 is price in the order id, name, price, stock. The type has to be changed before the
    // move, because afterwards index 2 is name.
    request.fields[2].definition.FieldType = QStringLiteral("REAL");
    // Moves stock from position 3 to position 1, which gives id, stock, name, price.
    request.fields.move(3, 1);
    const AlterPlan plan = PlanAlter(sample, request);
    AlterPreviewDialog preview(&window, plan);
    CallBackParams previewParams = CallBackParams::Create(QStringLiteral("修改数据表"));
    previewParams.BackgroundColor = window.tbTitleBar->FormColor();
    DialogChrome::ApplyParams(preview, *preview.tbTitleBar, &window, previewParams);
    // Shown with show() and not run modally, so control comes back here and the dialog can be
    // grabbed.
    preview.show();
    Settle();
    preview.grab().save(QDir(folder).filePath(QStringLiteral("alter-preview.png")));
    preview.close();
  }
  // Ends what mBtnModifyTableClick began, before the records grid is used again.
  window.EndDesign();

  // Changes not yet written: a pasted block and NULL set.
  StringGrid& grid = *window.F_TableRecords->strgTableRecords;
  RecordsEditor& editor = window.F_TableRecords->Editor();
  // The tab separates cells and the newline ends the row, so this is a block of one row and two
  // columns. Pasted at row 2, column 1, it covers name and price.
  QApplication::clipboard()->setText(QStringLiteral("新商品\t9.99\n"));
  grid.setCurrentIndex(grid.model()->index(2, 1));
  editor.Paste();
  // Column 2 is price, which may be NULL; name is declared NOT NULL.
  grid.setCurrentIndex(grid.model()->index(4, 2));
  editor.SetNull();
  // Moves the current cell to the first row, so that neither changed cell is the current one in
  // the picture.
  grid.setCurrentIndex(grid.model()->index(0, 3));
  Save(window, folder, "editing.png");
  // Has to follow the grab, since the picture is meant to show the pending changes.
  editor.RevertChanges();

  // The export dialog as it opens the first time.
  ExportDialog exportDialog(&window);
  CallBackParams params = CallBackParams::Create(QStringLiteral("导出数据"));
  params.BackgroundColor = window.tbTitleBar->FormColor();
  DialogChrome::ApplyParams(exportDialog, *exportDialog.tbTitleBar, &window, params);
  ExportOptions options;
  options.name = QStringLiteral("items");
  exportDialog.Load(options);
  exportDialog.show();
  Settle();
  exportDialog.grab().save(QDir(folder).filePath(QStringLiteral("export.png")));
  exportDialog.close();

  // The import dialog on a GB18030 file, its columns typed.
  const QString csv = home.filePath(QStringLiteral("货品.csv"));
  QFile csvFile(csv);
  csvFile.open(QIODevice::WriteOnly);
  QString rows = QStringLiteral("编号;代码;名称;价格;上架日期\r\n");
  // Row 1 becomes "1;000001;商品 1;1.25;2026-02-01" and row 12 "12;000012;商品 12;15;2026-01-01". The
  // month is 1 + i % 12, so it stays within 01 and 12.
  for (int i = 1; i <= 300; ++i)
    rows += QStringLiteral("%1;%2;商品 %3;%4;2026-%5-01\r\n")
                .arg(i)
                .arg(i, 6, 10, QLatin1Char('0'))
                .arg(i)
                .arg(i * 1.25)
                .arg(1 + i % 12, 2, 10, QLatin1Char('0'));
  csvFile.write(QStringEncoder("GB18030").encode(rows));
  // Closing writes out what is still buffered, so DetectCsvFormat reads the complete file.
  csvFile.close();
  ImportCsvDialog importDialog(&window, csv, QStringLiteral("货品"), {}, [](const QString&) { return QString(); });
  // The colour set for the export dialog is kept; just the caption changes.
  params.Caption = QStringLiteral("导入 CSV");
  DialogChrome::ApplyParams(importDialog, *importDialog.tbTitleBar, &window, params);
  importDialog.Load(DetectCsvFormat(csv));
  importDialog.show();
  // Watches the type cell of the first column until the placeholder is replaced. The text must
  // equal the dialog's own placeholder exactly, otherwise the loop ends at once and the picture
  // may be taken before the types are in.
  while (importDialog.strgImportColumns->Cells(ImportCsvDialog::ccType, 0) == QStringLiteral("检测中…"))
    QApplication::processEvents(QEventLoop::WaitForMoreEvents);
  Settle();
  importDialog.grab().save(QDir(folder).filePath(QStringLiteral("import.png")));
  importDialog.close();


  window.tbcContent->setCurrentWidget(window.PageOf(QStringLiteral("tbtmSQL")));
  SqlWorkspace& sql = *window.F_SQLText;
  sql.mmoSQLText->setPlainText(QStringLiteral(
      "-- 每个商品的订单数量\nSELECT i.name, count(o.id) AS orders, sum(o.qty) AS qty\nFROM items i JOIN orders o ON o.item_id = i.id\n"
      "GROUP BY i.id ORDER BY qty DESC"));
  sql.sbtnRunSQLClick();
  while (sql.Running()) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
  Save(window, folder, "sql.png");

  // The workbench: a result per statement, the history of the runs, the
  // find bar; then the query plan of the statement at the caret.
  sql.mmoSQLText->setPlainText(QStringLiteral(
      "SELECT name, price FROM items WHERE stock = 0 ORDER BY price DESC;\n"
      "UPDATE items SET stock = stock + 10 WHERE stock < 5;\n"
      "SELECT day, count(*) AS orders, sum(qty) AS qty FROM orders GROUP BY day ORDER BY day DESC LIMIT 30;"));
  window.resize(1800, 1000);
  // The UPDATE really changes the sample: 20 items have a stock below 5, and after it none has
  // stock 0. The first SELECT therefore finds its four rows on this run and would find none on
  // another.
  sql.sbtnRunSQLClick();
  while (sql.Running()) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
  sql.sbtnSQLHistoryClick();
  QTest::keyClick(sql.mmoSQLText, Qt::Key_F, Qt::ControlModifier);
  // Looked up after Ctrl+F has been sent, so the field is found even if the find bar is created on
  // demand.
  auto* find = window.findChild<QLineEdit*>(QStringLiteral("edtFindText"));
  QTest::keyClicks(find, QStringLiteral("stock"));
  QTest::keyClick(find, Qt::Key_Return);
  Save(window, folder, "workbench.png");
  // Takes the focus back from the find field, so the editor holds it when the plan is requested.
  sql.mmoSQLText->setFocus();
  sql.sbtnExplainSQLClick();
  while (sql.Running()) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
  Save(window, folder, "query-plan.png");
  return 0;
}
