// The SQL workspace driven through the real main window: query tabs and
// their stored texts, and the run of each kind of statement.
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include "app/Application.h"
#include "app/MainWindow.h"
#include "data/DataModule.h"
#include "data/engine/SqlConnection.h"
#include "data/engine/SqlQuery.h"
#include "data/store/SettingsStore.h"
#include "dialogs/VisibleColumnsDialog.h"
#include "kit/controls/IconButton.h"
#include "kit/controls/TrackBar.h"
#include "kit/grid/StringGrid.h"
#include "kit/menu/Menus.h"
#include "kit/text/SqlEditor.h"
#include "support/AppFixture.h"
#include "support/LateStopSeam.h"
#include "support/PromptsRecorder.h"
#include "support/TestMain.h"
#include "views/SqlRunner.h"
#include "views/SqlWorkspace.h"

// Drives the SQL page through its real widgets and checks what a user could see afterwards: the
// tip label, the recorded prompts, the result grid and the tree. Before each test init() builds a
// fresh database file and an empty data home and starts the application, so a test begins with no
// database open and calls OpenDatabase() if it needs one. Most tests then go through RunSql(),
// which fills the editor, presses the run button and waits for the run to end; StartSql() leaves
// out the wait, for tests that act in mid-run. RowsOf() and Bytes() look at the files themselves,
// to confirm what the window reports. Calling Start() again inside a test stands for a restart of
// the program.
class TestSqlText : public QObject {
  Q_OBJECT
  std::unique_ptr<QTemporaryDir> FDir;
  // Declared after the directory, so it is destroyed first: the application is gone before the
  // directory holding its open database is removed.
  AppFixture FApp;

  // Valid only once init() has created the directory. The path changes from test to test, so it
  // must not be kept between them.
  QString Db() const { return FDir->filePath("work.db"); }
  // Looked up through the window at each call. A reference or child pointer taken before a second
  // Start() belongs to the earlier window and must be fetched again.
  SqlWorkspace& View() { return *FApp.Window().F_SQLText; }
  QTreeWidget& Tree() { return FApp.Tree(); }
  PromptsRecorder& Prompts() { return FApp.Prompts(); }
  void Start() { FApp.Start(); }
  void OpenDatabase(const QString& path) { FApp.OpenDatabase(path); }
  QString Tip() { return View().lblExecuteSQLTextTip->text(); }
  QStringList TabTexts() {
    QStringList texts;
    for (int i = 0; i < View().tbcSQLText->count(); ++i) texts.append(View().tbcSQLText->tabText(i));
    return texts;
  }

  // Presses the run button and waits until the run ended and the tree
  // followed it.
  void RunSql(const QString& text) {
    // A text that is refused before it starts leaves Running() false, so the wait ends at once and
    // the same helper serves the refusal tests.
    StartSql(text);
    QTRY_VERIFY_WITH_TIMEOUT(!View().Running(), 20000);
    QApplication::processEvents();
  }
  // Returns while the run is still going. The text is put in with setPlainText(), which replaces
  // the current tab's text without key events; tests about typing use keyClicks() instead.
  void StartSql(const QString& text) {
    View().mmoSQLText->setPlainText(text);
    QTest::mouseClick(View().sbtnRunSQL, Qt::LeftButton);
  }
  // Opens the tabs' pop-up menu as the user does, with a right click on a
  // tab, and clicks one of its entries.
  void ChooseFromTabMenu(int tab, const char* entry) {
    // The entry is looked up by its object name, not its caption. The two visibility checks show
    // that the right click opened the menu and that choosing an entry closed it again.
    QTabBar* bar = View().tbcSQLText->tabBar();
    MenuBar* menu = View().pmAddDelTabItem;
    QTest::mouseClick(bar, Qt::RightButton, {}, bar->tabRect(tab).center());
    QVERIFY(menu->isVisible());
    QTest::mouseClick(menu->findChild<MenuButton*>(QLatin1String(entry)), Qt::LeftButton);
    QVERIFY(!menu->isVisible());
  }
  // The window shown and active, the SQL page brought to front with a
  // click on its tab.
  void ShowSqlPageActive() {
    // Activation has to come before the page click and before a caller sets focus, because
    // shortcuts are delivered only within the active window.
    FApp.Window().show();
    FApp.Window().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&FApp.Window()));
    // The tab's place is found from its page object, so the click still lands on the SQL page if
    // the pages are reordered.
    QTabBar* pages = FApp.Window().tbcContent->tabBar();
    QTest::mouseClick(pages, Qt::LeftButton, {},
                      pages->tabRect(FApp.Window().tbcContent->indexOf(FApp.Window().PageOf("tbtmSQL"))).center());
  }
  // Comparing the whole file before and after a run is stricter than counting rows: it also
  // catches a change to the schema or to a header page. A file that cannot be opened gives an
  // empty array.
  QByteArray Bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
  // A statement that runs until it is stopped, returning rows or writing them.
  static QString Endless(bool writes) {
    // The recursive query counts 1, 2, 3 and so on. The LIMIT bounds it, so a run that ignored its
    // stop would still come to an end rather than fill the disk without bound.
    const QString rows = QStringLiteral("WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c LIMIT 50000000) ");
    return writes ? QStringLiteral("INSERT INTO t (name) ") + rows + QStringLiteral("SELECT ' x' || n FROM c")
                  : rows + QStringLiteral("SELECT n, ' x' || n FROM c");
  }

 private slots:
  // The order matters: the application is stopped before the data home is cleared and the old
  // directory is replaced, so it holds none of these files open. The tables are made before
  // Start(), outside the application.
  void init() {
    FApp.Stop();
    testsupport::ClearDataHome();
    FDir = std::make_unique<QTemporaryDir>();
    // Table t gets the ids 1 to 3 for a, b and c, so the next inserted row is id 4; several tests
    // count on these numbers. The other names cover a plain, a quoted and a bracketed non-ASCII
    // table.
    ExecOn(Db(), QStringLiteral(
        "CREATE TABLE t (id INTEGER PRIMARY KEY, name TEXT); INSERT INTO t (name) VALUES ('a'), ('b'), ('c');"
        "CREATE TABLE t5 (x); CREATE TABLE \"my table\" (y); CREATE TABLE [订单] (z)"));
    Start();
  }
  // Qt Test calls this after each test and data row, also when a check failed, so a failing test
  // does not leave its application running into the next.
  void cleanup() { FApp.Stop(); }

  // Without a database a new tab and a run are both refused with a prompt, and the single tab
  // SQLTEXT0 stays as it is.
  void addingATabNeedsADatabase() {
    QTest::mouseClick(View().btnAddTabItem, Qt::LeftButton);
    QCOMPARE(Prompts().messages, QStringList{" 请先打开一个数据库文件 "});
    QCOMPARE(TabTexts(), QStringList{"SQLTEXT0"});
    RunSql("SELECT 1");
    QCOMPARE(Prompts().messages.last(), QStringLiteral(" 没有数据库存在, 要先打开一个数据库或是新创建一个数据库 "));
    // No database is open here either, yet the prompt is about the missing text: a blank text is
    // noticed before the missing database.
    RunSql("   ");
    QCOMPARE(Prompts().messages.last(), QStringLiteral(" 没有输入任何 SQL 语句 "));
  }

  void tabLifecycleSurvivesARestart() {
    OpenDatabase(Db());
    QVERIFY(!View().btnDelTabItem->isEnabled());
    // Nine additions to SQLTEXT0 make ten tabs, the limit, at which the add button goes grey.
    for (int i = 1; i <= 9; ++i) QTest::mouseClick(View().btnAddTabItem, Qt::LeftButton);
    QCOMPARE(TabTexts().last(), QStringLiteral("SQLTEXT9"));
    QVERIFY(!View().btnAddTabItem->isEnabled());
    // A click on a disabled button does nothing, so the handler is called directly to show that it
    // checks the limit itself.
    View().btnAddTabItemClick();
    QCOMPARE(Prompts().messages, QStringList{" 现只支持最多10个查询子窗口 "});
    // Deletes from the right, SQLTEXT9 down to SQLTEXT6. These tabs are empty, so no question
    // comes and no answer is queued; SQLTEXT0 to SQLTEXT5 remain.
    for (int i = 9; i > 5; --i) {
      View().tbcSQLText->setCurrentIndex(i);
      QTest::mouseClick(View().btnDelTabItem, Qt::LeftButton);
    }
    View().tbcSQLText->setCurrentIndex(3);
    RunSql("SELECT name FROM t -- in tab 3");
    View().tbcSQLText->setCurrentIndex(2);
    RunSql("SELECT 2");
    View().tbcSQLText->setCurrentIndex(3);
    QCOMPARE(View().mmoSQLText->toPlainText(), QStringLiteral("SELECT name FROM t -- in tab 3"));
    // Tab 3 now holds a text, so its deletion asks. The Yes must be queued before the click, since
    // the question is answered while the click is being handled.
    Prompts().answers.enqueue(true);
    QTest::mouseClick(View().btnDelTabItem, Qt::LeftButton);
    // The left neighbour becomes current and its own text is loaded, not the text of the deleted
    // tab.
    QCOMPARE(View().tbcSQLText->tabText(View().tbcSQLText->currentIndex()), QStringLiteral("SQLTEXT2"));
    QCOMPARE(View().mmoSQLText->toPlainText(), QStringLiteral("SELECT 2"));
    // The new tab takes the lowest free number, 3, but is placed at the end, which gives the order
    // 0, 1, 2, 4, 5, 3.
    QTest::mouseClick(View().btnAddTabItem, Qt::LeftButton);
    QCOMPARE(TabTexts(), (QStringList{"SQLTEXT0", "SQLTEXT1", "SQLTEXT2", "SQLTEXT4", "SQLTEXT5", "SQLTEXT3"}));
    View().tbcSQLText->setCurrentIndex(0);
    RunSql("SELECT 0");
    View().tbcSQLText->setCurrentIndex(0);
    QVERIFY(!View().btnDelTabItem->isEnabled());
    // The first tab can't be removed: its button is disabled, and the handler called directly
    // leaves the tab in place too.
    View().btnDelTabItemClick();
    QCOMPARE(TabTexts().first(), QStringLiteral("SQLTEXT0"));

    // After the restart the tabs come back ordered by their names, not by their former positions,
    // so SQLTEXT3 returns to its place between 2 and 4.
    Start();
    QCOMPARE(TabTexts(), (QStringList{"SQLTEXT0", "SQLTEXT1", "SQLTEXT2", "SQLTEXT3", "SQLTEXT4", "SQLTEXT5"}));
    QCOMPARE(View().mmoSQLText->toPlainText(), QStringLiteral("SELECT 0"));
    View().tbcSQLText->setCurrentIndex(2);
    QCOMPARE(View().mmoSQLText->toPlainText(), QStringLiteral("SELECT 2"));
  }

  // The tabs hold no text, so the deletion goes through without a question and no answer is
  // queued.
  void theTabMenuAddsAndDeletes() {
    OpenDatabase(Db());
    ChooseFromTabMenu(0, "mBtnAddTabItem");
    QCOMPARE(TabTexts(), (QStringList{"SQLTEXT0", "SQLTEXT1"}));
    ChooseFromTabMenu(0, "mBtnAddTabItem");
    QCOMPARE(TabTexts(), (QStringList{"SQLTEXT0", "SQLTEXT1", "SQLTEXT2"}));
    ChooseFromTabMenu(1, "mBtnDelTabItem");  // the tab right-clicked goes
    QCOMPARE(TabTexts(), (QStringList{"SQLTEXT0", "SQLTEXT2"}));
  }

  // Every way of removing a tab asks before a text goes with it (No keeps
  // tab, text and stored row); an empty tab goes without a question.
  void removingATabWithTextAsksFirst_data() {
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("answer");
    // Three ways times three cases give nine rows.
    for (const char* way : {"button", "Ctrl+D", "tab menu"}) {
      QTest::addRow("%s, Yes", way) << way << "SELECT 1" << true;
      QTest::addRow("%s, No", way) << way << "SELECT 1" << false;
      // One space counts as empty. The answer is No on purpose: if a question were asked after
      // all, the tab would stay and the row would fail.
      QTest::addRow("%s, empty tab", way) << way << " " << false;
    }
  }
  void removingATabWithTextAsksFirst() {
    QFETCH(QString, way);
    QFETCH(QString, typed);
    QFETCH(bool, answer);
    OpenDatabase(Db());
    // Two additions make SQLTEXT2 at index 2 the tab to remove, which leaves SQLTEXT0 and SQLTEXT1
    // beside it.
    QTest::mouseClick(View().btnAddTabItem, Qt::LeftButton);
    QTest::mouseClick(View().btnAddTabItem, Qt::LeftButton);
    QTabBar* bar = View().tbcSQLText->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(2).center());
    QTest::keyClicks(View().mmoSQLText, typed);
    Prompts().answers.enqueue(answer);
    if (way == "button") {
      QTest::mouseClick(View().btnDelTabItem, Qt::LeftButton);
    } else if (way == "Ctrl+D") {
      // Shortcuts act in the active window, on the focused editor.
      ShowSqlPageActive();
      // Focus is set after the window has become active and the page is in front; otherwise Ctrl+D
      // might not reach the editor's shortcut.
      View().mmoSQLText->setFocus();
      QTest::keyClick(View().mmoSQLText, Qt::Key_D, Qt::ControlModifier);
    } else {
      ChooseFromTabMenu(2, "mBtnDelTabItem");
    }
    const bool asked = !typed.trimmed().isEmpty();
    QCOMPARE(Prompts().questions,
             asked ? QStringList{" 删除 SQLTEXT2 窗口及其中的 SQL 文本吗? "} : QStringList());
    // Only a question answered with No keeps the tab. An empty tab goes even though No is queued,
    // because nobody asks for that answer.
    const bool kept = asked && !answer;
    const QStringList left{"SQLTEXT0", "SQLTEXT1"};
    QCOMPARE(TabTexts(), kept ? left + QStringList{"SQLTEXT2"} : left);
    // The store is read directly: the visible tab and its stored row must go or stay together, or
    // a deleted tab would return at the next start.
    QCOMPARE(RowsOf(SettingsStore::BuildSettingsStorePath(QStringLiteral("morrowdesk")),
                    "SELECT count(*) FROM QueryText WHERE TabItemText = 'SQLTEXT2'"),
             QStringList{kept ? "1" : "0"});
    if (kept) QCOMPARE(View().mmoSQLText->toPlainText(), typed);
  }

  // A pasted line longer than the editor's pieces runs and is stored as
  // the one line it is: a string literal cut into pieces keeps its value.
  void aPastedLongLineRunsAndComesBackWhole() {
    OpenDatabase(Db());
    // Three full pieces and five characters more, so the literal is certain to span several of the
    // editor's blocks.
    const QString value(3 * SqlEditor::kChunkLength + 5, u'v');
    const QString statement = "INSERT INTO t (name) VALUES ('" + value + "')";
    QGuiApplication::clipboard()->setText(statement);
    View().mmoSQLText->setFocus();
    QTest::keySequence(View().mmoSQLText, QKeySequence::Paste);
    // Confirms that the editor really cut the line; without this the test could pass on a line
    // that was never split.
    QVERIFY(View().mmoSQLText->document()->blockCount() > 1);
    QTest::mouseClick(View().sbtnRunSQL, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!View().Running(), 20000);
    // The pasted row is the fourth, after a, b and c. A line break left at a cut would show up
    // inside this value.
    QCOMPARE(RowsOf(Db(), "SELECT name FROM t WHERE id = 4"), QStringList{value});
    Start();
    // Text() is compared rather than toPlainText(), which puts a line break between blocks and so
    // could not equal the one-line statement.
    QCOMPARE(View().mmoSQLText->Text(), statement);
  }

  // Ctrl+F in the editor shows the find bar under it; a replace all made
  // there is undone in the editor in one step.
  void theEditorsFindBarReplacesAllInOneUndoStep() {
    ShowSqlPageActive();
    SqlEditor* editor = View().mmoSQLText;
    QTest::mouseClick(editor->viewport(), Qt::LeftButton);
    QTest::keyClicks(editor, "SELECT name, name FROM t");
    auto* bar = View().laySQLText->findChild<QWidget*>(QStringLiteral("layFindReplace"));
    // The bar exists from the start but is hidden, so its widgets can be found by object name
    // before Ctrl+F is first pressed.
    QVERIFY(bar && !bar->isVisible());
    QTest::keyClick(editor, Qt::Key_F, Qt::ControlModifier);
    QVERIFY(bar->isVisible());
    auto* findBox = bar->findChild<QLineEdit*>(QStringLiteral("edtFindText"));
    QCOMPARE(QApplication::focusWidget(), findBox);
    QTest::keyClicks(findBox, "name");
    QTest::keyClick(findBox, Qt::Key_R, Qt::ControlModifier);
    auto* replaceBox = bar->findChild<QLineEdit*>(QStringLiteral("edtReplaceText"));
    QTest::mouseClick(replaceBox, Qt::LeftButton);
    QTest::keyClicks(replaceBox, "title");
    // Both occurrences of the word are replaced, which is the 2 in the tip checked below.
    QTest::mouseClick(bar->findChild<QPushButton*>(QStringLiteral("sbtnReplaceAll")), Qt::LeftButton);
    QCOMPARE(editor->Text(), QStringLiteral("SELECT title, title FROM t"));
    QCOMPARE(bar->findChild<QLabel*>(QStringLiteral("lblFindTip"))->text(), QStringLiteral(" 已替换 2 处 "));
    QTest::keyClick(replaceBox, Qt::Key_Escape);
    QVERIFY(!bar->isVisible());
    // One undo must bring back both words. If each replacement were its own step, one "title"
    // would remain; if the typing were in the same step, the statement would vanish as well.
    QTest::keySequence(editor, QKeySequence::Undo);
    QCOMPARE(editor->Text(), QStringLiteral("SELECT name, name FROM t"));
  }

  void switchingTabsSelectsTheStoredTable() {
    OpenDatabase(Db());
    QTest::mouseClick(View().btnAddTabItem, Qt::LeftButton);
    RunSql("SELECT * FROM t5");  // from the database node: the row keeps "null"
    QCOMPARE(Tree().currentItem()->text(0), QStringLiteral("t5"));
    // Run a second time with t5 already selected, because the stored row takes the node that was
    // current when the run began.
    RunSql("SELECT * FROM t5");  // from the table's node: the row keeps the table
    View().tbcSQLText->setCurrentIndex(0);
    // The selection is moved to the database node first, so that finding t5 again below can only
    // come from the switch back to tab 1.
    Tree().setCurrentItem(Tree().topLevelItem(0));
    View().tbcSQLText->setCurrentIndex(1);
    QCOMPARE(Tree().currentItem()->text(0), QStringLiteral("t5"));
  }

  void runsEachKindWithItsTip_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("tip");
    // The tips are compared as beginnings, since the query time that follows differs from run to
    // run. Here the ids 2 and 3 match, hence 2 records.
    QTest::newRow("select, lower case, lines") << "select *\nfrom t\nwhere id > 1"
                                               << " 记录数量 = 2 条,    查询用时 = ";
    QTest::newRow("empty select") << "SELECT * FROM t WHERE 0" << " 记录数量 = 0 条,    查询用时 = ";
    QTest::newRow("insert three") << "INSERT INTO t (name) VALUES ('x'), ('y'), ('z')" << " 成功 INSERT 的记录数 = 3 条";
    // The counts of the statements are added up: 1 + 1 = 2.
    QTest::newRow("two inserts") << "INSERT INTO t (name) VALUES ('x'); INSERT INTO t (name) VALUES ('y');"
                                 << " 成功 INSERT 的记录数 = 2 条";
    QTest::newRow("update") << "UPDATE t SET name = 'q'" << " 成功 UPDATE 的记录数 = 3 条";
    // The line break ends the comment, so WHERE applies and one row goes. Were the lines joined
    // with spaces, WHERE would fall into the comment and all three rows would be deleted.
    QTest::newRow("comment keeps to its line") << "DELETE FROM t -- only one\nWHERE id = 2"
                                               << " 成功 DELETE 的记录数 = 1 条";
    QTest::newRow("leading comment") << "-- the names\nSELECT name FROM t" << " 记录数量 = 3 条,    查询用时 = ";
    QTest::newRow("add column") << "ALTER TABLE t ADD COLUMN c TEXT" << " 成功修改了数据表的列结构!";
    // The tip names the UPDATE and its one row, not the BEGIN that opens the text.
    QTest::newRow("transaction block") << "BEGIN; UPDATE t SET name = 'w' WHERE id = 1; COMMIT;"
                                       << " 成功 UPDATE 的记录数 = 1 条";
    QTest::newRow("pragma runs") << "PRAGMA user_version = 7" << " SQL 语句执行成功, 修改的记录数 = 0 条 ";
    // RENAME COLUMN is reported as a change of columns, while RENAME TO, two rows below, is
    // reported as a change of the table's name.
    QTest::newRow("rename column") << "ALTER TABLE t RENAME COLUMN name TO title" << " 成功修改了数据表的列结构!";
    QTest::newRow("drop column") << "ALTER TABLE t DROP COLUMN name" << " 成功修改了数据表的列结构!";
    QTest::newRow("rename over lines") << "ALTER TABLE t5 RENAME\nTO t6" << " 成功修改了数据表的名称! ";
    QTest::newRow("replace") << "REPLACE INTO t (id, name) VALUES (1, 'r')" << " SQL 语句执行成功, 修改的记录数 = 1 条 ";
  }
  void runsEachKindWithItsTip() {
    QFETCH(QString, sql);
    QFETCH(QString, tip);
    OpenDatabase(Db());
    RunSql(sql);
    QVERIFY2(Prompts().messages.isEmpty(), qPrintable(Prompts().messages.join('|')));
    // Any text starts with an empty string, so an expected empty tip is checked with isEmpty()
    // instead.
    QVERIFY2(tip.isEmpty() ? Tip().isEmpty() : Tip().startsWith(tip), qPrintable(Tip()));
    QVERIFY(View().strgSQLTextRecords->isEnabled());
    // A finished run must not leave the data module's records query open.
    QVERIFY(!FApp.Dm().RecordsQuery().IsActive());
  }

  void selectShowsEveryColumn() {
    OpenDatabase(Db());
    // The third column is NULL in each row and has no declared type; it must still get a visible
    // column.
    RunSql("SELECT id, name, NULL AS n FROM t ORDER BY id");
    StringGrid& grid = *View().strgSQLTextRecords;
    QCOMPARE(grid.ColumnCount(), 3);
    for (int column = 0; column < 3; ++column) QVERIFY(grid.IsColumnVisible(column));
    // Cells() takes the column first, then the row, both from zero and without the header: column
    // 1, row 2 is the name of id 3.
    QCOMPARE(grid.Cells(1, 2), QStringLiteral("c"));
  }

  void theResultHeaderChoosesColumnsWithoutStoringThem() {
    OpenDatabase(Db());
    RunSql("SELECT id FROM t");
    bool opened = false;
    // The dialog is modal and blocks the header click until it closes, so the answer is scheduled
    // beforehand and runs inside the dialog's own event loop. With no dialog open it finds no
    // modal widget and does nothing.
    auto answer = [&opened](bool uncheckFirst) {
      QTimer::singleShot(0, [&opened, uncheckFirst] {
        auto* dialog = qobject_cast<VisibleColumnsDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        opened = true;
        if (uncheckFirst) dialog->lbFields->item(0)->setCheckState(Qt::Unchecked);
        dialog->close();
      });
    };
    answer(false);
    View().strgSQLTextRecordsHeaderClick();  // one column: nothing opens
    // Lets the scheduled answer fire now. Left pending, it could fire during the next run instead
    // of belonging to this check.
    QApplication::processEvents();
    QVERIFY(!opened);
    RunSql("SELECT id, name FROM t");
    answer(true);
    View().strgSQLTextRecordsHeaderClick();
    QVERIFY(opened);
    QVERIFY(!View().strgSQLTextRecords->IsColumnVisible(0));
    QVERIFY(View().strgSQLTextRecords->IsColumnVisible(1));
    // The choice applies to the shown result alone; no row about columns may reach the store.
    QCOMPARE(RowsOf(SettingsStore::BuildSettingsStorePath(QStringLiteral("morrowdesk")), "SELECT count(*) FROM VisibleColumn"),
             QStringList{"0"});
  }

  void anOpenTransactionIsRolledBackAndReported() {
    OpenDatabase(Db());
    // The text ends without a COMMIT. The deletion is undone, so the table still counts 3 rows,
    // and the prompt and the tip carry the same report.
    RunSql("BEGIN; DELETE FROM t;");
    QCOMPARE(Prompts().messages.size(), 1);
    QVERIFY(Prompts().messages.first().contains(QStringLiteral("已回滚")));
    QCOMPARE(Tip(), Prompts().messages.first());
    QCOMPARE(RowsOf(Db(), "SELECT count(*) FROM t").value(0), QStringLiteral("3"));
  }

  void failuresShowTheHelpTextAndTheEnginesMessage() {
    OpenDatabase(Db());
    // A successful run first, so that there is a tip which the failure below has to clear.
    RunSql("SELECT 1");
    RunSql("SELECT * FROM nowhere");
    QCOMPARE(Prompts().messages, QStringList{SqlRunner::HelpText(1) + "no such table: nowhere"});
    QCOMPARE(Tip(), QString());
    Prompts().messages.clear();
    // Several statements run as one: a failure leaves the file as it was.
    const QByteArray before = Bytes(Db());
    // The second insert repeats id 1 and fails; the first one succeeded and must be taken back
    // with it.
    RunSql("INSERT INTO t (name) VALUES ('ok'); INSERT INTO t (id) VALUES (1)");
    QVERIFY(Prompts().messages.first().startsWith(SqlRunner::HelpText(2) + "UNIQUE constraint failed: t.id"));
    QVERIFY(Prompts().messages.first().endsWith(QStringLiteral(" 第 2 条语句执行失败, 全部语句已回滚, 数据库没有任何改变 ")));
    QCOMPARE(Bytes(Db()), before);
    // A text with its own transaction runs as written.
    Prompts().messages.clear();
    // The first insert is committed on its own before BEGIN. Statement 3 then fails after 2 have
    // run, and the table keeps 3 + 1 = 4 rows.
    RunSql("INSERT INTO t (name) VALUES ('ok'); BEGIN; INSERT INTO t (id) VALUES (1); COMMIT;");
    QVERIFY(Prompts().messages.first().contains(QStringLiteral(" 第 3 条语句执行失败, 此前已执行的语句数 = 2 ")));
    QCOMPARE(RowsOf(Db(), "SELECT count(*) FROM t").value(0), QStringLiteral("4"));
  }

  // A stop that reaches a run after its statement ended reports what the
  // statement did; the window does not wait for the worker meanwhile.
  void aLateStopReportsTheStatementsOutcome() {
    OpenDatabase(Db());
    RunSql("SELECT 1");
    LateStopSeam seam;
    StartSql("INSERT INTO t (name) VALUES ('late')");
    // Waits until the worker stands at the seam, past the end of its statement, so that the stop
    // clicked next is certain to come too late.
    QTRY_VERIFY_WITH_TIMEOUT(seam.Reached(), 20000);
    QTest::mouseClick(View().sbtnRunSQL, Qt::LeftButton);
    // Still running after the click: the button only asked for the stop and did not wait for the
    // worker, which is held until Release().
    QVERIFY(View().Running());
    QCOMPARE(Tip(), QStringLiteral(" 正在停止… "));
    seam.Release();
    QTRY_VERIFY_WITH_TIMEOUT(!View().Running(), 20000);
    QCOMPARE(Tip(), QStringLiteral(" 成功 INSERT 的记录数 = 1 条"));
    QCOMPARE(RowsOf(Db(), "SELECT count(*) FROM t WHERE name = 'late'"), QStringList{"1"});
  }

  // Failures of the file rather than of the statement (a full database, a
  // connection that may not write) show the engine's message alone.
  void fileFailuresShowNoSyntaxHelp_data() {
    QTest::addColumn<QString>("limit");
    QTest::addColumn<QString>("error");
    // The limit is set by the text itself, on the connection that then runs the insert, so the
    // file needs no preparation.
    QTest::newRow("full") << "PRAGMA max_page_count = 3" << "database or disk is full";
    QTest::newRow("read-only") << "PRAGMA query_only = 1" << "attempt to write a readonly database";
  }
  void fileFailuresShowNoSyntaxHelp() {
    QFETCH(QString, limit);
    QFETCH(QString, error);
    OpenDatabase(Db());
    const QByteArray before = Bytes(Db());
    // Each blob of 20000 bytes becomes 40000 hex digits, and three rows make 120000 characters,
    // far more than fits without new pages.
    RunSql(limit + "; INSERT INTO t (name) SELECT hex(randomblob(20000)) FROM t");
    QCOMPARE(Prompts().messages.size(), 1);
    QVERIFY2(Prompts().messages.first().startsWith(error), qPrintable(Prompts().messages.first()));
    QVERIFY(!Prompts().messages.first().contains(SqlRunner::HelpText(2)));
    QCOMPARE(Bytes(Db()), before);
  }

  // A failure inside the text's own transaction ends it: the message says
  // that nothing of it was kept; after its COMMIT the rows stay.
  void aFailureInsideTheTextsTransactionSaysItWasRolledBack_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("failure");
    QTest::addColumn<bool>("rolledBack");
    // BEGIN and the insert are the 2 statements that ran before the third failed; the row they
    // wrote is lost with the open transaction.
    QTest::newRow("open transaction")
        << "BEGIN; INSERT INTO t (v) VALUES ('pending'); INSERT INTO nosuch VALUES (1);"
        << " 第 3 条语句执行失败, 此前已执行的语句数 = 2 " << true;
    // Here the COMMIT has already ended the transaction, so 3 statements count as done, the
    // pending row stays and no rollback is mentioned.
    QTest::newRow("after its commit")
        << "BEGIN; INSERT INTO t (v) VALUES ('pending'); COMMIT; INSERT INTO nosuch VALUES (1);"
        << " 第 4 条语句执行失败, 此前已执行的语句数 = 3 " << false;
  }
  void aFailureInsideTheTextsTransactionSaysItWasRolledBack() {
    QFETCH(QString, text);
    QFETCH(QString, failure);
    QFETCH(bool, rolledBack);
    // Adds the column before the application opens the file, as the table made in init() has no v.
    ExecOn(Db(), "ALTER TABLE t ADD COLUMN v TEXT");
    OpenDatabase(Db());
    RunSql(text);
    const QString rolledBackText = QStringLiteral(" 已打开的事务已被回滚, 其中执行过的修改全部没有保留 ");
    QCOMPARE(Prompts().messages.size(), 1);
    QVERIFY(Prompts().messages.first().startsWith(SqlRunner::HelpText(2) + "no such table: nosuch"));
    // The rollback notice follows the failure line after a carriage return. In the other case the
    // message must end with the failure line, which shows that no notice was added.
    QVERIFY(Prompts().messages.first().endsWith(rolledBack ? failure + QChar(13) + rolledBackText : failure));
    QCOMPARE(RowsOf(Db(), "SELECT count(*) FROM t WHERE v = 'pending'"), QStringList{rolledBack ? "0" : "1"});
  }

  void ddlUpdatesTheTree() {
    OpenDatabase(Db());
    // The same item is kept through the whole test and compared at the end, so the tree must be
    // updated in place and not rebuilt with a new database node.
    QTreeWidgetItem* database = Tree().topLevelItem(0);
    // The missing name is caught before the engine sees the statement, so the prompt shows the
    // expected form instead of a syntax error.
    RunSql("CREATE TABLE (ID INTEGER)");
    QCOMPARE(Prompts().messages, QStringList{" 创建新数据表时必须指定数据表名称, 格式: CREATE TABLE AA (ID: STRING) "});
    RunSql("CREATE TABLE IF NOT EXISTS 新表 (ID INTEGER)");
    QCOMPARE(Tip(), QStringLiteral(" 成功创建 (CREATE) 数据表 "));
    QCOMPARE(Tree().currentItem()->text(0), QStringLiteral("新表"));
    QCOMPARE(Outline(Tree().currentItem()), (QStringList{"新表", "  字段", "  索引", "  记录"}));
    RunSql("CREATE VIEW v AS SELECT * FROM t");
    // The views' group appears with the first view. Outline() indents by two spaces a level:
    // groups by two, tables and views by four.
    QVERIFY(Outline(database).contains("  视图集"));
    QVERIFY(Outline(database).contains("    v"));

    RunSql("alter table t5 rename to t6");
    QCOMPARE(Tip(), QStringLiteral(" 成功修改了数据表的名称! "));
    QVERIFY(Outline(database).contains("    t6"));
    QVERIFY(!Outline(database).contains("    t5"));

    Prompts().messages.clear();
    RunSql("DROP TABLE nowhere");
    QCOMPARE(Prompts().messages, QStringList{" 输入的 SQL 语句中要删除 (DROP) 的数据表名称 <nowhere> 不存在 "});
    Prompts().messages.clear();
    // The closing semicolon must not become part of the name, which the tip shows as t6.
    RunSql("DROP TABLE t6;");
    QCOMPARE(Tip(), QStringLiteral(" 成功删除 (DROP) 数据表 <t6> "));
    // Quotes and brackets are stripped before the name is looked up; otherwise these two would be
    // refused as unknown tables, as above.
    RunSql("DROP TABLE \"my table\"");
    RunSql("DROP TABLE [订单]");
    QCOMPARE(Prompts().messages.join("|"), QString());
    QCOMPARE(RowsOf(Db(), "SELECT group_concat(name) FROM (SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name)").value(0),
             QStringLiteral("t,新表"));
    QVERIFY(!Outline(database).contains("    my table"));
    // With the dropped table's node gone, the selection falls back to its database.
    QCOMPARE(Tree().currentItem(), database);
  }

  void fontSizeIsKeptAcrossARestart() {
    QCOMPARE(View().mmoSQLText->FontSize(), 12.0);
    // Moving the bar changes the editor at once, and the value is kept without any further save
    // step in the test.
    View().trabFontSize->Extension().SetValue(20);
    QCOMPARE(View().mmoSQLText->FontSize(), 20.0);
    Start();
    QCOMPARE(View().SQLText_FontSize(), 20.0f);
    QCOMPARE(View().mmoSQLText->FontSize(), 20.0);
    View().SetSQLText_FontSize(99);  // the bar keeps it within 9 to 42
    QCOMPARE(View().mmoSQLText->FontSize(), 42.0);
  }

  void createInADatabaseWithoutTablesMakesTheGroup() {
    // No such file exists in the fresh directory, so the database starts without tables and
    // without a group for them. The group must come with the first table.
    OpenDatabase(FDir->filePath("empty.db"));
    RunSql("CREATE TABLE first (a)");
    QCOMPARE(Outline(Tree().topLevelItem(0)).mid(0, 3), (QStringList{"empty", "  数据表集", "    first"}));
  }

  // Every statement of a text runs, and the tree shows what the catalogue holds
  // afterwards, whatever the first statement's kind.
  void theTreeFollowsTheCatalogue_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QStringList>("absent");
    QTest::newRow("select then create") << "SELECT 1; CREATE TABLE z(a)" << QStringList{"    z"} << QStringList{};
    QTest::newRow("insert then drop") << "INSERT INTO t (name) VALUES ('q'); DROP TABLE t5" << QStringList{}
                                      << QStringList{"    t5"};
    // The text runs as one, so the failing insert also takes back the table created before it, and
    // the tree must not show it.
    QTest::newRow("failure undoes the create")
        << "CREATE TABLE made(x); INSERT INTO nosuch VALUES(1)" << QStringList{"    t5"} << QStringList{"    made"};
    // A doubled quote inside a quoted name stands for one quote, giving q"t. Reading the name only
    // up to the next quote would give q, which must be absent.
    QTest::newRow("doubled quotes") << "CREATE TABLE \"q\"\"t\"(a)" << QStringList{"    q\"t"} << QStringList{"    q"};
    QTest::newRow("drop a doubled-quote name")
        << "CREATE TABLE \"say \"\"hi\"\"\"(a); DROP TABLE \"say \"\"hi\"\"\"" << QStringList{"    t5"}
        << QStringList{"    say \"hi\""};
    // When the last view goes, its group goes with it.
    QTest::newRow("view made and dropped") << "CREATE VIEW v AS SELECT 1; DROP VIEW v" << QStringList{}
                                           << QStringList{"  视图集"};
    // The trigger's body has a semicolon of its own before END, so the text must not be cut there.
    QTest::newRow("index and trigger dropped")
        << "CREATE INDEX i ON t(name); DROP INDEX i; CREATE TRIGGER g AFTER INSERT ON t BEGIN SELECT 1; END; "
           "DROP TRIGGER g"
        << QStringList{"    t"} << QStringList{};
    QTest::newRow("rename over a line break") << "ALTER TABLE t5 RENAME\nTO t6" << QStringList{"    t6"}
                                              << QStringList{"    t5"};
    // The schema prefix is not part of the name: the tree shows s2, neither s nor a name with main
    // in front.
    QTest::newRow("schema written") << "CREATE TABLE main.s(a); ALTER TABLE main.s RENAME TO s2"
                                    << QStringList{"    s2"} << QStringList{"    s"};
  }
  void theTreeFollowsTheCatalogue() {
    QFETCH(QString, sql);
    QFETCH(QStringList, present);
    QFETCH(QStringList, absent);
    OpenDatabase(Db());
    RunSql(sql);
    const QStringList outline = Outline(Tree().topLevelItem(0));
    for (const QString& line : present) QVERIFY2(outline.contains(line), qPrintable(outline.join('|')));
    for (const QString& line : absent) QVERIFY2(!outline.contains(line), qPrintable(outline.join('|')));
    // The same names in the same order are expected in the tree, sorted without regard to ASCII
    // case.
    const QStringList tables = RowsOf(Db(), "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY UPPER(name)");
    QStringList shown;
    QTreeWidgetItem* group = Tree().topLevelItem(0)->child(0);
    // With no tables the first child may be missing or be another group; the list then stays
    // empty, just like the catalogue's.
    for (int i = 0; group && group->text(0) == QStringLiteral("数据表集") && i < group->childCount(); ++i)
      shown.append(group->child(i)->text(0));
    QCOMPARE(shown, tables);
  }

  void everyStatementRunsAndTheLastRowsShow_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("firstCell");
    // Table t has two columns, hence two rows, and the first cell is the number of the first
    // column, 0.
    QTest::newRow("pragma") << "PRAGMA table_info(t)" << 2 << "0";
    QTest::newRow("with") << "WITH x(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM x WHERE n < 5) SELECT n FROM x" << 5
                          << "1";
    // The inserted row is the fourth and, sorted by falling id, comes first.
    QTest::newRow("insert then select") << "INSERT INTO t (name) VALUES ('d'); SELECT name FROM t ORDER BY id DESC" << 4
                                        << "d";
    // The rows of the last statement are shown, so the first SELECT leaves nothing in the grid.
    QTest::newRow("two selects") << "SELECT 1; SELECT name FROM t WHERE id = 2" << 1 << "b";
    QTest::newRow("count of a table") << "SELECT count(*) FROM t" << 1 << "3";
    QTest::newRow("qualified column") << "SELECT t.name FROM t" << 3 << "a";
  }
  void everyStatementRunsAndTheLastRowsShow() {
    QFETCH(QString, sql);
    QFETCH(int, rows);
    QFETCH(QString, firstCell);
    OpenDatabase(Db());
    RunSql(sql);
    QVERIFY2(Prompts().messages.isEmpty(), qPrintable(Prompts().messages.join('|')));
    QCOMPARE(View().ResultGrid().RowCount(), rows);
    QCOMPARE(View().ResultGrid().Cells(0, 0), firstCell);
    QVERIFY(Tip().startsWith(QStringLiteral(" 记录数量 = %1 条,    查询用时 = ").arg(rows)));
  }

  // The settings store that cannot take the text does not stop the run.
  void aTextThatCannotBeStoredStillRuns() {
    OpenDatabase(Db());
    SqlConnection locker;
    DataModule::ConfigureConnection(&locker, false);
    locker.SetDatabase(SettingsStore::BuildSettingsStorePath(QStringLiteral("morrowdesk")));
    // Holds the settings store locked from a second connection, so that saving the text fails
    // while the work database stays free.
    locker.ExecuteDirect(QStringLiteral("BEGIN EXCLUSIVE"));
    RunSql("SELECT 41 + 1");
    // The lock is released before the checks, because a failed check leaves the test at once and
    // would skip this line.
    locker.ExecuteDirect(QStringLiteral("ROLLBACK"));
    QCOMPARE(Prompts().messages.size(), 1);
    QVERIFY(Prompts().messages.first().contains(QStringLiteral("QueryText")));
    QCOMPARE(View().strgSQLTextRecords->Cells(0, 0), QStringLiteral("42"));
  }

  void aStatementOnATableSelectsIt() {
    OpenDatabase(Db());
    // The database node is current after opening, so the selection of t comes from the statement.
    RunSql("SELECT count(*) FROM t");
    QCOMPARE(Tree().currentItem()->text(0), QStringLiteral("t"));
    RunSql("SELECT 1");  // no table named: the selection stays
    QCOMPARE(Tree().currentItem()->text(0), QStringLiteral("t"));
  }

  void aTextWithANulCharacterIsRefusedBeforeAnythingRuns() {
    OpenDatabase(Db());
    RunSql("SELECT 1");
    QString text = QStringLiteral("UPDATE t SET name = 'z'");
    // The part before the NUL is a complete UPDATE without its WHERE. Cut off there, it would
    // change all three names instead of one.
    text.append(QChar(0)).append(QStringLiteral(" WHERE id = 1"));
    RunSql(text);
    // The part before it has 23 characters, and positions are counted from one, so the NUL is
    // number 24.
    QCOMPARE(Prompts().messages, QStringList{" SQL 文本的第 24 个字符是不可见的 NUL 字符, 无法执行 "});
    QCOMPARE(RowsOf(Db(), "SELECT group_concat(name) FROM t").value(0), QStringLiteral("a,b,c"));
    // The stored text is still that of the earlier run: the refusal comes before the text is saved
    // as well.
    QCOMPARE(RowsOf(SettingsStore::BuildSettingsStorePath(QStringLiteral("morrowdesk")),
                    "SELECT SQLText FROM QueryText WHERE TabItemText = 'SQLTEXT0'"),
             QStringList{"SELECT 1"});
  }

  // While a long text runs the window answers; each way of leaving it stops
  // the run cleanly, and a stopped text that writes leaves the file as it was.
  void aLongRunCanBeLeftEveryWay_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("writes");
    QTest::newRow("run button again") << "button" << false;
    QTest::newRow("run button on a write") << "button" << true;
    QTest::newRow("another query tab") << "tab" << false;
    QTest::newRow("a tree node") << "tree" << true;
    QTest::newRow("window closed") << "close" << true;
  }
  void aLongRunCanBeLeftEveryWay() {
    QFETCH(QString, how);
    QFETCH(bool, writes);
    OpenDatabase(Db());
    FApp.Window().show();
    QVERIFY(QTest::qWaitForWindowExposed(&FApp.Window()));
    // The second tab stays empty and gives the "tab" case somewhere to go; the run itself starts
    // from tab 0.
    QTest::mouseClick(View().btnAddTabItem, Qt::LeftButton);
    View().tbcSQLText->setCurrentIndex(0);
    const QByteArray before = Bytes(Db());
    StartSql(Endless(writes));
    QVERIFY(View().Running());
    QCOMPARE(View().sbtnRunSQL->text(), QStringLiteral("停止执行"));
    // A query reports how many rows it has read so far; a write returns none, so for it this check
    // passes at once.
    QTRY_VERIFY(Tip().contains(QStringLiteral("已读取")) || writes);
    // After this pause the run must still be going, so that the steps below leave a live run and
    // not one that has just ended.
    QTest::qWait(150);
    QVERIFY(View().Running());
    if (how == "button") {
      QTest::mouseClick(View().sbtnRunSQL, Qt::LeftButton);
    } else if (how == "tab") {
      QTabBar* bar = View().tbcSQLText->tabBar();
      // The tab bar moves at once, but the new tab's text is loaded only after the run has ended,
      // hence the waiting compare further down.
      QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
      QCOMPARE(View().tbcSQLText->currentIndex(), 1);
    } else if (how == "tree") {
      QTreeWidgetItem* node = Tree().topLevelItem(0);
      QTest::mouseClick(Tree().viewport(), Qt::LeftButton, {}, Tree().visualItemRect(node).center());
      QCOMPARE(Tree().currentItem()->text(0), node->text(0));
      QCOMPARE(Tree().currentItem(), node);
    } else {
      // The close is refused while the run goes on; the window then closes by itself once the
      // worker has ended.
      QVERIFY(!FApp.Window().close());
    }
    // No way of leaving waits for the worker on the window's thread: the
    // window goes on answering until the run has ended.
    QVERIFY(View().Running());
    QTRY_VERIFY(!View().Running());
    QCOMPARE(View().sbtnRunSQL->text(), QStringLiteral("执行 SQL 命令"));
    QVERIFY(View().strgSQLTextRecords->isEnabled());
    QVERIFY2(Prompts().messages.isEmpty(), qPrintable(Prompts().messages.join('|')));
    if (how == "tab") QTRY_COMPARE(View().mmoSQLText->toPlainText(), QString());
    if (how == "tree") QTRY_COMPARE(FApp.Window().SelectedNode(), Tree().topLevelItem(0));
    if (how == "close") QTRY_VERIFY(!FApp.Window().isVisible());
    if (how == "button") QCOMPARE(Tip(), QStringLiteral(" 已停止执行, 数据库没有任何改变 "));
    // What a stopped insert had already written must be rolled back to the last byte.
    QCOMPARE(Bytes(Db()), before);
  }

  void aRunWaitingForALockShowsItAndStops() {
    OpenDatabase(Db());
    SqlConnection locker;
    DataModule::ConfigureConnection(&locker, false);
    locker.SetDatabase(Db());
    // A second connection holds the file, so the UPDATE can't begin and the run stays in its wait
    // for the lock.
    locker.ExecuteDirect(QStringLiteral("BEGIN EXCLUSIVE"));
    StartSql("UPDATE t SET name = 'w'");
    QTRY_COMPARE(Tip(), QStringLiteral(" 数据库被其它程序锁定, 正在等待... "));
    // The stop has to end the wait itself, since the lock is still held at this point.
    QTest::mouseClick(View().sbtnRunSQL, Qt::LeftButton);
    QTRY_VERIFY(!View().Running());
    QCOMPARE(Tip(), QStringLiteral(" 已停止执行, 数据库没有任何改变 "));
    // Released before RowsOf() reads the file, so that the check does not meet the lock. The names
    // are unchanged, so the stopped UPDATE did not go through later.
    locker.ExecuteDirect(QStringLiteral("ROLLBACK"));
    QCOMPARE(RowsOf(Db(), "SELECT group_concat(name) FROM t").value(0), QStringLiteral("a,b,c"));
  }

  // What was typed is kept when the user leaves the tab or the program.
  void typedTextSurvivesATabSwitchAndARestart() {
    OpenDatabase(Db());
    QTest::mouseClick(View().btnAddTabItem, Qt::LeftButton);
    QTabBar* bar = View().tbcSQLText->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(0).center());
    View().mmoSQLText->clear();
    // Typed and never run, so the text can only have been stored by leaving the tab.
    QTest::keyClicks(View().mmoSQLText, "SELECT 42");
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
    QTest::keyClicks(View().mmoSQLText, "SELECT 7");
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(0).center());
    QCOMPARE(View().mmoSQLText->toPlainText(), QStringLiteral("SELECT 42"));
    // Moves the cursor to the end of the text first, so the addition follows 42 wherever the
    // switch had placed the cursor.
    QTest::keyClick(View().mmoSQLText, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(View().mmoSQLText, " + 1");
    // Closing the window is what stores the current tab here, as no tab switch follows the last
    // typing.
    QVERIFY(FApp.Window().close());
    Start();
    QCOMPARE(View().mmoSQLText->toPlainText(), QStringLiteral("SELECT 42 + 1"));
    // Fetched again, because the earlier pointer belongs to the window from before the restart.
    bar = View().tbcSQLText->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
    QCOMPARE(View().mmoSQLText->toPlainText(), QStringLiteral("SELECT 7"));
  }
};

// The class with Q_OBJECT is defined in a .cpp file, so its moc output has to be included below,
// after the definition.
TABULON_TEST_MAIN(TestSqlText)
#include "tst_sqltext.moc"
