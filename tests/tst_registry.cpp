// The database registry, the structure tree's content and the routing of
// a selection, driven through the real main window.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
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
#include "kit/grid/StringGrid.h"
#include "support/AppFixture.h"
#include "support/PromptsRecorder.h"
#include "support/TestMain.h"
#include "views/DatabaseNode.h"
#include "views/DatabaseParamsView.h"

namespace {
// Tests read and edit the settings store directly through this path, so they see the rows that
// were really written and not what the window holds in memory.
QString Store() { return SettingsStore::BuildSettingsStorePath(QStringLiteral("morrowdesk")); }
}  // namespace

// Drives the real main window and checks each outcome from outside it: in the tree, in the
// recorded prompts, in the store's rows and in the files on disk. Dialog replies are queued in
// Prompts() before the command that needs them, and a path given to OpenDatabase lies in a
// temporary folder, so a test can delete or spoil files freely.
class TestRegistry : public QObject {
  Q_OBJECT
  std::unique_ptr<QTemporaryDir> FDir;
  // Declared after FDir and therefore destroyed before it, so the application has gone when the
  // temporary folder is removed.
  AppFixture FApp;

  QString Path(const QString& name) const { return FDir->filePath(name); }
  MainWindow& Window() { return FApp.Window(); }
  PromptsRecorder& Prompts() { return FApp.Prompts(); }
  void Start() { FApp.Start(); }
  void OpenDatabase(const QString& path) { FApp.OpenDatabase(path); }
  QTreeWidget& Tree() { return FApp.Tree(); }
  // The lookup goes by object name, so renaming the tab widget in the window means changing the
  // name here too.
  QTabWidget& Tabs() { return *Window().findChild<QTabWidget*>(QStringLiteral("tbcContent")); }

 private slots:
  // The order matters. The old application stops before its data and folder go: assigning FDir
  // destroys the previous QTemporaryDir together with its files. The data home is cleared before
  // Start(), so no database registered by an earlier test comes back.
  void init() {
    FApp.Stop();
    testsupport::ClearDataHome();
    FDir = std::make_unique<QTemporaryDir>();
    Start();
    Window().show();  // a shown tree makes its first node current by itself
  }
  // Qt Test calls this after each test function and data row, also when a failed check has
  // returned early, so the tests need no final stop of their own.
  void cleanup() { FApp.Stop(); }

  // "新建数据库" creates the file under the name as typed (".DB" added when
  // it has no extension), registers it and selects its node; the same name
  // again is refused.
  void newDatabaseKeepsTheTypedNameAndIsSelected_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("created");
    QTest::addColumn<QString>("node");
    QTest::newRow("capitals") << "MyShop.db" << "MyShop.db" << "MyShop";
    // The one row where the file name differs from the typed one: MyBase becomes MyBase.DB on
    // disk, while the node shows the name without its extension again.
    QTest::newRow("no extension") << "MyBase" << "MyBase.DB" << "MyBase";
    QTest::newRow("capitals in the extension") << "Stock.SQLite" << "Stock.SQLite" << "Stock";
  }
  void newDatabaseKeepsTheTypedNameAndIsSelected() {
    QFETCH(QString, typed);
    QFETCH(QString, created);
    QFETCH(QString, node);
    // A file spelt in lower case beside it is another file and stays as it is.
    ExecOn(Path(created.toLower()), "CREATE TABLE other (a)");
    // Queued before the menu entry is chosen, because the file dialog takes its answer from this
    // queue.
    Prompts().fileNames.enqueue(Path(typed));
    FApp.ChooseMenuEntry("mBtnDBOperation", "mBtnNewDB");
    QCOMPARE(Prompts().fileDialogTitles, QStringList{"建立一个新文件"});
    QVERIFY(Prompts().messages.isEmpty());
    QVERIFY(QFileInfo(Path(created)).isFile());
    // sqlite_master lists the tables, indexes, views and triggers of a database, so 0 means that
    // the new file has no content of its own.
    QCOMPARE(RowsOf(Path(created), "SELECT count(*) FROM sqlite_master"), QStringList{"0"});
    // For MyBase the neighbour is mybase.db. It still holds its table, so creating the new file
    // neither replaced nor reused it. The two checks together need a file system that tells
    // capitals from small letters; otherwise both names would mean one file.
    QCOMPARE(RowsOf(Path(created.toLower()), "SELECT name FROM sqlite_master"), QStringList{"other"});
    QCOMPARE(RowsOf(Store(), "SELECT DBPathName FROM DBPath"), QStringList{Path(created)});
    QCOMPARE(Tree().topLevelItemCount(), 1);
    QTreeWidgetItem* database = Tree().topLevelItem(0);
    QCOMPARE(database->text(0), node);
    QCOMPARE(DatabaseNode::ConnectionOf(database)->Database(), Path(created));
    // The tree's current item and the window's selected node are compared separately, since a node
    // can be current in the tree without the window having taken it over.
    QCOMPARE(Tree().currentItem(), database);
    QCOMPARE(Window().SelectedNode(), database);
    QVERIFY2(Window().findChild<QLabel*>(QStringLiteral("lblDBInfomation"))->text().contains("[数据库] = " + created),
             qPrintable(Window().findChild<QLabel*>(QStringLiteral("lblDBInfomation"))->text()));

    // In the row without an extension the typed MyBase exists only as MyBase.DB, so the refusal
    // shows that the check is made on the name with the extension added.
    Prompts().fileNames.enqueue(Path(typed));
    FApp.ChooseMenuEntry("mBtnDBOperation", "mBtnNewDB");
    QCOMPARE(Prompts().messages, QStringList{" 要创建的数据库在当前目录中已经存在 "});
    QCOMPARE(Tree().topLevelItemCount(), 1);
  }

  void openRefusesFilesThatAreNotDatabases() {
    QFile text(Path("notes.txt"));
    QVERIFY(text.open(QIODevice::WriteOnly));
    // The file must not be empty, because SQLite takes a file of zero length for a new database.
    // 300 bytes is also more than SQLite's 100-byte header, so the header can be read and
    // rejected.
    text.write(QByteArray(300, 'n'));
    // Closing writes out the buffered bytes, so the application finds the whole text on disk.
    text.close();
    OpenDatabase(Path("notes.txt"));
    // The part after \r is SQLite's own error text, the part before it the application's.
    QCOMPARE(Prompts().messages, QStringList{"打开文本时发生错误, 文件类型不正确\rfile is not a database"});
    QCOMPARE(Tree().topLevelItemCount(), 0);
    QVERIFY(RowsOf(Store(), "SELECT DBPathName FROM DBPath").isEmpty());
    // The refused file keeps its length: opening it has neither truncated it nor added database
    // pages.
    QCOMPARE(QFileInfo(Path("notes.txt")).size(), 300);
  }

  void openRegistersSelectsAndShowsTheDatabase() {
    // The quotes would end an SQL literal early if a step pasted the path in unescaped; the spaces
    // and the Chinese letters test the rest of the path handling.
    const QString path = Path("目录 with 'quotes'/Shop.sqlite");
    // SQLite creates a missing file but not a missing folder.
    QDir().mkpath(QFileInfo(path).path());
    // The tables are created as b, A [t], c, so the outline below can't pass by creation order.
    // The name "A [t]" holds brackets, which SQLite also accepts as quotes around names.
    // AUTOINCREMENT makes SQLite add its own table sqlite_sequence, which must not show up among
    // the user's tables.
    ExecOn(path, "CREATE TABLE b (x); CREATE TABLE \"A [t]\" (id INTEGER PRIMARY KEY AUTOINCREMENT);"
               "CREATE TABLE c (y); CREATE INDEX ix ON c (y); CREATE VIEW v AS SELECT * FROM b;"
               "INSERT INTO \"A [t]\" DEFAULT VALUES;");
    OpenDatabase(path);
    QVERIFY(Prompts().messages.isEmpty());
    QCOMPARE(RowsOf(Store(), "SELECT DBPathName FROM DBPath"), QStringList{path});
    QTreeWidgetItem* node = Tree().topLevelItem(0);
    QCOMPARE(Tree().currentItem(), node);
    // Two spaces stand for one level. Each table and view has the same three children, also the
    // view, which can have no index of its own.
    QCOMPARE(Outline(node), (QStringList{"Shop", "  数据表集", "    A [t]", "      字段", "      索引", "      记录",
                                         "    b", "      字段", "      索引", "      记录", "    c", "      字段",
                                         "      索引", "      记录", "  视图集", "    v", "      字段", "      索引",
                                         "      记录"}));
    QCOMPARE(DatabaseNode::ConnectionOf(node)->Database(), path);
    QVERIFY(node->child(0)->isExpanded() && node->child(1)->child(0)->isExpanded());  // the routing expands it all
    QVERIFY(DatabaseNode::ConnectionOf(node)->IsOpen());
    // The routing ran for it: the prompt line and the parameters grid.
    const QString separator = QStringLiteral("   |   ");
    const QString prompt = Window().findChild<QLabel*>(QStringLiteral("lblDBInfomation"))->text();
    // The 3 user tables are A [t], b and c, the 1 index is ix and the 1 view is v. The comparison
    // ends at "3." because the rest of the version depends on the SQLite library in use.
    QVERIFY2(prompt.startsWith("[数据库] = Shop.sqlite" + separator + "[路径] = " + QFileInfo(path).path() + separator +
                               "[客户表数] = 3" + separator + "[系统表数] = 2" + separator + "[视图数] = 1" +
                               separator + "[索引数] = 1" + separator + "[触发数] = 0" + separator +
                               "[SQLLite 版本号] = 3."),
             qPrintable(prompt));
    StringGrid& params = *Window().F_DBParams->strgParams;
    QCOMPARE(params.RowCount(), 26);
    // Cells takes the column first and then the row: column 0 holds the name of a parameter,
    // column 1 its value.
    QCOMPARE(params.Cells(0, 3), QStringLiteral("Database"));
    QCOMPARE(params.Cells(1, 3), path);
    QCOMPARE(params.Cells(1, 22), QStringLiteral("auto_vacuum=1;page_size=4096"));

    OpenDatabase(path);  // already registered: no second row, a second node
    QCOMPARE(RowsOf(Store(), "SELECT count(*) FROM DBPath"), QStringList{"1"});
    QCOMPARE(Tree().topLevelItemCount(), 2);
  }

  void openingAMissingNameCreatesIt() {
    OpenDatabase(Path("fresh.db"));
    QVERIFY(QFile::exists(Path("fresh.db")));
    // An empty database has no group nodes, so its outline is the name alone.
    QCOMPARE(Outline(Tree().topLevelItem(0)), QStringList{"fresh"});
  }

  void tenDatabasesAtMost() {
    for (int i = 0; i < 10; ++i) OpenDatabase(Path(QStringLiteral("db%1.db").arg(i)));
    QCOMPARE(Tree().topLevelItemCount(), 10);
    // Cleared so that an empty list at the end proves that neither command got as far as its
    // dialog: the limit is checked first.
    Prompts().fileDialogTitles.clear();
    Prompts().fileNames.enqueue(Path("eleven.db"));
    Window().mBtnOpenDBClick();
    Window().mBtnNewDBClick();
    QCOMPARE(Prompts().messages,
             (QStringList{" 现软件版本只支持最多 10 个数据库文件 ", " 现软件版本只支持最多 10 个数据库文件 "}));
    QVERIFY(Prompts().fileDialogTitles.isEmpty());
    QCOMPARE(Tree().topLevelItemCount(), 10);
  }

  // A database that another program holds locked is said to be locked, at
  // the open command and at start-up, after a short wait; it stays registered.
  void aLockedDatabaseIsSaidToBeLocked() {
    ExecOn(Path("held.db"), "CREATE TABLE t (a)");
    SqlConnection locker;
    DataModule::ConfigureConnection(&locker, false);
    locker.SetDatabase(Path("held.db"));
    // BEGIN EXCLUSIVE takes the lock at once instead of waiting for the first write, so the open
    // that follows meets it.
    locker.ExecuteDirect(QStringLiteral("BEGIN EXCLUSIVE"));
    OpenDatabase(Path("held.db"));
    QCOMPARE(Prompts().messages.size(), 1);
    QVERIFY2(Prompts().messages.first().startsWith(QStringLiteral(" 数据库文件被其它程序锁定, 现在无法打开, 请稍后再试 ")),
             qPrintable(Prompts().messages.first()));
    QCOMPARE(Tree().topLevelItemCount(), 0);

    locker.ExecuteDirect(QStringLiteral("ROLLBACK"));
    // The same file opens once the lock is gone. This also registers it, which the start-up half
    // of the test needs.
    OpenDatabase(Path("held.db"));
    QCOMPARE(Tree().topLevelItemCount(), 1);
    FApp.Stop();
    // Locked between the stop and the start, so that it is start-up itself that finds the file
    // held.
    locker.ExecuteDirect(QStringLiteral("BEGIN EXCLUSIVE"));
    Start();
    QCOMPARE(Prompts().messages.size(), 1);
    QVERIFY2(Prompts().messages.first().contains(QStringLiteral("被其它程序锁定")), qPrintable(Prompts().messages.first()));
    QCOMPARE(Tree().topLevelItemCount(), 0);
    // A locked file gets no node but keeps its row, so a later start can show it again.
    QCOMPARE(RowsOf(Store(), "SELECT count(*) FROM DBPath"), QStringList{"1"});
    locker.ExecuteDirect(QStringLiteral("ROLLBACK"));
  }

  // The file dialogs start where the user's databases are, never in the
  // program's own folder.
  void fileDialogsStartInTheLastDatabasesFolder() {
    QTemporaryDir other;
    ExecOn(other.filePath("far.db"), "CREATE TABLE t (a)");
    // No file name is queued here, so the dialog only records the folder it was offered. Nothing
    // is registered yet, which makes that the home folder.
    Window().mBtnOpenDBClick();
    QCOMPARE(Prompts().fileDialogFolders, QStringList{QDir::homePath()});
    OpenDatabase(other.filePath("far.db"));
    Window().mBtnOpenDBClick();
    QCOMPARE(Prompts().fileDialogFolders.last(), QFileInfo(other.filePath("far.db")).absolutePath());
  }

  // Capitals outside ASCII compare caseless like ASCII ones in the store.
  void removingADatabaseWithNonAsciiCapitalsUnregistersIt() {
    QVERIFY(QDir(FDir->path()).mkpath(QStringLiteral("Übung")));
    // SQLite's built-in NOCASE folds only ASCII letters. If one side of a comparison were folded
    // to "übung/ärzte.db" and the other kept its Ü and Ä, the row would not match and would stay
    // behind.
    const QString path = FDir->filePath(QStringLiteral("Übung/Ärzte.db"));
    ExecOn(path, "CREATE TABLE t (a)");
    OpenDatabase(path);
    QCOMPARE(Tree().topLevelItemCount(), 1);
    Prompts().answers.enqueue(true);
    Window().mBtnRemoveDBClick();
    QCOMPARE(Tree().topLevelItemCount(), 0);
    QVERIFY(RowsOf(Store(), "SELECT DBPathName FROM DBPath").isEmpty());
  }

  // A registered file that became unusable is named at start-up with the
  // question whether to forget it; No keeps it registered.
  void anUnusableRegisteredFileCanBeForgotten() {
    ExecOn(Path("turned.db"), "CREATE TABLE t (a)");
    OpenDatabase(Path("turned.db"));
    FApp.Stop();
    // The file was a proper database when it was registered; it is swapped for plain text only
    // while the application is stopped.
    QFile::remove(Path("turned.db"));
    QFile text(Path("turned.db"));
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write(QByteArray(300, 'n'));
    text.close();
    // The answer goes in with Start because the question comes up during start-up, before the test
    // could queue one.
    FApp.Start({false});
    QCOMPARE(Prompts().questions.size(), 1);
    QVERIFY2(Prompts().questions.first().contains(Path("turned.db")), qPrintable(Prompts().questions.first()));
    QCOMPARE(RowsOf(Store(), "SELECT count(*) FROM DBPath"), QStringList{"1"});
    FApp.Start({true});
    // Still 1 and not 2: the recorder's lists begin empty at each start. The question came back
    // because No had left the row in place.
    QCOMPARE(Prompts().questions.size(), 1);
    QCOMPARE(RowsOf(Store(), "SELECT count(*) FROM DBPath"), QStringList{"0"});
    Start();
    QVERIFY(Prompts().questions.isEmpty());
    QCOMPARE(Tree().topLevelItemCount(), 0);
  }

  void startUpRebuildsTheTreeAndForgetsMissingFiles() {
    ExecOn(Path("keep.db"), "CREATE TABLE t (a)");
    ExecOn(Path("gone.db"), "CREATE TABLE t (a)");
    OpenDatabase(Path("gone.db"));
    OpenDatabase(Path("keep.db"));
    // The store now lists gone.db, keep.db and keep.db again. 'GONE' is in capitals to show that
    // column settings are matched to a database without regard to case.
    ExecOn(Store(), "INSERT INTO DBPath (DBPathName) VALUES ('" + Path("keep.db") + "');"
                  "INSERT INTO VisibleColumn (DBName, TableName, VisibleCols) VALUES ('GONE', 't', 'a;'), ('keep', 't', 'a;');"
                  "INSERT INTO QueryText (TabItemText, DBName, TableName) VALUES ('SQLTEXT1', 'gone', 't')");
    FApp.Stop();
    QFile::remove(Path("gone.db"));
    Start();
    QVERIFY(Prompts().messages.isEmpty());
    QCOMPARE(Tree().topLevelItemCount(), 2);  // two rows with one path: two nodes
    // Of several databases rebuilt at start-up, the last one becomes current.
    QCOMPARE(Tree().currentItem(), Tree().topLevelItem(1));
    QCOMPARE(Window().SelectedNode(), Tree().topLevelItem(1));
    QCOMPARE(RowsOf(Store(), "SELECT DBPathName FROM DBPath"), (QStringList{Path("keep.db"), Path("keep.db")}));
    QCOMPARE(RowsOf(Store(), "SELECT DBName FROM VisibleColumn"), QStringList{"keep"});
    // Saved query text outlives its database, unlike the column settings, which went with it.
    QCOMPARE(RowsOf(Store(), "SELECT DBName FROM QueryText WHERE TabItemText = 'SQLTEXT1'"), QStringList{"gone"});
  }

  void emptyDatabasesHaveNoGroups() {
    // After the DROP only SQLite's own tables remain: sqlite_sequence from AUTOINCREMENT and
    // sqlite_stat1 from ANALYZE. They must not bring up a table group.
    ExecOn(Path("sys.db"), "CREATE TABLE t (id INTEGER PRIMARY KEY AUTOINCREMENT); INSERT INTO t DEFAULT VALUES;"
                         "ANALYZE; DROP TABLE t");
    OpenDatabase(Path("sys.db"));
    QCOMPARE(Outline(Tree().topLevelItem(0)), QStringList{"sys"});
  }

  void routingEnablesPagesByLevel() {
    ExecOn(Path("r.db"), "CREATE TABLE t (a)");
    OpenDatabase(Path("r.db"));
    QTreeWidgetItem* database = Tree().topLevelItem(0);
    QTreeWidgetItem* group = database->child(0);
    QTreeWidgetItem* table = group->child(0);
    // Child 2 is "记录", after "字段" and "索引".
    QTreeWidgetItem* records = table->child(2);
    // The flags stand in tab order, pages 0 to 4.
    const QList<QPair<QTreeWidgetItem*, QList<bool>>> cases{
        {database, {true, true, true, false, false}},
        {group, {true, true, true, false, false}},
        {table, {true, true, true, true, false}},
        {records, {false, false, false, true, false}}};
    for (const auto& [node, pages] : cases) {
      FApp.ClickNode(node);
      for (int page = 0; page < 5; ++page) QCOMPARE(Tabs().isTabEnabled(page), pages.at(page));
    }
    // The loop ends on the records node, which leaves page 3 as the only enabled one.
    QCOMPARE(Tabs().currentWidget()->objectName(), QStringLiteral("tbtmTable"));
    // Selecting the database disables the page that was showing, so the parameters page takes its
    // place.
    FApp.ClickNode(database);
    QCOMPARE(Tabs().currentWidget()->objectName(), QStringLiteral("tbtmDBParams"));
    Tabs().setCurrentIndex(2);  // "SQL" stays active while a table is selected
    FApp.ClickNode(table);
    QCOMPARE(Tabs().currentWidget()->objectName(), QStringLiteral("tbtmSQL"));
  }

  void removingAskSFirstAndKeepsTheFile() {
    ExecOn(Path("one.db"), "CREATE TABLE t (a)");
    ExecOn(Path("two.db"), "CREATE TABLE t (a)");
    OpenDatabase(Path("one.db"));
    OpenDatabase(Path("two.db"));
    // Both rows name the same table t, so removing one database must pick its settings by database
    // name.
    ExecOn(Store(), "INSERT INTO VisibleColumn (DBName, TableName, VisibleCols) VALUES ('one', 't', 'a;'), ('two', 't', 'a;')");
    // Opening two.db made it current, so the first node has to be selected by hand.
    Tree().setCurrentItem(Tree().topLevelItem(0));
    Prompts().answers.enqueue(false);
    Window().mBtnRemoveDBClick();
    QCOMPARE(Prompts().questions, QStringList{" 确定移除数据库吗? 这不会删除磁盘上的文件 "});
    QCOMPARE(Tree().topLevelItemCount(), 2);

    Prompts().answers.enqueue(true);
    Window().mBtnRemoveDBClick();
    QCOMPARE(Tree().topLevelItemCount(), 1);
    QCOMPARE(Tree().currentItem(), Tree().topLevelItem(0));
    QCOMPARE(Tree().topLevelItem(0)->text(0), QStringLiteral("two"));
    // The remaining database is shown, not only selected.
    QVERIFY(Window().findChild<QLabel*>(QStringLiteral("lblDBInfomation"))->text().contains(QStringLiteral("two.db")));
    QVERIFY(Window().F_DBParams->strgParams->RowCount() > 0);
    QCOMPARE(RowsOf(Store(), "SELECT DBPathName FROM DBPath"), QStringList{Path("two.db")});
    QCOMPARE(RowsOf(Store(), "SELECT DBName FROM VisibleColumn"), QStringList{"two"});
    QVERIFY(QFile::exists(Path("one.db")));

    Prompts().answers.enqueue(true);
    Window().mBtnRemoveAllDBClick();
    QCOMPARE(Tree().topLevelItemCount(), 0);
    QVERIFY(RowsOf(Store(), "SELECT DBPathName FROM DBPath").isEmpty());
    QVERIFY(RowsOf(Store(), "SELECT DBName FROM VisibleColumn").isEmpty());
    QVERIFY(QFile::exists(Path("two.db")));
    // With no database left, the prompt line and the grid must not go on showing the last one.
    QCOMPARE(Window().findChild<QLabel*>(QStringLiteral("lblDBInfomation"))->text(), QString());
    QCOMPARE(Window().F_DBParams->strgParams->RowCount(), 0);
  }

  void removingADatabaseDeletedMeanwhileWorks() {
    OpenDatabase(Path("vanishing.db"));
    // The file disappears while its node is still in the tree; removing the node must work without
    // it.
    QFile::remove(Path("vanishing.db"));
    Prompts().answers.enqueue(true);
    Window().mBtnRemoveDBClick();
    QCOMPARE(Tree().topLevelItemCount(), 0);
    QVERIFY(Prompts().messages.isEmpty());
  }
};

// Q_OBJECT in a .cpp file needs the .moc include below; without it the class has no meta-object
// and the link fails.
TABULON_TEST_MAIN(TestRegistry)
#include "tst_registry.moc"
