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

  // Tells a database node that its catalogue changed (tables or views
  // made, dropped, renamed or altered), so that what was read of it is
  // read again. Nothing for a node of another kind.
  static void CatalogueChanged(QTreeWidgetItem* node);
  // New with every change; no two nodes ever have the same.
  quint64 CatalogueStamp() const { return FCatalogueStamp; }

 private:
  QString FPath;
  SqlConnection FConnection;
  quint64 FCatalogueStamp;
};
