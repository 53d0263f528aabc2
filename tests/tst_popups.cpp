// The pop-up menus of the structure tree and of the records and SQL result
// grids: opened with a right click on a node or a cell, their entries
// clicked with the mouse, each checked by what its command did.
#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "app/MainMenu.h"
#include "app/MainWindow.h"
#include "data/DataModule.h"
#include "data/store/SettingsStore.h"
#include "dialogs/VisibleColumnsDialog.h"
#include "kit/grid/StringGrid.h"
#include "kit/menu/Menus.h"
#include "kit/text/SqlEditor.h"
#include "support/AppFixture.h"
#include "support/PromptsRecorder.h"
#include "support/TestMain.h"
#include "views/RecordsView.h"
#include "views/SqlWorkspace.h"

// Drives the real main window with simulated clicks and reads the outcome from the database file,
// the clipboard, the tree or the current page. init builds a new shop.db in a new temporary
// directory and opens it before each test, so the tests share the fixture object but no data.
// ChooseFromNode and ChooseFromCell aim the right click and look up the menu, then both pass it to
// ChooseEntry, which clicks the entry. Replies to prompts wait in queues of FApp.Prompts(), so a
// test has to enqueue them before the click that needs them.
class TestPopups : public QObject {
  Q_OBJECT
  std::unique_ptr<QTemporaryDir> FDir;
  // Declared after FDir, so it is destroyed first, while the directory holding the open database
  // still exists.
  AppFixture FApp;

  QString Path(const QString& name) const { return FDir->filePath(name); }
  QString Db() const { return Path("shop.db"); }
  MainWindow& Window() { return FApp.Window(); }
  QTreeWidget& Tree() { return FApp.Tree(); }
  QString Editor() { return Window().F_SQLText->mmoSQLText->toPlainText(); }
  QWidget* Page() { return Window().tbcContent->currentWidget(); }

  // Right-clicks the node, checks that this menu opened, and clicks the entry.
  void ChooseFromNode(QTreeWidgetItem* node, const char* menuName, const char* entryName) {
    // A node under a collapsed parent has no visible rectangle to aim at, so its ancestors are
    // expanded first; the node itself is left as it was.
    for (QTreeWidgetItem* parent = node->parent(); parent; parent = parent->parent()) parent->setExpanded(true);
    Tree().scrollToItem(node);
    // Sent to the viewport because visualItemRect is given in viewport coordinates.
    QTest::mouseClick(Tree().viewport(), Qt::RightButton, {}, Tree().visualItemRect(node).center());
    QCOMPARE(Tree().currentItem(), node);
    ChooseEntry(Window().findChild<MenuBar*>(QLatin1String(menuName)), entryName);
  }
  // Right-clicks a cell of the grid and clicks the entry of its pop-up menu.
  void ChooseFromCell(StringGrid& grid, int row, const char* menuName, const char* entryName) {
    // The right click lands in column 0, so callers choose only the row. Scrolling comes first
    // because a row out of view has no point inside the viewport to click.
    grid.scrollTo(grid.model()->index(row, 0));
    QTest::mouseClick(grid.viewport(), Qt::RightButton, {}, grid.visualRect(grid.model()->index(row, 0)).center());
    // The grids' menus are looked up as children of the grid, the tree's as children of the
    // window.
    ChooseEntry(grid.findChild<MenuBar*>(QLatin1String(menuName)), entryName);
  }
  // Nothing is polled here: the menu has to be open when the right click returns and hidden again
  // when the left click does. A menu name that matches nothing arrives as null and fails the first
  // check.
  void ChooseEntry(MenuBar* menu, const char* entryName) {
    QVERIFY(menu);
    QVERIFY(menu->isVisible());
    auto* entry = menu->findChild<MenuButton*>(QLatin1String(entryName));
    QVERIFY2(entry && entry->isVisible() && entry->isEnabled(), entryName);
    QTest::mouseClick(entry, Qt::LeftButton);
    QVERIFY(!menu->isVisible());
  }
  QTreeWidgetItem* DatabaseNode() { return Tree().topLevelItem(0); }
  StringGrid& Records() { return *Window().F_TableRecords->strgTableRecords; }

 private slots:
  // The order matters: the application stops before its data home is cleared and before assigning
  // FDir deletes the previous directory, and the tables exist before the database is opened.
  void init() {
    FApp.Stop();
    testsupport::ClearDataHome();
    FDir = std::make_unique<QTemporaryDir>();
    // The inserts leave out id, so SQLite numbers the rows 1 to 3 in this order; the copy tests
    // rely on it.
    ExecOn(Db(), QStringLiteral("CREATE TABLE goods (id INTEGER PRIMARY KEY, name TEXT, note TEXT);"
                                "INSERT INTO goods (name, note) VALUES ('茶', 'green'), ('米', 'white'), ('盐', 'fine');"
                                "CREATE TABLE other (x); INSERT INTO other VALUES (1);"));
    FApp.Start();
    Window().show();
    QVERIFY(QTest::qWaitForWindowExposed(&Window()));
    FApp.OpenDatabase(Db());
    // One top-level node shows that no database is left from an earlier test, which lets
    // DatabaseNode() take index 0 for shop.db.
    QCOMPARE(Tree().topLevelItemCount(), 1);
  }
  void cleanup() { FApp.Stop(); }

  void entriesCarryTheMainMenusTexts_data() {
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QStringList>("entries");
    QTest::newRow("database") << "pmDatabaseNode"
                              << QStringList{"mBtnOpenDB", "mBtnNewDB", "mBtnRemoveDB", "mBtnOptimizeDB", "mBtnBackupDB"};
    QTest::newRow("table") << "pmTableNode"
                           << QStringList{"mBtnDMLSelect", "mBtnDMLInsert", "mBtnDMLUpdate", "mBtnDMLDelete",
                                          "mBtnTableUpdateName", "mBtnDeleteTable", "mBtnShowSystemTable"};
  }
  void entriesCarryTheMainMenusTexts() {
    QFETCH(QString, menu);
    QFETCH(QStringList, entries);
    auto* bar = Window().findChild<MenuBar*>(menu);
    QVERIFY(bar);
    for (const QString& name : entries) {
      // A pop-up entry is named after its main menu entry with a p in front: mBtnOpenDB becomes
      // pmBtnOpenDB.
      auto* entry = bar->findChild<MenuButton*>(QLatin1Char('p') + name);
      QVERIFY2(entry, qPrintable(name));
      QCOMPARE(entry->ButtonText(), Window().Menu().Entry(name)->ButtonText());
      QCOMPARE(entry->ImageIndex(), Window().Menu().Entry(name)->ImageIndex());
    }
  }

  void databaseNodeBacksUpAndOpensItsSqlPage() {
    FApp.Prompts().answers.enqueue(true);
    ChooseFromNode(DatabaseNode(), "pmDatabaseNode", "pmBtnBackupDB");
    const QString backup = Path("shop.backup");
    // Polled until the message arrives; only then is the backup file read.
    QTRY_COMPARE(FApp.Prompts().messages, QStringList{QStringLiteral(" 数据库已备份到 <%1> ").arg(backup)});
    QCOMPARE(RowsOf(backup, "SELECT name FROM goods ORDER BY id"), (QStringList{"茶", "米", "盐"}));

    ChooseFromNode(DatabaseNode(), "pmDatabaseNode", "pmBtnSQLPage");
    QCOMPARE(Page(), Window().PageOf(QStringLiteral("tbtmSQL")));
  }

  void databaseNodeOpensAndRemovesDatabases() {
    const QString second = Path("second.db");
    ExecOn(second, QStringLiteral("CREATE TABLE s (a)"));
    FApp.Prompts().fileNames.enqueue(second);
    ChooseFromNode(DatabaseNode(), "pmDatabaseNode", "pmBtnOpenDB");
    QCOMPARE(Tree().topLevelItemCount(), 2);

    // The click selects the node it names: that database goes.
    FApp.Prompts().answers.enqueue(true);
    ChooseFromNode(Tree().topLevelItem(0), "pmDatabaseNode", "pmBtnRemoveDB");
    QCOMPARE(Tree().topLevelItemCount(), 1);
    // value(0) gives an empty string for an empty list, so a missing registration fails the
    // comparison instead of crashing.
    QCOMPARE(QFileInfo(FApp.Dm().Settings().RegisteredPaths().value(0)).fileName(), QStringLiteral("second.db"));
    // Removing a database takes it off the list but leaves its file on disk.
    QVERIFY(QFileInfo::exists(Db()));
  }

  void tableNodePutsTemplatesAndShowsRecords() {
    ChooseFromNode(FApp.TableNode("goods"), "pmTableNode", "pmBtnDMLInsert");
    QVERIFY2(Editor().contains(QStringLiteral("INSERT INTO")) && Editor().contains(QStringLiteral("goods")),
             qPrintable(Editor()));
    ChooseFromNode(FApp.TableNode("goods"), "pmTableNode", "pmBtnShowSystemTable");
    QVERIFY2(Editor().contains(QStringLiteral("SQLITE_MASTER"), Qt::CaseInsensitive), qPrintable(Editor()));

    ChooseFromNode(FApp.TableNode("goods"), "pmTableNode", "pmBtnRecords");
    QCOMPARE(Page(), Window().PageOf(QStringLiteral("tbtmTable")));
    FApp.WaitForRecords();
    QCOMPARE(Records().RowCount(), 3);
    // Cells takes the column first, then the row, the reverse of model()->index(row, column): this
    // is name in the third row.
    QCOMPARE(Records().Cells(1, 2), QStringLiteral("盐"));
  }

  void tableNodeDeletesTheTableClicked() {
    // Makes the database node current, so the table deleted can only come from the right click
    // that follows.
    FApp.ClickNode(DatabaseNode());
    FApp.Prompts().answers.enqueue(true);
    ChooseFromNode(FApp.TableNode("other"), "pmTableNode", "pmBtnDeleteTable");
    QTRY_COMPARE(RowsOf(Db(), "SELECT name FROM sqlite_master WHERE type = 'table'"), QStringList{"goods"});
    QTRY_VERIFY(!FApp.TableNode("other"));
  }

  void otherNodesOpenNoMenu() {
    QTreeWidgetItem* group = DatabaseNode()->child(0);
    QTest::mouseClick(Tree().viewport(), Qt::RightButton, {}, Tree().visualItemRect(group).center());
    // The menus exist as hidden children even when not opened, so visibility is what tells them
    // apart.
    QVERIFY(!Window().findChild<MenuBar*>(QStringLiteral("pmDatabaseNode"))->isVisible());
    QVERIFY(!Window().findChild<MenuBar*>(QStringLiteral("pmTableNode"))->isVisible());
  }

  void recordsGridCopiesAndChoosesColumns() {
    FApp.ClickNode(FApp.TableNode("goods"));
    FApp.ShowTablePage();
    FApp.WaitForRecords();
    StringGrid& grid = Records();
    // The cells of rows 0 to 1 selected (a table's grid selects cells);
    // a right click inside the selection keeps it.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(grid.model()->index(0, 0)).center());
    // Extends the selection to two rows of three cells, which the copy gives as a header line and
    // two lines separated by tabs.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::ShiftModifier,
                      grid.visualRect(grid.model()->index(1, 2)).center());
    ChooseFromCell(grid, 1, "pmTableRecords", "mBtnCopyRowsWithNames");
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("id\tname\tnote\n1\t茶\tgreen\n2\t米\twhite\n"));
    // A right click outside it selects the cell clicked.
    ChooseFromCell(grid, 2, "pmTableRecords", "mBtnCopyRows");
    // Only the id cell of the third row was selected, hence a lone 3 without a header.
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("3\n"));

    bool opened = false;
    // Queued before the click, because the modal dialog holds up ChooseFromCell until it is
    // closed; the timer fires within the dialog's own event loop and closes it.
    QTimer::singleShot(0, [&opened] {
      auto* dialog = qobject_cast<VisibleColumnsDialog*>(QApplication::activeModalWidget());
      opened = dialog != nullptr;
      if (dialog) dialog->close();
    });
    ChooseFromCell(grid, 0, "pmTableRecords", "mBtnVisibleColumns");
    QVERIFY(opened);
  }

  void resultGridCopiesTheRowClicked() {
    FApp.ClickNode(DatabaseNode());
    SqlWorkspace& sql = *Window().F_SQLText;
    Window().tbcContent->setCurrentWidget(Window().PageOf(QStringLiteral("tbtmSQL")));
    sql.mmoSQLText->setPlainText(QStringLiteral("SELECT name, note FROM goods ORDER BY id"));
    QTest::mouseClick(sql.sbtnRunSQL, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!sql.Running(), 20000);
    StringGrid& grid = *sql.strgSQLTextRecords;
    QTRY_COMPARE(grid.RowCount(), 3);
    // With nothing selected beforehand, the click copies both columns of its row, unlike the
    // table's grid, where it took a single cell.
    ChooseFromCell(grid, 1, "pmSQLTextRecords", "mBtnCopyRowsWithNames");
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("name\tnote\n米\twhite\n"));
  }
};

TABULON_TEST_MAIN(TestPopups)
#include "tst_popups.moc"
