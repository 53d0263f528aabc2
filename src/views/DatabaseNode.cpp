/*
 * Stamps each database node when it is made and again at each reported catalogue change, so a
 * stamp kept from an earlier read differs from the node's current one once that read is out of
 * date.
 */
#include "views/DatabaseNode.h"

#include <QFileInfo>

namespace {
// Stamps are handed out on the window's thread only.
quint64 NextStamp() {
  static quint64 last = 0;
  return ++last;
}
}  // namespace

DatabaseNode::DatabaseNode(const QString& path) : QTreeWidgetItem(kType), FPath(path), FCatalogueStamp(NextStamp()) {
  setText(0, QFileInfo(path).completeBaseName());
}

SqlConnection* DatabaseNode::ConnectionOf(QTreeWidgetItem* node) {
  return node && node->type() == kType ? &static_cast<DatabaseNode*>(node)->FConnection : nullptr;
}

void DatabaseNode::CatalogueChanged(QTreeWidgetItem* node) {
  if (node && node->type() == kType) static_cast<DatabaseNode*>(node)->FCatalogueStamp = NextStamp();
}
