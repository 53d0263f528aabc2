// Changing a table's data in the records grid as a user does: cells typed
// into, NULL set, rows added and deleted, blocks pasted, undo and redo,
// written or dropped, and what leaving the table with changes asks. The
// database file is checked with a connection of the test's own.
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include "app/MainWindow.h"
#include "data/DataModule.h"
#include "data/engine/SqlJob.h"
#include "data/engine/SqlConnection.h"
#include "kit/grid/CellMarksDelegate.h"
#include "kit/grid/StringGrid.h"
#include "kit/text/SqlEditor.h"
#include "kit/menu/Menus.h"
#include "support/AppFixture.h"
#include "support/PromptsRecorder.h"
#include "support/TestMain.h"
#include "views/RecordsEditor.h"
#include "views/RecordsView.h"
#include "views/SqlWorkspace.h"
#include "views/TreeNodes.h"

class TestRecordsEdit : public QObject {
  Q_OBJECT
  std::unique_ptr<QTemporaryDir> FDir;
  AppFixture FApp;

  QString Db() const { return FDir->filePath("shop.db"); }
  RecordsView& View() { return *FApp.Window().F_TableRecords; }
  StringGrid& Grid() { return *View().strgTableRecords; }
  QString Tip() { return View().lblTableRecordsTip->text(); }
  PromptsRecorder& Prompts() { return FApp.Prompts(); }

  void Open(const QString& name) {
    QTreeWidgetItem* node = TreeNodes::FindNodeByName(FApp.Tree().topLevelItem(0), name, 0);
    QVERIFY2(node, qPrintable(name));
    FApp.Window().show();
    QVERIFY(QTest::qWaitForWindowExposed(&FApp.Window()));
    FApp.ClickNode(node);
    FApp.ShowTablePage();
    FApp.WaitForRecords();
  }
  QPoint At(int row, int column) { return Grid().visualRect(Grid().model()->index(row, column)).center(); }
  void ClickCell(int row, int column, Qt::KeyboardModifiers modifiers = {}) {
    Grid().scrollTo(Grid().model()->index(row, column));
    QTest::mouseClick(Grid().viewport(), Qt::LeftButton, modifiers, At(row, column));
  }
  // Key presses that type the characters (Chinese ones too) into a widget.
  static void TypeText(QWidget* widget, const QString& text) {
    for (const QChar c : text) {
      QTest::sendKeyEvent(QTest::Press, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
      QTest::sendKeyEvent(QTest::Release, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
  }
  // Selects the cell and types over it, as in a spreadsheet, then Enter.
  void Type(int row, int column, const QString& text) {
    ClickCell(row, column);
    TypeText(&Grid(), text.left(1));
    QWidget* editor = QApplication::focusWidget();
    QVERIFY(editor && editor != &Grid());
    TypeText(editor, text.mid(1));
    Commit(editor);
  }
  // Enter in a cell's editor; the grid takes the text once the editor is gone.
  void Commit(QWidget* editor) {
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_VERIFY(QApplication::focusWidget() != editor);
  }
  void Keys(QKeySequence keys) { QTest::keySequence(&Grid(), keys); }
  void WaitForWrite() { QTRY_VERIFY_WITH_TIMEOUT(!View().Editor().Writing(), 20000); }
  void Write() {
    QVERIFY(View().sbtnWriteChanges->isEnabled());
    QTest::mouseClick(View().sbtnWriteChanges, Qt::LeftButton);
    WaitForWrite();
  }
  QStringList Column(int column) {
    QStringList cells;
    for (int row = 0; row < Grid().RowCount(); ++row)
      cells.append(Grid().IsNull(column, row) ? QStringLiteral("NULL") : Grid().Cells(column, row));
    return cells;
  }

 private slots:
  void init() {
    FDir = std::make_unique<QTemporaryDir>();
    ExecOn(Db(), "CREATE TABLE goods (id INTEGER PRIMARY KEY, name TEXT NOT NULL, qty INTEGER DEFAULT 5, note TEXT);"
                 "INSERT INTO goods VALUES (1, '茶', 1, 'green'), (2, '米', 2, 'white'), (3, '盐', 3, NULL);"
                 "CREATE TABLE parts (gid INTEGER REFERENCES goods(id) ON DELETE CASCADE, p TEXT);"
                 "INSERT INTO parts VALUES (1, 'a'), (1, 'b'), (2, 'c');"
                 "CREATE TABLE pairs (a TEXT, b INTEGER, v TEXT, PRIMARY KEY (a, b)) WITHOUT ROWID;"
                 "INSERT INTO pairs VALUES ('x', 1, 'one'), ('x', 2, 'two');"
                 "CREATE VIEW cheap AS SELECT * FROM goods WHERE qty < 3;"
                 "CREATE TABLE calc (a INTEGER, b AS (a * 2)); INSERT INTO calc (a) VALUES (1);");
    FApp.RestartClean();
    FApp.OpenDatabase(Db());
  }
  void cleanup() { FApp.Stop(); }

  // A typed cell is pending (marked, counted, the buttons on) until it is
  // written; then the database and the grid hold it.
  void anEditIsPendingUntilWritten() {
    Open("goods");
    QVERIFY(!View().sbtnWriteChanges->isEnabled());
    Type(1, 3, "brown");
    QCOMPARE(Grid().Cells(3, 1), QStringLiteral("brown"));
    QCOMPARE(Grid().StoredCells(3, 1), QStringLiteral("white"));
    QCOMPARE(Tip(), QStringLiteral(" 有 1 处更改尚未写入 "));
    QVERIFY(View().sbtnRevertChanges->isEnabled());
    QCOMPARE(RecordsOf(Db(), "SELECT note FROM goods WHERE id = 2"), QStringList{"white"});
    Keys(QKeySequence::Save);
    WaitForWrite();
    QCOMPARE(RecordsOf(Db(), "SELECT note FROM goods ORDER BY id"), (QStringList{"green", "brown", "NULL"}));
    QCOMPARE(Grid().StoredCells(3, 1), QStringLiteral("brown"));
    QVERIFY(!View().sbtnWriteChanges->isEnabled());
    QVERIFY2(Tip().startsWith(QStringLiteral(" 已写入 1 处更改")), qPrintable(Tip()));
  }

  void discardedChangesLeaveTheDatabase() {
    Open("goods");
    Type(0, 1, "咖啡");
    Prompts().answers.enqueue(true);
    QTest::mouseClick(View().sbtnRevertChanges, Qt::LeftButton);
    QCOMPARE(Prompts().questions, QStringList{" 放弃数据表 <goods> 的 1 处更改吗? "});
    QCOMPARE(Column(1), (QStringList{"茶", "米", "盐"}));
    QVERIFY(!View().sbtnWriteChanges->isEnabled());
    QCOMPARE(RecordsOf(Db(), "SELECT name FROM goods ORDER BY id"), (QStringList{"茶", "米", "盐"}));
  }

  // A pasted block (a quoted field holding a tab, another a line break)
  // fills cells from the current one and rows beyond the last; one undo
  // takes it all back, one redo brings it again.
  void aPastedBlockIsOneStep() {
    Open("goods");
    QApplication::clipboard()->setText(QStringLiteral("甲\t\"with\ttab\"\n乙\t\"two\nlines\"\n丙\tend\n"));
    ClickCell(1, 1);
    Keys(QKeySequence::Paste);
    QCOMPARE(Grid().RowCount(), 4);
    QCOMPARE(Column(1), (QStringList{"茶", "甲", "乙", "丙"}));
    QCOMPARE(Grid().Cells(2, 1), QStringLiteral("with\ttab"));
    QCOMPARE(Grid().Cells(2, 2), QStringLiteral("two\nlines"));
    Keys(QKeySequence::Undo);
    QCOMPARE(Grid().RowCount(), 3);
    QCOMPARE(Column(1), (QStringList{"茶", "米", "盐"}));
    QCOMPARE(Column(2), (QStringList{"1", "2", "3"}));
    Keys(QKeySequence(Qt::CTRL | Qt::Key_Y));
    QCOMPARE(Grid().RowCount(), 4);
    Write();
    QCOMPARE(RecordsOf(Db(), "SELECT id, name, qty, typeof(qty) FROM goods ORDER BY id"),
             (QStringList{"1|茶|1|integer", "2|甲|with\ttab|text", "3|乙|two\nlines|text", "4|丙|end|text"}));
  }

  void aBlockWiderThanTheTableIsRefused() {
    Open("goods");
    QApplication::clipboard()->setText(QStringLiteral("a\tb\tc\n"));
    ClickCell(0, 2);
    Keys(QKeySequence::Paste);
    QCOMPARE(Prompts().messages, QStringList{" 要粘贴的数据有 3 列, 超出了从当前字段开始的 2 列, 没有粘贴任何数据 "});
    QVERIFY(!View().Editor().HasChanges());
  }

  // NULL is drawn apart from an empty text, set by the key or the pop-up;
  // Delete empties the cells' texts.
  void nullIsSetAndShown() {
    Open("goods");
    QVERIFY(Grid().IsNull(3, 2));
    ClickCell(0, 3);
    ClickCell(1, 3, Qt::ShiftModifier);
    Keys(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N));
    QVERIFY(Grid().IsNull(3, 0));
    QVERIFY(Grid().IsNull(3, 1));
    ClickCell(2, 1);
    Keys(QKeySequence(Qt::Key_Delete));
    QVERIFY(!Grid().IsNull(1, 2));
    QCOMPARE(Grid().Cells(1, 2), QString());
    Keys(QKeySequence::Undo);
    // The pop-up's entry does what the key does.
    Grid().scrollTo(Grid().model()->index(2, 2));
    QTest::mouseClick(Grid().viewport(), Qt::RightButton, {}, At(2, 2));
    auto* entry = Grid().findChild<MenuButton*>(QStringLiteral("mBtnSetNull"));
    QVERIFY(entry && entry->isVisible());
    QTest::mouseClick(entry, Qt::LeftButton);
    QVERIFY(Grid().IsNull(2, 2));
    Write();
    QCOMPARE(RecordsOf(Db(), "SELECT quote(qty), quote(note) FROM goods ORDER BY id"),
             (QStringList{"1|NULL", "2|NULL", "NULL|NULL"}));
  }

  // A new row shows "(默认)" where the column has a default or numbers the
  // rows; written, it shows what the database gave it.
  void anAddedRowTakesTheDefaults() {
    Open("goods");
    QTest::mouseClick(View().sbtnAddRecord, Qt::LeftButton);
    QCOMPARE(Grid().RowCount(), 4);
    QWidget* editor = QApplication::focusWidget();
    QVERIFY(editor && editor != &Grid());
    QCOMPARE(Grid().currentIndex().row(), 3);
    QCOMPARE(Grid().currentIndex().column(), 1);
    QCOMPARE(Grid().Overlay()->CellAt(0, 3).mark, GridOverlay::Mark::Default);
    QCOMPARE(Grid().Overlay()->CellAt(2, 3).mark, GridOverlay::Mark::Default);
    QVERIFY(Grid().IsNull(3, 3));
    TypeText(editor, QStringLiteral("糖"));
    Commit(editor);
    Write();
    QCOMPARE(RecordsOf(Db(), "SELECT id, name, qty, quote(note) FROM goods WHERE id = 4"), QStringList{"4|糖|5|NULL"});
    QCOMPARE(Grid().Cells(0, 3), QStringLiteral("4"));
    QCOMPARE(Grid().Cells(2, 3), QStringLiteral("5"));
  }

  // Deleting rows names what the foreign keys' ON DELETE actions would
  // do; marked rows are struck through until written.
  void deletedRowsNameTheirCascade() {
    Open("goods");
    ClickCell(0, 1);
    ClickCell(1, 1, Qt::ShiftModifier);
    Prompts().answers.enqueue(true);
    Keys(QKeySequence(Qt::CTRL | Qt::Key_Delete));
    QTRY_COMPARE(Prompts().questions.size(), 1);
    QCOMPARE(Prompts().questions.first(),
             QStringLiteral(" 确定删除所选的 2 条记录吗? \r 数据表 [parts] 中 3 条记录将被删除; "));
    QVERIFY(Grid().Overlay()->RowStruck(0));
    QVERIFY(Grid().Overlay()->RowStruck(1));
    QVERIFY(!Grid().Overlay()->RowStruck(2));
    QCOMPARE(RecordsOf(Db(), "SELECT count(*) FROM parts"), QStringList{"3"});
    Write();
    QCOMPARE(RecordsOf(Db(), "SELECT id FROM goods"), QStringList{"3"});
    QCOMPARE(RecordsOf(Db(), "SELECT count(*) FROM parts"), QStringList{"0"});
    QCOMPARE(Column(1), QStringList{"盐"});
  }

  // Another program changed the row since it was read: nothing is
  // written, the row is named and shown as it is now, the change waits.
  void aRowChangedElsewhereStopsTheWrite() {
    Open("goods");
    Type(1, 3, "mine");
    ExecOn(Db(), "UPDATE goods SET qty = 20 WHERE id = 2");
    Write();
    QCOMPARE(Prompts().messages.size(), 1);
    QVERIFY2(Prompts().messages.first().startsWith(QStringLiteral(" 第 2 条记录在读取之后已被其它程序修改或删除")),
             qPrintable(Prompts().messages.first()));
    QCOMPARE(RecordsOf(Db(), "SELECT qty, note FROM goods WHERE id = 2"), QStringList{"20|white"});
    QCOMPARE(Grid().Cells(2, 1), QStringLiteral("20"));
    QCOMPARE(Grid().Cells(3, 1), QStringLiteral("mine"));
    QVERIFY(View().Editor().HasChanges());
    // Seen and written again, it goes through.
    Write();
    QCOMPARE(RecordsOf(Db(), "SELECT qty, note FROM goods WHERE id = 2"), QStringList{"20|mine"});
  }

  // A constraint failure writes nothing, selects the failing cell and
  // keeps every change to be mended.
  void aConstraintFailureSelectsTheCell() {
    Open("goods");
    Type(0, 3, "ok");
    ClickCell(2, 1);
    Keys(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N));
    Write();
    QCOMPARE(Prompts().messages,
             QStringList{" 写入更改时发生错误, 没有写入任何更改! \rNOT NULL constraint failed: goods.name"});
    QCOMPARE(Grid().currentIndex().row(), 2);
    QCOMPARE(Grid().currentIndex().column(), 1);
    QCOMPARE(RecordsOf(Db(), "SELECT note FROM goods WHERE id = 1"), QStringList{"green"});
    QCOMPARE(Tip(), QStringLiteral(" 有 2 处更改尚未写入 "));
  }

  void aCompositeKeyTableIsEdited() {
    Open("pairs");
    Type(1, 2, "TWO");
    Type(0, 1, "7");
    Write();
    QCOMPARE(RecordsOf(Db(), "SELECT a, b, v FROM pairs ORDER BY v"), (QStringList{"x|2|TWO", "x|7|one"}));
  }

  void aViewIsReadOnly() {
    Open("cheap");
    ClickCell(0, 1);
    QTest::keyClick(&Grid(), Qt::Key_F2);
    QCOMPARE(Tip(), QStringLiteral(" 视图中的记录不能修改 "));
    QVERIFY(!View().sbtnAddRecord->isEnabled());
    Keys(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N));
    QVERIFY(!View().Editor().HasChanges());
  }

  // A generated column is read-only; written, the row shows what the
  // database computed.
  void aGeneratedColumnFollowsItsInputs() {
    Open("calc");
    ClickCell(0, 1);
    QTest::keyClick(&Grid(), Qt::Key_F2);
    QCOMPARE(Tip(), QStringLiteral(" 字段 [b] 的值由表达式生成, 不能修改 "));
    Type(0, 0, "21");
    Write();
    QCOMPARE(Grid().Cells(1, 0), QStringLiteral("42"));
    QCOMPARE(RecordsOf(Db(), "SELECT a, b FROM calc"), QStringList{"21|42"});
  }

  // A write that waits for another program's lock says so and can be
  // stopped: nothing is written and the changes wait.
  void aWriteWaitingForALockCanBeStopped() {
    Open("goods");
    Type(0, 3, "waiting");
    SqlConnection locker;
    DataModule::ConfigureConnection(&locker, false);
    locker.SetDatabase(Db());
    locker.ExecuteDirect(QStringLiteral("BEGIN EXCLUSIVE"));
    QTest::mouseClick(View().sbtnWriteChanges, Qt::LeftButton);
    QTRY_COMPARE(Tip(), QStringLiteral(" 数据库被其它程序锁定, 正在等待... "));
    QCOMPARE(View().sbtnWriteChanges->text(), QStringLiteral("停止写入"));
    QTest::mouseClick(View().sbtnWriteChanges, Qt::LeftButton);
    WaitForWrite();
    QCOMPARE(Tip(), QStringLiteral(" 已停止写入更改, 数据库没有任何改变 "));
    locker.ExecuteDirect(QStringLiteral("ROLLBACK"));
    QCOMPARE(RecordsOf(Db(), "SELECT note FROM goods WHERE id = 1"), QStringList{"green"});
    QVERIFY(View().Editor().HasChanges());
    QCOMPARE(Grid().Cells(3, 0), QStringLiteral("waiting"));
  }

  // The SQL page's result draws NULL apart from an empty text as well.
  void theSqlResultShowsNull() {
    FApp.Window().show();
    QVERIFY(QTest::qWaitForWindowExposed(&FApp.Window()));
    FApp.ClickNode(FApp.Tree().topLevelItem(0));
    SqlWorkspace& sql = *FApp.Window().F_SQLText;
    sql.mmoSQLText->setPlainText(QStringLiteral("SELECT NULL, ''"));
    QTest::mouseClick(sql.sbtnRunSQL, Qt::LeftButton);
    QTRY_VERIFY(!sql.Running());
    StringGrid& result = *sql.strgSQLTextRecords;
    QVERIFY(qobject_cast<CellMarksDelegate*>(result.itemDelegate()));
    QVERIFY(result.IsNull(0, 0));
    QVERIFY(!result.IsNull(1, 0));
  }

  // Closing the window with changes not yet written asks: write (then
  // close), drop (then close) or cancel (stay with the changes).
  void closingAsksAboutChanges_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("closed");
    QTest::newRow("写入") << 0 << "changed" << true;
    QTest::newRow("放弃") << 1 << "green" << true;
    QTest::newRow("取消") << 2 << "green" << false;
  }
  void closingAsksAboutChanges() {
    QFETCH(int, answer);
    QFETCH(QString, stored);
    QFETCH(bool, closed);
    Open("goods");
    Type(0, 3, "changed");
    Prompts().choices.enqueue(answer);
    FApp.Window().close();
    QCOMPARE(Prompts().questions, QStringList{" 数据表 <goods> 有 1 处更改尚未写入, 是否写入? "});
    if (closed) QTRY_VERIFY(!FApp.Window().isVisible());
    else QVERIFY(FApp.Window().isVisible());
    QTRY_COMPARE(RecordsOf(Db(), "SELECT note FROM goods WHERE id = 1"), QStringList{stored});
    QCOMPARE(View().Editor().HasChanges(), !closed);
  }

  // Another node cancelled keeps the table selected with its changes.
  void cancellingASelectionKeepsTheTable() {
    Open("goods");
    Type(0, 3, "kept");
    QTreeWidgetItem* goods = FApp.Tree().currentItem();
    QTreeWidgetItem* database = FApp.Tree().topLevelItem(0);
    Prompts().choices.enqueue(2);
    QTest::mouseClick(FApp.Tree().viewport(), Qt::LeftButton, {}, FApp.Tree().visualItemRect(database).center());
    QCOMPARE(FApp.Tree().currentItem(), goods);
    QCOMPARE(FApp.Window().SelectedNode(), goods);
    QCOMPARE(Grid().Cells(3, 0), QStringLiteral("kept"));
    QVERIFY(View().Editor().HasChanges());
  }
};

TABULON_TEST_MAIN(TestRecordsEdit)
#include "tst_recordsedit.moc"
