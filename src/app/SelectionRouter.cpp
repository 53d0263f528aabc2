#include "app/SelectionRouter.h"

#include <QFileInfo>
#include <QLabel>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTreeWidget>

#include "app/MainWindow.h"
#include "base/TextUtils.h"
#include "data/DataModule.h"
#include "data/catalogue/SqlCatalogue.h"
#include "data/catalogue/SqlDiagnostics.h"
#include "data/engine/SqlConnection.h"
#include "data/engine/SqlJob.h"
#include "data/engine/SqlQuery.h"
#include "kit/controls/TreeView.h"
#include "views/DatabaseNode.h"
#include "views/DatabaseParamsView.h"
#include "views/RecordsView.h"
#include "views/TreeNodes.h"

namespace {
// Availability of the pages "数据库参数", "架构", "SQL", "数据表", "设计" by node level.
constexpr bool kPagesByLevel[4][5] = {{true, true, true, false, false},
                                      {true, true, true, false, false},
                                      {true, true, true, true, false},
                                      {false, false, false, true, false}};
}  // namespace

void SelectionRouter::tvDBStructureChange() {
  QTreeWidgetItem* selected = FWindow.tvDBStructure->currentItem();
  if (FDm.IsFillDBStructured() || !selected) return;
  // Work still running on the previous selection's database ends first.
  // The window goes on painting while it ends (the last steps of some
  // work do not heed a stop), and the selection of that moment is routed
  // once the work has told what it did.
  SqlJob& job = FDm.RecordsJob();
  if (job.Running()) {
    job.RequestStop();
    if (!FRouteAfterStop) {
      FRouteAfterStop = true;
      QObject::connect(
          &job, &SqlJob::Finished, &FWindow,
          [this] {
            FRouteAfterStop = false;
            tvDBStructureChange();
          },
          Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
    }
    return;
  }
  // Leaving the table settles the changes not yet written on it; kept, the
  // selection goes back to the node that shows them.
  QTreeWidgetItem* previous = FWindow.SelectedNode();
  if (previous && previous != selected &&
      !FDm.SettleEdits(nullptr, [this] { tvDBStructureChange(); }, [this, previous] { Reselect(previous); }))
    return;
  FWindow.SetSelectedNode(selected);
  QTreeWidgetItem* databaseNode = TreeNodes::DatabaseNodeOf(selected);
  TreeNodes::ExpandAll(selected);
  FWindow.F_TableRecords->ClearRecords();
  if (SqlConnection* connection = DatabaseNode::ConnectionOf(databaseNode))
    FDm.RecordsQuery().SetConnection(connection);
  const int level = qBound(1, TreeNodes::NodeLevel(selected), 4);
  // Disabling the active page moves the tab control on by itself, so the
  // page that was active is taken first.
  QWidget* activePage = FWindow.tbcContent->currentWidget();
  EnablePages(level);
  FillParamsGrid();
  FInformation.SelectionChanged();
  ShowDBPromptInfo();
  SwitchPages(level, activePage);
}

void SelectionRouter::Reselect(QTreeWidgetItem* node) {
  QTreeWidget& tree = *FWindow.tvDBStructure;
  const QSignalBlocker quiet(tree);
  tree.setCurrentItem(node);
}

void SelectionRouter::EnablePages(int level) {
  QTabWidget& tabs = *FWindow.tbcContent;
  for (int page = 0; page < 5; ++page) tabs.setTabEnabled(page, kPagesByLevel[level - 1][page]);
  tabs.setTabEnabled(5, true);
}

void SelectionRouter::SwitchPages(int level, QWidget* activePage) {
  QTabWidget& tabs = *FWindow.tbcContent;
  QWidget* tablePage = FWindow.PageOf(QStringLiteral("tbtmTable"));
  RecordsView& records = *FWindow.F_TableRecords;
  if (level <= 2) {
    if (activePage == tablePage) tabs.setCurrentWidget(FWindow.PageOf(QStringLiteral("tbtmDBParams")));
    else if (tabs.isTabEnabled(tabs.indexOf(activePage))) tabs.setCurrentWidget(activePage);
    return;
  }
  if (level == 3) {
    if (tabs.isTabEnabled(tabs.indexOf(activePage))) tabs.setCurrentWidget(activePage);
    if (activePage == tablePage) records.ShowPage(0);
    records.ResetToolbar();
    records.RefreshWhenShown();
    return;
  }
  tabs.setCurrentWidget(tablePage);
  const QString child = TextUtils::TrimControl(FWindow.tvDBStructure->currentItem()->text(0)).toLower();
  if (child == QStringLiteral("字段")) records.ShowPage(1);
  else if (child == QStringLiteral("索引")) records.ShowPage(2);
  else if (child == QStringLiteral("记录")) records.ShowPage(0);
  records.RefreshTableRecords();
}

void SelectionRouter::FillParamsGrid() {
  SqlConnection* connection = FDm.RecordsQuery().Connection();
  FWindow.F_DBParams->ShowParams(connection ? ShownParams(*connection) : QStringList());
}

void SelectionRouter::ShowDBPromptInfo() {
  const QString label = QStringLiteral(" __QV_MF_ShowDBPromptInfo_显示数据库简要提示信息 ");
  FDm.SetError_Str(label);
  SqlQuery& query = FDm.RecordsQuery();
  SqlConnection* connection = query.Connection();
  if (!connection) return;
  const QString separator = QStringLiteral("   |   ");
  auto countOf = [&query](const QString& sql) {
    query.SetSQL(sql);
    query.Open();
    return query.Value(0, QStringLiteral("C"));
  };
  // The counts of tables and views run before the first step: their
  // failure is reported as the first step's, with the engine's text.
  FDm.SetError_ID(0);
  try {
    const QString path = connection->Database();
    const QFileInfo file(path);
    QString text = QStringLiteral("[数据库] = ") + file.fileName() + separator + QStringLiteral("[路径] = ") +
                   file.path() + separator;
    text += QStringLiteral("[客户表数] = %1").arg(SqlCatalogue::UserTableNames(*connection).size()) + separator;
    text += QStringLiteral("[系统表数] = %1").arg(SqlCatalogue::SystemTableNames(*connection).size()) + separator;
    text += QStringLiteral("[视图数] = %1").arg(SqlCatalogue::ViewNames(*connection).size()) + separator;
    FDm.SetError_ID(1);
    text += QStringLiteral("[索引数] = ") +
            countOf(QStringLiteral(" SELECT COUNT(NAME) C FROM SQLITE_MASTER WHERE TRIM(UPPER(TYPE)) = 'INDEX' ")) +
            separator;
    FDm.SetError_ID(2);
    text += QStringLiteral("[触发数] = ") +
            countOf(QStringLiteral(" SELECT COUNT(NAME) C FROM SQLITE_MASTER WHERE TRIM(UPPER(TYPE)) = 'TRIGGER' ")) +
            separator;
    FDm.SetError_ID(3);
    text += QStringLiteral("[SQLLite 版本号] = ") + countOf(QStringLiteral(" SELECT sqlite_version() AS C "));
    FWindow.lblDBInformation->setText(text);
  } catch (const std::exception& error) {
    switch (FDm.Error_ID()) {
      case 0:
        FDm.ShowMessage(QStringLiteral("在") + label + QStringLiteral("例程中, 获取数据库所有<索引数量>时发生错误 ") +
                        QChar(13) + QString::fromUtf8(error.what()));
        break;
      case 1:
        FDm.ShowMessage(QStringLiteral("在") + label + QStringLiteral("例程中, 获取数据库所有<索引数量>时发生错误 "));
        break;
      case 2:
        FDm.ShowMessage(QStringLiteral("在") + label + QStringLiteral("例程中, 取数据库所有<触发数量>时发生错误 "));
        break;
      default:
        FDm.ShowMessage(QStringLiteral("在") + label + QStringLiteral("例程中, 获取 SQLLite 版本号时发生错误 "));
    }
  }
  query.Close();
}
