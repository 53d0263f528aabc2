/*
 * Brings the table and view groups under a database node in line with the catalogue's current
 * names, changing only the nodes that differ so that the rest keep their selection and expansion.
 * For each group, FollowGroup first relabels renamed members, then removes those that are gone,
 * and last inserts the new ones. The order matters: a renamed node would otherwise be removed
 * under its old name and built anew.
 */
#include "views/CatalogueTree.h"

#include <QIcon>
#include <QTreeWidget>

#include "base/TextUtils.h"
#include "data/catalogue/SqlCatalogue.h"
#include "views/DatabaseNode.h"
#include "views/TreeNodes.h"

namespace {
// Members are matched by their exact catalogue names; the nodes show them
// trimmed.
QTreeWidgetItem* ChildNamed(QTreeWidgetItem* group, const QString& name) {
  for (int i = 0; i < group->childCount(); ++i)
    if (TreeNodes::ExactName(group->child(i)) == name) return group->child(i);
  return nullptr;
}

// The node counts as holding itself; with no current item the answer is false.
bool Holds(const QTreeWidgetItem* node, const QTreeWidgetItem* item) {
  for (; item; item = item->parent())
    if (item == node) return true;
  return false;
}

// Removes a node; the selection inside it moves to the database node first,
// so the tree never picks a neighbour by itself.
void RemoveNode(QTreeWidget& tree, QTreeWidgetItem* databaseNode, QTreeWidgetItem* node) {
  if (Holds(node, tree.currentItem())) tree.setCurrentItem(databaseNode);
  delete node;
}

void FollowGroup(QTreeWidget& tree, QTreeWidgetItem* databaseNode, const QString& groupName, const QStringList& members,
                 const QList<QPair<QString, QString>>& renames, const QIcon& memberIcon) {
  QTreeWidgetItem* group = TreeNodes::FindGroup(databaseNode, groupName);
  if (members.isEmpty()) {
    if (group) RemoveNode(tree, databaseNode, group);
    return;
  }
  const bool created = !group;
  if (created) group = TreeNodes::GroupOf(databaseNode, groupName);
  for (const auto& [oldName, newName] : renames) {
    QTreeWidgetItem* node = ChildNamed(group, oldName);
    // Relabels only when the catalogue confirms the rename and no node bears the new name yet.
    // With node a, members [b] and the rename a to b, the node becomes b and stays selected.
    if (node && !members.contains(oldName) && members.contains(newName) && !ChildNamed(group, newName)) {
      node->setText(0, TextUtils::TrimControl(newName));
      TreeNodes::SetExactName(node, newName);
    }
  }
  // Backwards, because a removal shifts the indexes of the nodes after it.
  for (int i = group->childCount() - 1; i >= 0; --i)
    if (!members.contains(TreeNodes::ExactName(group->child(i)))) RemoveNode(tree, databaseNode, group->child(i));
  for (int wanted = 0; wanted < members.size(); ++wanted) {
    const QString& name = members.at(wanted);
    if (ChildNamed(group, name)) continue;
    // Before the first node that comes later in the catalogue's order.
    int at = group->childCount();
    // With members [a, b, c] and nodes [a, c], b has index 1; c is the first node with a higher
    // one, so b goes in at 1.
    for (int i = 0; i < group->childCount(); ++i) {
      if (members.indexOf(TreeNodes::ExactName(group->child(i))) > wanted) {
        at = i;
        break;
      }
    }
    auto* node = new QTreeWidgetItem;
    node->setText(0, TextUtils::TrimControl(name));
    TreeNodes::SetExactName(node, name);
    node->setIcon(0, memberIcon);
    group->insertChild(at, node);
    TreeNodes::AddTableNodeChildren(node);
    // Expanding works only once the item is in the tree, hence after insertChild.
    node->setExpanded(true);
  }
  // A group that was already there stays as the user left it, open or closed.
  if (created) group->setExpanded(true);
}
}  // namespace

namespace CatalogueTree {
void Follow(QTreeWidget& tree, QTreeWidgetItem* databaseNode, const QStringList& tables, const QStringList& views,
            const QList<QPair<QString, QString>>& renames, const QIcon& memberIcon) {
  if (!databaseNode) return;
  DatabaseNode::CatalogueChanged(databaseNode);
  FollowGroup(tree, databaseNode, TreeNodes::kTablesGroup, tables, renames, memberIcon);
  // Renames apply to tables alone; a view under a new name is removed and added afresh.
  FollowGroup(tree, databaseNode, TreeNodes::kViewsGroup, views, {}, memberIcon);
}

void FollowDatabase(QTreeWidget& tree, QTreeWidgetItem* databaseNode, SqlConnection& connection,
                    const QList<QPair<QString, QString>>& renames, const QIcon& memberIcon) {
  Follow(tree, databaseNode, SqlCatalogue::UserTableNames(connection), SqlCatalogue::ViewNames(connection), renames,
         memberIcon);
}

}  // namespace CatalogueTree
