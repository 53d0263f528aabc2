/*
 * Follows parent links to find a node's level and its top ancestor, and adds child nodes.
 */
#include "kit/TreeNodes.h"

#include <QTreeWidgetItem>

namespace QVUtils {

int NodeLevel(const QTreeWidgetItem* node) {
  int level = 0;
  for (; node; node = node->parent()) ++level;
  return level;
}

QTreeWidgetItem* AddChildNode(QTreeWidgetItem* parent, const QString& text) {
  // The constructor appends the item to the parent, which then owns it.
  auto* node = new QTreeWidgetItem(parent);
  node->setText(0, text);
  return node;
}

QTreeWidgetItem* DatabaseNodeOf(QTreeWidgetItem* node) {
  while (node && node->parent()) node = node->parent();
  return node;
}

}  // namespace QVUtils
