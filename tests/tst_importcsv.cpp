// Importing CSV files from the window as a user does: the menu entries, the
// import dialog driven by clicks and keys (its choices re-read the preview
// at once), the job, and what the tree and the database show afterwards.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QStringEncoder>
#include <QTreeWidget>
#include <functional>

#include "app/MainWindow.h"
#include "data/DataModule.h"
#include "data/engine/SqlJob.h"
#include "dialogs/ImportCsvDialog.h"
#include "kit/controls/TreeView.h"
#include "kit/grid/StringGrid.h"
#include "support/AppFixture.h"
#include "support/ModalDialogs.h"
#include "support/PromptsRecorder.h"
#include "support/TestMain.h"
#include "views/TreeNodes.h"

namespace {


void ClickCell(StringGrid& grid, int column, int row) {
  const QRect cell = grid.visualRect(grid.model()->index(row, column));
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
}

QStringList ColumnTexts(const StringGrid& grid, int column) {
  QStringList texts;
  for (int row = 0; row < grid.RowCount(); ++row) texts.append(grid.Cells(column, row));
  return texts;
}

// The new table's columns once the first pass over the file has typed them.
void WaitForTypes(ImportCsvDialog& dialog) {
  QTRY_VERIFY_WITH_TIMEOUT(!ColumnTexts(*dialog.strgImportColumns, ImportCsvDialog::ccType).contains("检测中…"), 10000);
}
}  // namespace

class TestImportCsv : public QObject {
  Q_OBJECT
  std::unique_ptr<QTemporaryDir> FDir;
  AppFixture FApp;

  QString Db() const { return FDir->filePath("shop.db"); }
  PromptsRecorder& Prompts() { return FApp.Prompts(); }
  void WaitForWork() { QTRY_VERIFY_WITH_TIMEOUT(!FApp.Dm().RecordsJob().Running(), 20000); }
  // Works the import dialog once it is open: `work` acts as a user would,
  // then "导入" is clicked (unless `import` is false or a check failed: the
  // dialog is then abandoned).
  static void WhenImportDialogOpens(const std::function<void(ImportCsvDialog&)>& work, bool import = true) {
    WhenShown<ImportCsvDialog>([work, import](ImportCsvDialog& dialog) {
      work(dialog);
      if (import && !QTest::currentTestFailed() && dialog.isVisible())
        QTest::mouseClick(dialog.sbtnImport, Qt::LeftButton);
    });
  }

 private slots:
  void init() {
    FDir = std::make_unique<QTemporaryDir>();
    ExecOn(Db(), "CREATE TABLE goods (id INTEGER PRIMARY KEY, code TEXT UNIQUE, name TEXT, price REAL);"
                 "INSERT INTO goods VALUES (1, 'A1', '茶', 12.5);");
    FApp.RestartClean();
    FApp.OpenDatabase(Db());
  }
  void cleanup() { FApp.Stop(); }

  // A GB18030 file with semicolons becomes a new table: the dialog shows
  // what it detected, the first pass types the columns (codes with leading
  // zeros stay text), a column is renamed in its cell and a type changed;
  // the tree then selects the new table.
  void aFileBecomesANewTable() {
    const QString file = FDir->filePath("货品.csv");
    QStringEncoder gb18030("GB18030");
    WriteFile(file, gb18030.encode(QStringLiteral("编号;代码;名称;价格\r\n1;00123;茶叶;12.5\r\n2;00456;大米;3\r\n3;;食盐;\r\n")));
    FApp.ClickNode(FApp.Window().tvDBStructure->topLevelItem(0));
    Prompts().fileNames.enqueue(file);
    bool shown = false;
    WhenImportDialogOpens([&shown](ImportCsvDialog& dialog) {
      shown = true;
      QCOMPARE(dialog.cbxImportEncoding->currentIndex(), 1);
      QCOMPARE(dialog.cbxImportDelimiter->currentIndex(), 1);
      QVERIFY(dialog.chkImportHeader->isChecked());
      QCOMPARE(dialog.edtImportTableName->text(), QStringLiteral("货品"));
      const StringGrid& preview = *dialog.strgImportPreview;
      QCOMPARE(preview.RowCount(), 3);
      QCOMPARE(preview.Cells(2, 0), QStringLiteral("茶叶"));
      QVERIFY(preview.IsNull(1, 2));
      WaitForTypes(dialog);
      StringGrid& columns = *dialog.strgImportColumns;
      QCOMPARE(ColumnTexts(columns, ImportCsvDialog::ccType), QStringList({"INTEGER", "TEXT", "TEXT", "REAL"}));
      // The first column renamed in its cell.
      ClickCell(columns, ImportCsvDialog::ccName, 0);
      QTest::keyClick(&columns, Qt::Key_F2);
      auto* editor = columns.findChild<QLineEdit*>();
      QVERIFY(editor && editor->isVisible());
      QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
      QTest::keyClicks(editor, QStringLiteral("id"));
      QTest::keyClick(editor, Qt::Key_Return);
      QTRY_COMPARE(columns.Cells(ImportCsvDialog::ccName, 0), QStringLiteral("id"));
      // The price read as text.
      ClickCell(columns, ImportCsvDialog::ccFileField, 3);
      QCOMPARE(dialog.cbxImportColumnChoice->currentText(), QStringLiteral("REAL"));
      PickEntry(*dialog.cbxImportColumnChoice, 2);
      QCOMPARE(columns.Cells(ImportCsvDialog::ccType, 3), QStringLiteral("TEXT"));
    });
    FApp.ChooseMenuEntry("mBtnDBOperation", "mBtnImportCsv");
    QVERIFY(shown);
    WaitForWork();
    QTRY_COMPARE(Prompts().messages.size(), 1);
    QVERIFY2(Prompts().messages.first().startsWith(QStringLiteral(" 已从 <%1> 导入 3 条记录到数据表 <货品>").arg(file)),
             qPrintable(Prompts().messages.first()));
    QCOMPARE(RecordsOf(Db(), "SELECT id, typeof(id), 代码, 名称, 价格, typeof(价格) FROM 货品 ORDER BY id"),
             QStringList({"1|integer|00123|茶叶|12.5|text", "2|integer|00456|大米|3|text", "3|integer|NULL|食盐|NULL|null"}));
    QTRY_COMPARE(TreeNodes::ExactName(FApp.Window().tvDBStructure->currentItem()), QStringLiteral("货品"));
  }

  // Every choice re-reads the preview at once; the name is checked against
  // the catalogue as the designer checks it, and a refused import keeps the
  // dialog open with the reason on its tip line.
  void choicesRereadThePreviewAndTheNameIsChecked() {
    const QString file = FDir->filePath("list.csv");
    WriteFile(file, "a,b;c\r\n1,2;3\r\n");
    FApp.ClickNode(FApp.Window().tvDBStructure->topLevelItem(0));
    Prompts().fileNames.enqueue(file);
    bool shown = false;
    WhenImportDialogOpens([&shown](ImportCsvDialog& dialog) {
      shown = true;
      StringGrid& preview = *dialog.strgImportPreview;
      QCOMPARE(preview.ColumnCount(), 2);
      QCOMPARE(preview.Header(1), QStringLiteral("b;c"));
      PickEntry(*dialog.cbxImportDelimiter, 1);
      QCOMPARE(preview.ColumnCount(), 2);
      QCOMPARE(preview.Header(0), QStringLiteral("a,b"));
      QTest::mouseClick(dialog.chkImportHeader, Qt::LeftButton, {}, QPoint(5, dialog.chkImportHeader->height() / 2));
      QVERIFY(!dialog.chkImportHeader->isChecked());
      QCOMPARE(preview.RowCount(), 2);
      QCOMPARE(preview.Cells(0, 0), QStringLiteral("a,b"));
      WaitForTypes(dialog);
      // A name the database holds (in another letter case) is refused.
      dialog.edtImportTableName->setFocus();
      QTest::keyClick(dialog.edtImportTableName, Qt::Key_A, Qt::ControlModifier);
      QTest::keyClicks(dialog.edtImportTableName, QStringLiteral("GOODS"));
      QCOMPARE(dialog.lblImportTip->text(), QStringLiteral(" 输入的<数据表名称 GOODS >已经存在! "));
      QTest::mouseClick(dialog.sbtnImport, Qt::LeftButton);
      QVERIFY(dialog.isVisible());
      QTest::mouseClick(dialog.sbtnCancel, Qt::LeftButton);
    }, false);
    FApp.ChooseMenuEntry("mBtnDBOperation", "mBtnImportCsv");
    QVERIFY(shown);
    QCOMPARE(RowsOf(Db(), "SELECT count(*) FROM sqlite_master WHERE type = 'table'"), QStringList({"1"}));
    QVERIFY(Prompts().messages.isEmpty());
  }

  // Into the selected table: file columns go to the table's columns by the
  // header's names (in another order); one is left out by the user.
  void rowsGoIntoTheSelectedTableByName() {
    const QString file = FDir->filePath("more.csv");
    WriteFile(file, "name,price,code,note\n米,3.5,B2,x\n盐,1,C3,y\n");
    FApp.ClickNode(FApp.TableNode("goods"));
    Prompts().fileNames.enqueue(file);
    WhenImportDialogOpens([](ImportCsvDialog& dialog) {
      StringGrid& columns = *dialog.strgImportColumns;
      QCOMPARE(ColumnTexts(columns, ImportCsvDialog::ccName), QStringList({"name", "price", "code", "(不导入)"}));
      QVERIFY(!dialog.edtImportTableName->isEnabled() || dialog.edtImportTableName->isReadOnly());
      ClickCell(columns, ImportCsvDialog::ccFileField, 1);
      PickEntry(*dialog.cbxImportColumnChoice, 0);
      QCOMPARE(columns.Cells(ImportCsvDialog::ccName, 1), QStringLiteral("(不导入)"));
    });
    FApp.ChooseMenuEntry("mBtnTableOperation", "mBtnImportCsvTable");
    WaitForWork();
    QTRY_COMPARE(Prompts().messages.size(), 1);
    QVERIFY2(Prompts().messages.first().startsWith(QStringLiteral(" 已从 <%1> 导入 2 条记录到数据表 <goods>").arg(file)),
             qPrintable(Prompts().messages.first()));
    QCOMPARE(RecordsOf(Db(), "SELECT id, code, name, price FROM goods ORDER BY id"),
             QStringList({"1|A1|茶|12.5", "2|B2|米|NULL", "3|C3|盐|NULL"}));
  }

  // A ragged line and a constraint failure stop the import with the line
  // named and leave the database file byte for byte as it was; with the
  // fill choice the ragged file imports.
  void failuresNameTheLineAndChangeNothing_data() {
    QTest::addColumn<QByteArray>("csv");
    QTest::addColumn<bool>("fill");
    QTest::addColumn<QString>("message");
    QTest::newRow("ragged") << QByteArray("code,name\nB2,米\nC3\nD4,盐\n") << false << "第 3 行";
    QTest::newRow("unique") << QByteArray("code,name\nB2,米\nA1,盐\n") << false << "第 3 行";
    QTest::newRow("ragged filled") << QByteArray("code,name\nB2,米\nC3\nD4,盐,extra\n") << true << QString();
  }
  void failuresNameTheLineAndChangeNothing() {
    QFETCH(QByteArray, csv);
    QFETCH(bool, fill);
    QFETCH(QString, message);
    const QString file = FDir->filePath("bad.csv");
    WriteFile(file, csv);
    FApp.ClickNode(FApp.TableNode("goods"));
    const QByteArray before = FileBytes(Db());
    Prompts().fileNames.enqueue(file);
    WhenImportDialogOpens([fill](ImportCsvDialog& dialog) {
      if (fill)
        QTest::mouseClick(dialog.chkImportFillRagged, Qt::LeftButton, {},
                          QPoint(5, dialog.chkImportFillRagged->height() / 2));
    });
    FApp.ChooseMenuEntry("mBtnTableOperation", "mBtnImportCsvTable");
    WaitForWork();
    QTRY_COMPARE(Prompts().messages.size(), 1);
    const QString shown = Prompts().messages.first();
    if (fill) {
      QVERIFY2(shown.startsWith(QStringLiteral(" 已从 <%1> 导入 3 条记录").arg(file)), qPrintable(shown));
      QCOMPARE(RecordsOf(Db(), "SELECT code, name FROM goods ORDER BY id"),
               QStringList({"A1|茶", "B2|米", "C3|NULL", "D4|盐"}));
      return;
    }
    QVERIFY2(shown.startsWith(QStringLiteral(" 导入 <%1> 时发生错误, 数据库没有任何改变! ").arg(file)), qPrintable(shown));
    QVERIFY2(shown.contains(message), qPrintable(shown));
    FApp.Stop();
    QCOMPARE(FileBytes(Db()), before);
  }
};

TABULON_TEST_MAIN(TestImportCsv)
#include "tst_importcsv.moc"
