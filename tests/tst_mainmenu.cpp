// The main menu: its entries, which are enabled in which state of the
// window, and the commands they run.
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include "app/Application.h"
#include "app/MainMenu.h"
#include "app/MainWindow.h"
#include "app/MenuStates.h"
#include "data/DataModule.h"
#include "data/engine/SqlConnection.h"
#include "kit/menu/Menus.h"
#include "support/AppFixture.h"
#include "support/PromptsRecorder.h"
#include "support/TestMain.h"

// Runs the real window through AppFixture and checks the menu from three sides: the look of the
// entries, the pure rule MenuStatesFor(), and the enabled entries after real selections in the
// tree. Each test starts the program on an emptied data home with a new folder, so no database is
// registered at first. Enabled() asks the window to recompute its states before it reads them,
// which lets a test change the selection and compare at once.
class TestMainMenu : public QObject {
  Q_OBJECT
  std::unique_ptr<QTemporaryDir> FDir;
  AppFixture FApp;

  // The callers use the result without a check, so a name passed here must exist in the menu.
  MenuButton* Entry(const char* name) { return FApp.Window().Menu().Entry(QLatin1String(name)); }
  QStringList Enabled() {
    FApp.Window().UpdateMenuStates();
    QStringList names;
    // The result keeps the order of this list, and the exact comparisons in the tests depend on
    // it. A new entry has to be added here before any test can see it.
    for (const char* name : {"mBtnNewDB", "mBtnOpenDB", "mBtnRemoveDB", "mBtnRemoveAllDB", "mBtnOptimizeDB",
                             "mBtnBackupDB", "mBtnDMLSelect", "mBtnDMLInsert", "mBtnDMLUpdate", "mBtnDMLDelete",
                             "mBtnCreateTable", "mBtnModifyTable", "mBtnTableUpdateName", "mBtnDeleteTable",
                             "mBtnShowSystemTable", "mBtnExit"})
      if (Entry(name)->isEnabled()) names.append(QLatin1String(name));
    return names;
  }

 private slots:
  void init() {
    // The program is stopped before its data home is emptied and its folder replaced, so that it
    // does not work on files that vanish under it.
    FApp.Stop();
    testsupport::ClearDataHome();
    FDir = std::make_unique<QTemporaryDir>();
    FApp.Start();
  }
  void cleanup() { FApp.Stop(); }

  void entriesHaveTheirTextsAndPictures() {
    // An image of -1 stands for an entry without a picture; its Mark() must then differ from
    // mImageList and its index is not looked at.
    const QList<std::tuple<const char*, const char*, int>> entries{
        {"mBtnNewDB", "新建数据库", 0},  {"mBtnOpenDB", "打开数据库", 1}, {"mBtnRemoveDB", "移走数据库", 2},
        {"mBtnBackupDB", "备份数据库", 3}, {"mBtnCreateTable", "创建数据表", 4}, {"mBtnExit", "退出", 6},
        {"mBtnDMLInsert", "Insert", 7},   {"mBtnDMLUpdate", "Update", 8},   {"mBtnRemoveAllDB", "移走全部数据库", -1},
        {"mBtnShowSystemTable", "显示系统表", -1}};
    for (const auto& [name, text, image] : entries) {
      QCOMPARE(Entry(name)->ButtonText(), QString::fromUtf8(text));
      QCOMPARE(Entry(name)->Mark() == mImageList, image >= 0);
      if (image >= 0) QCOMPARE(Entry(name)->ImageIndex(), image);
    }
    // "工具" and "关于" open nothing.
    MenuBar* main = FApp.Window().Menu().mbMainMenu();
    // The list also holds the main bar itself, which is skipped. Each other bar drops down from
    // its target button.
    for (MenuBar* bar : main->MenuBarList()) {
      if (bar == main) continue;
      QVERIFY(bar->TargetButton()->objectName() != QLatin1String("mBtnTools"));
      QVERIFY(bar->TargetButton()->objectName() != QLatin1String("mBtnAbout"));
    }
  }

  void enablingFollowsTheSelection() {
    QCOMPARE(Enabled(), (QStringList{"mBtnNewDB", "mBtnOpenDB", "mBtnExit"}));
    const QString path = FDir->filePath("m.db");
    ExecOn(path, QStringLiteral("CREATE TABLE t (a)"));
    FApp.OpenDatabase(path);
    QStringList database = Enabled();
    QVERIFY(database.contains("mBtnRemoveDB") && database.contains("mBtnBackupDB") && database.contains("mBtnDMLSelect"));
    QVERIFY(!database.contains("mBtnDeleteTable"));
    auto* tree = FApp.Window().findChild<QTreeWidget*>(QStringLiteral("tvDBStructure"));
    // Database, then its first group, then the first table: levels 1, 2 and 3 as menuStatesTable
    // counts them.
    QTreeWidgetItem* table = tree->topLevelItem(0)->child(0)->child(0);
    tree->setCurrentItem(table);
    QVERIFY(Enabled().contains("mBtnTableUpdateName"));
    tree->setCurrentItem(table->child(0));  // "字段", level 4
    QCOMPARE(Enabled(), (QStringList{"mBtnNewDB", "mBtnOpenDB", "mBtnDMLSelect", "mBtnDMLInsert", "mBtnDMLUpdate",
                                     "mBtnDMLDelete", "mBtnCreateTable", "mBtnShowSystemTable", "mBtnExit"}));
    // Choosing this entry starts the table design, during which everything but leaving the program
    // is disabled.
    FApp.ChooseMenuEntry("mBtnTableOperation", "mBtnCreateTable");
    QCOMPARE(Enabled(), QStringList{"mBtnExit"});
  }

  void menuStatesTable_data() {
    // The five states stand in the order in which menuStatesTable lists the fields: new and open,
    // database, DML, create and system, table. While designing, the level no longer matters; the
    // last row uses level 3, which would otherwise enable the table entries.
    QTest::addColumn<bool>("designing");
    QTest::addColumn<int>("level");
    QTest::addColumn<QList<bool>>("states");
    QTest::newRow("nothing selected") << false << 0 << QList<bool>{true, false, false, false, false};
    QTest::newRow("database") << false << 1 << QList<bool>{true, true, true, true, false};
    QTest::newRow("group") << false << 2 << QList<bool>{true, false, true, true, false};
    QTest::newRow("table") << false << 3 << QList<bool>{true, false, true, true, true};
    QTest::newRow("table child") << false << 4 << QList<bool>{true, false, true, true, false};
    QTest::newRow("designing") << true << 3 << QList<bool>{false, false, false, false, false};
  }
  void menuStatesTable() {
    QFETCH(bool, designing);
    QFETCH(int, level);
    QFETCH(QList<bool>, states);
    const MenuStates computed = MenuStatesFor(designing, level);
    QCOMPARE((QList<bool>{computed.NewAndOpen, computed.DatabaseEntries, computed.DmlEntries, computed.CreateAndSystem,
                          computed.TableEntries}),
             states);
  }

  void exitClosesTheWindow() {
    FApp.Window().show();
    // The signal is raised directly, so this tests what the entry is connected to and not the
    // mouse or the menu's opening.
    emit Entry("mBtnExit")->OnClick();
    QVERIFY(!FApp.Window().isVisible());
  }
};

TABULON_TEST_MAIN(TestMainMenu)
#include "tst_mainmenu.moc"
