/*
 * Runs the real program inside a test and plays the user's part with mouse input. Both ways of
 * starting end a running program first, give StartApplication a new recorder and keep a plain
 * pointer to it, through which later steps queue answers and file names. Window, Dm and Tree
 * dereference what the last start built, so a start has to come before them. The helpers on
 * database files open connections of their own and need no running program.
 */
#include "support/AppFixture.h"

#include <functional>

#include <QFile>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QWindow>
#include <QTreeWidget>

#include "app/MainMenu.h"
#include "app/MainWindow.h"
#include "data/DataModule.h"
#include "data/engine/SqlConnection.h"
#include "data/engine/SqlQuery.h"
#include "kit/menu/Menus.h"
#include "support/PromptsRecorder.h"
#include "support/TestMain.h"
#include "views/RecordsView.h"
#include "views/TreeNodes.h"

AppFixture::~AppFixture() { Stop(); }

void AppFixture::Start() { Start({}); }

void AppFixture::Start(const QList<bool>& answers) {
  Stop();
  auto prompts = std::make_unique<PromptsRecorder>();
  // Queued before StartApplication runs, because start-up itself may ask. The answers are used in
  // list order, and a question beyond the last one gets No.
  for (const bool answer : answers) prompts->answers.enqueue(answer);
  // Taken before the move below, which leaves prompts empty.
  FPrompts = prompts.get();
  FParts = StartApplication(std::move(prompts));
  QVERIFY(FParts.window);
}

void AppFixture::StartFromOutside(const StartRequest& request) {
  Stop();
  auto prompts = std::make_unique<PromptsRecorder>();
  FPrompts = prompts.get();
  FParts = StartApplication(std::move(prompts), request);
  QVERIFY(FParts.window);
}

void AppFixture::Stop() {
  // Assigning empty parts lets go of the window and the data module. With nothing running both
  // lines change nothing, so the destructor and the starts can call this without asking first.
  FParts = ApplicationParts();
  FPrompts = nullptr;
}

void AppFixture::RestartClean() {
  Stop();
  // Emptied after the program has ended and before it starts again, so that anything written on
  // the way out goes too and the new run finds no settings.
  testsupport::ClearDataHome();
  Start();
  FParts.window->show();
  QVERIFY(QTest::qWaitForWindowExposed(FParts.window.get()));
}

void AppFixture::OpenDatabase(const QString& path) {
  // The name has to wait in the queue before the click, since the open command asks for it during
  // the call. An empty queue would count as a cancelled dialog.
  FPrompts->fileNames.enqueue(path);
  FParts.window->mBtnOpenDBClick();
}

MainWindow& AppFixture::Window() const { return *FParts.window; }
DataModule& AppFixture::Dm() const { return *FParts.dm; }
QTreeWidget& AppFixture::Tree() const {
  return *FParts.window->findChild<QTreeWidget*>(QStringLiteral("tvDBStructure"));
}

namespace {
// Sends the press and release to the native window instead of the widget, so Qt finds the receiver
// by position as it does for real input. The window must have been shown, or there is no handle. A
// button at (10, 20) of size 80 x 30 has its centre at (39, 14), which becomes (49, 34) in the
// window.
void ClickInWindow(QWidget* widget, const QPoint& at) {
  QWindow* window = widget->window()->windowHandle();
  const QPoint inWindow = widget->mapTo(widget->window(), at);
  QTest::mousePress(window, Qt::LeftButton, {}, inWindow);
  QTest::mouseRelease(window, Qt::LeftButton, {}, inWindow);
}
}  // namespace

void AppFixture::ChooseMenuEntry(const char* mainButton, const char* entry) {
  ::ChooseMenuEntry(Window(), mainButton, entry);
}

void ChooseMenuEntry(MainWindow& window, const char* mainButton, const char* entry) {
  if (!window.isVisible()) {
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
  }
  MenuButton* main = window.Menu().Entry(QLatin1String(mainButton));
  MenuButton* item = window.Menu().Entry(QLatin1String(entry));
  // Both names are checked before use, so a misspelt one fails here and not in the click.
  QVERIFY(main && item);
  ClickInWindow(main, main->rect().center());
  // The entry sits in a drop-down that the first click opens, so its visibility is polled for a
  // while instead of being read once.
  QTRY_VERIFY(item->isVisible());
  // A click on a disabled entry would do nothing and the test would fail somewhere later; this
  // check fails at once and prints the entry's name.
  QVERIFY2(item->isEnabled(), entry);
  ClickInWindow(item, item->rect().center());
}

QTreeWidgetItem* AppFixture::TableNode(const QString& exactName) const {
  QTreeWidgetItem* group = TreeNodes::FindGroup(Tree().topLevelItem(0), TreeNodes::kTablesGroup);
  // A missing tables group ends the loop before its first round, which gives the same null result
  // as a missing table.
  for (int i = 0; group && i < group->childCount(); ++i)
    if (TreeNodes::ExactName(group->child(i)) == exactName) return group->child(i);
  return nullptr;
}

void AppFixture::ClickNode(QTreeWidgetItem* node) const {
  QTreeWidget& tree = Tree();
  // An item inside a collapsed branch has an empty rectangle, so all its ancestors are opened
  // before the position is read.
  for (QTreeWidgetItem* parent = node->parent(); parent; parent = parent->parent()) parent->setExpanded(true);
  tree.scrollToItem(node);
  // The rectangle is in viewport coordinates and moves with scrolling, so it is read after
  // scrollToItem and the click goes to the viewport, not to the tree.
  const QRect area = tree.visualItemRect(node);
  QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, area.center());
  QCOMPARE(tree.currentItem(), node);
  // A selection made while work runs is routed once the work has ended.
  QTRY_COMPARE(FParts.window->SelectedNode(), node);
}

void AppFixture::ShowTablePage() const {
  auto* tabs = FParts.window->findChild<QTabWidget*>(QStringLiteral("tbcContent"));
  QWidget* page = FParts.window->PageOf(QStringLiteral("tbtmTable"));
  // A disabled tab ignores clicks, so this is checked first to tell that case from a click that
  // missed.
  QVERIFY(tabs->isTabEnabled(tabs->indexOf(page)));
  QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(tabs->indexOf(page)).center());
  QCOMPARE(tabs->currentWidget(), page);
}

void AppFixture::WaitForRecords() const {
  // Reading may outlast the five seconds QTRY_VERIFY grants by default, hence the limit of 20
  // seconds.
  QTRY_VERIFY_WITH_TIMEOUT(!FParts.window->F_TableRecords->Refreshing(), 20000);
}

QStringList Outline(QTreeWidgetItem* node, int depth) {
  // The node's own line comes before those of its children, and each level adds two blanks: "t"
  // with the children "a" and "b" gives "t", "  a", "  b".
  QStringList lines{QString(depth * 2, QLatin1Char(' ')) + node->text(0)};
  for (int i = 0; i < node->childCount(); ++i) lines += Outline(node->child(i), depth + 1);
  return lines;
}

namespace {
void Configure(SqlConnection& connection, const QString& path) {
  DataModule::ConfigureConnection(&connection, false);
  connection.SetDatabase(path);
}
}  // namespace

QByteArray FileBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  // Comparing the count catches a short write as well as an error, which returns -1.
  QCOMPARE(file.write(bytes), bytes.size());
}

void ExecOn(const QString& path, const QString& sql) {
  SqlConnection connection;
  Configure(connection, path);
  connection.ExecuteDirect(sql);
}

namespace {
// Every row of the statement's result, each made into one text by `line`.
QStringList ReadRows(const QString& path, const QString& sql, const std::function<QString(const SqlQuery&, int)>& line) {
  SqlConnection connection;
  Configure(connection, path);
  // Declared after the connection it points to, so it is destroyed first.
  SqlQuery query(&connection);
  query.SetSQL(sql);
  query.Open();
  QStringList rows;
  for (int row = 0; row < query.RecordCount(); ++row) rows.append(line(query, row));
  return rows;
}
}  // namespace

QStringList RecordsOf(const QString& path, const QString& sql) {
  return ReadRows(path, sql, [](const SqlQuery& query, int row) {
    QStringList fields;
    // A row of 1, null and 'x' becomes "1|NULL|x". A stored text 'NULL' reads the same as a null
    // here.
    for (int field = 0; field < query.FieldCount(); ++field)
      fields.append(query.IsNull(row, field) ? QStringLiteral("NULL") : query.Value(row, field));
    return fields.join(QLatin1Char('|'));
  });
}

QStringList RowsOf(const QString& path, const QString& sql) {
  return ReadRows(path, sql, [](const SqlQuery& query, int row) { return query.Value(row, 0); });
}
