#include "support/AppFixture.h"

#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include "app/MainWindow.h"
#include "data/DataModule.h"
#include "data/SqlConnection.h"
#include "data/SqlQuery.h"
#include "support/PromptsRecorder.h"
#include "views/RecordsView.h"

AppFixture::~AppFixture() { Stop(); }

void AppFixture::Start() { Start({}); }

void AppFixture::Start(const QList<bool>& answers) {
  Stop();
  auto prompts = std::make_unique<PromptsRecorder>();
  for (const bool answer : answers) prompts->answers.enqueue(answer);
  FPrompts = prompts.get();
  FParts = StartApplication(std::move(prompts));
  QVERIFY(FParts.window);
}

void AppFixture::Stop() {
  FParts = ApplicationParts();
  FPrompts = nullptr;
}

void AppFixture::OpenDatabase(const QString& path) {
  FPrompts->fileNames.enqueue(path);
  FParts.window->mBtnOpenDBClick();
}

MainWindow& AppFixture::Window() const { return *FParts.window; }
DataModule& AppFixture::Dm() const { return *FParts.dm; }
QTreeWidget& AppFixture::Tree() const {
  return *FParts.window->findChild<QTreeWidget*>(QStringLiteral("tvDBStructure"));
}

void AppFixture::ShowTablePage() const {
  auto* tabs = FParts.window->findChild<QTabWidget*>(QStringLiteral("tbcContent"));
  QWidget* page = FParts.window->PageOf(QStringLiteral("tbtmTable"));
  QVERIFY(tabs->isTabEnabled(tabs->indexOf(page)));
  QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(tabs->indexOf(page)).center());
  QCOMPARE(tabs->currentWidget(), page);
}

void AppFixture::WaitForRecords() const {
  QTRY_VERIFY_WITH_TIMEOUT(!FParts.window->F_TableRecords->Refreshing(), 20000);
}

QStringList Outline(QTreeWidgetItem* node, int depth) {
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

void ExecOn(const QString& path, const QString& sql) {
  SqlConnection connection;
  Configure(connection, path);
  connection.ExecuteDirect(sql);
}

QStringList RowsOf(const QString& path, const QString& sql) {
  SqlConnection connection;
  Configure(connection, path);
  SqlQuery query(&connection);
  query.SetSQL(sql);
  query.Open();
  QStringList rows;
  for (int row = 0; row < query.RecordCount(); ++row) rows.append(query.Value(row, 0));
  return rows;
}
