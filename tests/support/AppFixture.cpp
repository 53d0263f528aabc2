#include "support/AppFixture.h"

#include <QTest>
#include <QTreeWidget>

#include "app/u20210425.h"
#include "data/SqlConnection.h"
#include "data/SqlQuery.h"
#include "data/udmFMX.h"
#include "support/PromptsRecorder.h"

TAppFixture::~TAppFixture() { Stop(); }

void TAppFixture::Start() {
  Stop();
  auto prompts = std::make_unique<PromptsRecorder>();
  FPrompts = prompts.get();
  FParts = StartApplication(std::move(prompts));
  QVERIFY(FParts.window);
}

void TAppFixture::Stop() {
  FParts = TApplicationParts();
  FPrompts = nullptr;
}

void TAppFixture::OpenDatabase(const QString& path) {
  FPrompts->fileNames.enqueue(path);
  FParts.window->mBtnOpenDBClick();
}

Tfrm20210425& TAppFixture::Window() const { return *FParts.window; }
TdmFMX& TAppFixture::Dm() const { return *FParts.dm; }
QTreeWidget& TAppFixture::Tree() const {
  return *FParts.window->findChild<QTreeWidget*>(QStringLiteral("tvDBStructure"));
}

QStringList Outline(QTreeWidgetItem* node, int depth) {
  QStringList lines{QString(depth * 2, QLatin1Char(' ')) + node->text(0)};
  for (int i = 0; i < node->childCount(); ++i) lines += Outline(node->child(i), depth + 1);
  return lines;
}

namespace {
void Configure(SqlConnection& connection, const QString& path) {
  TdmFMX::ConfigureConnection(&connection, false);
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
