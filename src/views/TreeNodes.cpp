/*
 * Works on a tree whose levels carry meaning: databases at 1, groups at 2, tables and views at 3.
 * Groups are recognised by their text, and searches compare the shown text, not the exact name
 * kept beside it in a data role.
 */
#include "views/TreeNodes.h"

#include <QTreeWidgetItem>

#include "base/TextUtils.h"


namespace TreeNodes {

namespace {
constexpr int kExactNameRole = Qt::UserRole + 1;
}

QString ExactName(const QTreeWidgetItem* node) {
  // An unset role gives an invalid QVariant; a name stored as empty is still valid and comes back
  // empty.
  const QVariant exact = node->data(0, kExactNameRole);
  return exact.isValid() ? exact.toString() : node->text(0);
}

void SetExactName(QTreeWidgetItem* node, const QString& name) { node->setData(0, kExactNameRole, name); }

bool IsTableNode(const QTreeWidgetItem* node) {
  // The level test comes first: level 3 guarantees the parent read next, and a null node has level
  // 0.
  return NodeLevel(node) == 3 && node->parent()->text(0) == kTablesGroup;
}

int NodeLevel(const QTreeWidgetItem* node) {
  int level = 0;
  for (; node; node = node->parent()) ++level;
  return level;
}

QTreeWidgetItem* AddChildNode(QTreeWidgetItem* parent, const QString& text) {
  auto* node = new QTreeWidgetItem(parent);
  node->setText(0, text);
  return node;
}

QTreeWidgetItem* DatabaseNodeOf(QTreeWidgetItem* node) {
  while (node && node->parent()) node = node->parent();
  return node;
}

QTreeWidgetItem* FindNodeByName(QTreeWidgetItem* start, const QString& name, int mode) {
  if (!start) return nullptr;
  const QString wanted = TextUtils::TrimControl(name).toLower();
  for (int i = 0; i < start->childCount(); ++i) {
    QTreeWidgetItem* child = start->child(i);
    if (TextUtils::TrimControl(child->text(0)).toLower() != wanted) {
      if (QTreeWidgetItem* found = FindNodeByName(child, name, mode)) return found;
      continue;
    }
    // In mode 0 a level 2 group bearing the wanted name is passed over with its tables, and its
    // next sibling follows.
    if ((mode == 0 && NodeLevel(child) == 3) || mode == 2) return child;
  }
  return nullptr;
}

bool HasNodeNamed(QTreeWidgetItem* node, const QString& name, int mode) {
  return FindNodeByName(DatabaseNodeOf(node), TextUtils::TrimControl(name), mode) != nullptr;
}

QTreeWidgetItem* FindGroup(QTreeWidgetItem* databaseNode, const QString& group) {
  for (int i = 0; databaseNode && i < databaseNode->childCount(); ++i)
    if (databaseNode->child(i)->text(0) == group) return databaseNode->child(i);
  return nullptr;
}

QTreeWidgetItem* GroupOf(QTreeWidgetItem* databaseNode, const QString& group) {
  if (!databaseNode) return nullptr;
  if (QTreeWidgetItem* existing = FindGroup(databaseNode, group)) return existing;
  // Made without a parent so its position can be chosen below; inserting it hands ownership to the
  // database node.
  auto* node = new QTreeWidgetItem;
  node->setText(0, group);
  if (group == kTablesGroup) databaseNode->insertChild(0, node);
  else databaseNode->addChild(node);
  return node;
}

void ExpandAll(QTreeWidgetItem* node) {
  if (!node) return;
  // Has no effect on a node that is not yet in a tree widget.
  node->setExpanded(true);
  for (int i = 0; i < node->childCount(); ++i) ExpandAll(node->child(i));
}

void AddTableNodeChildren(QTreeWidgetItem* node) {
  for (const char* child : {"字段", "索引", "记录"}) AddChildNode(node, QString::fromUtf8(child));
}

}  // namespace TreeNodes
