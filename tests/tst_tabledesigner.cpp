// The table designer in the real window: opened from the main menu, the
// name typed, fields and indexes added through their editors, rows moved
// and deleted with the bar's buttons, the design applied or abandoned.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <functional>

#include "app/MainWindow.h"
#include "data/DataModule.h"
#include "dialogs/AlterPreviewDialog.h"
#include "dialogs/FieldEditorDialog.h"
#include "dialogs/IndexEditorDialog.h"
#include "kit/grid/StringGrid.h"
#include "support/AppFixture.h"
#include "support/ModalDialogs.h"
#include "support/FieldEditorDriver.h"
#include "support/PromptsRecorder.h"
#include "support/TestMain.h"
#include "views/RecordsView.h"
#include "views/TableDesignView.h"
#include "views/TreeNodes.h"

namespace {
// Drives the table designer through mouse and keyboard in the running main window, then reads the
// database file with separate queries to see what really happened. A test usually prepares a file
// with SQL, opens it, selects a tree node, starts a design, adds rows through the modal editors
// and applies or abandons it. Handlers for a modal dialog must be registered before the click that
// opens it. The fixture is shared by the tests, but the application is restarted and the directory
// replaced before each one.
FieldDefinition Field(const QString& name, const QString& type, const QString& size = QString(), bool key = false,
                      bool autoInc = false, bool notNull = false, bool unique = false, bool noCase = false,
                      const QString& defaultValue = QString()) {
  return Definition(FieldEditType::etAdd, name, type, size, key, autoInc, notNull, unique, noCase, defaultValue);
}

void Click(QPushButton* button) {
  // A click on a disabled button would simply do nothing, and the test would fail later at an
  // unrelated place. The object name in the message tells which button was not ready.
  QVERIFY2(button->isEnabled(), qPrintable(button->objectName()));
  QTest::mouseClick(button, Qt::LeftButton);
}

QStringList Columns(const QString& path, const QString& table) {
  // The table name stands inside a text literal here, so single quotes are doubled. Double quotes,
  // as in the name used by hostileTextStaysText, need no change in this position.
  return RowsOf(path, QStringLiteral("SELECT name FROM pragma_table_info('%1') ORDER BY cid")
                          .arg(QString(table).replace('\'', "''")));
}
}  // namespace

// The tests check both sides of each action: what the window shows, and what a query on the file
// answers. The helpers give access to the parts of the window and repeat the steps a user would
// take.
class TestTableDesigner : public QObject {
  Q_OBJECT
  std::unique_ptr<QTemporaryDir> FDir;
  AppFixture FApp;

  QString Path(const QString& name) const { return FDir->filePath(name); }
  MainWindow& Window() { return FApp.Window(); }
  TableDesignView& Designer() { return *Window().F_DesignTable; }
  PromptsRecorder& Prompts() { return FApp.Prompts(); }
  QTreeWidget& Tree() { return FApp.Tree(); }
  QTabWidget& Content() { return *Window().tbcContent; }
  // An empty box gives a list with one empty line, not an empty list. Tests that expect no
  // statement therefore compare the plain text.
  QStringList Statement() { return Designer().mmoCreateSQLText->toPlainText().split('\n'); }

  QString OpenWith(const QString& sql) {
    // The file has the same name in each test; the new directory made in init keeps them apart.
    // The SQL runs before the file is opened, so the tree is built from the finished tables.
    const QString path = Path("shop.db");
    ExecOn(path, sql);
    FApp.OpenDatabase(path);
    return path;
  }
  QTreeWidgetItem* TableNode(const QString& exactName) { return FApp.TableNode(exactName); }
  // The window is active again once an editor closed, as the window
  // manager makes it; its menus stay open only then.
  void OpenDesigner() {
    Window().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&Window()));
    FApp.ChooseMenuEntry("mBtnTableOperation", "mBtnCreateTable");
  }
  void TypeName(const QString& name) {
    QLineEdit* box = Designer().edtTableName;
    // The text is typed letter by letter instead of being set, so the name check runs as it does
    // for a user. Removing the old name first makes the helper usable on a design that already has
    // one.
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, name);
  }
  void ShowPage(QWidget* page) {
    QTabWidget& tabs = *Designer().tbcDesignTable;
    // A click on a disabled tab changes nothing, so the comparison below also proves that the page
    // could be reached.
    QTest::mouseClick(tabs.tabBar(), Qt::LeftButton, {}, tabs.tabBar()->tabRect(tabs.indexOf(page)).center());
    QCOMPARE(tabs.currentWidget(), page);
  }
  // Opens the designer, names the table and goes on to the field page.
  void StartDesign(const QString& table) {
    OpenDesigner();
    TypeName(table);
    // The button is enabled only once the name is accepted, so a name that is taken or reserved
    // stops the helper here.
    Click(Designer().sbtnNextTab);
    QCOMPARE(Designer().tbcDesignTable->currentWidget(), Designer().tbtmTableField);
  }
  void AddField(const FieldDefinition& field) {
    // Stays false if the editor never appears or remains open after saving, for example because it
    // refused the entry. Only an editor that closed counts as saved.
    bool saved = false;
    WhenShown<FieldEditorDialog>([&](FieldEditorDialog& dialog) {
      EnterDefinition(*dialog.fraFieldDefines, field);
      QTest::mouseClick(dialog.fraFieldDefines->sbtnSave, Qt::LeftButton);
      saved = !dialog.isVisible();
    });
    // The click opens a modal editor and returns only after it has closed, so the handler above
    // has already run when saved is checked.
    Click(Designer().sbtnAddField);
    QVERIFY(saved);
  }
  // Ticks the columns in the order given, moving each to its place.
  void AddIndex(const QString& name, bool unique, const QStringList& columns) {
    bool saved = false;
    WhenShown<IndexEditorDialog>([&](IndexEditorDialog& dialog) {
      QTest::keyClicks(dialog.edtIndexName, name);
      if (unique) ClickBox(dialog.chkUniqueIndex);
      QListWidget& list = *dialog.lstIndexFields;
      // Each column is ticked and then moved up to its place. If the list reads shop, day, amount,
      // note and the order wanted is note, amount, then note moves up three rows to 0, and amount,
      // pushed down to row 3, moves up two rows to 1.
      for (int place = 0; place < columns.size(); ++place) {
        // Searched by its text in each round, because the moves of the previous round have changed
        // the rows.
        QListWidgetItem* item = list.findItems(columns.at(place), Qt::MatchExactly).value(0);
        QVERIFY(item);
        const QRect area = list.visualItemRect(item);
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, area.center());
        // The mouse click only makes the row current; the space key ticks it. If the click ticked
        // it as well, the key would undo that and the check below would fail.
        QTest::keyClick(&list, Qt::Key_Space);
        QCOMPARE(item->checkState(), Qt::Checked);
        while (list.currentRow() > place) QTest::mouseClick(dialog.sbtnFieldUp, Qt::LeftButton);
      }
      QTest::mouseClick(dialog.sbtnSave, Qt::LeftButton);
      saved = !dialog.isVisible();
    });
    // The same button adds a field or an index, depending on the page shown. The index page must
    // therefore be open before this helper is called.
    Click(Designer().sbtnAddField);
    QVERIFY(saved);
  }
  void SelectRow(StringGrid& grid, int row) {
    const QRect cell = grid.visualRect(grid.model()->index(row, 0));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
    // The tests rely on the selected row for modify, move and delete, so a click that missed its
    // row is caught here at once.
    QCOMPARE(grid.Row(), row);
  }
  QStringList FieldNames() {
    QStringList names;
    for (int row = 0; row < Designer().strgFieldNames->RowCount(); ++row)
      names.append(Designer().strgFieldNames->Cells(0, row));
    return names;
  }
  QStringList EnabledButtons() {
    QStringList enabled;
    // The texts come in the order in which the bar holds its buttons, and the expected lists are
    // written in that order.
    for (QPushButton* button : Designer().layButtonsBar->findChildren<QPushButton*>())
      if (button->isEnabled()) enabled.append(button->text());
    return enabled;
  }
  void Answer(bool yes) {
    // An answer left over from an earlier question would be used up first, so the queue is emptied
    // before the new one is added.
    Prompts().answers.clear();
    Prompts().answers.enqueue(yes);
  }

 private slots:
  void init() {
    // Replacing the pointer deletes the directory of the previous test. By then cleanup has
    // stopped the application, so the old database file is no longer in use.
    FDir = std::make_unique<QTemporaryDir>();
    FApp.RestartClean();
  }
  void cleanup() { FApp.Stop(); }

  // The whole way: the designer locks the tree and every other page, the
  // statement grows with the fields, and applying makes the table, selects
  // its node, brings back the records page and says so.
  void designApplyAndBrowse() {
    const QString path = OpenWith("CREATE TABLE t (a)");
    FApp.ClickNode(TableNode("t"));
    // The table page is opened before the design starts because it is the one expected to be shown
    // again after applying.
    FApp.ShowTablePage();
    OpenDesigner();
    QVERIFY(!Tree().isEnabled());
    QWidget* design = Window().PageOf("tbtmDesign");
    QCOMPARE(Content().currentWidget(), design);
    // Checked in both directions: the design page is enabled, and no other page is.
    for (int page = 0; page < Content().count(); ++page)
      QCOMPARE(Content().isTabEnabled(page), Content().widget(page) == design);
    QVERIFY(!Designer().sbtnNextTab->isEnabled());

    // The blanks are typed on purpose; the statement, the message and the created table all show
    // the trimmed name.
    TypeName(" Person ");
    Click(Designer().sbtnNextTab);
    QCOMPARE(Statement(), (QStringList{" CREATE TABLE Person ( ", "", " ); "}));
    AddField(Field("ID", "INTEGER", "", true, true, true));
    AddField(Field("NAME", "NVARCHAR", "50", false, false, false, true, true, "none"));
    QCOMPARE(Statement(), (QStringList{" CREATE TABLE Person ( ", " ID INTEGER NOT NULL  PRIMARY KEY  AUTOINCREMENT , ",
                                       " NAME NVARCHAR (50)  DEFAULT 'none'  UNIQUE  COLLATE NOCASE ", " ); "}));
    // The field added last is selected, here row 1 of two.
    QCOMPARE(Designer().strgFieldNames->Row(), 1);

    // Messages from opening and typing would otherwise be mixed with the one that applying gives.
    Prompts().messages.clear();
    Click(Designer().sbtnApplyDesign);
    QCOMPARE(Prompts().messages, QStringList{"Person 数据表创建成功! "});
    QCOMPARE(Columns(path, "Person"), (QStringList{"ID", "NAME"}));
    QTreeWidgetItem* node = TableNode("Person");
    QVERIFY(node);
    // The new node is appended after its siblings, so t stays in front of Person.
    QCOMPARE(node->parent()->indexOfChild(node), node->parent()->childCount() - 1);
    QCOMPARE(Outline(node), (QStringList{"Person", "  字段", "  索引", "  记录"}));
    QCOMPARE(Tree().currentItem(), node);
    QVERIFY(Tree().isEnabled());
    QCOMPARE(Content().currentWidget(), Window().PageOf("tbtmTable"));
    QVERIFY(!Content().isTabEnabled(Content().indexOf(design)));
    // The records arrive some time after the page is shown; reading the grid at once could find it
    // without columns.
    FApp.WaitForRecords();
    StringGrid& records = *Window().F_TableRecords->strgTableRecords;
    QCOMPARE(records.ColumnCount(), 2);
    QCOMPARE(records.Header(1), QString("NAME"));
    // A design that was applied leaves no rows behind, unlike an abandoned one, whose rows stay
    // for the next design.
    QCOMPARE(Designer().strgFieldNames->RowCount(), 0);
  }

  // Several key fields make one composite key; an index made on the index
  // page is created with the table, its fields in the chosen order.
  void compositeKeyAndIndex() {
    const QString path = OpenWith("CREATE TABLE t (a)");
    FApp.ClickNode(Tree().topLevelItem(0));
    StartDesign("sale");
    AddField(Field("shop", "INTEGER", "", true));
    AddField(Field("day", "TEXT", "", true, false, true));
    AddField(Field("amount", "REAL"));
    AddField(Field("note", "TEXT", "", false, false, false, false, true));
    ShowPage(Designer().tbtmTableIndexField);
    // The columns are given against the order of the fields, so an index that merely followed the
    // table would fail the checks below.
    AddIndex("ix_sale_amount", true, {"note", "amount"});
    QCOMPARE(Designer().strgIndexField->Cells(2, 0), QString("note, amount"));
    ShowPage(Designer().tbtmTableField);
    QCOMPARE(Statement().mid(5), (QStringList{" PRIMARY KEY ( shop, day ) ", " ); ",
                                              " CREATE UNIQUE INDEX ix_sale_amount ON sale ( note, amount ); "}));
    Click(Designer().sbtnApplyDesign);
    QCOMPARE(RowsOf(path, "SELECT name FROM pragma_table_info('sale') WHERE pk > 0 ORDER BY pk"),
             (QStringList{"shop", "day"}));
    QCOMPARE(RowsOf(path, "SELECT name FROM pragma_index_info('ix_sale_amount') ORDER BY seqno"),
             (QStringList{"note", "amount"}));
    QCOMPARE(RowsOf(path, "SELECT \"unique\" FROM pragma_index_list('sale') WHERE name = 'ix_sale_amount'"),
             QStringList{"1"});
    QCOMPARE(Tree().currentItem(), TableNode("sale"));
  }

  void buttonMatrix_data() {
    QTest::addColumn<QString>("page");
    QTest::addColumn<int>("fields");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QStringList>("enabled");
    // The texts of all seven buttons in bar order, used for the one case in which everything is
    // allowed.
    const QString all = "新增 修改 移上 移下 删除 应用设计 放弃设计";
    QTest::newRow("name page, no rows") << "name" << 0 << -1 << QStringList{"放弃设计"};
    QTest::newRow("field page, no rows") << "field" << 0 << -1 << QStringList{"新增", "放弃设计"};
    // Row 1 is selected in the field grid, yet the editing buttons are off because that grid is
    // not on the page shown. Applying needs only the rows, not the page.
    QTest::newRow("name page, rows") << "name" << 2 << 1 << QStringList{"应用设计", "放弃设计"};
    QTest::newRow("one row") << "field" << 1 << 0 << QStringList{"新增", "修改", "删除", "应用设计", "放弃设计"};
    // Moving depends on the neighbours: the first row cannot go up and the last cannot go down. A
    // single row can do neither.
    QTest::newRow("first of three") << "field" << 3 << 0
                                    << QStringList{"新增", "修改", "移下", "删除", "应用设计", "放弃设计"};
    QTest::newRow("middle of three") << "field" << 3 << 1 << all.split(' ');
    QTest::newRow("last of three") << "field" << 3 << 2
                                   << QStringList{"新增", "修改", "移上", "删除", "应用设计", "放弃设计"};
    // The two fields are enough for applying. Modify and delete are off because they refer to the
    // grid of the current page, and that one is empty.
    QTest::newRow("index page without indexes") << "index" << 2 << -1 << QStringList{"新增", "应用设计", "放弃设计"};
  }
  void buttonMatrix() {
    QFETCH(QString, page);
    QFETCH(int, fields);
    QFETCH(int, selected);
    QFETCH(QStringList, enabled);
    OpenWith("CREATE TABLE t (a)");
    FApp.ClickNode(Tree().topLevelItem(0));
    StartDesign("n");
    for (int i = 0; i < fields; ++i) AddField(Field(QStringLiteral("f%1").arg(i), "TEXT"));
    // The row has to be clicked while the field page is still open; the page is changed only
    // afterwards.
    if (selected >= 0) SelectRow(*Designer().strgFieldNames, selected);
    if (page == "name") ShowPage(Designer().tbtmTableName);
    if (page == "index") ShowPage(Designer().tbtmTableIndexField);
    QCOMPARE(EnabledButtons(), enabled);
  }

  // Rows move and go only through the buttons; a refused confirmation
  // changes nothing; with the last row gone the statement is empty.
  void moveAndDeleteRows() {
    OpenWith("CREATE TABLE t (a)");
    FApp.ClickNode(Tree().topLevelItem(0));
    StartDesign("n");
    for (const char* name : {"a", "b", "c"}) AddField(Field(name, "TEXT"));
    StringGrid& grid = *Designer().strgFieldNames;
    SelectRow(grid, 1);
    Click(Designer().sbtnMoveUp);
    QCOMPARE(FieldNames(), (QStringList{"b", "a", "c"}));
    // The selection travels with the moved row, so pressing the button again would continue with
    // the same field.
    QCOMPARE(grid.Row(), 0);
    QCOMPARE(Statement().at(1), QString(" b TEXT, "));
    // A click on a check cell does not tick it.
    const QRect keyCell = grid.visualRect(grid.model()->index(0, TableDesignView::fcKey));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, keyCell.center());
    QCOMPARE(grid.Cells(TableDesignView::fcKey, 0), QString("False"));

    Answer(false);
    // Answered with no, so the question appears but the rows stay as they were.
    Click(Designer().sbtnDelField);
    QCOMPARE(Prompts().questions.last(), QString(" 确定删除所选择的字段吗? "));
    QCOMPARE(FieldNames(), (QStringList{"b", "a", "c"}));
    SelectRow(grid, 2);
    Answer(true);
    Click(Designer().sbtnDelField);
    QCOMPARE(FieldNames(), (QStringList{"b", "a"}));
    // The deleted row was the last of three, so the selection falls back to the new last row.
    QCOMPARE(grid.Row(), 1);
    // Each deletion asks its own question, and Answer queues a single reply, so it is called again
    // in every round.
    for (int left = 2; left > 0; --left) {
      Answer(true);
      Click(Designer().sbtnDelField);
    }
    QCOMPARE(grid.RowCount(), 0);
    // Deleting the last row clears the box completely. A design that has just reached the field
    // page without rows shows the frame of the statement instead.
    QCOMPARE(Designer().mmoCreateSQLText->toPlainText(), QString());
    QCOMPARE(EnabledButtons(), (QStringList{"新增", "放弃设计"}));
  }

  // What the engine or the design refuses leaves every row in place, the
  // designer open and the tree locked.
  void failedApplyKeepsTheDesign() {
    const QString path = OpenWith("CREATE TABLE t (a)");
    FApp.ClickNode(Tree().topLevelItem(0));
    StartDesign("Person");
    AddField(Field("ID", "INTEGER", "", true));
    ShowPage(Designer().tbtmTableIndexField);
    // The index name differs from the table name Person only in letter case, which is enough for a
    // clash.
    AddIndex("person", false, {"ID"});
    Prompts().messages.clear();
    Click(Designer().sbtnApplyDesign);
    QCOMPARE(Prompts().messages.size(), 1);
    QVERIFY(Prompts().messages.first().contains(" 索引名称 <person> 与数据表名称相同 "));
    QCOMPARE(FieldNames(), QStringList{"ID"});
    QCOMPARE(Designer().strgIndexField->RowCount(), 1);

    Answer(true);
    // The index page is still open, so the button deletes the index and not the field. That
    // removes the fault found by the design check, and the next attempt reaches the engine.
    Click(Designer().sbtnDelField);
    QCOMPARE(Designer().strgIndexField->RowCount(), 0);
    // Another program makes a table of the same name meanwhile.
    ExecOn(path, "CREATE TABLE person (x)");
    Prompts().messages.clear();
    Click(Designer().sbtnApplyDesign);
    QCOMPARE(Prompts().messages.size(), 1);
    QVERIFY(Prompts().messages.first().startsWith("在 TfraDesignTable.sbtnApplyDesignClick 例程中,  生成新创建的数据表时发生错误! "));
    QVERIFY(Prompts().messages.first().contains("already exists"));
    QCOMPARE(FieldNames(), QStringList{"ID"});
    QCOMPARE(Statement().first(), QString(" CREATE TABLE Person ( "));
    QVERIFY(!Tree().isEnabled());
    QCOMPARE(Content().currentWidget(), Window().PageOf("tbtmDesign"));
    // The table made by the other program keeps its column x, so the failed attempt neither
    // replaced nor extended it.
    QCOMPARE(Columns(path, "person"), QStringList{"x"});
  }

  // A new field may not take the name of one in the grid, in any ASCII
  // letter case: the editor says so and stays open with the name to mend.
  void aRepeatedFieldNameIsRefusedInTheEditor() {
    OpenWith("CREATE TABLE t (a)");
    FApp.ClickNode(Tree().topLevelItem(0));
    StartDesign("Person");
    AddField(Field("Name", "TEXT"));
    Prompts().messages.clear();
    bool stayedOpen = false;
    bool nameFocused = false;
    WhenShown<FieldEditorDialog>([&](FieldEditorDialog& dialog) {
      FieldDefinesFrame& frame = *dialog.fraFieldDefines;
      EnterDefinition(frame, Field(" NAME ", "INTEGER"));
      QTest::mouseClick(frame.sbtnSave, Qt::LeftButton);
      stayedOpen = dialog.isVisible();
      nameFocused = frame.edtFieldName->hasFocus();
      // The result is "Code" and not a mixture with the old name, which shows that the refused
      // text was selected and the typing replaced it.
      QTest::keyClicks(frame.edtFieldName, "Code");
      QTest::mouseClick(frame.sbtnSave, Qt::LeftButton);
    });
    Click(Designer().sbtnAddField);
    QVERIFY(stayedOpen);
    QVERIFY(nameFocused);
    // The name is trimmed before it is compared and shown, so " NAME " clashes with "Name" and
    // appears without its blanks.
    QCOMPARE(Prompts().messages, QStringList{" 字段名称 <NAME> 重复 "});
    QCOMPARE(FieldNames(), (QStringList{"Name", "Code"}));
  }

  // A database without tables has no table group: the first table makes it.
  void firstTableOfANewDatabase() {
    // A view alone is enough to make a valid database file and still gives the tree no group for
    // tables.
    const QString path = OpenWith("CREATE VIEW v AS SELECT 1 AS one");
    FApp.ClickNode(Tree().topLevelItem(0));
    QVERIFY(!TreeNodes::FindGroup(Tree().topLevelItem(0), TreeNodes::kTablesGroup));
    StartDesign("first");
    AddField(Field("a", "TEXT"));
    Click(Designer().sbtnApplyDesign);
    QTreeWidgetItem* node = TableNode("first");
    QVERIFY(node);
    QCOMPARE(Tree().currentItem(), node);
    QCOMPARE(Columns(path, "first"), QStringList{"a"});
  }

  void nameCheck_data() {
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<bool>("free");
    QTest::addColumn<QStringList>("messages");
    // The name is trimmed and compared in any ASCII letter case, while the message repeats it as
    // typed, without the outer blanks.
    QTest::newRow("table in another case, blanks around") << " ORDERS " << false
                                                           << QStringList{" 输入的<数据表名称 ORDERS >已经存在! "};
    // Views, indexes and triggers block a table name as well as tables do, so each kind has a row
    // of its own.
    QTest::newRow("view") << "v_sales" << false << QStringList{" 输入的<数据表名称 v_sales >已经存在! "};
    QTest::newRow("index") << "Ix_A" << false << QStringList{" 输入的<数据表名称 Ix_A >已经存在! "};
    QTest::newRow("trigger") << "trg" << false << QStringList{" 输入的<数据表名称 trg >已经存在! "};
    QTest::newRow("reserved") << "sqlite_x" << false
                              << QStringList{" 以 sqlite_ 开头的名称由数据库引擎保留, 请换一个数据表名称 "};
    // Blanks alone block the way forward without a message, just as an empty box does.
    QTest::newRow("blanks only") << "   " << false << QStringList{};
    QTest::newRow("one letter more") << "ordersX" << true << QStringList{};
    // The file contains "ärzte". SQLite does not fold letters outside ASCII, so both tables can
    // exist side by side.
    QTest::newRow("non-ASCII letter case is not folded") << "ÄRZTE" << true << QStringList{};
    QTest::newRow("quotes and a statement") << "o\"; DROP TABLE orders; --" << true << QStringList{};
  }
  void nameCheck() {
    QFETCH(QString, pasted);
    QFETCH(bool, free);
    QFETCH(QStringList, messages);
    OpenWith("CREATE TABLE orders (a); CREATE VIEW v_sales AS SELECT 1; CREATE INDEX ix_a ON orders (a);"
             "CREATE TRIGGER trg AFTER INSERT ON orders BEGIN SELECT 1; END; CREATE TABLE \"ärzte\" (a);");
    FApp.ClickNode(Tree().topLevelItem(0));
    OpenDesigner();
    Prompts().messages.clear();
    QLineEdit* box = Designer().edtTableName;
    QApplication::clipboard()->setText(pasted);
    // Pasting brings the whole name in one change. Typed letter by letter, a longer name could
    // also be checked at each shorter form on the way, and messages for those would mix with the
    // expected one.
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(box->text(), pasted);
    QCOMPARE(Prompts().messages, messages);
    QCOMPARE(Designer().sbtnNextTab->isEnabled(), free);
    // The two later pages follow the same condition as the button, so the tabs offer no way around
    // a name that was not accepted.
    QCOMPARE(Designer().tbcDesignTable->isTabEnabled(1), free);
    QCOMPARE(Designer().tbcDesignTable->isTabEnabled(2), free);
    // A reserved name is told once, not again at each letter.
    QTest::keyClicks(box, "yz");
    if (pasted.startsWith("sqlite_")) QCOMPARE(Prompts().messages, messages);
  }

  // Names, sizes and defaults cannot change the statement: the table gets
  // exactly the columns designed, with the default stored as typed.
  void hostileTextStaysText() {
    const QString path = OpenWith("CREATE TABLE t (a)");
    FApp.ClickNode(Tree().topLevelItem(0));
    const QString table = "my \"table\"; DROP TABLE t; --";
    StartDesign(table);
    // The default contains a quote and a bracket that would end the column list early if the quote
    // were not doubled.
    AddField(Field("order", "TEXT", "", false, false, false, false, false, "it's'); DROP TABLE t; --"));
    AddField(Field("my col", "NVARCHAR", "10"));
    AddField(Field("1abc", "INTEGER", "", false, false, false, false, false, "CURRENT_TIMESTAMP"));
    Click(Designer().sbtnApplyDesign);
    QCOMPARE(Columns(path, table), (QStringList{"order", "my col", "1abc"}));
    // The table named in the DROP texts still exists with its column, so none of those texts was
    // carried out.
    QCOMPARE(Columns(path, "t"), QStringList{"a"});
    const QString quoted = '"' + QString(table).replace('"', "\"\"") + '"';
    // Only one column is given a value, so the other two are filled from their defaults, which the
    // next two queries read.
    ExecOn(path, QStringLiteral("INSERT INTO %1 (\"my col\") VALUES ('x')").arg(quoted));
    QCOMPARE(RowsOf(path, QStringLiteral("SELECT \"order\" FROM %1").arg(quoted)),
             QStringList{"it's'); DROP TABLE t; --"});
    // This default is one of the special words and stands without quotes, so the engine fills in
    // the time. Had it been quoted, the stored value would contain the word itself.
    QVERIFY(!RowsOf(path, QStringLiteral("SELECT \"1abc\" FROM %1").arg(quoted)).first().contains("CURRENT"));
    QCOMPARE(TreeNodes::ExactName(Tree().currentItem()), table);
  }

  // Abandoning leaves the rows for the next design and brings back the page
  // and the tree; opening again starts with an empty name.
  void abandonAndReopen() {
    OpenWith("CREATE TABLE t (a)");
    FApp.ClickNode(TableNode("t"));
    // Remembered before the designer opens, because abandoning must lead back to the same page.
    QWidget* before = Content().currentWidget();
    StartDesign("kept");
    AddField(Field("a", "TEXT"));
    Click(Designer().sbtnCancelDesign);
    QVERIFY(Tree().isEnabled());
    QCOMPARE(Content().currentWidget(), before);
    QVERIFY(!Content().isTabEnabled(Content().indexOf(Window().PageOf("tbtmDesign"))));
    QCOMPARE(Tree().currentItem(), TableNode("t"));

    OpenDesigner();
    QCOMPARE(Designer().edtTableName->text(), QString());
    QVERIFY(!Designer().sbtnNextTab->isEnabled());
    QVERIFY(!Designer().tbcDesignTable->isTabEnabled(1));
    // The grid still holds the field of the abandoned design, although the name has been emptied.
    QCOMPARE(FieldNames(), QStringList{"a"});
    TypeName("again");
    Click(Designer().sbtnNextTab);
    // The kept row is used again under the new table name, so nothing of the name "kept" remains
    // in the statement.
    QCOMPARE(Statement(), (QStringList{" CREATE TABLE again ( ", " a TEXT", " ); "}));
  }
  // "修改数据表" fills the designer from the table; a type change previews
  // the rebuild, runs as a job and leaves the children's rows, the view,
  // the trigger and the CHECK clause working; the designer then closes.
  void modifyRebuildsThroughThePreview() {
    const QString path = OpenWith(
        "CREATE TABLE item (id INTEGER PRIMARY KEY AUTOINCREMENT, code TEXT NOT NULL, price REAL CHECK (price >= 0));"
        "CREATE TABLE line (id INTEGER PRIMARY KEY, item_id INTEGER REFERENCES item (id) ON DELETE CASCADE);"
        "CREATE VIEW cheap AS SELECT code FROM item WHERE price < 5;"
        "INSERT INTO item (code, price) VALUES ('A', 3), ('B', 8);"
        "INSERT INTO line VALUES (1, 1), (2, 2);");
    FApp.ClickNode(TableNode("item"));
    Window().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&Window()));
    FApp.ChooseMenuEntry("mBtnTableOperation", "mBtnModifyTable");
    QWidget* design = Window().PageOf("tbtmDesign");
    // The same page serves for new and for changed tables; its caption tells which. After the job
    // it must read 设计 again.
    QCOMPARE(Content().tabText(Content().indexOf(design)), QStringLiteral("修改"));
    QVERIFY(!Tree().isEnabled());
    QCOMPARE(Designer().edtTableName->text(), QStringLiteral("item"));
    QCOMPARE(FieldNames(), (QStringList{"id", "code", "price"}));
    QCOMPARE(Designer().strgFieldNames->Cells(TableDesignView::fcAutoInc, 0), QStringLiteral("True"));
    QVERIFY(Designer().lblKeptClauses->isVisible());
    // The grid has no column for a CHECK clause, so the designer shows it separately as a clause
    // that is kept.
    QVERIFY(Designer().lblKeptClauses->text().contains("CHECK (price >= 0)"));

    SelectRow(*Designer().strgFieldNames, 2);
    WhenShown<FieldEditorDialog>([](FieldEditorDialog& dialog) {
      // Only the type is changed. Name, flags and default stay as the editor read them from the
      // selected row.
      ChooseType(*dialog.fraFieldDefines, "NUMERIC");
      QTest::mouseClick(dialog.fraFieldDefines->sbtnSave, Qt::LeftButton);
    });
    Click(Designer().sbtnModifyField);
    // The clause stays attached to its column in the new statement, directly after the changed
    // type.
    QVERIFY(Statement().join('\n').contains("NUMERIC CHECK (price >= 0)"));
    bool previewed = false;
    WhenShown<AlterPreviewDialog>([&previewed](AlterPreviewDialog& dialog) {
      previewed = true;
      const QString statements = dialog.mmoAlterStatements->toPlainText();
      // The rows are copied into a new table with the columns named on both sides, so the copy
      // does not depend on their order.
      QVERIFY2(statements.contains("INSERT INTO tabulon_new_item (id, code, price) SELECT id, code, price FROM item;"),
               qPrintable(statements));
      QVERIFY(dialog.mmoAlterTouches->toPlainText().contains(QStringLiteral("复制 2 条记录")));
      QVERIFY(dialog.mmoAlterTouches->toPlainText().contains(QStringLiteral("重建视图 <cheap>")));
      QTest::mouseClick(dialog.sbtnAlterRun, Qt::LeftButton);
    });
    Click(Designer().sbtnApplyDesign);
    QVERIFY(previewed);
    // The job runs on after the preview has closed, so the test waits up to 20 seconds for a
    // message. The exact text is compared only afterwards, which makes an error message visible in
    // the failure.
    QTRY_VERIFY_WITH_TIMEOUT(!Prompts().messages.isEmpty(), 20000);
    QVERIFY2(Prompts().messages == QStringList{" 数据表 <item> 修改成功! "}, qPrintable(Prompts().messages.join('\n')));
    QTRY_VERIFY(Tree().isEnabled());
    QCOMPARE(Content().tabText(Content().indexOf(design)), QStringLiteral("设计"));
    QCOMPARE(TreeNodes::ExactName(Tree().currentItem()), QStringLiteral("item"));
    QCOMPARE(RowsOf(path, "SELECT type FROM pragma_table_info('item') WHERE name = 'price'"), QStringList{"NUMERIC"});
    // With foreign keys in force, dropping the old item table would delete its rows first, and ON
    // DELETE CASCADE would then empty line. Both rows must still be there.
    QCOMPARE(RowsOf(path, "SELECT count(*) FROM line"), QStringList{"2"});
    // Only A, at price 3, is below the view's limit of 5; B costs 8. The answer shows that the
    // view still reads the rebuilt table.
    QCOMPARE(RowsOf(path, "SELECT code FROM cheap"), QStringList{"A"});
  }

  // A renamed field and one added at the end run as the engine's own ALTER
  // TABLE; "返回" in the preview goes back to the design with nothing run,
  // and the index follows the renamed field.
  void modifyRenamesAndAddsNatively() {
    const QString path = OpenWith("CREATE TABLE t (a INTEGER, note TEXT); CREATE INDEX t_note ON t (note);"
                                  "INSERT INTO t VALUES (1, 'x');");
    FApp.ClickNode(TableNode("t"));
    Window().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&Window()));
    FApp.ChooseMenuEntry("mBtnTableOperation", "mBtnModifyTable");
    SelectRow(*Designer().strgFieldNames, 1);
    WhenShown<FieldEditorDialog>([](FieldEditorDialog& dialog) {
      // The definition is entered over the existing one, so the field is renamed in its row
      // instead of being added as a third.
      EnterDefinition(*dialog.fraFieldDefines, Field("remark", "TEXT"));
      QTest::mouseClick(dialog.fraFieldDefines->sbtnSave, Qt::LeftButton);
    });
    Click(Designer().sbtnModifyField);
    // The editor has just closed, and the window must be active again before the next one is
    // opened.
    Window().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&Window()));
    AddField(Field("added", "TEXT"));
    QCOMPARE(FieldNames(), (QStringList{"a", "remark", "added"}));
    // The index still named note in the database. In the design its column list changes together
    // with the field, before anything has run.
    QCOMPARE(Designer().strgIndexField->Cells(2, 0), QStringLiteral("remark"));

    QStringList shown;
    WhenShown<AlterPreviewDialog>([&shown](AlterPreviewDialog& dialog) {
      // The preview separates its statements by an empty line, so the split gives one entry for
      // each statement.
      shown = dialog.mmoAlterStatements->toPlainText().split("\n\n");
      QTest::mouseClick(dialog.sbtnAlterBack, Qt::LeftButton);
    });
    Click(Designer().sbtnApplyDesign);
    QCOMPARE(shown, (QStringList{"ALTER TABLE t RENAME COLUMN note TO remark;", "ALTER TABLE t ADD COLUMN added TEXT;"}));
    QVERIFY(!Tree().isEnabled());
    // Both the rename and the new column are missing from the file, so going back really ran
    // nothing.
    QCOMPARE(RowsOf(path, "SELECT group_concat(name) FROM pragma_table_info('t')"), QStringList{"a,note"});

    // Applying again opens a second preview, which needs a handler of its own. This time the
    // statements are run.
    WhenShown<AlterPreviewDialog>([](AlterPreviewDialog& dialog) { QTest::mouseClick(dialog.sbtnAlterRun, Qt::LeftButton); });
    Click(Designer().sbtnApplyDesign);
    QTRY_COMPARE_WITH_TIMEOUT(Prompts().messages, QStringList{" 数据表 <t> 修改成功! "}, 20000);
    QCOMPARE(RowsOf(path, "SELECT group_concat(name) FROM pragma_table_info('t')"), QStringList{"a,remark,added"});
    QCOMPARE(RowsOf(path, "SELECT name FROM pragma_index_info('t_note')"), QStringList{"remark"});
    // The existing row keeps its values through the rename, and the added column has no default,
    // so it reads as NULL.
    QCOMPARE(RecordsOf(path, "SELECT * FROM t"), QStringList{"1|x|NULL"});
  }
};

TABULON_TEST_MAIN(TestTableDesigner)
#include "tst_tabledesigner.moc"
