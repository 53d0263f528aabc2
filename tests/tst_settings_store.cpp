// The settings store: preparation, the option rule, the style row, and the
// options read at start-up by the main window.
#include <QDir>
#include <QFile>
#include <QTest>
#include <QTreeWidget>

#include "app/Application.h"
#include "app/MainWindow.h"
#include "data/DataModule.h"
#include "data/engine/SqlConnection.h"
#include "data/engine/SqlQuery.h"
#include "data/store/RunHistory.h"
#include "data/store/SettingsStore.h"
#include "support/AppFixture.h"
#include "support/PromptsRecorder.h"
#include "support/TestMain.h"
#include "views/SqlWorkspace.h"

namespace {
// Tests that plant a file before Start() and tests that read the store afterwards both use this
// path, so they are talking about the same file.
QString StorePath() { return SettingsStore::BuildSettingsStorePath(QStringLiteral("morrowdesk")); }

// Runs statements on the store file through a connection of the test's own.
QStringList Rows(const QString& sql) {
  // A second connection sees committed data only, so rows inside a transaction the program still
  // has open would be absent from the result.
  SqlConnection connection;
  DataModule::ConfigureConnection(&connection, false);
  connection.SetDatabase(StorePath());
  SqlQuery query(&connection);
  query.SetSQL(sql);
  query.Open();
  QStringList rows;
  // Each record becomes one string with its cells joined by "|", for example "WINDOW_WIDTH|1360".
  // A query without records gives an empty list, while a count(*) query gives one string such as
  // "0".
  for (int row = 0; row < query.RecordCount(); ++row) {
    QStringList cells;
    for (int field = 0; field < query.FieldCount(); ++field) cells.append(query.Value(row, field));
    rows.append(cells.join('|'));
  }
  return rows;
}

// The text may hold several statements separated by semicolons. Called before Start(), it plants a
// store for the program to find.
void Run(const QString& sql) {
  SqlConnection connection;
  DataModule::ConfigureConnection(&connection, false);
  connection.SetDatabase(StorePath());
  connection.ExecuteDirect(sql);
}

// The prompts pointer does not own the recorder. It may be used only while the data module in
// parts is alive.
struct Started {
  PromptsRecorder* prompts;
  ApplicationParts parts;
};
// The raw pointer is taken before the recorder is moved into the application, because the
// unique_ptr is null after the move.
Started Start() {
  auto recorder = std::make_unique<PromptsRecorder>();
  PromptsRecorder* prompts = recorder.get();
  return {prompts, StartApplication(std::move(recorder))};
}
}  // namespace

class TestSettingsStore : public QObject {
  Q_OBJECT
 private slots:
  // Qt Test runs this before each test function and again before each data row, so a store planted
  // by one case does not reach the next.
  void init() { testsupport::ClearDataHome(); }

  void firstStartCreatesTablesAndDefaults() {
    {
      // The inner scope destroys the application before the file is examined, so the checks see
      // what is left after a full run.
      Started app = Start();
      QVERIFY(app.parts.window);
      QVERIFY(app.prompts->messages.isEmpty());
    }
    // SQLite adds sqlite_sequence itself for AUTOINCREMENT columns, so it is filtered out.
    // Ordering by rowid makes the list follow the order in which the tables were created.
    QCOMPARE(Rows("SELECT name FROM sqlite_master WHERE type = 'table' AND name <> 'sqlite_sequence' ORDER BY rowid"),
             (QStringList{"DBPath", "QueryText", "Options", "VisibleColumn", "StyleFile"}));
    // SQLite keeps the text of a CREATE TABLE statement with its inner spacing, so even a changed
    // blank before a comma makes this comparison fail.
    QCOMPARE(Rows("SELECT sql FROM sqlite_master WHERE name = 'Options'").first(),
             QStringLiteral("CREATE TABLE Options ( ID INTEGER PRIMARY KEY AUTOINCREMENT, OName NVARCHAR(40) NOT NULL "
                            ", OValue NVARCHAR(40) NOT NULL )"));
    QCOMPARE(Rows("SELECT sql FROM sqlite_master WHERE name = 'QueryText'").first(),
             QStringLiteral("CREATE TABLE QueryText ( ID INTEGER PRIMARY KEY AUTOINCREMENT, TabItemText NVARCHAR(10) "
                            "NOT NULL COLLATE NOCASE, DBPathName NVARCHAR(254) , DBName NVARCHAR(30) NOT NULL , "
                            "TableName NVARCHAR(30) NOT NULL , SQLText TEXT )"));
    // The list is in insertion order, since the query sorts by the autoincrement ID.
    const QStringList defaults{"WINDOW_WIDTH|1360", "WINDOW_HEIGHT|768",  "CONTENT_SCALE|1",
                               "MENUBAR_SCALE|1",   "WINDOW_OPACITY|1",   "SQLTEXT_FONTSIZE|12",
                               "WINDOW_MAXIMIZED|0"};
    QCOMPARE(Rows("SELECT OName, OValue FROM Options ORDER BY ID"), defaults);
    {
      // The second start finds all seven rows present. It must neither add them again nor change
      // their values, so the same list is expected afterwards.
      Started again = Start();
      QVERIFY(again.parts.window);
    }
    QCOMPARE(Rows("SELECT OName, OValue FROM Options ORDER BY ID"), defaults);
  }

  void storedOptionsAreFoundByTrimmedLowerCaseKey() {
    // Only three of the seven keys are planted. Blanks surround one name and one value, and that
    // name is in lower case.
    Run(QStringLiteral(
        "CREATE TABLE Options (ID INTEGER PRIMARY KEY AUTOINCREMENT, OName NVARCHAR(40) NOT NULL, OValue NVARCHAR(40) NOT NULL);"
        "INSERT INTO Options (OName, OValue) VALUES ('  window_width  ', '1500.9'), ('CONTENT_SCALE', '1.25'),"
        "('SQLTEXT_FONTSIZE', ' 18 ')"));
    Started app = Start();
    // The stored 1500.9 is cut to 1500; rounding would have given 1501.
    QCOMPARE(app.parts.dm->FormWidth(), 1500);
    QCOMPARE(app.parts.window->ContentScale(), 1.25f);
    // MENUBAR_SCALE was not planted, so this value comes from the default.
    QCOMPARE(app.parts.window->MenuBarScale(), 1.0f);
    QCOMPARE(app.parts.window->F_SQLText->SQLText_FontSize(), 18.0f);
    // Had the padded name not been recognised, start-up would have inserted its own WINDOW_WIDTH
    // row and the count would be 2.
    QCOMPARE(Rows("SELECT count(*) FROM Options WHERE TRIM(LOWER(OName)) = 'window_width'"), QStringList{"1"});
  }

  // A value that is not a number is reported, and the other keys are still
  // read (and created when missing).
  void aValueThatIsNotANumberFallsBackAlone() {
    Run(QStringLiteral(
        "CREATE TABLE Options (ID INTEGER PRIMARY KEY AUTOINCREMENT, OName NVARCHAR(40) NOT NULL, OValue NVARCHAR(40) NOT NULL);"
        "INSERT INTO Options (OName, OValue) VALUES ('WINDOW_HEIGHT', 'abc')"));
    Started app = Start();
    QVERIFY(app.parts.window);
    QCOMPARE(app.prompts->messages.size(), 1);
    // Only the beginning is compared, up to the key and the offending value. Whatever follows in
    // the message is left open.
    QVERIFY(app.prompts->messages.first().startsWith(QStringLiteral(
        " 在 __QV_MF_Get_ParamsDB_TableParams_3 例程的子例程 __INPROC_GetOptionsParams 中发生错误! \rWINDOW_HEIGHT: 'abc'")));
    // The planted row keeps the first ID and is not inserted a second time. The six other keys
    // follow in their default order.
    QCOMPARE(Rows("SELECT OName FROM Options ORDER BY ID"),
             (QStringList{"WINDOW_HEIGHT", "WINDOW_WIDTH", "CONTENT_SCALE", "MENUBAR_SCALE", "WINDOW_OPACITY",
                          "SQLTEXT_FONTSIZE", "WINDOW_MAXIMIZED"}));
    // The window uses the default height of 768 in place of 'abc'.
    QCOMPARE(app.parts.window->height(), 768);
  }

  void storeThatCannotBePreparedEndsStartUp_data() {
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("expected");
    // The escape is \r alone, so the expected text continues with "unable to open database file",
    // which is SQLite's own wording.
    QTest::newRow("folder cannot be created") << "blocked" << "在 __QV_DM_OpenParamsDB 例程中发生参数 库连接时异常 \runable to open database file";
    QTest::newRow("name taken by an index") << "index" << "在 __QV_DM_OpenParamsDB 例程中发生参数 表 Options 创建异常 \r";
  }
  void storeThatCannotBePreparedEndsStartUp() {
    QFETCH(QString, setup);
    QFETCH(QString, expected);
    if (setup == "blocked") {
      // A plain file takes the folder's name, so no path below it can be created or opened.
      QDir(testsupport::DataHome()).removeRecursively();
      QFile blocker(testsupport::DataHome());  // a file where the folder should be
      QVERIFY(blocker.open(QIODevice::WriteOnly));
    } else {
      // An index named Options makes CREATE TABLE Options fail; the tables
      // created before it in the same transaction are rolled back.
      Run(QStringLiteral("CREATE TABLE x (a); CREATE INDEX Options ON x (a)"));
    }
    Started app = Start();
    // The blocker is removed before the checks, because a failing QVERIFY returns at once and
    // would leave it in the way of later tests.
    if (setup == "blocked") {
      QFile::remove(testsupport::DataHome());
      QDir().mkpath(testsupport::DataHome());
    }
    // A failed preparation shows itself as a null window together with exactly one message.
    QVERIFY(!app.parts.window);
    QCOMPARE(app.prompts->messages.size(), 1);
    QVERIFY2(app.prompts->messages.first().startsWith(expected), qPrintable(app.prompts->messages.first()));
    if (setup == "index") QCOMPARE(Rows("SELECT name FROM sqlite_master WHERE name = 'DBPath'"), QStringList());
  }

  // A store file that is no database is moved aside under a name that says
  // so, the user is told where, and the program starts on a fresh store.
  void aBrokenStoreIsMovedAsideAndAFreshOneUsed() {
    {
      // The block closes the file, and so flushes it, before the program opens the same path.
      QFile file(StorePath());
      QVERIFY(file.open(QIODevice::WriteOnly));
      // These bytes lack SQLite's file header. The length of 200 is used again below to recognise
      // the file after the move.
      file.write(QByteArray(200, 'x'));
    }
    Started app = Start();
    QVERIFY(app.parts.window);
    QCOMPARE(app.prompts->messages.size(), 1);
    const QString message = app.prompts->messages.first();
    QVERIFY2(message.contains(StorePath()) && message.contains(QStringLiteral("已改名为")), qPrintable(message));
    const QStringList aside = QFileInfo(StorePath()).dir().entryList({QFileInfo(StorePath()).fileName() + ".broken-*"});
    QCOMPARE(aside.size(), 1);
    QVERIFY(message.contains(aside.first()));
    QCOMPARE(QFileInfo(QFileInfo(StorePath()).dir().filePath(aside.first())).size(), 200);
    QCOMPARE(Rows("SELECT count(*) FROM DBPath"), QStringList{"0"});
  }

  // A store that can be read but not written: the program runs as usual on
  // a copy, says once that settings will not be kept, and leaves the store
  // file as it was.
  void aReadOnlyStoreIsSaidOnceAndLeftAsItWas() {
    // The returned value is a temporary, so the application starts and is destroyed within this
    // statement, leaving a prepared store behind.
    Start();
    const QStringList optionsBefore = Rows("SELECT OName, OValue FROM Options ORDER BY ID");
    const QString database = QFileInfo(StorePath()).dir().filePath(QStringLiteral("kept.db"));
    // Attaching a path that does not exist yet makes SQLite create it, which yields a small user
    // database without a second connection.
    Run(QStringLiteral("ATTACH '%1' AS k; CREATE TABLE k.t (a); DETACH k").arg(database));

    auto recorder = std::make_unique<PromptsRecorder>();
    PromptsRecorder* prompts = recorder.get();
    // The queued name answers the file prompt raised when the menu entry for opening a database is
    // chosen below.
    prompts->fileNames.enqueue(database);
    ApplicationParts parts;
    parts.dm = std::make_unique<DataModule>();
    parts.dm->SetPrompts(std::move(recorder));
    parts.dm->CreateDataComponents();
    // The parts are built by hand instead of through Start(), because the read-only mode has to be
    // set after the components exist and before FormCreate() opens the store.
    parts.dm->SettingsConnection().SetParamValue(QStringLiteral("OpenMode"), QStringLiteral("omRead"));
    parts.window = std::make_unique<MainWindow>(*parts.dm);
    QVERIFY(parts.window->FormCreate());
    QCOMPARE(prompts->messages.size(), 1);
    QVERIFY2(prompts->messages.first().contains(StorePath()) && prompts->messages.first().contains(QStringLiteral("不会被保存")),
             qPrintable(prompts->messages.first()));

    parts.window->show();
    ChooseMenuEntry(*parts.window, "mBtnDBOperation", "mBtnOpenDB");
    auto* tree = parts.window->findChild<QTreeWidget*>(QStringLiteral("tvDBStructure"));
    QCOMPARE(tree->topLevelItemCount(), 1);
    // A changed scale is normally written to Options, so this gives the program something to save.
    // The stored rows are compared with optionsBefore further down.
    parts.window->SetContentScale(1.2f);
    parts.window->close();
    QCOMPARE(prompts->messages.size(), 1);
    // Window and data module are destroyed here so that the file checks see the final state. The
    // prompts pointer must not be used after this line.
    parts = ApplicationParts();  // the recorder goes with the data module

    QCOMPARE(Rows("SELECT count(*) FROM DBPath"), QStringList{"0"});
    QCOMPARE(Rows("SELECT OName, OValue FROM Options ORDER BY ID"), optionsBefore);
    // The working copy must be gone from the temporary folder once the program has ended.
    QCOMPARE(QDir::temp().entryList({QStringLiteral("tabulon-settings-*")}), QStringList());
  }

  void styleFileRowIsReplaced() {
    Started app = Start();
    SettingsStore& store = app.parts.dm->Settings();
    QCOMPARE(store.StoredStyleFile(), QString());
    store.ReplaceStyleFile(QStringLiteral("/a/dark.style"));
    // The apostrophe shows that the path reaches the database intact and does not end an SQL
    // string early.
    store.ReplaceStyleFile(QStringLiteral("/b/blue's.style"));
    QCOMPARE(store.StoredStyleFile(), QStringLiteral("/b/blue's.style"));
    QCOMPARE(Rows("SELECT Style FROM StyleFile"), QStringList{"/b/blue's.style"});
  }

  void updatesChangeOnlyExistingRows() {
    Started app = Start();
    SettingsStore& store = app.parts.dm->Settings();
    store.UpdateOptionOnSave(QStringLiteral(" window_width "), 1700);
    store.UpdateOption(QStringLiteral("  SQLTEXT_FONTSIZE "), 20);
    // An unknown key is ignored and not inserted, which is why the count below stays at seven.
    store.UpdateOption(QStringLiteral("NO_SUCH_KEY"), 1);
    QCOMPARE(Rows("SELECT OValue FROM Options WHERE OName IN ('WINDOW_WIDTH', 'SQLTEXT_FONTSIZE') ORDER BY ID"),
             (QStringList{"1700", "20"}));
    QCOMPARE(Rows("SELECT count(*) FROM Options"), QStringList{"7"});
    // Reading is different from updating: a key that is not there is created with the given
    // default. This comes after the count because it adds an eighth row.
    QCOMPARE(store.GetOption(QStringLiteral("SHOWEDFIELDCONTENT_FONTSIZE"), 16), 16.0);
    QCOMPARE(Rows("SELECT OValue FROM Options WHERE OName = 'SHOWEDFIELDCONTENT_FONTSIZE'"), QStringList{"16"});
  }

  // The history keeps the newest runs only, in a table of its own.
  void runHistoryKeepsTheNewestRuns() {
    Started app = Start();
    RunHistory history(*app.parts.dm);
    const QDateTime at = QDateTime::currentDateTime();
    SqlConnection& connection = app.parts.dm->SettingsConnection();
    // One transaction encloses the whole loop, since committing thousands of inserts one by one
    // would be slow.
    connection.ExecuteDirect(QStringLiteral("BEGIN"));
    for (int run = 1; run <= RunHistory::kMaxRuns + 2; ++run)
      history.Begin(QStringLiteral("SELECT %1").arg(run), QStringLiteral("/d/shop.db"), QStringLiteral("shop"), at);
    connection.ExecuteDirect(QStringLiteral("COMMIT"));
    const QList<HistoryEntry> runs = history.Search(QString());
    QCOMPARE(runs.size(), RunHistory::kMaxRuns);
    QCOMPARE(runs.first().SQLText, QStringLiteral("SELECT %1").arg(RunHistory::kMaxRuns + 2));
    // With two runs more than the limit, "SELECT 1" and "SELECT 2" have been dropped, so the
    // oldest one kept is the third.
    QCOMPARE(runs.last().SQLText, QStringLiteral("SELECT 3"));
    QVERIFY(!runs.first().Ended);
    history.End(runs.first().Id, 12, 1, 0, false, QStringLiteral("no such table: x"));
    // The lower-case search finds the upper-case text. The number 10002 is kMaxRuns + 2 with a
    // limit of 10000, so it has to change along with that constant.
    const HistoryEntry ended = history.Search(QStringLiteral("select 10002")).value(0);
    QVERIFY(ended.Ended && !ended.Succeeded);
    QCOMPARE(ended.Message, QStringLiteral("no such table: x"));
    QCOMPARE(ended.StartedAt.toString(Qt::ISODateWithMs), at.toString(Qt::ISODateWithMs));
    QCOMPARE(Rows("SELECT count(*) FROM sqlite_master WHERE name IN ('DBPath', 'QueryText', 'Options', "
                  "'VisibleColumn', 'StyleFile', 'RunHistory')"),
             QStringList{"6"});
  }

  void scaleSetToItsCurrentValueWritesNothing() {
    Started app = Start();
    // The value is changed behind the running program's back. Any write of the scale would replace
    // the 'x', so its survival proves that nothing was written.
    Run(QStringLiteral("UPDATE Options SET OValue = 'x' WHERE OName = 'CONTENT_SCALE'"));
    app.parts.window->SetContentScale(1.0f);
    QCOMPARE(Rows("SELECT OValue FROM Options WHERE OName = 'CONTENT_SCALE'"), QStringList{"x"});
    app.parts.window->SetContentScale(1.1f);
    app.parts.window->SetMenuBarScale(0.8f);
    // The pattern matches both scale rows, with the content scale first by ID. The values are
    // stored in short form, without float digits such as 1.10000002.
    QCOMPARE(Rows("SELECT OValue FROM Options WHERE OName LIKE '%SCALE' ORDER BY ID"), (QStringList{"1.1", "0.8"}));
  }
};

// The class with Q_OBJECT is defined in a .cpp file, so the moc output has to be included after it
// for the test to link.
TABULON_TEST_MAIN(TestSettingsStore)
#include "tst_settings_store.moc"
