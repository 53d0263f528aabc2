#include "app/InformationPages.h"

#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QTreeWidget>

#include "app/MainWindow.h"
#include "data/DataModule.h"
#include "data/catalogue/CatalogueSnapshot.h"
#include "data/catalogue/ParamsReport.h"
#include "data/catalogue/SchemaText.h"
#include "data/catalogue/SqlCatalogue.h"
#include "data/engine/SqlJob.h"
#include "data/engine/SqlQuery.h"
#include "kit/controls/TreeView.h"
#include "kit/text/PlainTextBlocks.h"
#include "views/DatabaseParamsView.h"
#include "views/FillWhenShown.h"
#include "views/SchemaView.h"
#include "views/TreeNodes.h"

namespace {
const QString kParamsLabel = QStringLiteral(" __QV_MF_填充数据库其它参数 ");
const QString kSchemaLabel = QStringLiteral(" __QV_MF_填充数据库架构 ");

QString CatalogueFailure(const std::exception& error) {
  return QStringLiteral("例程中, 读取数据库的目录时发生错误! ") + QChar(13) + QString::fromUtf8(error.what());
}
}  // namespace

InformationPages::InformationPages(DataModule& dm, MainWindow& window)
    : FDm(dm),
      FWindow(window),
      FOtherParams(new FillWhenShown(*window.PageOf(QStringLiteral("tbtmDBParams")), [this] { return FillOtherParams(); })),
      FSchema(new FillWhenShown(*window.PageOf(QStringLiteral("tbtmSchema")), [this] { return FillSchemaText(); })) {}

// A page behind another is emptied at once, so that it never shows an
// earlier selection.
void InformationPages::SelectionChanged() {
  FWindow.F_DBParams->mmoOtherParams->clear();
  FWindow.F_DBSchema->mmoDBSchema->clear();
  FOtherParams->Request();
  FSchema->Request();
}

InformationPages::Readiness InformationPages::Begin(QPlainTextEdit& memo, const QString& label, Selection& selection) {
  memo.clear();
  selection.node = FWindow.tvDBStructure->currentItem();
  selection.level = TreeNodes::NodeLevel(selection.node);
  selection.connection = FDm.RecordsQuery().Connection();
  if (!selection.connection || selection.level < 1 || selection.level > 3) return Readiness::Empty;
  // A statement, VACUUM or backup running on the connection has it to
  // itself: the page is filled when that work has ended.
  SqlJob& job = FDm.RecordsJob();
  if (job.Running() && job.Connection() == selection.connection) {
    QObject::connect(&job, &SqlJob::Finished, FOtherParams, [this] {
      FOtherParams->Refresh();
      FSchema->Refresh();
    }, Qt::SingleShotConnection);
    return Readiness::Waiting;
  }
  FDm.SetError_Str(label);
  return Readiness::Ready;
}

void InformationPages::AddTableNamesBelow(QTreeWidgetItem* node, QStringList& names) {
  for (int i = 0; i < node->childCount(); ++i) {
    QTreeWidgetItem* child = node->child(i);
    if (TreeNodes::NodeLevel(child) == 3) names.append(TreeNodes::ExactName(child));
    AddTableNamesBelow(child, names);
  }
}

void InformationPages::ReportFailures(const QString& label, const QStringList& failures) const {
  if (!failures.isEmpty()) FDm.ShowMessage(QStringLiteral("在") + label + failures.join(QChar(13)));
}

// A database or group node: the database's sections, then every table and
// view below the node; a table or view node: its own sections.
bool InformationPages::FillOtherParams() {
  QPlainTextEdit& memo = *FWindow.F_DBParams->mmoOtherParams;
  Selection selection;
  if (const Readiness readiness = Begin(memo, kParamsLabel, selection); readiness != Readiness::Ready)
    return readiness == Readiness::Empty;
  const QString db = TreeNodes::DatabaseNodeOf(selection.node)->text(0);
  QStringList tables;
  if (selection.level == 3) tables.append(TreeNodes::ExactName(selection.node));
  else AddTableNamesBelow(selection.node, tables);
  ParamsReport report;
  QStringList failures;
  if (selection.level < 3) report.AddDatabaseSections(*selection.connection, db);
  try {
    const CatalogueSnapshot snapshot = CatalogueSnapshot::Read(*selection.connection, tables);
    for (const QString& table : tables) report.AddTableReport(table, db, snapshot);
  } catch (const std::exception& error) {
    failures.append(CatalogueFailure(error));
  }
  PlainTextBlocks::SetText(memo, report.Text());
  ReportFailures(kParamsLabel, report.Failures() + failures);
  return true;
}

// A database node: its tables, then its views; a group node: the tables;
// a table or view node: its own statements.
bool InformationPages::FillSchemaText() {
  QPlainTextEdit& memo = *FWindow.F_DBSchema->mmoDBSchema;
  Selection selection;
  if (const Readiness readiness = Begin(memo, kSchemaLabel, selection); readiness != Readiness::Ready)
    return readiness == Readiness::Empty;
  SqlConnection& connection = *selection.connection;
  try {
    const CatalogueSnapshot snapshot = CatalogueSnapshot::Read(connection, {});
    SchemaText text(snapshot);
    // What was written stays shown when a later step fails.
    const auto show = qScopeGuard([&] { PlainTextBlocks::SetText(memo, text.Text()); });
    if (selection.level == 3) {
      text.AddTableSchema(TreeNodes::ExactName(selection.node));
    } else {
      for (const QString& table : SqlCatalogue::UserTableNames(connection)) text.AddTableSchema(table);
      if (selection.level == 1)
        for (const QString& view : SqlCatalogue::ViewNames(connection)) text.AddViewSchema(view);
    }
  } catch (const std::exception& error) {
    ReportFailures(kSchemaLabel, {CatalogueFailure(error)});
  }
  return true;
}
