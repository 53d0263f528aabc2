// Databases opened from outside the window: files dropped on it, files
// named on the command line, files handed over by a later start; and the
// hint the empty tree shows.
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLocalServer>
#include <QMimeData>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <QUrl>

#include "app/Application.h"
#include "app/InstanceChannel.h"
#include "app/MainWindow.h"
#include "data/engine/SqlConnection.h"
#include "data/store/SettingsStore.h"
#include "support/AppFixture.h"
#include "support/PromptsRecorder.h"
#include "support/TestMain.h"
#include "views/DatabaseNode.h"

namespace {
QString Store() { return SettingsStore::BuildSettingsStorePath(QStringLiteral("morrowdesk")); }

const QString kNotADatabase = QStringLiteral("打开文本时发生错误, 文件类型不正确\rfile is not a database");
const QString kLimit = QStringLiteral(" 现软件版本只支持最多 10 个数据库文件 ");

// The file names of the databases in the tree, in order.
QStringList Shown(QTreeWidget& tree) {
  QStringList names;
  for (int i = 0; i < tree.topLevelItemCount(); ++i)
    names.append(QFileInfo(DatabaseNode::ConnectionOf(tree.topLevelItem(i))->Database()).fileName());
  return names;
}
}  // namespace

class TestOutsideOpen : public QObject {
  Q_OBJECT
  std::unique_ptr<QTemporaryDir> FDir;
  AppFixture FApp;

  QString Path(const QString& name) const { return FDir->filePath(name); }
  MainWindow& Window() { return FApp.Window(); }
  PromptsRecorder& Prompts() { return FApp.Prompts(); }
  QTreeWidget& Tree() { return FApp.Tree(); }
  QLabel* Hint() { return Window().findChild<QLabel*>(QStringLiteral("lblTreeHint")); }

  QString Database(const QString& name) {
    const QString path = Path(name);
    ExecOn(path, "CREATE TABLE t (a)");
    return path;
  }
  QString TextFile(const QString& name) {
    QFile text(Path(name));
    if (text.open(QIODevice::WriteOnly)) text.write(QByteArray(300, 'n'));
    return Path(name);
  }

  // Drags the files over the middle of the tree and drops them there, as
  // the window system delivers it to the widget under the mouse. Answers
  // whether the window took the drop.
  bool DropOnTree(const QStringList& files) {
    QMimeData data;
    QList<QUrl> urls;
    for (const QString& file : files) urls.append(QUrl::fromLocalFile(file));
    data.setUrls(urls);
    const QPoint inWindow = Tree().mapTo(&Window(), Tree().rect().center());
    QWidget* under = Window().childAt(inWindow);
    if (!under) return false;
    const QPoint at = under->mapFrom(&Window(), inWindow);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(under, &enter);
    if (!enter.isAccepted()) return false;
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(under, &drop);
    return drop.isAccepted();
  }

 private slots:
  void init() {
    FDir = std::make_unique<QTemporaryDir>();
    FApp.RestartClean();
  }
  void cleanup() { FApp.Stop(); }

  // Dropped files are opened in order as the open command opens them, with
  // its refusals; the last one opened is selected and shown.
  void droppedFilesAreOpenedAndSelected() {
    const QString a = Database("Alpha.db");
    const QString notes = TextFile("notes.txt");
    const QString b = Database("beta.sqlite");
    QVERIFY(DropOnTree({a, notes, b}));
    QCOMPARE(Prompts().messages, QStringList{kNotADatabase});
    QCOMPARE(Shown(Tree()), (QStringList{"Alpha.db", "beta.sqlite"}));
    QCOMPARE(RowsOf(Store(), "SELECT DBPathName FROM DBPath"), (QStringList{a, b}));
    QCOMPARE(Tree().currentItem(), Tree().topLevelItem(1));
    QCOMPARE(Window().SelectedNode(), Tree().topLevelItem(1));
    QVERIFY(Window().findChild<QLabel*>(QStringLiteral("lblDBInfomation"))->text().contains("beta.sqlite"));
    QCOMPARE(QFileInfo(notes).size(), 300);

    // A file shown already is selected again, not opened a second time.
    QVERIFY(DropOnTree({a}));
    QCOMPARE(Shown(Tree()), (QStringList{"Alpha.db", "beta.sqlite"}));
    QCOMPARE(Tree().currentItem(), Tree().topLevelItem(0));
    QCOMPARE(RowsOf(Store(), "SELECT count(*) FROM DBPath"), QStringList{"2"});
  }

  // Ten databases at most, as for the open command: one message, the
  // files beyond the tenth are not opened.
  void droppingPastTheLimitIsRefused() {
    for (int i = 0; i < 9; ++i) FApp.OpenDatabase(Database(QStringLiteral("db%1.db").arg(i)));
    QVERIFY(DropOnTree({Database("ten.db"), Database("eleven.db"), Database("twelve.db")}));
    QCOMPARE(Prompts().messages, QStringList{kLimit});
    QCOMPARE(Tree().topLevelItemCount(), 10);
    QCOMPARE(Shown(Tree()).last(), QStringLiteral("ten.db"));
    QCOMPARE(RowsOf(Store(), "SELECT count(*) FROM DBPath"), QStringList{"10"});
  }

  // Anything else dragged over the window is not taken.
  void aDragWithoutFilesIsNotTaken() {
    QMimeData data;
    data.setText(QStringLiteral("SELECT 1"));
    QWidget* tree = Tree().viewport();
    QDragEnterEvent enter(tree->rect().center(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(tree, &enter);
    QVERIFY(!enter.isAccepted());
  }

  // While the designer is open nothing is opened from outside: a drag is
  // not taken, and files handed over are refused with a word.
  void nothingIsOpenedWhileDesigning() {
    const QString name = QStringLiteral("tabulon-test-design-%1").arg(QCoreApplication::applicationPid());
    FApp.StartFromOutside(StartRequest{{}, name});
    Window().show();
    FApp.OpenDatabase(Database("shop.db"));
    FApp.ChooseMenuEntry("mBtnTableOperation", "mBtnCreateTable");
    QVERIFY(Window().Designing());
    const QString other = Database("other.db");
    QVERIFY(!DropOnTree({other}));
    QVERIFY(InstanceChannel(name).HandOver({other}));
    QTRY_COMPARE(Prompts().messages, QStringList{" 正在设计数据表, 请在设计结束后再打开数据库 "});
    QCOMPARE(Shown(Tree()), QStringList{"shop.db"});
  }

  // Files named on the command line, relative to the folder the program
  // was started in, are opened once the window is up; a missing one is named.
  void commandLineFilesAreOpenedAtStart() {
    Database("one.db");
    const QString previous = QDir::currentPath();
    QDir::setCurrent(FDir->path());
    const QStringList files =
        FilesOfCommandLine({QStringLiteral("tabulon"), QStringLiteral("one.db"), QStringLiteral("missing.db")});
    QDir::setCurrent(previous);
    QCOMPARE(files, (QStringList{Path("one.db"), Path("missing.db")}));

    FApp.StartFromOutside(StartRequest{files, QString()});
    Window().show();
    QTRY_COMPARE(Prompts().messages, QStringList{QStringLiteral(" 要打开的数据库文件 <%1> 不存在 ").arg(Path("missing.db"))});
    QCOMPARE(Shown(Tree()), QStringList{"one.db"});
    QCOMPARE(Tree().currentItem(), Tree().topLevelItem(0));
    QVERIFY(!QFile::exists(Path("missing.db")));
    QCOMPARE(RowsOf(Store(), "SELECT DBPathName FROM DBPath"), QStringList{Path("one.db")});
  }

  // A later start on the same server name hands its files to the running
  // window and ends without a window of its own; a start without files
  // only brings the running window up.
  void aLaterStartHandsItsFilesToTheRunningWindow() {
    const QString name = QStringLiteral("tabulon-test-%1").arg(QCoreApplication::applicationPid());
    FApp.StartFromOutside(StartRequest{{}, name});
    Window().show();
    const QString a = Database("a.db");
    const QString b = Database("b.db");

    ApplicationParts later = StartApplication(std::make_unique<PromptsRecorder>(), StartRequest{{a, b}, name});
    QVERIFY(later.handedOver);
    QVERIFY(!later.window);
    QTRY_COMPARE(Shown(Tree()), (QStringList{"a.db", "b.db"}));
    QCOMPARE(Tree().currentItem(), Tree().topLevelItem(1));
    QVERIFY(Prompts().messages.isEmpty());

    // A client of its own, with a file that is not a database: the running
    // window refuses it with the open command's message.
    InstanceChannel client(name);
    QVERIFY(client.HandOver({TextFile("notes.txt")}));
    QTRY_COMPARE(Prompts().messages, QStringList{kNotADatabase});
    QVERIFY(client.HandOver({}));
    QCOMPARE(Tree().topLevelItemCount(), 2);

    // Once the window is gone, a start under the name runs a window of its own.
    FApp.Stop();
    ApplicationParts alone = StartApplication(std::make_unique<PromptsRecorder>(), StartRequest{{}, name});
    QVERIFY(!alone.handedOver);
    QVERIFY(alone.window);
  }

  // The programs themselves: a second start passes its file to the first
  // and ends; the first registers it. A program that was killed does not
  // keep the next one from listening.
  void aSecondProgramPassesItsFileAndEnds() {
    const QString a = Database("shop.db");
    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.path());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess first;
    first.setProcessEnvironment(environment);
    first.start(QStringLiteral(TABULON_PROGRAM), {});
    QVERIFY(first.waitForStarted());
    const QString store = QDir(home.path()).filePath(QStringLiteral("morrowdesk/tabulon/tabulon.DAT"));
    const QString name = InstanceChannel::ServerNameFor(store);
    // The first program listens once its window is made.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(QDir(QDir::tempPath()).filePath(name)), 30000);

    QProcess second;
    second.setProcessEnvironment(environment);
    second.setWorkingDirectory(FDir->path());
    second.start(QStringLiteral(TABULON_PROGRAM), {QStringLiteral("shop.db")});
    QVERIFY(second.waitForFinished(30000));
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(RowsOf(store, "SELECT DBPathName FROM DBPath"), QStringList{a}, 30000);
    QCOMPARE(first.state(), QProcess::Running);
    first.kill();
    QVERIFY(first.waitForFinished(30000));

    // Killed, it left its name behind: the next program takes it over.
    QVERIFY(QFileInfo::exists(QDir(QDir::tempPath()).filePath(name)));
    QProcess next;
    next.setProcessEnvironment(environment);
    next.start(QStringLiteral(TABULON_PROGRAM), {});
    QVERIFY(next.waitForStarted());
    InstanceChannel later(name);
    const QString b = Database("later.db");
    QTRY_VERIFY_WITH_TIMEOUT(later.HandOver({b}), 30000);
    QTRY_COMPARE_WITH_TIMEOUT(RowsOf(store, "SELECT DBPathName FROM DBPath"), (QStringList{a, b}), 30000);
    next.kill();
    QVERIFY(next.waitForFinished(30000));
    QLocalServer::removeServer(name);
  }

  // While no database is registered the tree says how to begin.
  void theEmptyTreeSaysHowToBegin() {
    QLabel* hint = Hint();
    QVERIFY(hint);
    QVERIFY(hint->isVisible());
    for (const char* word : {"打开数据库", "新建数据库", "拖放"})
      QVERIFY2(hint->text().contains(QString::fromUtf8(word)), word);
    QVERIFY(Tree().viewport()->rect().contains(hint->geometry().center()));

    FApp.OpenDatabase(Database("shop.db"));
    QVERIFY(!hint->isVisible());
    Prompts().answers.enqueue(true);
    FApp.ChooseMenuEntry("mBtnDBOperation", "mBtnRemoveAllDB");
    QCOMPARE(Tree().topLevelItemCount(), 0);
    QVERIFY(hint->isVisible());

    // A click through the hint still reaches the tree.
    QCOMPARE(Tree().viewport()->childAt(Tree().viewport()->rect().center()), nullptr);
  }
};

TABULON_TEST_MAIN(TestOutsideOpen)
#include "tst_outside_open.moc"
