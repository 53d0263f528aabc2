/*
 * Labels the node with its file name and uses the item type to decide whether a node may be cast
 * to DatabaseNode.
 */
#include "views/DatabaseNode.h"

#include <QFileInfo>

DatabaseNode::DatabaseNode(const QString& path) : QTreeWidgetItem(kType), FPath(path) {
  setText(0, QFileInfo(path).completeBaseName());
}

SqlConnection* DatabaseNode::ConnectionOf(QTreeWidgetItem* node) {
  return node && node->type() == kType ? &static_cast<DatabaseNode*>(node)->FConnection : nullptr;
}
