// Exporting data from the window as a user does: the menu entries and the
// records grid's pop-up, the export dialog driven by clicks, the file
// dialog and the replace question answered through the prompts recorder.
// The files are read back by Python's own readers.
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <functional>

#include "app/MainWindow.h"
#include "data/DataModule.h"
#include "data/engine/SqlJob.h"
#include "dialogs/ExportDialog.h"
#include "kit/controls/FilterValue.h"
#include "kit/controls/QueryCount.h"
#include "kit/grid/StringGrid.h"
#include "kit/menu/Menus.h"
#include "kit/text/SqlEditor.h"
#include "support/AppFixture.h"
#include "support/ModalDialogs.h"
#include "support/PromptsRecorder.h"
#include "support/TestMain.h"
#include "views/RecordsView.h"
#include "views/SqlWorkspace.h"
#include "views/TreeNodes.h"

namespace {
// What Python's csv module reads from the file, one line per row, fields
// joined by "|".
QString PythonCsv(const QString& path, const QString& encoding, const QString& delimiter) {
  QProcess python;
  python.start(QStringLiteral("/usr/bin/python3"),
               {QStringLiteral("-c"),
                QStringLiteral("import csv,sys\n"
                               "with open(sys.argv[1], newline='', encoding=sys.argv[2]) as f:\n"
                               "  for row in csv.reader(f, delimiter=sys.argv[3]): print('|'.join(row))"),
                path, encoding, delimiter});
  python.waitForFinished(30000);
  return QString::fromUtf8(python.readAllStandardOutput());
}
}  // namespace

class TestTransfer : public QObject {
  Q_OBJECT
  std::unique_ptr<QTemporaryDir> FDir;
  AppFixture FApp;

  QString Db() const { return FDir->filePath("shop.db"); }
  PromptsRecorder& Prompts() { return FApp.Prompts(); }
  void WaitForWork() { QTRY_VERIFY_WITH_TIMEOUT(!FApp.Dm().RecordsJob().Running(), 20000); }
  // Answers the export dialog once it is open: `choose` sets it up as a
  // user would, then "导出" is clicked.
  static void WhenExportDialogOpens(const std::function<void(ExportDialog&)>& choose) {
    WhenShown<ExportDialog>([choose](ExportDialog& dialog) {
      choose(dialog);
      QTest::mouseClick(dialog.sbtnExport, Qt::LeftButton);
    });
  }

 private slots:
  void init() {
    FDir = std::make_unique<QTemporaryDir>();
    ExecOn(Db(), "CREATE TABLE goods (id INTEGER PRIMARY KEY, name TEXT, note TEXT);"
                 "INSERT INTO goods VALUES (1, '茶', 'a,b'), (2, '米', 'say \"hi\"'), (3, '盐', NULL);");
    FApp.RestartClean();
    FApp.OpenDatabase(Db());
  }
  void cleanup() { FApp.Stop(); }

  // The table's rows to CSV in each encoding; the file's first bytes show
  // the encoding and Python reads the same rows back.
  void aTableIsExportedToCsv_data() {
    QTest::addColumn<int>("encoding");
    QTest::addColumn<QByteArray>("start");
    QTest::addColumn<QString>("pythonEncoding");
    QTest::newRow("UTF-8 with BOM") << 0 << QByteArray("\xEF\xBB\xBFid,name") << "utf-8-sig";
    QTest::newRow("UTF-8") << 1 << QByteArray("id,name") << "utf-8";
    QTest::newRow("GB18030") << 2 << QByteArray("id,name,note\r\n1,\xB2\xE8") << "gb18030";
  }
  void aTableIsExportedToCsv() {
    QFETCH(int, encoding);
    QFETCH(QByteArray, start);
    QFETCH(QString, pythonEncoding);
    FApp.ClickNode(FApp.TableNode("goods"));
    const QString file = FDir->filePath("goods.csv");
    Prompts().fileNames.enqueue(file);
    WhenExportDialogOpens([encoding](ExportDialog& dialog) {
      PickEntry(*dialog.cbxExportFormat, 0);
      PickEntry(*dialog.cbxExportEncoding, encoding);
    });
    FApp.ChooseMenuEntry("mBtnTableOperation", "mBtnExportData");
    WaitForWork();
    QTRY_COMPARE(Prompts().messages.size(), 1);
    QVERIFY2(Prompts().messages.first().startsWith(QStringLiteral(" 已导出 3 条记录到 <%1>").arg(file)),
             qPrintable(Prompts().messages.first()));
    QFile written(file);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QVERIFY2(written.readAll().startsWith(start), qPrintable(file));
    QCOMPARE(PythonCsv(file, pythonEncoding, ","),
             QStringLiteral("id|name|note\n1|茶|a,b\n2|米|say \"hi\"\n3|盐|\n"));
    QVERIFY(!QFile::exists(file + QStringLiteral(".partial")));
  }

  // The pop-up exports what the grid shows: its filter and visible
  // columns; an existing file is replaced only after a question.
  void theGridsPopupExportsWhatItShows() {
    FApp.ClickNode(FApp.TableNode("goods"));
    FApp.ShowTablePage();
    FApp.WaitForRecords();
    RecordsView& view = *FApp.Window().F_TableRecords;
    view.flFieldList->SetValue(QStringLiteral("name"));
    view.fvFilterValue->SetValue(QStringLiteral("米"));
    QTest::mouseClick(view.sbtnRefreshRecords, Qt::LeftButton);
    FApp.WaitForRecords();
    view.strgTableRecords->SetColumnVisible(2, false);
    const QString file = FDir->filePath("shown.csv");
    QFile old(file);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    Prompts().fileNames.enqueue(file);
    Prompts().answers.enqueue(true);
    WhenExportDialogOpens([](ExportDialog& dialog) {
      PickEntry(*dialog.cbxExportFormat, 0);
      PickEntry(*dialog.cbxExportEncoding, 1);
    });
    StringGrid& grid = *view.strgTableRecords;
    QTest::mouseClick(grid.viewport(), Qt::RightButton, {}, grid.visualRect(grid.model()->index(0, 0)).center());
    auto* entry = grid.findChild<MenuButton*>(QStringLiteral("mBtnExportRecords"));
    QVERIFY(entry && entry->isVisible());
    QTest::mouseClick(entry, Qt::LeftButton);
    WaitForWork();
    QCOMPARE(Prompts().questions, QStringList{QStringLiteral(" 文件 <%1> 已存在, 要替换它吗? ").arg(file)});
    QTRY_COMPARE(Prompts().messages.size(), 1);
    QCOMPARE(PythonCsv(file, "utf-8", ","), QStringLiteral("id|name\n2|米\n"));
  }

  // The SQL result's pop-up exports the rows of the query it shows.
  void theSqlResultIsExportedAsJson() {
    FApp.ClickNode(FApp.Tree().topLevelItem(0));
    SqlWorkspace& sql = *FApp.Window().F_SQLText;
    sql.mmoSQLText->setPlainText(QStringLiteral("SELECT name, note FROM goods WHERE id > 1 ORDER BY id"));
    FApp.Window().show();
    QTest::mouseClick(sql.sbtnRunSQL, Qt::LeftButton);
    QTRY_VERIFY(!sql.Running());
    const QString file = FDir->filePath("result.json");
    Prompts().fileNames.enqueue(file);
    WhenExportDialogOpens([](ExportDialog& dialog) { PickEntry(*dialog.cbxExportFormat, 2); });
    StringGrid& grid = *sql.strgSQLTextRecords;
    QTest::mouseClick(grid.viewport(), Qt::RightButton, {}, grid.visualRect(grid.model()->index(0, 0)).center());
    auto* entry = grid.findChild<MenuButton*>(QStringLiteral("mBtnExportResult"));
    QVERIFY(entry && entry->isVisible());
    QTest::mouseClick(entry, Qt::LeftButton);
    WaitForWork();
    QTRY_COMPARE(Prompts().messages.size(), 1);
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"), QStringLiteral("import json,sys; print(json.load(open(sys.argv[1], encoding='utf-8')))"),
                  file});
    QVERIFY(python.waitForFinished(30000));
    QCOMPARE(QString::fromUtf8(python.readAllStandardOutput()).trimmed(),
             QStringLiteral("[{'name': '米', 'note': 'say \"hi\"'}, {'name': '盐', 'note': None}]"));
  }

  // The whole database as SQL, replayed by the sqlite3 shell.
  void aDatabaseIsExportedAsSql() {
    FApp.ClickNode(FApp.Tree().topLevelItem(0));
    const QString file = FDir->filePath("shop.sql");
    Prompts().fileNames.enqueue(file);
    FApp.ChooseMenuEntry("mBtnDBOperation", "mBtnExportDatabase");
    WaitForWork();
    QTRY_COMPARE(Prompts().messages.size(), 1);
    const QString copy = FDir->filePath("copy.db");
    QProcess shell;
    shell.setStandardInputFile(file);
    shell.start(QStringLiteral("sqlite3"), {copy});
    QVERIFY(shell.waitForFinished(30000));
    QCOMPARE(RecordsOf(copy, "SELECT * FROM goods ORDER BY id"), RecordsOf(Db(), "SELECT * FROM goods ORDER BY id"));
  }
};

TABULON_TEST_MAIN(TestTransfer)
#include "tst_transfer.moc"
