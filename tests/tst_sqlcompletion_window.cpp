// Completion in the SQL page's editor, driven through the real main window
// on a small database: the list that typing opens, its keys, names that
// need quoting, and the names following the catalogue after a run.
#include <QClipboard>
#include <QInputMethodEvent>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include "app/MainWindow.h"
#include "kit/text/SqlEditor.h"
#include "support/AppFixture.h"
#include "support/PromptsRecorder.h"
#include "support/TestMain.h"
#include "views/DatabaseNode.h"
#include "views/SqlWorkspace.h"

namespace {
// Types the text into the widget a character at a time, each a key press
// that carries it, as the keyboard (or an input method sending keys) does.
void Type(QWidget* widget, const QString& text) {
  for (const QChar c : text) {
    if (c.unicode() < 0x80)
      QTest::keyClick(widget, c.toLatin1());
    else
      QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
  }
}

// Commits the text as an input method does once its characters are chosen.
void Commit(QWidget* widget, const QString& text) {
  QInputMethodEvent event;
  event.setCommitString(text);
  QCoreApplication::sendEvent(widget, &event);
}

void Press(QWidget* widget, Qt::Key key, int times = 1) {
  for (int i = 0; i < times; ++i) QTest::keyClick(widget, key);
}
}  // namespace

class TestSqlCompletionWindow : public QObject {
  Q_OBJECT
  std::unique_ptr<QTemporaryDir> FDir;
  AppFixture FApp;

  SqlWorkspace& View() { return *FApp.Window().F_SQLText; }
  SqlEditor* Editor() { return View().mmoSQLText; }
  QListWidget* List() { return FApp.Window().findChild<QListWidget*>(QStringLiteral("lstSQLCompletion")); }
  bool ListShown() { return List() && List()->isVisible(); }
  QStringList Entries() {
    QStringList entries;
    for (int row = 0; ListShown() && row < List()->count(); ++row) entries.append(List()->item(row)->text());
    return entries;
  }
  QString Chosen() { return List()->currentItem()->text(); }

  // Empties the editor as a user does: everything selected, then deleted.
  void ClearEditor() {
    QTest::keySequence(Editor(), QKeySequence::SelectAll);
    Press(Editor(), Qt::Key_Delete);
    QVERIFY(Editor()->Text().isEmpty());
  }
  void RunEditorText() {
    QTest::mouseClick(View().sbtnRunSQL, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!View().Running(), 20000);
  }

 private slots:
  void init() {
    FApp.Stop();
    testsupport::ClearDataHome();
    FDir = std::make_unique<QTemporaryDir>();
    const QString db = FDir->filePath(QStringLiteral("shop.db"));
    ExecOn(db, QStringLiteral("CREATE TABLE orders (id INTEGER PRIMARY KEY, customer TEXT, amount REAL);"
                              "CREATE TABLE items (sku TEXT, qty INTEGER);"
                              "CREATE TABLE \"订单 明细\" (编号 INTEGER, 金额 REAL);"
                              "CREATE VIEW order_view AS SELECT customer FROM orders;"));
    FApp.Start();
    MainWindow& window = FApp.Window();
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    FApp.OpenDatabase(db);
    auto* tabs = window.findChild<QTabWidget*>(QStringLiteral("tbcContent"));
    const int sqlTab = tabs->indexOf(window.PageOf(QStringLiteral("tbtmSQL")));
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(sqlTab).center());
    QCOMPARE(tabs->currentIndex(), sqlTab);
    QTest::mouseClick(Editor()->viewport(), Qt::LeftButton);
    QTRY_COMPARE(QApplication::focusWidget(), Editor());
    ClearEditor();
  }
  void cleanup() { FApp.Stop(); }

  // The statement is typed whole, the caret is moved back into it and the
  // alias typed there: the list holds the columns of the alias's table.
  void anAliasListsItsTablesColumns_data() {
    QTest::addColumn<QString>("statement");
    QTest::addColumn<int>("back");
    QTest::addColumn<QString>("expected");
    QTest::newRow("FROM t a") << "SELECT  FROM orders o" << 14 << "SELECT o.customer FROM orders o";
    QTest::newRow("FROM t AS a, after another statement")
        << "SELECT 1; SELECT  FROM orders AS o WHERE 1" << 25 << "SELECT 1; SELECT o.customer FROM orders AS o WHERE 1";
    QTest::newRow("joined") << "SELECT  FROM items i JOIN orders o ON 1" << 32
                            << "SELECT o.customer FROM items i JOIN orders o ON 1";
  }
  void anAliasListsItsTablesColumns() {
    QFETCH(QString, statement);
    QFETCH(int, back);
    QFETCH(QString, expected);
    Type(Editor(), statement);
    Press(Editor(), Qt::Key_Left, back);
    QVERIFY(!ListShown());
    Type(Editor(), QStringLiteral("o."));
    QTRY_VERIFY(ListShown());
    QCOMPARE(Entries(), (QStringList{"amount", "customer", "id"}));
    QCOMPARE(QApplication::focusWidget(), Editor());
    Press(Editor(), Qt::Key_Down);
    QCOMPARE(Chosen(), QStringLiteral("customer"));
    Press(Editor(), Qt::Key_Return);
    QCOMPARE(Editor()->Text(), expected);
    QVERIFY(!ListShown());
  }

  // The first letter of a name that needs quoting, then Ctrl+Space and
  // Enter: the name goes in quoted, an opening quote typed before it
  // replaced.
  void aNameThatNeedsQuotingGoesInQuoted_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("inputMethod");
    QTest::newRow("typed") << QStringLiteral("订") << false;
    QTest::newRow("from an input method") << QStringLiteral("订") << true;
    QTest::newRow("after an opening quote") << QStringLiteral("\"订") << false;
  }
  void aNameThatNeedsQuotingGoesInQuoted() {
    QFETCH(QString, typed);
    QFETCH(bool, inputMethod);
    Type(Editor(), QStringLiteral("SELECT * FROM "));
    if (inputMethod)
      Commit(Editor(), typed);
    else
      Type(Editor(), typed);
    QVERIFY(!ListShown());
    QTest::keyClick(Editor(), Qt::Key_Space, Qt::ControlModifier);
    QTRY_VERIFY(ListShown());
    QCOMPARE(Entries(), QStringList{QStringLiteral("\"订单 明细\"")});
    Press(Editor(), Qt::Key_Return);
    QCOMPARE(Editor()->Text(), QStringLiteral("SELECT * FROM \"订单 明细\""));
  }

  // With the list open, typing goes on into the editor and narrows it;
  // the keys choose, insert or close.
  void keysOfTheOpenList_data() {
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("shown");
    QTest::newRow("Enter") << QList<int>{Qt::Key_Return} << "SELECT * FROM order" << false;
    QTest::newRow("Tab after Down") << QList<int>{Qt::Key_Down, Qt::Key_Tab} << "SELECT * FROM order_view" << false;
    QTest::newRow("Down stops at the last") << QList<int>{Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Return}
                                            << "SELECT * FROM orders" << false;
    QTest::newRow("Up stops at the first") << QList<int>{Qt::Key_Up, Qt::Key_Return} << "SELECT * FROM order" << false;
    QTest::newRow("Escape") << QList<int>{Qt::Key_Escape} << "SELECT * FROM orde" << false;
    QTest::newRow("moving away") << QList<int>{Qt::Key_Left} << "SELECT * FROM orde" << false;
    QTest::newRow("the word finished") << QList<int>{Qt::Key_Space} << "SELECT * FROM orde " << false;
    QTest::newRow("backspace keeps it") << QList<int>{Qt::Key_Backspace} << "SELECT * FROM ord" << true;
  }
  void keysOfTheOpenList() {
    QFETCH(QList<int>, keys);
    QFETCH(QString, text);
    QFETCH(bool, shown);
    Type(Editor(), QStringLiteral("SELECT * FROM or"));
    QTRY_VERIFY(ListShown());
    QVERIFY(Entries().contains(QStringLiteral("orders")));
    Type(Editor(), QStringLiteral("de"));
    QCOMPARE(Entries(), (QStringList{"order", "order_view", "orders"}));
    QCOMPARE(QApplication::focusWidget(), Editor());
    for (const int key : keys) Press(Editor(), Qt::Key(key));
    QCOMPARE(Editor()->Text(), text);
    QCOMPARE(ListShown(), shown);
  }

  // A click on an entry inserts it; the editor keeps the keyboard.
  void aClickInsertsAnEntry() {
    Type(Editor(), QStringLiteral("SELECT * FROM orde"));
    QTRY_VERIFY(ListShown());
    QListWidgetItem* orders = List()->findItems(QStringLiteral("orders"), Qt::MatchExactly).value(0);
    QVERIFY(orders);
    QTest::mouseClick(List()->viewport(), Qt::LeftButton, {}, List()->visualItemRect(orders).center());
    QCOMPARE(Editor()->Text(), QStringLiteral("SELECT * FROM orders"));
    QVERIFY(!ListShown());
    QCOMPARE(QApplication::focusWidget(), Editor());
    Type(Editor(), QStringLiteral(" o"));
    QCOMPARE(Editor()->Text(), QStringLiteral("SELECT * FROM orders o"));
  }

  // A line longer than the editor lays out in one block stands before the
  // caret: the entry still replaces exactly what was typed.
  void aLongLineBeforeTheCaret() {
    const QString text = "-- " + QString(3 * SqlEditor::kChunkLength, u'x') + "\nSELECT * FROM orders o WHERE o.";
    QGuiApplication::clipboard()->setText(text);
    QTest::keySequence(Editor(), QKeySequence::Paste);
    QVERIFY(Editor()->document()->blockCount() > 3);
    Type(Editor(), QStringLiteral("cu"));
    QTRY_COMPARE(Entries(), QStringList{"customer"});
    Press(Editor(), Qt::Key_Tab);
    QCOMPARE(Editor()->Text(), text + "customer");
  }

  // While a run holds the database's connection its names are not read:
  // the list offers the words of SQL, and the names once the run ended.
  void theNamesWaitForARunToEnd() {
    // Pasted: typing it would have read the names already.
    QGuiApplication::clipboard()->setText(
        "WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c) SELECT n FROM c");
    QTest::keySequence(Editor(), QKeySequence::Paste);
    QVERIFY(!ListShown());
    QTest::mouseClick(View().sbtnRunSQL, Qt::LeftButton);
    QVERIFY(View().Running());
    QTest::mouseClick(Editor()->viewport(), Qt::LeftButton);
    ClearEditor();
    Type(Editor(), QStringLiteral("SELECT * FROM or"));
    QTRY_COMPARE(Entries(), (QStringList{"or", "order"}));
    QTest::mouseClick(View().sbtnRunSQL, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!View().Running(), 20000);
    QTest::mouseClick(Editor()->viewport(), Qt::LeftButton);
    Press(Editor(), Qt::Key_End);
    Type(Editor(), QStringLiteral("d"));
    QTRY_COMPARE(Entries(), (QStringList{"order", "order_view", "orders"}));
  }

  // What the SQL page runs changes the names offered: the list before the
  // run, and after it once the tree has followed.
  void theNamesFollowTheCatalogue_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("probe");
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("after");
    QTest::newRow("a table made") << "CREATE TABLE items_archive (sku TEXT)" << "SELECT * FROM it"
                                  << QStringList{"items"} << QStringList{"items", "items_archive"};
    QTest::newRow("a column added") << "ALTER TABLE items ADD COLUMN colour TEXT" << "SELECT items."
                                    << QStringList{"qty", "sku"} << QStringList{"colour", "qty", "sku"};
    QTest::newRow("a table dropped") << "DROP TABLE items" << "SELECT * FROM it" << QStringList{"items"}
                                     << QStringList{};
  }
  void theNamesFollowTheCatalogue() {
    QFETCH(QString, sql);
    QFETCH(QString, probe);
    QFETCH(QStringList, before);
    QFETCH(QStringList, after);
    Type(Editor(), probe);
    QTRY_COMPARE(Entries(), before);
    Press(Editor(), Qt::Key_Escape);
    ClearEditor();
    Type(Editor(), sql);
    Press(Editor(), Qt::Key_Escape);
    auto* database = static_cast<DatabaseNode*>(FApp.Tree().topLevelItem(0));
    const quint64 stamp = database->CatalogueStamp();
    RunEditorText();
    QVERIFY2(FApp.Prompts().messages.isEmpty(), qPrintable(FApp.Prompts().messages.join('\n')));
    // The tree follows once the run's last event is over.
    QTRY_VERIFY(database->CatalogueStamp() != stamp);
    QTRY_COMPARE(FApp.TableNode(QStringLiteral("items_archive")) != nullptr, sql.contains("items_archive"));
    QTRY_COMPARE(FApp.TableNode(QStringLiteral("items")) != nullptr, !sql.startsWith("DROP"));
    QTest::mouseClick(Editor()->viewport(), Qt::LeftButton);
    ClearEditor();
    Type(Editor(), probe);
    QTRY_COMPARE(Entries(), after);
  }
};

TABULON_TEST_MAIN(TestSqlCompletionWindow)
#include "tst_sqlcompletion_window.moc"
