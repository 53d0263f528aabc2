#pragma once
// A database node of the structure tree: its text is the file name without
// extension, its tag string the full path, and it owns the open connection
// to that database for as long as the node lives.
#include <QTreeWidgetItem>
#include <memory>

#include "data/engine/SqlConnection.h"

class DatabaseNode : public QTreeWidgetItem {
 public:
  static constexpr int kType = QTreeWidgetItem::UserType + 1;

  explicit DatabaseNode(const QString& path);
  const QString& TagString() const { return FPath; }
  SqlConnection& Connection() { return FConnection; }

  // The node's connection, when the node is a database node.
  static SqlConnection* ConnectionOf(QTreeWidgetItem* node);

 private:
  QString FPath;
  SqlConnection FConnection;
};
