#include "views/DatabaseNode.h"

#include <QFileInfo>

TDatabaseNode::TDatabaseNode(const QString& path) : QTreeWidgetItem(kType), FPath(path) {
  setText(0, QFileInfo(path).completeBaseName());
}

SqlConnection* TDatabaseNode::ConnectionOf(QTreeWidgetItem* node) {
  return node && node->type() == kType ? &static_cast<TDatabaseNode*>(node)->FConnection : nullptr;
}
