#include "views/SqlRunner.h"

#include <QTreeWidget>

#include "base/TextUtils.h"
#include "data/DataModule.h"
#include "data/SqlConnection.h"
#include "data/SqlJob.h"
#include "data/SqlQuery.h"
#include "data/SqlScript.h"
#include "kit/glyphs/ImageList.h"
#include "kit/grid/StringGrid.h"
#include "views/FillGrid.h"
#include "views/SqlWorkspace.h"
#include "views/TreeNodes.h"

namespace {
QString Lines(std::initializer_list<const char*> lines) {
  QStringList texts;
  for (const char* line : lines) texts.append(QString::fromUtf8(line));
  return texts.join(QChar(13));
}

bool ContainsWords(const QString& text, const char* words) {
  return text.contains(QLatin1String(words), Qt::CaseInsensitive);
}

// The statements of a text that begins with BEGIN, without the BEGIN
// [TRANSACTION] statement itself: they decide the kind of the run.
QString KindOf(const QStringList& statements) {
  for (const QString& statement : statements) {
    const QString word = SqlScript::LeadingWord(statement);
    if (word != QLatin1String("BEGIN")) return word;
  }
  return QString();
}
}  // namespace

QTreeWidgetItem* SqlRunner::SelectedNode() const { return FView.SelectedNode(); }

QString SqlRunner::HelpText(int step) {
  switch (step) {
    case 1:
      return Lines({" 发生了如下可能的错误: ", " 1: SELECT 语句部分出现错误. 基本格式如下: ",
                    " SELECT ID, NAME, PATH FROM AA WHERE ID > 100 ORDER BY ID LIMIT 5 ", " 或 ",
                    " SELECT ID, NAME, PATH FROM AA WHERE NAME LIKE '%A%' ORDER BY ID LIMIT 5 ", "",
                    " 2: 要查询的数据表不在所选择的数据库中 ", "", " 3: "});
    case 2:
      return Lines({" 1. INSERT 的语句部分出现错误. 基本格式如下: ", "    INSERT INTO TEMP (ID, NAME) VALUES (1, 'AA') ", "",
                    " 2. 其它错误 ", "", " 3. "});
    case 3:
      return Lines({" 1. UPDATE 的语句部分出现错误. 基本格式如下: ", "    UPDATE TEMP SET NAME = 'AA' WHERE ID = 5 ", "",
                    " 2. 其它错误 ", "", " 3. "});
    case 4:
      return Lines({" 1. DELETE 的语句部分出现错误. 基本格式如下: ", "    DELETE FROM TEMP WHERE NAME LIKE '%A%' ", "",
                    "    DELETE FROM TEMP WHERE ID = 5 ", "", " 2. 其它错误 ", "", " 3. "});
    case 5:
      return Lines({" 在修改数据表名称时发生错误! ALTER 语句修改数据表的基本格式如下: ", " ALTER TABLE TMP RENAME TO NEWTMP "});
    case 6:
      return Lines({" 在修改数据表结构的列时发生错误! ALTER 语句修改数据表结构的列的基本格式如下: ",
                    " ALTER TABLE TMP ADD COLUMN S1 STRING "});
    case 7:
      return Lines({" 在修改数据表时发生其它错误! "});
    case 8:
      return Lines({" 1. DROP 的语句部分出现错误. 基本格式如下: ", "    DROP TABLE TEMP ", "", " 2. 其它错误 ", "", " 3. "});
    case 9:
      return Lines({" 1. CREATE 的语句部分出现错误. 基本格式如下: ", "    CREATE TABLE TEMP (ID INTEGER, NAME STRING) ", "",
                    " 2. 可能是(a. 数据表名称不能是数字开头", "    b. 数据表名称或字段名称只能是_字母/数字/下划线 ", "",
                    "    或其它合法字符.", "", " 3. 其它错误 ", "", " 4. "});
    default:
      return QString();
  }
}

bool SqlRunner::CheckCreateTableName(const QString& sql) {
  QString rest = sql.toUpper();
  rest = rest.replace(QStringLiteral("CREATE"), QStringLiteral(" ")).trimmed();
  rest = rest.replace(QStringLiteral("TABLE"), QStringLiteral(" ")).trimmed();
  if (!rest.isEmpty() && !rest.startsWith(QLatin1Char('('))) return true;
  FDm.ShowMessage(QStringLiteral(" 创建新数据表时必须指定数据表名称, 格式: CREATE TABLE AA (ID: STRING) "));
  return false;
}

void SqlRunner::SyncTreeToTable(QTreeWidgetItem* dbNode, const QString& name) {
  QTreeWidgetItem* table = TreeNodes::FindNodeByName(dbNode, name, 0);
  FView.Tree()->setCurrentItem(table ? table : dbNode);
}

void SqlRunner::sbtnRunSQLClick() {
  const QString text = TextUtils::TrimControl(FView.EditorText());
  if (text.isEmpty()) {
    FDm.ShowMessage(QStringLiteral(" 没有输入任何 SQL 语句 "));
    return;
  }
  QTreeWidgetItem* selected = SelectedNode();
  if (!FView.Tree() || FView.Tree()->topLevelItemCount() == 0 || !selected) {
    FDm.ShowMessage(QStringLiteral(" 没有数据库存在, 要先打开一个数据库或是新创建一个数据库 "));
    return;
  }
  QTreeWidgetItem* dbNode = TreeNodes::DatabaseNodeOf(selected);
  const QString name = SqlScript::TableNameAsWritten(text);
  if (!FView.SaveQueryText(name)) return;
  // Tree nodes are matched by the name as the engine reads it: quoted
  // names whole, without quotes or a trailing ";".
  const QString treeName = SqlScript::TableName(SqlScript::SplitStatements(text).value(0));
  if (SqlConnection* connection = FDm.RecordsQuery().Connection(); connection && connection->InTransaction())
    connection->ExecuteDirect(QStringLiteral("ROLLBACK"));

  // The text goes to the database with its line breaks, so that a line
  // comment ends at its line and hides nothing after it.
  const QStringList statements = SqlScript::SplitStatements(text);
  const QString kind = KindOf(statements);
  FDm.SetError_ID(0);
  int ran = 0;
  try {
    SyncTreeToTable(dbNode, treeName);
    // The text runs on the connection the selection points at, alone.
    FDm.RecordsJob().Stop();
    Run(statements, kind, dbNode, name, treeName, ran);
  } catch (const std::exception& error) {
    FView.SetTip(QString());
    const int step = FDm.Error_ID();
    QString message = (step >= 1 && step <= 9 ? HelpText(step) : QString()) + QString::fromUtf8(error.what());
    if (ran > 0) message += QChar(13) + QStringLiteral(" 此前已执行的语句数 = %1 ").arg(ran);
    FDm.ShowMessage(message);
  }
  // Work is never held open silently: a transaction the text left open is
  // rolled back, and the user is told.
  if (SqlConnection* connection = FDm.RecordsQuery().Connection(); connection && connection->InTransaction()) {
    connection->ExecuteDirect(QStringLiteral("ROLLBACK"));
    const QString notice = QStringLiteral(" SQL 语句结束时事务尚未提交, 已回滚该事务中的全部修改! ");
    FView.SetTip(notice);
    FDm.ShowMessage(notice);
  }
  FDm.RecordsQuery().Close();
  FView.FocusEditor();
  FView.ResultGrid().setEnabled(true);
}

void SqlRunner::Run(const QStringList& statements, const QString& kind, QTreeWidgetItem* dbNode,
                     const QString& name, const QString& treeName, int& ran) {
  SqlQuery& records = FDm.RecordsQuery();
  SqlQuery other(records.Connection());
  const QString& first = statements.isEmpty() ? QString() : statements.first();
  auto executeAll = [&](int from) {
    int changed = 0;
    for (int i = from; i < statements.size(); ++i) {
      other.SetSQL(statements.at(i));
      changed += other.Execute();
      ++ran;
    }
    return changed;
  };

  if (kind == QLatin1String("SELECT")) {
    FDm.SetError_ID(1);
    // A BEGIN in front runs first; the grid shows the first SELECT.
    int index = 0;
    while (SqlScript::LeadingWord(statements.at(index)) == QLatin1String("BEGIN")) {
      other.SetSQL(statements.at(index++));
      other.Execute();
      ++ran;
    }
    records.SetSQL(statements.at(index));
    records.Open();
    ++ran;
    StringGrid& grid = FView.ResultGrid();
    grid.setEnabled(false);
    QString elapsed;
    const int count = FillGridFromQuery(FDm, grid, elapsed);
    grid.BeginUpdate();
    for (int column = 0; column < grid.ColumnCount(); ++column) grid.SetColumnVisible(column, true);
    grid.EndUpdate();
    executeAll(index + 1);
    FView.SetTip(QStringLiteral(" 记录数量 = %1 条,    查询用时 = %2 毫秒").arg(count).arg(elapsed));
    return;
  }
  static const struct {
    const char* word;
    int step;
    const char* tip;
  } kChanges[] = {{"INSERT", 2, " 成功 INSERT 的记录数 = "},
                  {"UPDATE", 3, " 成功 UPDATE 的记录数 = "},
                  {"DELETE", 4, " 成功 DELETE 的记录数 = "}};
  for (const auto& change : kChanges) {
    if (kind != QLatin1String(change.word)) continue;
    FDm.SetError_ID(change.step);
    const int changed = executeAll(0);
    FView.SetTip(QString::fromUtf8(change.tip) + QString::number(changed) + QStringLiteral(" 条"));
    return;
  }

  const QString sql = statements.join(QStringLiteral("; "));
  if (kind == QLatin1String("ALTER")) {
    if (ContainsWords(sql, "RENAME TO")) {
      FDm.SetError_ID(5);
      executeAll(0);
      FView.SetTip(QStringLiteral(" 成功修改了数据表的名称! "));
    } else if (ContainsWords(sql, "ADD COLUMN")) {
      FDm.SetError_ID(6);
      executeAll(0);
      FView.SetTip(QStringLiteral(" 成功修改了数据表的列结构!"));
    } else {
      FDm.SetError_ID(7);
      executeAll(0);
      FView.SetTip(QStringLiteral(" 修改数据表时发生了其它类型的错误! "));
    }
  } else if (kind == QLatin1String("DROP")) {
    if (!TreeNodes::FindNodeByName(dbNode, treeName, 0)) {
      FDm.ShowMessage(QStringLiteral(" 输入的 SQL 语句中要删除 (DROP) 的数据表名称 <") + name + QStringLiteral("> 不存在 "));
      return;
    }
    FDm.SetError_ID(8);
    executeAll(0);
    FView.SetTip(QStringLiteral(" 成功删除 (DROP) 数据表 <") + name + QStringLiteral("> "));
  } else if (kind == QLatin1String("CREATE")) {
    if (!CheckCreateTableName(first)) return;
    FDm.SetError_ID(9);
    executeAll(0);
    FView.SetTip(QStringLiteral(" 成功创建 (CREATE) 数据表 "));
  } else {
    return;
  }
  for (const QString& statement : statements) RefreshTreeAfterDDL(statement);
}

// Makes the tree follow one statement that ran: a created table or view
// gets its node, a renamed table its new name, a dropped table loses its node.
void SqlRunner::RefreshTreeAfterDDL(const QString& statement) {
  QTreeWidget& tree = *FView.Tree();
  QTreeWidgetItem* dbNode = TreeNodes::DatabaseNodeOf(SelectedNode());
  if (!dbNode) return;
  const QString word = SqlScript::LeadingWord(statement);
  const QString table = SqlScript::TableName(statement);
  if (word == QLatin1String("CREATE")) {
    const SqlScript::CreatedObjectInfo object = SqlScript::CreatedObject(statement);
    const bool isTable = object.Kind == QLatin1String("TABLE");
    if ((!isTable && object.Kind != QLatin1String("VIEW")) || object.Name.isEmpty()) return;
    if (TreeNodes::FindNodeByName(dbNode, object.Name, 0)) return;  // IF NOT EXISTS on an existing one
    QTreeWidgetItem* group = TreeNodes::GroupOf(dbNode, isTable ? TreeNodes::kTablesGroup : TreeNodes::kViewsGroup);
    QTreeWidgetItem* node = TreeNodes::AddChildNode(group, object.Name);
    if (const ImageList* images = FView.TreeImages()) node->setIcon(0, images->Icon(1));
    TreeNodes::AddTableNodeChildren(node);
    node->setExpanded(true);
    tree.setCurrentItem(node);
  } else if (word == QLatin1String("ALTER")) {
    const qsizetype at = statement.indexOf(QLatin1String("RENAME TO"), 0, Qt::CaseInsensitive);
    if (at < 0) return;
    if (QTreeWidgetItem* node = TreeNodes::FindNodeByName(dbNode, table, 0))
      node->setText(0, SqlScript::PlainName(statement.mid(at + 9)));
  } else if (word == QLatin1String("DROP")) {
    delete TreeNodes::FindNodeByName(dbNode, table, 0);
    if (tree.topLevelItemCount() > 0) tree.setCurrentItem(tree.topLevelItem(0));
  }
}
