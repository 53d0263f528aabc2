#pragma once
// Small operations on the nodes of a tree widget.
#include <QString>

class QTreeWidgetItem;

namespace QVUtils {
// 1 for a top-level node, 2 for its children, and so on.
int NodeLevel(const QTreeWidgetItem* node);
// A node with the text, appended as the last child of the parent.
QTreeWidgetItem* AddChildNode(QTreeWidgetItem* parent, const QString& text);
// The top-level ancestor (the node itself at level 1); none for none.
QTreeWidgetItem* DatabaseNodeOf(QTreeWidgetItem* node);
}  // namespace QVUtils
