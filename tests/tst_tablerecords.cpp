// The table records view driven through the real main window: the records
// statement with its limit, filter and order, and the stored columns.
#include <QApplication>
#include <QKeyEvent>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include "app/MainWindow.h"
#include "data/DataModule.h"
#include "data/engine/SqlJob.h"
#include "data/engine/SqlConnection.h"
#include "data/store/SettingsStore.h"
#include "dialogs/VisibleColumnsDialog.h"
#include "kit/chrome/TitleBar.h"
#include "kit/controls/FieldOrder.h"
#include "kit/controls/FilterValue.h"
#include "kit/controls/QueryCount.h"
#include "kit/grid/GridUtils.h"
#include "kit/grid/StringGrid.h"
#include "kit/menu/Menus.h"
#include "support/AppFixture.h"
#include "support/LateStopSeam.h"
#include "support/PromptsRecorder.h"
#include "support/TestMain.h"
#include "views/RecordsView.h"
#include "views/TreeNodes.h"

namespace {
// Runs `act` on the visible-columns dialog once it is shown.
void WhileOpen(const std::function<void(VisibleColumnsDialog&)>& act) {
  // The timer is queued before the dialog exists and fires inside the dialog's own modal event
  // loop, so WhileOpen must be called before the call that opens the dialog; queued afterwards it
  // would come too late.
  QTimer::singleShot(0, [act] {
    // Null when no modal window is up or it is of another type; the check then fails and returns
    // from this lambda, so `act` never sees a null dialog.
    auto* dialog = qobject_cast<VisibleColumnsDialog*>(QApplication::activeModalWidget());
    QVERIFY(dialog);
    act(*dialog);
    // `act` may have pressed OK or Cancel already. Otherwise the dialog is closed here, so that
    // the modal call ends and the test goes on; such a close applies the choice.
    if (dialog->isVisible()) dialog->close();
  });
}

// The item's rectangle is in viewport coordinates, so the click goes to the viewport and not to
// the list itself. A click in the middle of a row toggles its check mark, so two clicks on one row
// cancel out.
void ClickItem(VisibleColumnsDialog& dialog, int row) {
  QListWidget& list = *dialog.lbFields;
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(row)).center());
}

// Every field in list order, checked or not; Checked gives the subset that is ticked, in the same
// order.
QStringList Offered(VisibleColumnsDialog& dialog) {
  QStringList names;
  for (int row = 0; row < dialog.lbFields->count(); ++row) names.append(dialog.lbFields->item(row)->text());
  return names;
}

QStringList Checked(VisibleColumnsDialog& dialog) {
  QStringList names;
  for (int row = 0; row < dialog.lbFields->count(); ++row)
    if (dialog.lbFields->item(row)->checkState() == Qt::Checked) names.append(dialog.lbFields->item(row)->text());
  return names;
}
}  // namespace

// Each test gets an empty data home, a new directory and a freshly opened database from init, so
// stored column choices, filters and dropped tables do not carry over to the next one. The helpers
// act on the live window, and most wait for the read to end, so that a test can compare cells
// right after them.
class TestTableRecords : public QObject {
  Q_OBJECT
  std::unique_ptr<QTemporaryDir> FDir;
  AppFixture FApp;

  // The base name matters: stored column choices are kept under the database name `records`, which
  // several tests write or compare.
  QString Db() const { return FDir->filePath("records.db"); }
  // Looked up on each call, so no reference is held across the stop and start between tests.
  RecordsView& View() { return *FApp.Window().F_TableRecords; }
  StringGrid& Grid() { return *View().strgTableRecords; }
  QTreeWidget& Tree() { return FApp.Tree(); }
  // Without `child` the table's own node is chosen; child 0 leads to the fields page (tab index 1)
  // and child 2 to the records page (tab index 0). Views are found by name in the same way.
  void Select(const QString& table, int child = -1) {
    QTreeWidgetItem* node = TreeNodes::FindNodeByName(Tree().topLevelItem(0), table, 0);
    // A missing node is reported by its name. The check returns from Select alone, so the calling
    // test continues with whatever node was current.
    QVERIFY2(node, qPrintable(table));
    Tree().setCurrentItem(child < 0 ? node : node->child(child));
    // A table node leaves the page in front as it was: the records are
    // read when the table page is shown.
    if (child < 0) FApp.ShowTablePage();
    // The read runs in the background; without this wait the grid could still be empty or hold the
    // previous table's rows.
    FApp.WaitForRecords();
  }
  // The refresh button, as a user presses it, and the records it reads.
  void Refresh() {
    // The same button stops a read in progress, so each press must be followed by a wait, or a
    // second Refresh would stop the first.
    QTest::mouseClick(View().sbtnRefreshRecords, Qt::LeftButton);
    FApp.WaitForRecords();
  }
  // `column` counts hidden columns too: index 1 stays the table's second field even when the first
  // is not shown.
  QStringList Column(int column) {
    QStringList cells;
    for (int row = 0; row < Grid().RowCount(); ++row) cells.append(Grid().Cells(column, row));
    return cells;
  }
  // A click on the header of the grid's first column, as a user clicks it.
  void ClickHeader() {
    // The middle of the section keeps clear of its edge, where a press would start a resize and
    // not count as a click. The position is the viewport's, so it allows for scrolling.
    QHeaderView& header = *Grid().horizontalHeader();
    QTest::mouseClick(header.viewport(), Qt::LeftButton, {},
                      QPoint(header.sectionViewportPosition(0) + header.sectionSize(0) / 2, header.height() / 2));
  }
  // One string for each field, as name/type/size. An empty part keeps its slash: a REAL field
  // without a size reads `R/REAL/`, a field without a type `bare//`.
  QStringList FieldRows() {
    StringGrid& fields = *View().strgTableFields;
    QStringList rows;
    for (int row = 0; row < fields.RowCount(); ++row)
      rows.append(fields.Cells(0, row) + "/" + fields.Cells(1, row) + "/" + fields.Cells(2, row));
    return rows;
  }
  QStringList VisibleHeaders() {
    QStringList headers;
    for (int column = 0; column < Grid().ColumnCount(); ++column)
      if (Grid().IsColumnVisible(column)) headers.append(Grid().Header(column));
    return headers;
  }

 private slots:
  void init() {
    // The application goes first, because the two steps after it remove files that it may hold
    // open: its settings, and the previous test's database.
    FApp.Stop();
    testsupport::ClearDataHome();
    // Assigning the new directory destroys the old one, which deletes that test's database with
    // it.
    FDir = std::make_unique<QTemporaryDir>();
    // The data is built for the edges: 150 rows exceed the default limit of 100; the note of row 7
    // holds a quote, a percent sign, an underscore, a backslash and outer spaces; `k` has no row
    // ids and is filled out of order; the view puts `name` before `id`, so its first column is not
    // the key.
    ExecOn(Db(), QStringLiteral(
        "CREATE TABLE t (id INTEGER PRIMARY KEY, name TEXT, note TEXT);"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 150) "
        "INSERT INTO t SELECT i, printf('Name %d', i), CASE i WHEN 7 THEN ' It''s 50%_off\\ ' ELSE 'x' END FROM n;"
        "CREATE TABLE \"my \"\"odd\"\" table\" (a, b); INSERT INTO \"my \"\"odd\"\" table\" VALUES (1, 2);"
        "CREATE TABLE k (code TEXT PRIMARY KEY, v) WITHOUT ROWID; INSERT INTO k VALUES ('b', 2), ('a', 1), ('c', 3);"
        "CREATE VIEW v AS SELECT name, id FROM t WHERE id <= 3;"));
    // Started only once the database is complete, so the tree built on opening lists every table
    // and the view.
    FApp.Start();
    FApp.OpenDatabase(Db());
  }
  // Runs after a failed test as well, so no open database or running read is left for the next
  // init.
  void cleanup() { FApp.Stop(); }

  void aTableShowsAtMost100RecordsByRowId() {
    Select("t");
    QCOMPARE(Grid().RowCount(), 100);
    QCOMPARE(Grid().Cells(0, 0), QStringLiteral("1"));
    // Only the beginning is compared, since the elapsed time that follows differs from run to run.
    QVERIFY(View().lblTableRecordsTip->text().startsWith(QStringLiteral("已刷新 100 条记录, 用时 ")));
    QCOMPARE(VisibleHeaders(), (QStringList{"id", "name", "note"}));
    QCOMPARE(View().flFieldList->ValueList(), (QStringList{"id", "name", "note"}));
    View().qcQueryCount->SetValueIndex(7);  // "全部"
    // No field is chosen, so the direction applies to the row id: with the limit lifted, the first
    // row is 150 and not 1.
    View().foFieldOrder->SetOrderType(otDESC);
    Refresh();
    QCOMPARE(Grid().RowCount(), 150);
    QCOMPARE(Grid().Cells(0, 0), QStringLiteral("150"));
  }

  // The value is looked for anywhere in the field. `NAME 12` finds `Name 12` and `Name 120` to
  // `Name 129`, which is 1 + 10 = 11 rows.
  void filtersAreCaseInsensitiveAndLiteral_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("rows");
    QTest::newRow("upper case value") << "name" << "NAME 12" << 11;  // 12 and 120 to 129
    QTest::newRow("quote, percent, underscore, backslash") << "note" << "it's 50%_off\\" << 1;
    // As an unescaped LIKE pattern this would match all 150 names; as plain text it occurs in
    // none.
    QTest::newRow("a percent sign alone matches itself") << "name" << "%" << 0;
    QTest::newRow("value without a field filters nothing") << "" << "Name 1" << 150;
  }
  void filtersAreCaseInsensitiveAndLiteral() {
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(int, rows);
    Select("t");
    // Lifts the limit of 100, without which the unfiltered case could not reach its 150 rows. The
    // table is selected first because the field list is filled from its columns.
    View().qcQueryCount->SetValueIndex(7);
    View().flFieldList->SetValue(field);
    View().fvFilterValue->SetValue(value);
    Refresh();
    QCOMPARE(Grid().RowCount(), rows);
    // A value that broke the statement, such as one with an unescaped quote, would show up here as
    // an error message.
    QVERIFY(FApp.Prompts().messages.isEmpty());
  }

  void orderedByTheChosenFieldOrTheKey() {
    Select("t");
    View().flFieldList->SetValue(QStringLiteral("name"));
    View().foFieldOrder->SetOrderType(otDESC);
    Refresh();
    // Names are ordered as text, character by character: `Name 99` comes after `Name 150` because
    // 9 sorts after 1, so it leads the descending order.
    QCOMPARE(Grid().Cells(1, 0), QStringLiteral("Name 99"));
    // The descending direction chosen for `t` stays in force for the next tables, hence c, b, a
    // here and `Name 3` first in the view. The chosen field does not apply to `k`, which has no
    // `name` column.
    Select("k");  // a table without row ids: by its key
    QCOMPARE(Column(0), (QStringList{"c", "b", "a"}));
    Select("v");  // a view: by its first column
    QCOMPARE(Column(0), (QStringList{"Name 3", "Name 2", "Name 1"}));
    QVERIFY(FApp.Prompts().messages.isEmpty());
  }

  void oddTableNamesWork() {
    Select("my \"odd\" table", 2);
    // Select brings the table page to the front itself only for a table's own node; for a child
    // node the window has to do it, which is what this checks.
    QCOMPARE(FApp.Window().findChild<QTabWidget*>(QStringLiteral("tbcContent"))->currentWidget()->objectName(),
             QStringLiteral("tbtmTable"));
    QCOMPARE(View().tbcTableRecords->currentIndex(), 0);
    QCOMPARE(Column(1), QStringList{"2"});
  }

  void storedColumnsAreShown() {
    // The stored names differ from the real ones in case and outer spaces and must match all the
    // same. `gone` names no column and is passed over, and the headers keep the table's order, not
    // the stored one.
    ExecOn(SettingsStore::BuildSettingsStorePath(QStringLiteral("morrowdesk")),
           QStringLiteral("INSERT INTO VisibleColumn (DBName, TableName, VisibleCols) VALUES ('RECORDS', ' T ', 'NOTE;id;gone;')"));
    Select("t");
    QCOMPARE(VisibleHeaders(), (QStringList{"id", "note"}));
    ExecOn(SettingsStore::BuildSettingsStorePath(QStringLiteral("morrowdesk")),
           QStringLiteral("UPDATE VisibleColumn SET VisibleCols = 'renamed;'"));
    // The stored choice is read again on each refresh, so the change made in the store takes
    // effect without selecting the table anew.
    Refresh();
    QCOMPARE(VisibleHeaders(), (QStringList{"id", "name", "note"}));  // nothing matches: every column
  }

  // The size depends on the type as written. INTEGER gives 8, TEXT and BLOB give `BLOB`, and
  // NVARCHAR gives the number directly after it, or 255 without one. `NVARCHAR (20)`, with a
  // space, therefore reads as NVARCHAR with 255, while `NUMERIC (10, 2)` keeps its whole text and
  // gives `10,2`, its inner space dropped.
  void theFieldsPageReadsTheCreateText() {
    ExecOn(Db(), QStringLiteral(
        "CREATE TABLE f (ID INTEGER PRIMARY KEY, NAME TEXT, PIC BLOB, CODE NVARCHAR(20), MEMO NVARCHAR,"
        " low integer, SP NVARCHAR (20), R REAL, N NUMERIC(10,2), bare, IDX TEXT, \"Q\" TEXT, [B] BLOB,"
        " V VARCHAR(80), CH CHAR(2), NS NUMERIC (10, 2));"
        "CREATE TABLE w (k INTEGER PRIMARY KEY, v TEXT) WITHOUT ROWID;"));
    // The tables were added after init opened the database, so it is opened again for the tree to
    // list them.
    FApp.Start();
    FApp.OpenDatabase(Db());
    Select("f", 0);
    StringGrid& fields = *View().strgTableFields;
    QCOMPARE(View().tbcTableRecords->currentIndex(), 1);
    QCOMPARE(FieldRows(), (QStringList{"ID/INTEGER/8", "NAME/TEXT/BLOB", "PIC/BLOB/BLOB", "CODE/NVARCHAR(20)/20",
                                       "MEMO/NVARCHAR/255", "low/integer/8", "SP/NVARCHAR/255", "R/REAL/",
                                       "N/NUMERIC(10,2)/10,2", "bare//", "IDX/TEXT/BLOB", "Q/TEXT/BLOB", "B/BLOB/BLOB",
                                       "V/VARCHAR(80)/80", "CH/CHAR(2)/2", "NS/NUMERIC (10, 2)/10,2"}));
    Select("w", 0);
    QCOMPARE(fields.Cells(0, 1) + "/" + fields.Cells(1, 1) + "/" + fields.Cells(2, 1), QStringLiteral("v/TEXT/BLOB"));
    Select("v", 0);  // a view has no CREATE TABLE text: empty rows
    // The rows of `w` were shown just before, with `k` in this cell, so an empty cell also proves
    // that the old content was cleared.
    QCOMPARE(fields.Cells(0, 0), QString());
    QVERIFY(FApp.Prompts().messages.isEmpty());
  }

  // Each field takes its own definition alone, however the CREATE text
  // quotes its name or lists it again in a table constraint, and any other
  // type is shown whole with the size written in its parentheses.
  void theFieldsPageShowsEachFieldOnceWithItsType_data() {
    QTest::addColumn<QString>("create");
    QTest::addColumn<QStringList>("rows");
    // The doubled quote stands for a single one, so the field must be shown as x"y.
    QTest::newRow("a doubled quote in a name")
        << "CREATE TABLE c (\"x\"\"y\" TEXT, z INTEGER)" << QStringList{"x\"y/TEXT/BLOB", "z/INTEGER/8"};
    // The table shares its name with a field, and the constraint repeats `c` followed by DESC.
    // Neither may be taken for the definition of the field, whose type is TEXT.
    QTest::newRow("a unique constraint naming the fields again")
        << "CREATE TABLE c (c TEXT, d INTEGER, UNIQUE (d , c DESC))" << QStringList{"c/TEXT/BLOB", "d/INTEGER/8"};
    QTest::newRow("a primary key constraint naming the fields again")
        << "CREATE TABLE c (shop TEXT, item TEXT, qty INTEGER, PRIMARY KEY ( shop, item ))"
        << QStringList{"shop/TEXT/BLOB", "item/TEXT/BLOB", "qty/INTEGER/8"};
    // The type keeps the case it was written in, while its size is found whatever the case: `text`
    // still gives `BLOB`.
    QTest::newRow("names in every quoting form")
        << "CREATE TABLE c ([a b] text, `c` BLOB, 'd' INTEGER, \"e\" NVARCHAR(9))"
        << QStringList{"a b/text/BLOB", "c/BLOB/BLOB", "d/INTEGER/8", "e/NVARCHAR(9)/9"};
    // A type of several words is kept whole and ends where the constraint begins: NOT NULL is not
    // part of `UNSIGNED BIG INT`.
    QTest::newRow("other types, with and without a size")
        << "CREATE TABLE c (r REAL, v VARCHAR(80), n NUMERIC(10,2), u UNSIGNED BIG INT NOT NULL)"
        << QStringList{"r/REAL/", "v/VARCHAR(80)/80", "n/NUMERIC(10,2)/10,2", "u/UNSIGNED BIG INT/"};
  }
  void theFieldsPageShowsEachFieldOnceWithItsType() {
    QFETCH(QString, create);
    QFETCH(QStringList, rows);
    ExecOn(Db(), create);
    FApp.Start();
    FApp.OpenDatabase(Db());
    Select("c", 0);
    QCOMPARE(View().tbcTableRecords->currentIndex(), 1);
    QCOMPARE(FieldRows(), rows);
    QVERIFY(FApp.Prompts().messages.isEmpty());
  }

  // The dialog offers the grid's own columns, whatever another program
  // did to the table or the database since they were read.
  void theHeaderClickOffersTheGridsFields_data() {
    QTest::addColumn<QString>("meanwhile");
    QTest::newRow("the table dropped") << "DROP TABLE t";
    // The transaction stays open while the dialog is up, so anything the dialog tried to read from
    // the database would meet the lock.
    QTest::newRow("the database locked") << "BEGIN EXCLUSIVE";
  }
  void theHeaderClickOffersTheGridsFields() {
    QFETCH(QString, meanwhile);
    ExecOn(SettingsStore::BuildSettingsStorePath(QStringLiteral("morrowdesk")),
           QStringLiteral("INSERT INTO VisibleColumn (DBName, TableName, VisibleCols) VALUES ('records', 't', 'id;note;')"));
    FApp.Window().show();
    // The click is aimed by the header's geometry, so the window has to be on screen and laid out
    // first.
    QVERIFY(QTest::qWaitForWindowExposed(&FApp.Window()));
    Select("t");
    SqlConnection other;
    DataModule::ConfigureConnection(&other, false);
    other.SetDatabase(Db());
    // Done only after Select has read the rows: the grid already holds its columns when the table
    // disappears or the database is locked.
    other.ExecuteDirect(meanwhile);
    struct Shown {
      QStringList offered;
      QStringList checked;
    };
    // Shared with the timer's lambda, so the lists stay valid even if the lambda runs after this
    // function has returned.
    auto shown = std::make_shared<Shown>();
    QTimer::singleShot(0, [shown] {
      auto* dialog = qobject_cast<VisibleColumnsDialog*>(QApplication::activeModalWidget());
      // Without a dialog both lists stay empty, and the comparisons after the click report it.
      if (!dialog) return;
      shown->offered = Offered(*dialog);
      shown->checked = Checked(*dialog);
      QTest::mouseClick(dialog->btnCancel, Qt::LeftButton);
    });
    ClickHeader();
    // The lock is given up before the comparisons, because a failed one leaves the function at
    // once. After DROP TABLE no transaction is open, and a ROLLBACK would be an error.
    if (other.InTransaction()) other.ExecuteDirect(QStringLiteral("ROLLBACK"));
    QCOMPARE(shown->offered, (QStringList{"id", "name", "note"}));
    QCOMPARE(shown->checked, (QStringList{"id", "note"}));
    QVERIFY(FApp.Prompts().messages.isEmpty());
  }

  // Enter in the filter box applies the filter, as the refresh button does.
  void enterInTheFilterBoxAppliesTheFilter_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("Enter on the keypad") << int(Qt::Key_Enter);
  }
  void enterInTheFilterBoxAppliesTheFilter() {
    QFETCH(int, key);
    Select("t");
    View().flFieldList->SetValue(QStringLiteral("name"));
    // The filter control is a composite; the keys have to reach the line edit inside it.
    auto* editor = View().fvFilterValue->findChild<QLineEdit*>(QStringLiteral("F_FilterValue"));
    QVERIFY(editor);
    QTest::keyClicks(editor, QStringLiteral("name 12"));
    QTest::keyClick(editor, Qt::Key(key));
    FApp.WaitForRecords();
    // The lower-case value finds 11 rows, in row id order since the field only filters here and
    // the direction is left as it was.
    QCOMPARE(Column(1), (QStringList{"Name 12", "Name 120", "Name 121", "Name 122", "Name 123", "Name 124",
                                     "Name 125", "Name 126", "Name 127", "Name 128", "Name 129"}));
    QVERIFY(FApp.Prompts().messages.isEmpty());
  }

  // Letters outside ASCII match in either case, as ASCII ones do.
  void theFilterFoldsLettersOfEveryScript() {
    // SQLite's built-in LIKE folds ASCII letters only. Row 6 is the telling one: `österr` must
    // find `ÖSTERREICH`, where the first letter differs in case; in row 5 only the ASCII letters
    // do.
    ExecOn(Db(), "UPDATE t SET name = 'Émile' WHERE id = 5; UPDATE t SET name = 'ÖSTERREICH' WHERE id = 6");
    Select("t");
    View().flFieldList->SetValue(QStringLiteral("name"));
    auto* editor = View().fvFilterValue->findChild<QLineEdit*>(QStringLiteral("F_FilterValue"));
    // Typed as a keyboard layout sends them: key events that carry the text.
    auto type = [editor](const QString& text) {
      for (const QChar c : text) {
        // The key code says nothing about the letter; the line edit inserts the text that the
        // event carries.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(editor, &press);
        QApplication::sendEvent(editor, &release);
      }
    };
    type(QStringLiteral("ÉMILE"));
    QTest::keyClick(editor, Qt::Key_Return);
    FApp.WaitForRecords();
    QCOMPARE(Column(1), QStringList{"Émile"});
    // Typing adds to what is there, so the first value has to go before the second is entered.
    editor->clear();
    type(QStringLiteral("österr"));
    QTest::keyClick(editor, Qt::Key_Return);
    FApp.WaitForRecords();
    QCOMPARE(Column(1), QStringList{"ÖSTERREICH"});
  }

  void theVisibleColumnsDialogStoresTheChoice() {
    Select("t");
    FApp.Window().show();
    WhileOpen([this](VisibleColumnsDialog& dialog) {
      QCOMPARE(dialog.tbTitleBar->Caption(), QStringLiteral("字段可视性"));
      QCOMPARE(Checked(dialog), (QStringList{"id", "name", "note"}));
      // All three fields start checked. Unchecking `name` and `id` leaves `note`, whose click is
      // refused with a message, and the last click brings `id` back: the result is `id` and
      // `note`.
      ClickItem(dialog, 1);
      ClickItem(dialog, 0);
      ClickItem(dialog, 2);  // the last one checked: refused
      QCOMPARE(Checked(dialog), QStringList{"note"});
      QCOMPARE(FApp.Prompts().messages, QStringList{" 必须保留一个可视的字段用于显示内容 "});
      ClickItem(dialog, 0);
      QTest::mouseClick(dialog.btnOK, Qt::LeftButton);
    });
    // Returns only when the dialog has closed, so the headers and the store can be checked on the
    // next lines.
    View().strgTableRecordsHeaderClick();
    QCOMPARE(VisibleHeaders(), (QStringList{"id", "note"}));
    const QString store = SettingsStore::BuildSettingsStorePath(QStringLiteral("morrowdesk"));
    // The names are stored in column order, each followed by a semicolon, not in the order of the
    // clicks: `id` was checked last and still comes first.
    QCOMPARE(RowsOf(store, "SELECT DBName || '|' || TableName || '|' || VisibleCols FROM VisibleColumn"),
             QStringList{"records|t|id;note;"});

    WhileOpen([](VisibleColumnsDialog& dialog) {
      // The list's pop-up menu opens on a right click.
      QWidget* fields = dialog.lbFields->viewport();
      QTest::mouseClick(fields, Qt::RightButton, {}, fields->rect().center());
      QVERIFY(dialog.mbSelectAllField->isVisible());
      QTest::mouseClick(dialog.mbSelectAllField->findChild<MenuButton*>(QStringLiteral("mBtnSelectAllField")),
                        Qt::LeftButton);
      QVERIFY(!dialog.mbSelectAllField->isVisible());
      QCOMPARE(Checked(dialog), (QStringList{"id", "name", "note"}));
      dialog.close();  // closing other than by Cancel applies like OK
    });
    View().strgTableRecordsHeaderClick();
    // A single row comes back: the second choice replaced the stored one and did not add another.
    QCOMPARE(RowsOf(store, "SELECT VisibleCols FROM VisibleColumn"), QStringList{"id;name;note;"});

    WhileOpen([](VisibleColumnsDialog& dialog) {
      // Unchecks `id` and then cancels; the headers and the store must both stay as the previous
      // dialog left them.
      ClickItem(dialog, 0);
      QTest::mouseClick(dialog.btnCancel, Qt::LeftButton);
    });
    View().strgTableRecordsHeaderClick();
    QCOMPARE(VisibleHeaders(), (QStringList{"id", "name", "note"}));
    QCOMPARE(RowsOf(store, "SELECT count(*) FROM VisibleColumn"), QStringList{"1"});
  }

  void theDialogKeepsNamesHoldingLimit() {
    // Both the table and a column carry the SQL word `limit`, and the table name even reads like a
    // LIMIT clause, so a search for that word in the statement text would cut the names apart.
    ExecOn(Db(), QStringLiteral("CREATE TABLE \"limit 5\" (\"limit\" INTEGER, b); INSERT INTO \"limit 5\" VALUES (1, 2)"));
    FApp.Start();
    FApp.OpenDatabase(Db());
    Select("limit 5");
    QStringList offered;
    // Capturing by reference works because the header call below returns only after the dialog has
    // closed, while `offered` still exists.
    WhileOpen([&offered](VisibleColumnsDialog& dialog) {
      for (int row = 0; row < dialog.lbFields->count(); ++row) offered.append(dialog.lbFields->item(row)->text());
    });
    View().strgTableRecordsHeaderClick();
    QCOMPARE(offered, (QStringList{"limit", "b"}));
  }

  void duplicateHeadersShowOnlyTheFirst() {
    StringGrid grid;
    for (const char* header : {"id", "name", "id"}) grid.AddColumn(QLatin1String(header), 50);
    // The chosen name matches after trimming and without regard to case. It fits columns 0 and 2,
    // but only column 0 is shown; `name` was not chosen and is hidden.
    GridUtils::ShowChosenColumns(grid, {QStringLiteral(" ID ")});
    QCOMPARE((QList<bool>{grid.IsColumnVisible(0), grid.IsColumnVisible(1), grid.IsColumnVisible(2)}),
             (QList<bool>{true, false, false}));
  }

  // The toolbar's controls (fixed widths that add up to more than a narrow
  // window offers) stand side by side without overlapping, the status line
  // keeps room, and the columns share the grid's width without a scroll bar.
  void theRecordsPageFitsTheWindow_data() {
    QTest::addColumn<int>("width");
    QTest::newRow("narrowest window") << 1360;
    QTest::newRow("wide window") << 1900;
  }
  void theRecordsPageFitsTheWindow() {
    QFETCH(int, width);
    MainWindow& window = FApp.Window();
    window.resize(width, 768);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    Select("t", 2);  // the "记录" child shows the records page
    // Lets pending layout events run, so that the geometry compared below is the final one.
    QApplication::processEvents();
    const QList<QWidget*> row{View().sbtnRefreshRecords, View().qcQueryCount, View().flFieldList,
                              View().fvFilterValue,      View().foFieldOrder, View().lblTableRecordsTip};
    // Starts at 1 because each control is compared with the one to its left; there must be a gap
    // between the two edges, not just no overlap.
    for (int i = 1; i < row.size(); ++i)
      QVERIFY2(row[i - 1]->geometry().right() < row[i]->geometry().left(), qPrintable(row[i]->objectName()));
    QVERIFY(View().lblTableRecordsTip->geometry().right() < View().layTableRecToolBar->width());
    QVERIFY(View().lblTableRecordsTip->width() >= 200);
    // Only the wide window has room for the full widths; in the narrow one the controls may be
    // smaller, so just their order and the status line are checked.
    if (width >= 1900) {
      QCOMPARE(View().sbtnRefreshRecords->width(), RecordsView::kRefreshWidth);
      QCOMPARE(View().fvFilterValue->width(), RecordsView::kFilterValueWidth);
    }
    int columns = 0;
    for (int column = 0; column < Grid().ColumnCount(); ++column) columns += Grid().columnWidth(column);
    const int viewport = Grid().viewport()->width();
    // Sharing the width in whole pixels may lose less than one pixel for each column. With 3
    // columns in 1000 pixels, 3 × 333 = 999 passes, being above 997; a sum over 1000 would need a
    // scroll bar.
    QVERIFY2(columns <= viewport && columns > viewport - Grid().ColumnCount(),
             qPrintable(QStringLiteral("%1 of %2").arg(columns).arg(viewport)));
    window.hide();
  }

  void aTableDroppedMeanwhileGivesTheMessage() {
    Select("t");
    ExecOn(Db(), QStringLiteral("DROP TABLE t"));
    Refresh();
    QCOMPARE(FApp.Prompts().messages.size(), 1);
    QVERIFY(FApp.Prompts().messages.first().endsWith(QStringLiteral(" 打开数据表时发生错误! \rno such table: t")));
    // The old rows were let go before the read, so two results are never held.
    QCOMPARE(Grid().ColumnCount(), 0);
    // The failed read must leave the button as it was before, enabled and offering a refresh, so
    // that the user can try again.
    QVERIFY(View().sbtnRefreshRecords->isEnabled());
    QCOMPARE(View().sbtnRefreshRecords->text(), QStringLiteral("刷新记录"));
  }

  // A stop that reaches the read only after it had ended shows what was
  // read, as the read without a stop does.
  void aLateStopShowsTheRowsRead() {
    Select("t");
    const int rows = Grid().RowCount();
    QVERIFY(rows > 0);
    // Has to exist before the click that starts the read, so that this read is the one it holds
    // back.
    LateStopSeam seam;
    QTest::mouseClick(View().sbtnRefreshRecords, Qt::LeftButton);
    QTRY_VERIFY(seam.Reached());
    // The same button now means stop. The read counts as running until the seam lets it go, so the
    // view is still refreshing and only announces that it is stopping.
    QTest::mouseClick(View().sbtnRefreshRecords, Qt::LeftButton);
    QVERIFY(View().Refreshing());
    QTRY_COMPARE(View().lblTableRecordsTip->text(), QStringLiteral(" 正在停止… "));
    seam.Release();
    QTRY_VERIFY(!View().Refreshing());
    QCOMPARE(Grid().RowCount(), rows);
    QVERIFY2(View().lblTableRecordsTip->text().startsWith(QStringLiteral("已刷新 %1 条记录").arg(rows)),
             qPrintable(View().lblTableRecordsTip->text()));
  }

  // Another program holds the database: the read waits off the window's
  // thread, says so, and ends at once when the user stops it or closes the
  // window; the window goes on answering until it has ended.
  void aReadWaitingForALockCanBeLeftAnyWay_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("stop button") << "stop";
    QTest::newRow("window closed") << "close";
  }
  void aReadWaitingForALockCanBeLeftAnyWay() {
    QFETCH(QString, how);
    Select("t");
    SqlConnection locker;
    DataModule::ConfigureConnection(&locker, false);
    locker.SetDatabase(Db());
    // Held until the last line of the test, so the read cannot end by getting the lock: it ends
    // only through the stop or the close.
    locker.ExecuteDirect(QStringLiteral("BEGIN EXCLUSIVE"));
    QElapsedTimer clock;
    clock.start();
    // Pressed directly and not through Refresh, whose wait for the records would not fit a read
    // held up by the lock.
    QTest::mouseClick(View().sbtnRefreshRecords, Qt::LeftButton);
    QVERIFY(View().Refreshing());
    QCOMPARE(View().sbtnRefreshRecords->text(), QStringLiteral("停止刷新"));
    QTRY_COMPARE(View().lblTableRecordsTip->text(), QStringLiteral(" 数据库被其它程序锁定, 正在等待... "));
    if (how == QLatin1String("stop")) {
      QTest::mouseClick(View().sbtnRefreshRecords, Qt::LeftButton);
      QTRY_COMPARE(View().lblTableRecordsTip->text(), QStringLiteral(" 已停止刷新 "));
    } else {
      // Shown first, since a window that was never visible would pass the check for having
      // disappeared at once.
      FApp.Window().show();
      // The first close is refused because the read is still running; the window then goes away by
      // itself once the read has ended.
      QVERIFY(!FApp.Window().close());
      QTRY_VERIFY(!FApp.Window().isVisible());
      QVERIFY(!FApp.Dm().RecordsJob().Running());
      FApp.Stop();
    }
    QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
    // After a close the application has been stopped, so the view is examined only in the other
    // case.
    if (how != QLatin1String("close")) {
      QVERIFY(!View().Refreshing());
      QCOMPARE(View().sbtnRefreshRecords->text(), QStringLiteral("刷新记录"));
      QVERIFY(FApp.Prompts().messages.isEmpty());
    }
    locker.ExecuteDirect(QStringLiteral("ROLLBACK"));
  }
};

TABULON_TEST_MAIN(TestTableRecords)
#include "tst_tablerecords.moc"
