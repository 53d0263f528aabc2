// The maintenance commands, chosen from the real main menu with the mouse:
// delete and rename a table, optimise and back up a database, statement
// templates and the system catalogue.
#include <cstdio>

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <sys/mount.h>
#include <unistd.h>

#include "app/MainWindow.h"
#include "app/Maintenance.h"
#include "data/DataModule.h"
#include "data/engine/SqlConnection.h"
#include "data/engine/SqlJob.h"
#include "data/store/SettingsStore.h"
#include "kit/grid/StringGrid.h"
#include "kit/text/SqlEditor.h"
#include "support/AppFixture.h"
#include "support/LateStopSeam.h"
#include "support/PromptsRecorder.h"
#include "support/TestMain.h"
#include "views/SqlWorkspace.h"
#include "views/TreeNodes.h"

namespace {
// Set in the second start of the test that runs as another user: the
// folder that user works in.
constexpr char kOtherUserFolder[] = "TABULON_TEST_OTHER_USER_FOLDER";
// Set in the second start made by aKilledBackupLeavesNothingAfterTheNextStart. Its value is the
// folder that holds shop.db, and a value that is not empty sends that test into
// BackUpUntilKilled().
constexpr char kKilledBackupFolder[] = "TABULON_TEST_KILLED_BACKUP_FOLDER";

// The tests open this store with connections of their own, to plant column choices in
// VisibleColumn and to read what a command left there.
QString Store() { return SettingsStore::BuildSettingsStorePath(QStringLiteral("morrowdesk")); }

// The file change counter of a database file's header, read from the file.
quint32 ChangeCounter(const QString& path) {
  QFile file(path);
  // SQLite keeps this counter as four bytes, highest first, at offset 24 of the file. A file that
  // cannot be read gives 0, so two failed reads compare as equal.
  if (!file.open(QIODevice::ReadOnly) || !file.seek(24)) return 0;
  const QByteArray bytes = file.read(4);
  if (bytes.size() != 4) return 0;
  // Each byte goes through quint8 because char may be signed: 0x80 would otherwise widen to
  // 0xFFFFFF80 and spoil the higher bytes. The bytes 00 00 01 02 give 258.
  return quint32(quint8(bytes[0])) << 24 | quint32(quint8(bytes[1])) << 16 | quint32(quint8(bytes[2])) << 8 |
         quint32(quint8(bytes[3]));
}

// A database whose VACUUM shrinks it: 2000 rows written, then deleted.
void WriteShrinkable(const QString& path) {
  ExecOn(path, "PRAGMA auto_vacuum = 0; VACUUM; CREATE TABLE t (a); "
               "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
               "INSERT INTO t SELECT randomblob(500) FROM n; DELETE FROM t WHERE rowid > 1;");
}

// Makes an SQL identifier of any name by doubling the quotes inside it: a"b becomes "a""b". The
// copy is needed because replace() changes the string it is called on.
QString Quoted(const QString& name) { return '"' + QString(name).replace('"', "\"\"") + '"'; }

// Table names of the file, in the catalogue's order.
QStringList Tables(const QString& path) {
  // Tables created one after another come out in the order of creation, so the tests can compare
  // with the list they created them from. A dropped table leaves the order of the others as it
  // was.
  return RowsOf(path, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY rowid");
}

// Answers the input box that the next command opens, once it is shown.
void AnswerInputBox(const QString& text, bool ok) {
  // Has to be called before the command: the box is modal, so the command does not return until it
  // has been answered. The timer keeps firing until a box appears, so a call must be followed by a
  // command that opens one.
  auto* poll = new QTimer;
  poll->setInterval(10);
  QObject::connect(poll, &QTimer::timeout, [poll, text, ok] {
    QWidget* box = QApplication::activeModalWidget();
    if (!box || box->objectName() != QLatin1String("frmInpuBox")) return;
    poll->deleteLater();
    // The typing and clicking below can run the event loop. A timer still active could then fire
    // again and answer the box twice. deleteLater() is used because the timer is in the middle of
    // calling this code.
    poll->stop();
    QTest::keyClicks(box->findChild<QLineEdit*>(QStringLiteral("edtValue")), text);
    QTest::mouseClick(box->findChild<QPushButton*>(ok ? QStringLiteral("sbtnOK") : QStringLiteral("sbtnCancel")),
                      Qt::LeftButton);
  });
  poll->start();
}
}  // namespace

// Drives the commands as a user would: prepare a database file with ExecOn(), register it, click a
// node, queue the answers, choose the menu entry, then wait. Results are read with separate
// connections, so they show what was committed to the file and not what the program believes.
// Commands that work on another thread go through RecordsJob(), and their messages may come a
// little after the job has ended, which is why many message checks retry. LateStopSeam holds such
// a job at the end of its work, so that a stop can arrive at a known moment.
class TestMaintenance : public QObject {
  Q_OBJECT
  std::unique_ptr<QTemporaryDir> FDir;
  // Declared after FDir and so destroyed before it: the program is gone before the folder with its
  // databases is removed.
  AppFixture FApp;

  QString Path(const QString& name) const { return FDir->filePath(name); }
  MainWindow& Window() { return FApp.Window(); }
  PromptsRecorder& Prompts() { return FApp.Prompts(); }
  QTreeWidget& Tree() { return FApp.Tree(); }
  // Looks the editor up on each call. After a change of query tab the same call gives the text of
  // the new tab, so do not keep the reference across a tab change.
  SqlEditor& Editor() { return *Window().F_SQLText->mmoSQLText; }

  // A database with one row in each table, registered and shown.
  QString OpenWithTables(const QStringList& names) {
    // The tables are created before the database is opened, so the tree already finds them when it
    // is first filled. Each name goes through Quoted(), which lets tests use blanks, quotes,
    // keywords and semicolons.
    const QString path = Path("shop.db");
    for (const QString& name : names)
      ExecOn(path, QStringLiteral("CREATE TABLE %1 (a); INSERT INTO %1 VALUES (1);").arg(Quoted(name)));
    FApp.OpenDatabase(path);
    return path;
  }
  QTreeWidgetItem* TableNode(const QString& exactName) { return FApp.TableNode(exactName); }
  // Returns at once when no job is running, so it says nothing about whether the command started
  // one. The message of a finished job is awaited separately with QTRY_COMPARE.
  void WaitForWork() { QTRY_VERIFY_WITH_TIMEOUT(!FDm().RecordsJob().Running(), 20000); }
  DataModule& FDm() { return FApp.Dm(); }
  // Answers for the next questions, in order.
  void Answer(const QList<bool>& answers) {
    // Answers left over from an earlier command are dropped first; otherwise they would be given
    // to the wrong question.
    Prompts().answers.clear();
    for (const bool answer : answers) Prompts().answers.enqueue(answer);
  }
  // Chooses "删除数据表" on the selected node, answering the questions in
  // order (No once the answers run out), and waits until the command has
  // settled: the table's node gone, a message shown or a question answered No.
  bool DeleteSelected(const QList<bool>& answers) {
    // The name is taken now because a successful delete moves the selection to another node.
    const QString name = TreeNodes::ExactName(Tree().currentItem());
    // False for a view, which has no table node from the start. Without this the wait would take
    // the missing node for a finished delete and end at once.
    const bool table = TableNode(name) != nullptr;
    const qsizetype messages = Prompts().messages.size();
    const qsizetype questions = Prompts().questions.size();
    // The number of answers before the first No. {true, false} gives 1, so the wait ends when a
    // second question has been asked. {true} also gives 1: a second question then finds no answer
    // left and counts as No.
    const qsizetype yes = std::find(answers.begin(), answers.end(), false) - answers.begin();
    Answer(answers);
    FApp.ChooseMenuEntry("mBtnTableOperation", "mBtnDeleteTable");
    return QTest::qWaitFor(
        [&] {
          // Messages and questions are compared with their counts before the command, as the lists
          // go on growing through a test. Running work keeps the wait going even if one of the
          // other conditions already holds.
          return !FDm().RecordsJob().Running() && ((table && !TableNode(name)) || Prompts().messages.size() > messages ||
                                                   Prompts().questions.size() - questions > yes);
        },
        30000);
  }
  // The row counts of the tables, as "name count" lines, read by a
  // connection of the test's own.
  QStringList Counts(const QString& path, const QStringList& tables) {
    // A query without a result gives an empty count through value(0), so the comparison fails with
    // a readable line instead of an index out of range.
    QStringList counts;
    for (const QString& table : tables)
      counts.append(table + ' ' + RowsOf(path, QStringLiteral("SELECT count(*) FROM %1").arg(Quoted(table))).value(0));
    return counts;
  }

  // The steps of the read-only backup, run as user nobody.
  void BackUpAsOtherUser(const QString& folder) {
    // Proves that the change of user worked. As root the file permissions would not be tested at
    // all.
    QCOMPARE(::geteuid(), 65534u);
    const QString database = QDir(folder).filePath(QStringLiteral("readonly.db"));
    FApp.OpenDatabase(database);
    QCOMPARE(Tree().topLevelItemCount(), 1);
    FApp.ClickNode(Tree().topLevelItem(0));
    Prompts().answers.enqueue(true);
    FApp.ChooseMenuEntry("mBtnDBOperation", "mBtnBackupDB");
    WaitForWork();
    const QString backup = QDir(folder).filePath(QStringLiteral("readonly.backup"));
    QTRY_COMPARE(Prompts().messages, QStringList{QStringLiteral(" 数据库已备份到 <%1> ").arg(backup)});
    QCOMPARE(QDir(folder).entryList({"*.partial"}), QStringList());
  }

  // The second start of the killed backup's test: a backup held after its
  // copy, before it replaces the destination, until the test kills it.
  void BackUpUntilKilled(const QString& folder) {
    FApp.OpenDatabase(QDir(folder).filePath(QStringLiteral("shop.db")));
    FApp.ClickNode(Tree().topLevelItem(0));
    // The seam must exist before the command starts, so that it catches this backup.
    LateStopSeam seam;
    Answer({true});
    FApp.ChooseMenuEntry("mBtnDBOperation", "mBtnBackupDB");
    QTRY_VERIFY_WITH_TIMEOUT(seam.Reached(), 20000);
    std::fputs("held\n", stdout);
    // Output to a pipe is buffered in blocks, so without the flush the waiting parent would not
    // see the line.
    std::fflush(stdout);
    // Keeps the process alive until it is killed. The limit of two minutes ends it if the parent
    // has failed and no kill comes.
    QTest::qWait(120000);
  }

 private slots:
  // The folder is replaced while the program is stopped: cleanup() stopped it after the previous
  // test. RestartClean() then starts it for this one.
  void init() {
    FDir = std::make_unique<QTemporaryDir>();
    FApp.RestartClean();
  }
  void cleanup() { FApp.Stop(); }

  void deleteDropsExactlyTheChosenTable_data() {
    QTest::addColumn<QString>("chosen");
    // The tree shows names without outer blanks, so " x" and "x" look the same there. Only the
    // exact name kept with the node tells them apart.
    QTest::newRow("leading blank beside its trimmed twin") << " x";
    QTest::newRow("trimmed twin") << "x";
    // If the name reached the engine without quotes, the table t would be dropped and then keep as
    // well.
    QTest::newRow("a second statement in the name") << "t; DROP TABLE keep";
    QTest::newRow("blank") << "my table";
    QTest::newRow("keyword") << "order";
    QTest::newRow("quote") << "a\"b";
    QTest::newRow("colon") << "a:N";
    QTest::newRow("non-ASCII") << "Ärzte";
  }
  void deleteDropsExactlyTheChosenTable() {
    QFETCH(QString, chosen);
    // Holds every name used by a data row, so each row deletes one table with all the others
    // beside it, including those it could be mistaken for.
    const QStringList all{"keep", "x", " x", "t", "t; DROP TABLE keep", "my table", "order", "a\"b", "a:N", "Ärzte"};
    const QString path = OpenWithTables(all);
    QTreeWidgetItem* node = TableNode(chosen);
    QVERIFY(node);
    QTreeWidgetItem* group = node->parent();
    FApp.ClickNode(node);
    QVERIFY(DeleteSelected({true}));
    QCOMPARE(Prompts().questions, QStringList{" 确定要删除所选择的数据表吗? "});
    QCOMPARE(Prompts().messages, QStringList());
    QStringList left = all;
    left.removeOne(chosen);
    QCOMPARE(Tables(path), left);
    for (const QString& name : left)
      QCOMPARE(RowsOf(path, QStringLiteral("SELECT count(*) FROM %1").arg(Quoted(name))), QStringList{"1"});
    QVERIFY(!TableNode(chosen));
    // The deleted node's group becomes the current item, so the next command does not act on a
    // neighbouring table by accident.
    QCOMPARE(Tree().currentItem(), group);
  }

  void deleteAsksAgainWhenOtherTablesWouldChange() {
    const QString path = Path("shop.db");
    // All three rows of c point to rows of p and would go with it. quiet has the same kind of
    // reference but no rows, so it must not be named. audit belongs to log and only reads p, yet
    // it would stop working.
    ExecOn(path,
           "CREATE TABLE p (id INTEGER PRIMARY KEY); INSERT INTO p VALUES (1), (2);"
           "CREATE TABLE c (id INTEGER PRIMARY KEY, pid REFERENCES p(id) ON DELETE CASCADE);"
           "INSERT INTO c VALUES (1, 1), (2, 1), (3, 2);"
           "CREATE TABLE quiet (pid REFERENCES p(id) ON DELETE CASCADE);"
           "CREATE VIEW pv AS SELECT id FROM p;"
           "CREATE TABLE log (a); CREATE TRIGGER audit AFTER INSERT ON log BEGIN SELECT id FROM \"p\"; END;");
    FApp.OpenDatabase(path);
    FApp.ClickNode(TableNode("p"));
    // The first question is answered Yes and the one about the effects No. The table and the rows
    // of c must then still be there.
    QVERIFY(DeleteSelected({true, false}));
    QCOMPARE(Prompts().questions.size(), 2);
    QCOMPARE(Prompts().questions.at(1), QStringLiteral(" 删除数据表 [p] 还会带来以下影响: \r 数据表 [c] 中 3 条记录将被删除; "
                                                       "\r 视图 [pv] 将无法使用; \r 触发器 [audit] 将无法使用; \r 仍然要删除它吗? "));
    QCOMPARE(RowsOf(path, "SELECT count(*) FROM c"), QStringList{"3"});
    QVERIFY(Tables(path).contains("p"));

    // The node is still selected after the refusal, so the same command can be repeated without
    // another click.
    QVERIFY(DeleteSelected({true, true}));
    QVERIFY(!Tables(path).contains("p"));
    QCOMPARE(RowsOf(path, "SELECT count(*) FROM c"), QStringList{"0"});
  }

  void deleteNamesEveryTableTheCascadeReaches() {
    const QString path = Path("shop.db");
    // Deleting A's rows takes B 1 and 2, but not B 3, which points nowhere. B takes C 1 and 2, C 1
    // takes C 4, and C 4 takes C 5: four rows of C. B 2 takes w1 of W, and w1 takes one row of F.
    // In D the row d1 is set to NULL, and in E the row with 1 falls back to its default, so one
    // row changes in each.
    ExecOn(path,
           "CREATE TABLE A (id INTEGER PRIMARY KEY); INSERT INTO A VALUES (1), (2);"
           "CREATE TABLE B (id INTEGER PRIMARY KEY, a_id REFERENCES A (id) ON DELETE CASCADE);"
           "INSERT INTO B VALUES (1, 1), (2, 2), (3, NULL);"
           // C hangs below B and below itself: the rows under a deleted one go too.
           "CREATE TABLE C (id INTEGER PRIMARY KEY, b_id REFERENCES B ON DELETE CASCADE, up REFERENCES C ON DELETE CASCADE);"
           "INSERT INTO C VALUES (1, 1, NULL), (2, 2, NULL), (3, 3, NULL), (4, NULL, 1), (5, NULL, 4), (6, NULL, NULL);"
           "CREATE TABLE D (x, a_id REFERENCES A (id) ON DELETE SET NULL); INSERT INTO D VALUES ('d1', 1), ('d2', NULL);"
           "CREATE TABLE E (b_id DEFAULT NULL REFERENCES B (id) ON DELETE SET DEFAULT); INSERT INTO E VALUES (1), (3);"
           "CREATE TABLE W (k TEXT PRIMARY KEY, b_id REFERENCES B (id) ON DELETE CASCADE) WITHOUT ROWID;"
           "INSERT INTO W VALUES ('w1', 2), ('w2', 3);"
           "CREATE TABLE F (w REFERENCES W (k) ON DELETE CASCADE); INSERT INTO F VALUES ('w1'), ('w2');"
           "CREATE TABLE quiet (a_id REFERENCES A (id) ON DELETE CASCADE);"
           "CREATE VIEW av AS SELECT * FROM A; CREATE VIEW cv AS SELECT count(*) FROM C;"
           "CREATE TRIGGER ct AFTER DELETE ON C BEGIN SELECT 1; END;"
           "CREATE TABLE log (a); CREATE TRIGGER lt AFTER INSERT ON log BEGIN DELETE FROM D; END;");
    FApp.OpenDatabase(path);
    FApp.ClickNode(TableNode("A"));
    QVERIFY(DeleteSelected({true, false}));
    QCOMPARE(Prompts().questions.size(), 2);
    // Tables come first, then views, then triggers. av reads A itself and stops working, while cv
    // only counts rows of C and would show another number. ct sits on C, and lt deletes from D, so
    // both touch tables whose rows change.
    QCOMPARE(Prompts().questions.at(1),
             QStringLiteral(" 删除数据表 [A] 还会带来以下影响: "
                            "\r 数据表 [B] 中 2 条记录将被删除; \r 数据表 [C] 中 4 条记录将被删除; "
                            "\r 数据表 [D] 中 1 条记录将被修改; \r 数据表 [E] 中 1 条记录将被修改; "
                            "\r 数据表 [F] 中 1 条记录将被删除; \r 数据表 [W] 中 1 条记录将被删除; "
                            "\r 视图 [av] 将无法使用; \r 视图 [cv] 所用的数据表中的记录将被删除或修改; "
                            "\r 触发器 [ct], [lt] 所在或所用的数据表中的记录将被删除或修改; \r 仍然要删除它吗? "));
    const QStringList tables{"B", "C", "F", "W"};
    // Nothing has changed after the No: the counts in the question were found without deleting
    // anything.
    QCOMPARE(Counts(path, tables), (QStringList{"B 3", "C 6", "F 2", "W 2"}));

    // What the question said is what the drop does.
    QVERIFY(DeleteSelected({true, true}));
    QVERIFY(!Tables(path).contains("A"));
    // Each count is the former one less the number in the question: B 3 - 2, C 6 - 4, F 2 - 1, W 2
    // - 1.
    QCOMPARE(Counts(path, tables), (QStringList{"B 1", "C 2", "F 1", "W 1"}));
    QCOMPARE(RowsOf(path, "SELECT x FROM D WHERE a_id IS NULL ORDER BY x"), (QStringList{"d1", "d2"}));
    QCOMPARE(RowsOf(path, "SELECT count(*) FROM E WHERE b_id IS NULL"), QStringList{"1"});
  }

  void deleteNamesOnlyTheViewsAndTriggersThatUseTheTable_data() {
    QTest::addColumn<QString>("schema");
    // The lines of the second question between its head and its end; none
    // when no second question is to be asked.
    QTest::addColumn<QString>("effects");
    // Here parent is a column of other and a text value. A search for the word in the schema text
    // would name both v and t, though neither uses the table.
    QTest::newRow("a column and a text spelled like the table")
        << "CREATE VIEW v AS SELECT parent FROM other;"
           "CREATE TRIGGER t AFTER INSERT ON log BEGIN INSERT INTO other VALUES ('parent'); END;"
        << "";
    // The word appears as a quoted column, in a comment and as the alias of another table, and
    // none of these refers to the table parent.
    QTest::newRow("a quoted column, a comment and an alias")
        << "CREATE VIEW v AS SELECT \"parent\" /* parent */, parent.parent FROM other AS parent;" << "";
    // SQLite compares table names without regard to letter case, so "PARENT" is the same table.
    QTest::newRow("a view reads it") << "CREATE VIEW v AS SELECT id FROM \"PARENT\";" << " 视图 [v] 将无法使用; ";
    // w does not mention the table, but it reads v and fails along with it, so dependence has to
    // be followed through views.
    QTest::newRow("a view reads a view of it")
        << "CREATE VIEW v AS SELECT count(*) AS n FROM parent; CREATE VIEW w AS SELECT n FROM v;"
        << " 视图 [v], [w] 将无法使用; ";
    QTest::newRow("a trigger inserts into it")
        << "CREATE TRIGGER t AFTER INSERT ON log BEGIN INSERT INTO parent VALUES (1); END;" << " 触发器 [t] 将无法使用; ";
    QTest::newRow("a trigger's condition reads it")
        << "CREATE TRIGGER t AFTER UPDATE OF a ON log WHEN EXISTS (SELECT 1 FROM parent) BEGIN SELECT 1; END;"
        << " 触发器 [t] 将无法使用; ";
    // The view ov reads only a column called parent and keeps working. The trigger on it deletes
    // from the table, so the trigger alone is named.
    QTest::newRow("a trigger of a view deletes from it")
        << "CREATE VIEW ov AS SELECT parent FROM other;"
           "CREATE TRIGGER t INSTEAD OF DELETE ON ov BEGIN DELETE FROM parent; END;"
        << " 触发器 [t] 将无法使用; ";
  }
  void deleteNamesOnlyTheViewsAndTriggersThatUseTheTable() {
    QFETCH(QString, schema);
    QFETCH(QString, effects);
    const QString path = Path("shop.db");
    ExecOn(path, "CREATE TABLE parent (id); INSERT INTO parent VALUES (1);"
                 "CREATE TABLE other (parent TEXT); CREATE TABLE log (a);" + schema);
    FApp.OpenDatabase(path);
    FApp.ClickNode(TableNode("parent"));
    // The second answer is used only when there are effects to ask about. Without them the table
    // is dropped after the first Yes, and the wait ends because its node has gone.
    QVERIFY(DeleteSelected({true, false}));
    QCOMPARE(Prompts().messages, QStringList());
    if (effects.isEmpty()) {
      QCOMPARE(Prompts().questions, QStringList{" 确定要删除所选择的数据表吗? "});
      QVERIFY(!Tables(path).contains("parent"));
      QVERIFY(!TableNode("parent"));
    } else {
      QCOMPARE(Prompts().questions.size(), 2);
      QCOMPARE(Prompts().questions.at(1),
               " 删除数据表 [parent] 还会带来以下影响: \r" + effects + "\r 仍然要删除它吗? ");
      QVERIFY(Tables(path).contains("parent"));
      QVERIFY(TableNode("parent"));
    }
  }

  // A drop that does not reach its COMMIT (another program holds a read
  // transaction on the table, or the user stops it) leaves the table, its
  // node and its column choice; the window answers meanwhile, so the stop
  // button can be clicked.
  void aDeleteThatDoesNotCommitChangesNothing_data() {
    QTest::addColumn<QString>("lock");
    // The work on the prompt line while the stop button is clicked; none
    // when the command is left to give up on the lock.
    QTest::addColumn<QString>("stopDuring");
    QTest::addColumn<QString>("message");
    // The open read transaction lets the drop begin but not commit, as SQLite needs the file to
    // itself for that. Nobody presses stop, so the engine gives up waiting and its error is
    // reported.
    QTest::newRow("locked at its COMMIT")
        << "BEGIN; SELECT * FROM a;" << ""
        << "在 Tfrm20210425.mBtnDeleteTableClick 例程中,  删除数据表 [a] 时发生错误! database is locked";
    // An exclusive transaction keeps others from reading too, so the command already waits in its
    // first step, the search for effects.
    QTest::newRow("stopped while looking for what it reaches")
        << "BEGIN EXCLUSIVE;" << "正在查找删除数据表 [a] 会带来的影响"
        << " 已停止正在查找删除数据表 [a] 会带来的影响, 数据库文件没有任何改变 ";
    // The same read lock as in the first row: the search only reads and gets through, and the stop
    // reaches the drop.
    QTest::newRow("stopped while dropping") << "BEGIN; SELECT * FROM a;" << "正在删除数据表 [a]"
                                            << " 已停止正在删除数据表 [a], 数据库文件没有任何改变 ";
  }
  void aDeleteThatDoesNotCommitChangesNothing() {
    QFETCH(QString, lock);
    QFETCH(QString, stopDuring);
    QFETCH(QString, message);
    const QString path = OpenWithTables({"a"});
    // A stored column choice for the table, so that the test can see it stay after the failed
    // delete and go after the successful one.
    ExecOn(Store(), "INSERT INTO VisibleColumn (DBName, TableName, VisibleCols) VALUES ('shop', 'a', 'a;')");
    FApp.ClickNode(TableNode("a"));
    SqlConnection locker;
    DataModule::ConfigureConnection(&locker, false);
    locker.SetDatabase(path);
    locker.ExecuteDirect(lock);
    Answer({true});
    FApp.ChooseMenuEntry("mBtnTableOperation", "mBtnDeleteTable");
    if (!stopDuring.isEmpty()) {
      auto* stop = Window().findChild<QPushButton*>(QStringLiteral("btnStopWork"));
      // The visible button is not enough. The text has to name the intended step, otherwise the
      // click could stop an earlier one and bring another message.
      QTRY_VERIFY(stop->isVisible() && Window().lblDBInformation->text().contains(stopDuring));
      QTest::mouseClick(stop, Qt::LeftButton);
    }
    // The time allowed has to cover the engine's own wait for the lock in the row where nobody
    // clicks stop.
    QTRY_COMPARE_WITH_TIMEOUT(Prompts().messages, QStringList{message}, 30000);
    QVERIFY(!FDm().RecordsJob().Running());
    // Has to come before the checks below, since an exclusive lock would block the test's own
    // reading of the file.
    locker.ExecuteDirect("ROLLBACK");
    QCOMPARE(Prompts().questions.size(), 1);
    QCOMPARE(Counts(path, {"a"}), QStringList{"a 1"});
    QVERIFY(TableNode("a"));
    QCOMPARE(RowsOf(Store(), "SELECT TableName FROM VisibleColumn"), QStringList{"a"});

    // Once the lock is gone the same command deletes it.
    FApp.ClickNode(TableNode("a"));
    QVERIFY(DeleteSelected({true}));
    // Still the one message of the first attempt; a delete that succeeds adds none.
    QCOMPARE(Prompts().messages.size(), 1);
    QVERIFY(!Tables(path).contains("a"));
    QCOMPARE(RowsOf(Store(), "SELECT count(*) FROM VisibleColumn"), QStringList{"0"});
  }

  // A stop that comes after the lookup of what the drop reaches still
  // stops the command before it drops anything; one after the drop's
  // COMMIT tells that the table is gone.
  void aLateStopOfDeleteTellsWhatTheFileHolds_data() {
    // The delete runs as two jobs: 1 looks up the effects, 2 drops the table. heldJob chooses the
    // one that is held after its work.
    QTest::addColumn<int>("heldJob");
    QTest::addColumn<bool>("dropped");
    QTest::addColumn<QString>("message");
    QTest::newRow("after the lookup") << 1 << false
                                      << " 已停止正在查找删除数据表 [a] 会带来的影响, 数据库文件没有任何改变 ";
    QTest::newRow("after the drop") << 2 << true << " 停止之前删除已经完成: 数据表 [a] 已删除 ";
  }
  void aLateStopOfDeleteTellsWhatTheFileHolds() {
    QFETCH(int, heldJob);
    QFETCH(bool, dropped);
    QFETCH(QString, message);
    const QString path = OpenWithTables({"a", "b"});
    // Taken before the command. The counter goes up when a change is committed, so it tells a file
    // that was left alone from one that was written.
    const quint32 counter = ChangeCounter(path);
    FApp.ClickNode(TableNode("a"));
    LateStopSeam seam(heldJob);
    Answer({true});
    FApp.ChooseMenuEntry("mBtnTableOperation", "mBtnDeleteTable");
    QTRY_VERIFY_WITH_TIMEOUT(seam.Reached(), 20000);
    // The stop has to be clicked while the job is held. After Release() the job could end first,
    // and the click would then stop nothing.
    QTest::mouseClick(Window().findChild<QPushButton*>(QStringLiteral("btnStopWork")), Qt::LeftButton);
    seam.Release();
    QTRY_COMPARE(Prompts().messages, QStringList{message});
    QVERIFY(!FDm().RecordsJob().Running());
    QCOMPARE(Tables(path), dropped ? QStringList{"b"} : (QStringList{"a", "b"}));
    // Before the drop the file must not have been written at all, and after it the counter must
    // have moved. The message shown has to agree with that.
    QCOMPARE(ChangeCounter(path) != counter, dropped);
    QCOMPARE(TableNode("a") == nullptr, dropped);
  }

  // A store that cannot follow the committed drop is reported; the table
  // and its node are gone all the same.
  void aColumnChoiceThatCannotBeForgottenIsReported() {
    const QString path = OpenWithTables({"a", "b"});
    ExecOn(Store(), "INSERT INTO VisibleColumn (DBName, TableName, VisibleCols) VALUES ('shop', 'a', 'a;')");
    FApp.ClickNode(TableNode("a"));
    SqlConnection locker;
    DataModule::ConfigureConnection(&locker, false);
    locker.SetDatabase(Store());
    // Locks the settings store and not the user's database, so the drop goes through and only the
    // removal of the column choice fails.
    locker.ExecuteDirect("BEGIN EXCLUSIVE;");
    QVERIFY(DeleteSelected({true}));
    locker.ExecuteDirect("ROLLBACK");
    QVERIFY(!TableNode("a"));
    QCOMPARE(Tables(path), QStringList{"b"});
    QCOMPARE(Prompts().messages,
             QStringList{"在 Tfrm20210425.mBtnDeleteTableClick 例程中,  数据表 [a] 已删除, "
                         "但删除数据表 [VisibleColumn] 中的记录时发生错误! database is locked"});
    // The choice is still stored, which is what the message told the user.
    QCOMPARE(RowsOf(Store(), "SELECT TableName FROM VisibleColumn"), QStringList{"a"});
  }

  void deletingAViewNodeChangesNothing() {
    const QString path = Path("shop.db");
    ExecOn(path, "CREATE TABLE t (a); CREATE VIEW v AS SELECT a FROM t;");
    FApp.OpenDatabase(path);
    // A view has a node of its own in the views group, and the menu command can be chosen there
    // like on a table.
    QTreeWidgetItem* view = TreeNodes::FindGroup(Tree().topLevelItem(0), TreeNodes::kViewsGroup)->child(0);
    FApp.ClickNode(view);
    // A view has no table node, so this wait ends with the error message. The engine refuses DROP
    // TABLE for a view.
    QVERIFY(DeleteSelected({true}));
    QCOMPARE(Prompts().messages.size(), 1);
    // Only the beginning is compared, because the engine's own wording follows it.
    QVERIFY2(Prompts().messages.first().startsWith("在 Tfrm20210425.mBtnDeleteTableClick 例程中,  删除数据表 [v] 时发生错误! "),
             qPrintable(Prompts().messages.first()));
    QCOMPARE(RowsOf(path, "SELECT name FROM sqlite_master ORDER BY name"), (QStringList{"t", "v"}));
    QCOMPARE(Tree().currentItem(), view);
  }

  void deleteForgetsTheColumnChoiceOfThatTableOnly() {
    const QString path = OpenWithTables({"t", "u"});
    // Three choices that differ from the deleted one in the table, in the database, or in nothing.
    // Only the row that matches both names may go.
    ExecOn(Store(), "INSERT INTO VisibleColumn (DBName, TableName, VisibleCols) VALUES "
                    "('shop', 't', 'a;'), ('shop', 'u', 'a;'), ('other', 't', 'a;')");
    FApp.ClickNode(TableNode("t"));
    QVERIFY(DeleteSelected({true}));
    QCOMPARE(RowsOf(Store(), "SELECT DBName || '.' || TableName FROM VisibleColumn ORDER BY ID"),
             (QStringList{"shop.u", "other.t"}));
  }

  void renameChangesOnlyThatTable_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::newRow("blanks") << "my table" << "your table";
    QTest::newRow("keywords") << "order" << "select";
    QTest::newRow("colon in both names") << "a:N" << "b:N";
    // To SQLite t and T are the same name, so the new name already belongs to the table being
    // renamed. This must not be refused as a duplicate.
    QTest::newRow("letter case only") << "t" << "T";
    QTest::newRow("leading blank") << " x" << "y";
    QTest::newRow("quotes") << "a\"b" << "c\"d";
    QTest::newRow("non-ASCII") << "Ärzte" << "Übung";
  }
  void renameChangesOnlyThatTable() {
    QFETCH(QString, from);
    QFETCH(QString, to);
    const QStringList others{"keep", "x"};
    const QString path = OpenWithTables(QStringList{from} + others);
    // The name stands in this statement as a text value, so single quotes are doubled here, while
    // Quoted() serves identifiers.
    ExecOn(Store(), QStringLiteral("INSERT INTO VisibleColumn (DBName, TableName, VisibleCols) VALUES ('shop', %1, 'a;')")
                        .arg("'" + QString(from).replace("'", "''") + "'"));
    QTreeWidgetItem* node = TableNode(from);
    FApp.ClickNode(node);
    // Queued before the command, which returns only after the box is closed. The message can
    // therefore be compared right after it, without waiting.
    AnswerInputBox(to, true);
    FApp.ChooseMenuEntry("mBtnTableOperation", "mBtnTableUpdateName");
    QCOMPARE(Prompts().messages, QStringList{" 数据表名称修改成功! "});
    QCOMPARE(Tables(path), QStringList{to} + others);
    QCOMPARE(RowsOf(path, QStringLiteral("SELECT count(*) FROM %1").arg(Quoted(to))), QStringList{"1"});
    // The node is the same object as before and was changed in place. It keeps the exact name for
    // statements and shows the trimmed one.
    QCOMPARE(TreeNodes::ExactName(node), to);
    QCOMPARE(node->text(0), to.trimmed());
    // The column choice moves along with the table; left under the old name it would be lost to
    // the renamed one.
    QCOMPARE(RowsOf(Store(), "SELECT TableName FROM VisibleColumn"), QStringList{to});
    // The renamed node still shows its records.
    FApp.ShowTablePage();
    FApp.WaitForRecords();
    // Reading the records uses the name kept in the node, so a node left with the old name would
    // fail here.
    QCOMPARE(Window().findChild<StringGrid*>(QStringLiteral("strgTableRecords"))->RowCount(), 1);
    QCOMPARE(Prompts().messages.size(), 1);
  }

  void renameRefusalsChangeNothing() {
    const QString path = OpenWithTables({"t", "u"});
    FApp.ClickNode(TableNode("t"));
    // The name of the other table, so the engine refuses it and the error message suggests a table
    // of the same name.
    AnswerInputBox("u", true);
    FApp.ChooseMenuEntry("mBtnTableOperation", "mBtnTableUpdateName");
    QCOMPARE(Prompts().messages.size(), 1);
    QVERIFY2(Prompts().messages.first().startsWith(
                 "在 Tfrm20210425.mBtnTableUpdateNameClick 例程中,  修改数据表名称时发生错误! 可能已经存在同名的数据表. \r 或者 \r"),
             qPrintable(Prompts().messages.first()));
    // A name is typed and then cancelled. Nothing may be renamed, and the message count stays at
    // the one from the refusal before.
    AnswerInputBox("v", false);
    FApp.ChooseMenuEntry("mBtnTableOperation", "mBtnTableUpdateName");
    QCOMPARE(Tables(path), (QStringList{"t", "u"}));
    QCOMPARE(Prompts().messages.size(), 1);

    // A view is no table: the engine refuses, the view keeps its name.
    ExecOn(path, "CREATE VIEW v AS SELECT a FROM t");
    // The view was created outside the program, so a restart makes the tree read it. The restart
    // also makes earlier node pointers useless, and the message count begins anew.
    FApp.Stop();
    FApp.Start();
    QTreeWidgetItem* view = TreeNodes::FindGroup(Tree().topLevelItem(0), TreeNodes::kViewsGroup)->child(0);
    Window().show();
    FApp.ClickNode(view);
    AnswerInputBox("w", true);
    FApp.ChooseMenuEntry("mBtnTableOperation", "mBtnTableUpdateName");
    QCOMPARE(Prompts().messages.size(), 1);
    QVERIFY2(Prompts().messages.first().contains("修改数据表名称时发生错误"), qPrintable(Prompts().messages.first()));
    QCOMPARE(RowsOf(path, "SELECT name FROM sqlite_master WHERE type = 'view'"), QStringList{"v"});
    QCOMPARE(view->text(0), QStringLiteral("v"));
  }

  void backupPathIsMadeOnTheFileName_data() {
    QTest::addColumn<QString>("database");
    QTest::addColumn<QString>("backup");
    QTest::newRow("extension") << "/d/sales.db" << "/d/sales.backup";
    // Only the last extension is replaced, so the earlier dots of the name stay.
    QTest::newRow("dots in the name") << "/d/a.b.db" << "/d/a.b.backup";
    QTest::newRow("no extension") << "/d/sales" << "/d/sales.backup";
    // The last dot of the whole path lies in the folder's name. Cutting there would give
    // /my.backup, a file in another folder.
    QTest::newRow("dot in the folder") << "/my.dir/sales" << "/my.dir/sales.backup";
  }
  void backupPathIsMadeOnTheFileName() {
    QFETCH(QString, database);
    QFETCH(QString, backup);
    QCOMPARE(Maintenance::BackupPathOf(database), backup);
  }

  void backupWritesACopyAndAsksBeforeReplacing() {
    const QString path = OpenWithTables({"t"});
    FApp.ClickNode(Tree().topLevelItem(0));
    // One answer is enough for the first backup, because there is no file yet to replace.
    Prompts().answers.enqueue(true);
    FApp.ChooseMenuEntry("mBtnDBOperation", "mBtnBackupDB");
    WaitForWork();
    const QString backup = Path("shop.backup");
    QTRY_COMPARE(Prompts().messages, QStringList{QStringLiteral(" 数据库已备份到 <%1> ").arg(backup)});
    QCOMPARE(RowsOf(backup, "SELECT count(*) FROM t"), QStringList{"1"});
    // The copy gets the database's permissions, so a private database does not become readable to
    // others through its backup.
    QCOMPARE(QFileInfo(backup).permissions(), QFileInfo(path).permissions());

    ExecOn(path, "INSERT INTO t VALUES (2)");
    // Yes to the backup, No to replacing the earlier one. The backup must then still hold one row
    // although the database has two.
    Answer({true, false});
    FApp.ChooseMenuEntry("mBtnDBOperation", "mBtnBackupDB");
    QCOMPARE(Prompts().questions.last(), QStringLiteral(" 备份文件 <%1> 已经存在, 要用这次的备份替换它吗? ").arg(backup));
    QCOMPARE(RowsOf(backup, "SELECT count(*) FROM t"), QStringList{"1"});

    Answer({true, true});
    FApp.ChooseMenuEntry("mBtnDBOperation", "mBtnBackupDB");
    WaitForWork();
    // Two messages after three commands: the refused one reported nothing.
    QTRY_COMPARE(Prompts().messages.size(), 2);
    QCOMPARE(RowsOf(backup, "SELECT count(*) FROM t"), QStringList{"2"});
    QCOMPARE(QDir(FDir->path()).entryList({"*.partial"}), QStringList());
  }

  void backupNeverOverwritesARegisteredDatabase() {
    const QString own = Path("x.backup");
    ExecOn(own, "CREATE TABLE t (a); INSERT INTO t VALUES (1);");
    const QString other = Path("y.db");
    ExecOn(other, "CREATE TABLE u (a);");
    ExecOn(Path("y.backup"), "CREATE TABLE registered (a);");
    FApp.OpenDatabase(own);
    FApp.OpenDatabase(other);
    FApp.OpenDatabase(Path("y.backup"));
    // The backup path of x.backup is the file itself, and that of y.db is y.backup, which is
    // registered as a database. Both must be refused.
    for (int database : {0, 1}) {
      FApp.ClickNode(Tree().topLevelItem(database));
      const qsizetype questions = Prompts().questions.size();
      const qsizetype messages = Prompts().messages.size();
      // A second Yes is on offer, so a replace question would be agreed to. The refusal must come
      // before such a question is asked.
      Answer({true, true});
      FApp.ChooseMenuEntry("mBtnDBOperation", "mBtnBackupDB");
      // This command's own refusal, not the previous loop's.
      QTRY_COMPARE(Prompts().messages.size(), messages + 1);
      QVERIFY(!FDm().RecordsJob().Running());
      QVERIFY2(Prompts().messages.last().contains("不能用备份覆盖它"), qPrintable(Prompts().messages.last()));
      // the first question only, no replace question
      QCOMPARE(Prompts().questions.size(), questions + 1);
      QCOMPARE(Prompts().questions.last(), QStringLiteral(" 确定对所选择的数据库进行<备份>吗? "));
    }
    QCOMPARE(RowsOf(own, "SELECT count(*) FROM t"), QStringList{"1"});
    QCOMPARE(RowsOf(Path("y.backup"), "SELECT name FROM sqlite_master"), QStringList{"registered"});
  }

  // A backup that waits for another program's lock can be stopped; the
  // previous backup stays as it was and no partial file is left.
  void aStoppedBackupLeavesThePreviousOne() {
    const QString path = OpenWithTables({"t"});
    const QString backup = Path("shop.backup");
    ExecOn(backup, "CREATE TABLE earlier (a);");
    SqlConnection locker;
    DataModule::ConfigureConnection(&locker, false);
    locker.SetDatabase(path);
    // An exclusive transaction blocks readers as well, so the backup cannot copy anything until it
    // is stopped.
    locker.ExecuteDirect("BEGIN EXCLUSIVE; INSERT INTO t VALUES (9);");
    FApp.ClickNode(Tree().topLevelItem(0));
    Answer({true, true});
    FApp.ChooseMenuEntry("mBtnDBOperation", "mBtnBackupDB");
    auto* stop = Window().findChild<QPushButton*>(QStringLiteral("btnStopWork"));
    QTRY_VERIFY(stop->isVisible());
    QTest::mouseClick(stop, Qt::LeftButton);
    WaitForWork();
    QVERIFY(!stop->isVisible());
    QTRY_COMPARE(Prompts().messages, QStringList{" 已停止正在备份数据库, 数据库文件没有任何改变 "});
    locker.ExecuteDirect("ROLLBACK");
    // The table earlier exists only in the previous backup, so finding it shows that the file was
    // not replaced, although the user had agreed to that.
    QCOMPARE(RowsOf(backup, "SELECT name FROM sqlite_master"), QStringList{"earlier"});
    QCOMPARE(QDir(FDir->path()).entryList({"*.partial"}), QStringList());
  }

  // A read-only database (0444) in a folder the user may write is backed
  // up, and the backup is read-only like it. Root writes any file whatever
  // its permissions, so the steps run in a second start of this test as
  // the unprivileged user nobody; the first start prepares the folder and
  // checks the result with its own connection.
  void readOnlyDatabaseIsBackedUpByAnUnprivilegedUser() {
    // The same test function runs in both processes. The variable is set only by the code below,
    // for the second start.
    const QString folder = qEnvironmentVariable(kOtherUserFolder);
    if (!folder.isEmpty()) {
      BackUpAsOtherUser(folder);
      return;
    }
    if (::geteuid() != 0) QSKIP("needs root to start the steps as another user");
    const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
    if (setpriv.isEmpty()) QSKIP("setpriv is not installed");
    QTemporaryDir shared(QDir::temp().filePath(QStringLiteral("tabulon-nobody-XXXXXX")));
    // Qt writes permissions with one hexadecimal digit each for owner, user, group and others, so
    // 0x7777 gives all rights to all. The other user can then create the backup in this folder.
    QVERIFY(QFile::setPermissions(shared.path(), QFileDevice::Permissions(0x7777)));
    const QString database = QDir(shared.path()).filePath(QStringLiteral("readonly.db"));
    ExecOn(database, "CREATE TABLE t (a); INSERT INTO t VALUES (1);");
    const auto readOnly = QFileDevice::ReadOwner | QFileDevice::ReadUser | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    QVERIFY(QFile::setPermissions(database, readOnly));

    QProcess other;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QLatin1String(kOtherUserFolder), shared.path());
    // The second start gets a home it can write to, since that of root is closed to it. The
    // runtime directory is removed below because it belongs to the first user.
    environment.insert(QStringLiteral("HOME"), shared.path());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    other.setProcessEnvironment(environment);
    other.setProcessChannelMode(QProcess::MergedChannels);
    // Starts this same program as user and group 65534, without root's further groups, and with
    // the name of the current test, so that nothing else runs there.
    other.start(setpriv, {QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"), QStringLiteral("--clear-groups"),
                          QCoreApplication::applicationFilePath(), QString::fromLatin1(QTest::currentTestFunction())});
    QVERIFY(other.waitForFinished(300000));
    const QByteArray output = other.readAll();
    // The output of both channels is shown on failure; without it the failed check inside the
    // second process could not be seen from here.
    QVERIFY2(other.exitStatus() == QProcess::NormalExit && other.exitCode() == 0, output.constData());

    const QString backup = QDir(shared.path()).filePath(QStringLiteral("readonly.backup"));
    QCOMPARE(RowsOf(backup, "SELECT count(*) FROM t"), QStringList{"1"});
    QCOMPARE(QFileInfo(backup).permissions(), QFileInfo(database).permissions());
    QVERIFY(!(QFileInfo(backup).permissions() & (QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther)));
    // The owner shows that the unprivileged process wrote the file and not this one.
    QCOMPARE(QFileInfo(backup).ownerId(), 65534u);
  }

  void optimiseReportsTheSizes() {
    const QString path = Path("shop.db");
    ExecOn(path, "PRAGMA auto_vacuum = 0; VACUUM; CREATE TABLE t (a); "
                 "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
                 "INSERT INTO t SELECT randomblob(500) FROM n; DELETE FROM t;");
    // Measured before the program opens the file, and again after the job has ended. The message
    // has to name exactly these two sizes.
    const qint64 before = QFileInfo(path).size();
    FApp.OpenDatabase(path);
    FApp.ClickNode(Tree().topLevelItem(0));
    Prompts().answers.enqueue(true);
    FApp.ChooseMenuEntry("mBtnDBOperation", "mBtnOptimizeDB");
    QCOMPARE(Prompts().questions, QStringList{" 确定对所选择的数据库进行<优化>吗? "});
    WaitForWork();
    const qint64 after = QFileInfo(path).size();
    QVERIFY(after < before);
    QTRY_COMPARE(Prompts().messages,
                 QStringList{QStringLiteral(" 数据库优化完成, 文件大小由 %1 字节变为 %2 字节 ").arg(before).arg(after)});
  }

  // A stop that reaches the work only after it ended (the engine's last
  // steps of VACUUM do not heed it) reports what the work did, however the
  // user stopped it: the stop button, a click on another node of the tree
  // or closing the window. The window's thread never waits for the worker.
  void aLateStopReportsTheFinishedWork_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("how");
    QTest::newRow("optimise, stop button") << "mBtnOptimizeDB" << "button";
    QTest::newRow("optimise, tree click") << "mBtnOptimizeDB" << "tree";
    QTest::newRow("optimise, window closed") << "mBtnOptimizeDB" << "close";
    QTest::newRow("back up, stop button") << "mBtnBackupDB" << "button";
    QTest::newRow("back up, tree click") << "mBtnBackupDB" << "tree";
  }
  void aLateStopReportsTheFinishedWork() {
    QFETCH(QString, entry);
    QFETCH(QString, how);
    const QString path = Path("shop.db");
    WriteShrinkable(path);
    const qint64 before = QFileInfo(path).size();
    const quint32 counter = ChangeCounter(path);
    FApp.OpenDatabase(path);
    QTreeWidgetItem* database = Tree().topLevelItem(0);
    FApp.ClickNode(database);
    // Holds the job after its work and before its end is reported. VACUUM or the copy is then
    // complete, and any stop from here on comes too late.
    LateStopSeam seam;
    Answer({true});
    FApp.ChooseMenuEntry("mBtnDBOperation", entry.toLatin1().constData());
    QTRY_VERIFY_WITH_TIMEOUT(seam.Reached(), 20000);
    QTreeWidgetItem* table = TableNode("t");
    if (how == "button") {
      QTest::mouseClick(Window().findChild<QPushButton*>(QStringLiteral("btnStopWork")), Qt::LeftButton);
    } else if (how == "tree") {
      // The rectangle of an item outside the visible part lies outside the viewport, and a click
      // there would miss it.
      Tree().scrollToItem(table);
      QTest::mouseClick(Tree().viewport(), Qt::LeftButton, {}, Tree().visualItemRect(table).center());
      // The tree already marks the clicked node, but the window still counts the database as
      // selected until the work has ended. The check of SelectedNode() below sees that difference.
      QCOMPARE(Tree().currentItem(), table);
    } else {
      // The close is refused for now. The window remembers it and closes after the work has ended,
      // as the check for "close" below shows.
      QVERIFY(!Window().close());
    }
    // The window's thread does not wait for the worker: it goes on
    // answering, says that the work is stopping, and routes the click or
    // closes once the work has ended.
    QVERIFY(FDm().RecordsJob().Running());
    QTRY_COMPARE(Window().lblDBInformation->text(), QStringLiteral(" 正在停止… "));
    QVERIFY(Window().isVisible());
    QCOMPARE(Window().SelectedNode(), database);
    seam.Release();
    WaitForWork();
    QTRY_COMPARE(Prompts().messages.size(), 1);
    if (how == "tree") QTRY_COMPARE(Window().SelectedNode(), table);
    if (how == "close") QTRY_VERIFY(!Window().isVisible());
    // The normal message is put behind this beginning unchanged. Its own leading blank is why two
    // blanks meet in the middle.
    const QString tooLate = QStringLiteral(" 停止得太晚, 工作已经完成: ");
    if (entry == "mBtnOptimizeDB") {
      const qint64 after = QFileInfo(path).size();
      QVERIFY(after < before);
      // The smaller file and the moved counter confirm that VACUUM really was complete, as the
      // message says.
      QVERIFY(ChangeCounter(path) != counter);
      QCOMPARE(Prompts().messages.first(),
               tooLate + QStringLiteral(" 数据库优化完成, 文件大小由 %1 字节变为 %2 字节 ").arg(before).arg(after));
    } else {
      const QString backup = Path("shop.backup");
      QCOMPARE(Prompts().messages.first(), tooLate + QStringLiteral(" 数据库已备份到 <%1> ").arg(backup));
      QCOMPARE(RowsOf(backup, "SELECT count(*) FROM t"), QStringList{"1"});
    }
    QCOMPARE(RowsOf(path, "SELECT count(*) FROM t"), QStringList{"1"});
    // The pattern also matches names that go on after .partial, such as a journal.
    QCOMPARE(QDir(FDir->path()).entryList({"*.partial*"}), QStringList());
  }

  // A VACUUM stopped while it waits for another program's lock leaves the
  // file as it was, and says so.
  void anEarlyStopOfOptimiseChangesNothing() {
    const QString path = Path("shop.db");
    WriteShrinkable(path);
    const qint64 before = QFileInfo(path).size();
    const quint32 counter = ChangeCounter(path);
    FApp.OpenDatabase(path);
    SqlConnection locker;
    DataModule::ConfigureConnection(&locker, false);
    locker.SetDatabase(path);
    // Keeps VACUUM waiting for the lock, so the stop arrives before it has written anything. The
    // inserted row is rolled back below and does not count.
    locker.ExecuteDirect("BEGIN EXCLUSIVE; INSERT INTO t VALUES (9);");
    FApp.ClickNode(Tree().topLevelItem(0));
    Answer({true});
    FApp.ChooseMenuEntry("mBtnDBOperation", "mBtnOptimizeDB");
    auto* stop = Window().findChild<QPushButton*>(QStringLiteral("btnStopWork"));
    QTRY_VERIFY(stop->isVisible());
    QTest::mouseClick(stop, Qt::LeftButton);
    WaitForWork();
    QTRY_COMPARE(Prompts().messages, QStringList{" 已停止正在优化数据库, 数据库文件没有任何改变 "});
    locker.ExecuteDirect("ROLLBACK");
    // Size and counter together show an untouched file: the counter would move with a commit even
    // if the size happened to stay the same.
    QCOMPARE(ChangeCounter(path), counter);
    QCOMPARE(QFileInfo(path).size(), before);
    QCOMPARE(RowsOf(path, "SELECT count(*) FROM t"), QStringList{"1"});
  }

  // A backup that fails on a full disk (a small file system mounted for
  // the test) leaves no partial file and no journal of it.
  void aBackupOnAFullDiskLeavesNoFiles() {
    if (::geteuid() != 0) QSKIP("needs root to mount a small file system");
    QTemporaryDir point;
    // The database holds 300 rows of 1000 bytes, so it fits into 512 KB once, but a second copy
    // beside it does not.
    QVERIFY(::mount("tabulon-test", QFile::encodeName(point.path()).constData(), "tmpfs", 0, "size=512k") == 0);
    // Its destructor also runs when a check fails and returns early. It is declared after point,
    // so the file system is unmounted before the temporary folder is removed.
    struct Unmount {
      AppFixture& app;
      QString path;
      ~Unmount() {
        // The program has the database open on this file system, so it is stopped before the
        // unmount.
        app.Stop();
        ::umount2(QFile::encodeName(path).constData(), MNT_DETACH);
      }
    } unmount{FApp, point.path()};
    const QString path = QDir(point.path()).filePath(QStringLiteral("shop.db"));
    ExecOn(path, "CREATE TABLE t (a); WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
                 "INSERT INTO t SELECT randomblob(1000) FROM n;");
    FApp.OpenDatabase(path);
    FApp.ClickNode(Tree().topLevelItem(0));
    // The engine leaves the partial file's journal when its rollback on
    // the full disk fails too; the work's end leaves it here each time.
    SqlJob::SetAfterWork([folder = point.path()](SqlConnection&) {
      for (const QString& name : QDir(folder).entryList({"*.partial"}))
        QFile(QDir(folder).filePath(name + "-journal")).open(QIODevice::WriteOnly);
    });
    // The hook belongs to SqlJob as a whole and would go on acting in later tests. This object
    // removes it on each way out, before the unmount above takes place.
    struct ForgetSeam {
      ~ForgetSeam() { SqlJob::SetAfterWork(nullptr); }
    } forgetSeam;
    // The second attempt shows that the first gave its space back and left nothing that changes
    // the outcome. It needs one Yes as well, because no backup came into being.
    for (int attempt = 0; attempt < 2; ++attempt) {
      const qsizetype messages = Prompts().messages.size();
      Answer({true});
      FApp.ChooseMenuEntry("mBtnDBOperation", "mBtnBackupDB");
      WaitForWork();
      QTRY_COMPARE(Prompts().messages.size(), messages + 1);
      QVERIFY2(Prompts().messages.last().contains("database or disk is full"), qPrintable(Prompts().messages.last()));
      QCOMPARE(QDir(point.path()).entryList(QDir::Files), QStringList{"shop.db"});
    }
    QCOMPARE(RowsOf(path, "SELECT count(*) FROM t"), QStringList{"300"});
  }

  // Files a killed backup left beside a registered database go at the
  // next start and before the next backup; files of other names, young
  // ones and one that a process holds open stay.
  void leftoversOfKilledBackupsAreRemoved() {
    const QString path = OpenWithTables({"t"});
    const QDateTime old = QDateTime::currentDateTime().addSecs(-2 * 3600);
    auto make = [&](const QString& name, bool isOld) {
      QFile file(Path(name));
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write("x");
      file.close();
      // The time is set on a second opening, after the writing is finished, so that the write does
      // not set it to now again. Append keeps the content.
      QVERIFY(file.open(QIODevice::Append));
      if (isOld) QVERIFY(file.setFileTime(old, QFileDevice::FileModificationTime));
    };
    // A leftover has the backup's file name, a part of six characters and .partial, with or
    // without -journal.
    const QStringList leftovers{"shop.backup.Ab12Cd.partial", "shop.backup.Ab12Cd.partial-journal"};
    // Each of these misses one condition: a middle part that is too short, an added ending, an
    // added beginning, a database that is not registered, a file that is too young, and one that
    // is held open.
    const QStringList kept{"shop.backup.Ab1.partial",         "shop.backup.Ab12Cd.partial.old", "x.shop.backup.Ab12Cd.partial",
                           "other.backup.Ab12Cd.partial",     "shop.backup.Xy34Zw.partial",     "shop.backup.Qq11Ww.partial"};
    for (const QString& name : leftovers) make(name, true);
    // Only Xy34Zw keeps its present time. The others are made old, so that age is not the reason
    // for their staying.
    for (const QString& name : kept) make(name, name != "shop.backup.Xy34Zw.partial");
    // Stays open until the end of the test, so the file counts as in use both at the start and
    // before the backup.
    QFile held(Path("shop.backup.Qq11Ww.partial"));
    QVERIFY(held.open(QIODevice::ReadOnly));

    FApp.Start();
    QCOMPARE(Prompts().messages, QStringList{QStringLiteral(" 已删除未完成的备份留下的文件: %1, %2 ")
                                                 .arg(Path(leftovers[0]), Path(leftovers[1]))});
    QStringList expected = kept;
    expected << "shop.db";
    expected.sort();
    QCOMPARE(QDir(FDir->path()).entryList(QDir::Files, QDir::Name), expected);

    // A journal without its partial file has to be removed as well.
    make("shop.backup.Ef56Gh.partial-journal", true);
    FApp.ClickNode(Tree().topLevelItem(0));
    Answer({true});
    FApp.ChooseMenuEntry("mBtnDBOperation", "mBtnBackupDB");
    WaitForWork();
    // The message of the start, the one about the removed journal, and the one about the finished
    // backup.
    QTRY_COMPARE(Prompts().messages.size(), 3);
    QCOMPARE(Prompts().messages.mid(1),
             (QStringList{QStringLiteral(" 已删除未完成的备份留下的文件: %1 ").arg(Path("shop.backup.Ef56Gh.partial-journal")),
                          QStringLiteral(" 数据库已备份到 <%1> ").arg(Path("shop.backup"))}));
    QCOMPARE(RowsOf(Path("shop.backup"), "SELECT count(*) FROM t"), QStringList{"1"});
  }

  // A backup whose program is killed leaves its partial file; the next
  // start removes it once it is old enough to be plainly left over.
  void aKilledBackupLeavesNothingAfterTheNextStart() {
    const QString folder = qEnvironmentVariable(kKilledBackupFolder);
    if (!folder.isEmpty()) {
      BackUpUntilKilled(folder);
      return;
    }
    const QString path = OpenWithTables({"t"});
    // Only one program should work with this database, so the first is stopped before the second
    // process opens it.
    FApp.Stop();
    QProcess other;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QLatin1String(kKilledBackupFolder), FDir->path());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    other.setProcessEnvironment(environment);
    other.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(QTest::currentTestFunction())});
    QVERIFY(other.waitForStarted());
    // The line may arrive in pieces or after other output, so everything is collected until it is
    // there. The loop gives up after a minute of silence or when the process ends.
    QByteArray output;
    while (!output.contains("held\n") && other.waitForReadyRead(60000)) output += other.readAllStandardOutput();
    QVERIFY2(output.contains("held\n"), output.constData());
    // On Unix this is SIGKILL, so no destructor and no cleanup runs in the process and its partial
    // file stays behind.
    other.kill();
    QVERIFY(other.waitForFinished());
    const QStringList left = QDir(FDir->path()).entryList({"shop.backup.*.partial*"});
    QCOMPARE(left.size(), 1);
    // The copy was held before it took the backup's name, so the kill leaves no backup that looks
    // complete.
    QVERIFY(!QFileInfo::exists(Path("shop.backup")));

    // Two hours later, as far as the file's time tells.
    QFile partial(Path(left.first()));
    // Opened for appending because this changes nothing in the file; only its time is set.
    QVERIFY(partial.open(QIODevice::Append));
    QVERIFY(partial.setFileTime(QDateTime::currentDateTime().addSecs(-2 * 3600), QFileDevice::FileModificationTime));
    partial.close();
    FApp.Start();
    QCOMPARE(Prompts().messages, QStringList{QStringLiteral(" 已删除未完成的备份留下的文件: %1 ").arg(Path(left.first()))});
    QCOMPARE(QDir(FDir->path()).entryList(QDir::Files), QStringList{"shop.db"});
    QCOMPARE(RowsOf(path, "SELECT count(*) FROM t"), QStringList{"1"});
  }

  // The database node picks the first table; every template names its
  // columns (the generated one only where it is read) and compiles on the
  // engine as written.
  void templatesNameTheColumnsAndCanBeUndone_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("text");
    // total is computed from id, so it can be selected, but the templates for Insert and Update
    // must leave it out.
    QTest::newRow("Select") << "mBtnDMLSelect"
                            << " SELECT id, \"first name\", total FROM A WHERE id = ? ORDER BY id LIMIT 100";
    QTest::newRow("Insert") << "mBtnDMLInsert" << " INSERT INTO A (id, \"first name\") VALUES (?, ?) ";
    QTest::newRow("Update") << "mBtnDMLUpdate" << " UPDATE A SET \"first name\" = ? WHERE id = ? ";
    QTest::newRow("Delete") << "mBtnDMLDelete" << " DELETE FROM A WHERE id = ? ";
  }
  void templatesNameTheColumnsAndCanBeUndone() {
    QFETCH(QString, entry);
    QFETCH(QString, text);
    const QString path = Path("shop.db");
    // B is created first, yet A is the one expected: the first table as the tree shows it, not as
    // the file was written.
    ExecOn(path, "CREATE TABLE B (x); CREATE TABLE A (id INTEGER PRIMARY KEY, \"first name\" TEXT, total AS (id * 2));");
    FApp.OpenDatabase(path);
    FApp.ClickNode(Tree().topLevelItem(0));
    Editor().setFocus();
    // Typed as a user would, so that the editor has a text to return to when the template is
    // undone.
    QTest::keyClicks(&Editor(), "SELECT 1");
    FApp.ChooseMenuEntry("mBtnDMLOperation", entry.toLatin1().constData());
    QCOMPARE(Editor().toPlainText(), text);
    // EXPLAIN compiles the statement without running it, so the placeholders may stay unbound and
    // the Delete template removes nothing. The template's leading blank separates the two words.
    QVERIFY(!RowsOf(path, "EXPLAIN" + text).isEmpty());
    QCOMPARE(Tree().currentItem(), TableNode("A"));
    QCOMPARE(Window().tbcContent->currentWidget(), Window().PageOf("tbtmSQL"));
    Editor().setFocus();
    // One undo has to bring the typed text back, so the template must replace the whole text as a
    // single step.
    QTest::keySequence(&Editor(), QKeySequence::Undo);
    QCOMPARE(Editor().toPlainText(), QStringLiteral("SELECT 1"));
  }

  // The row is found by the primary key in key order, else by the rowid
  // under a name no column has taken; names are quoted where needed.
  void templateKeysFollowTheTable_data() {
    QTest::addColumn<QString>("create");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("update");
    QTest::newRow("no key, quoted name") << "CREATE TABLE \"my table\" (a, \"order\")" << "my table"
                                         << " UPDATE \"my table\" SET a = ?, \"order\" = ? WHERE rowid = ? ";
    // Column names ignore letter case, so RowId hides the usual rowid, and _rowid_ is still free.
    QTest::newRow("a column called rowid") << "CREATE TABLE t (RowId TEXT, v)" << "t"
                                           << " UPDATE t SET RowId = ?, v = ? WHERE _rowid_ = ? ";
    // The condition follows the key's order, b before a, and not the order of the columns. Such a
    // table has no rowid to fall back on.
    QTest::newRow("key of two columns") << "CREATE TABLE t (a, b, c, PRIMARY KEY (b, a)) WITHOUT ROWID" << "t"
                                        << " UPDATE t SET c = ? WHERE b = ? AND a = ? ";
    // A stored generated column cannot be assigned either, so SET names only a.
    QTest::newRow("stored generated column") << "CREATE TABLE t (a, s AS (a + 1) STORED)" << "t"
                                             << " UPDATE t SET a = ? WHERE rowid = ? ";
    // Key columns are normally left out of SET. Here that would leave nothing to set, so the key
    // itself is named.
    QTest::newRow("only key columns") << "CREATE TABLE t (k TEXT PRIMARY KEY)" << "t"
                                      << " UPDATE t SET k = ? WHERE k = ? ";
  }
  // The table's own node is clicked, so the template is made for that table and not for the first
  // one of the database.
  void templateKeysFollowTheTable() {
    QFETCH(QString, create);
    QFETCH(QString, table);
    QFETCH(QString, update);
    const QString path = Path("shop.db");
    ExecOn(path, create);
    FApp.OpenDatabase(path);
    FApp.ClickNode(TableNode(table));
    FApp.ChooseMenuEntry("mBtnDMLOperation", "mBtnDMLUpdate");
    QCOMPARE(Editor().toPlainText(), update);
    QVERIFY(!RowsOf(path, "EXPLAIN" + update).isEmpty());
  }

  void systemTableOpensInANewQueryTab() {
    OpenWithTables({"t"});
    FApp.ClickNode(TableNode("t"));
    QTabBar* pages = Window().tbcContent->tabBar();
    // Clicks the tab itself, as the user does, because the editor can take keys only while its
    // page is shown.
    QTest::mouseClick(pages, Qt::LeftButton, {}, pages->tabRect(Window().tbcContent->indexOf(Window().PageOf("tbtmSQL"))).center());
    Editor().setFocus();
    QTest::keyClicks(&Editor(), "SELECT 2");
    QCOMPARE(Editor().toPlainText(), QStringLiteral("SELECT 2"));
    // Leaves the SQL page's text behind and selects a node below the table, from where the system
    // catalogue can still be opened.
    FApp.ClickNode(TableNode("t")->child(0));
    SqlWorkspace& sql = *Window().F_SQLText;
    const int tabs = sql.tbcSQLText->count();
    FApp.ChooseMenuEntry("mBtnTableOperation", "mBtnShowSystemTable");
    QCOMPARE(sql.tbcSQLText->count(), tabs + 1);
    QCOMPARE(Editor().toPlainText(), QStringLiteral(" SELECT * FROM SQLITE_MASTER "));
    // The command also runs the statement it has written, without a further click; the result is
    // read only after it has ended.
    QTRY_VERIFY_WITH_TIMEOUT(!sql.Running(), 20000);
    // The database holds one table and nothing else, so its catalogue has one row.
    QCOMPARE(sql.strgSQLTextRecords->RowCount(), 1);
    sql.tbcSQLText->setCurrentIndex(0);
    // The text typed earlier is still in the first tab: the command did not write over it.
    QCOMPARE(Editor().toPlainText(), QStringLiteral("SELECT 2"));
  }
};

TABULON_TEST_MAIN(TestMaintenance)
#include "tst_maintenance.moc"
