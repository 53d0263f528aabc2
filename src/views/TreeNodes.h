#pragma once
// Small operations on the nodes of a tree widget.
#include <QString>

class QTreeWidgetItem;

namespace TreeNodes {
// The group nodes under a database node, in this order.
inline const QString kTablesGroup = QStringLiteral("数据表集");
inline const QString kViewsGroup = QStringLiteral("视图集");
inline const QString kProceduresGroup = QStringLiteral("存储过程集");

// The exact name of a table or view node as the catalogue has it; the
// node's text is that name trimmed for showing. A node made without one
// answers its text.
QString ExactName(const QTreeWidgetItem* node);
void SetExactName(QTreeWidgetItem* node, const QString& name);

// A table's node: a member of a database's tables group (not a view's).
bool IsTableNode(const QTreeWidgetItem* node);
// 1 for a top-level node, 2 for its children, and so on.
int NodeLevel(const QTreeWidgetItem* node);
// A node with the text, appended as the last child of the parent.
QTreeWidgetItem* AddChildNode(QTreeWidgetItem* parent, const QString& text);
// The top-level ancestor (the node itself at level 1); none for none.
QTreeWidgetItem* DatabaseNodeOf(QTreeWidgetItem* node);
// Depth-first search below start by trimmed, lower-cased text. Mode 0: a
// match counts at level 3 only; mode 2: at any level; mode 1: never. A
// matching node that does not count is not searched below.
QTreeWidgetItem* FindNodeByName(QTreeWidgetItem* start, const QString& name, int mode);
// FindNodeByName from the node's database node, with the name trimmed.
bool HasNodeNamed(QTreeWidgetItem* node, const QString& name, int mode);
// The group of a database node with the name; none when it has none.
QTreeWidgetItem* FindGroup(QTreeWidgetItem* databaseNode, const QString& group);
// The group of a database node with the name, created when missing: the
// tables group as the first child, the others as the last.
QTreeWidgetItem* GroupOf(QTreeWidgetItem* databaseNode, const QString& group);
// Expands the node and every node below it.
void ExpandAll(QTreeWidgetItem* node);
// The children "字段", "索引", "记录" of a table or view node.
void AddTableNodeChildren(QTreeWidgetItem* node);
}  // namespace TreeNodes
