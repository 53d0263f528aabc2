#pragma once
// Makes a database node of the structure tree match the database's
// catalogue after SQL ran on it: nodes of tables and views that are gone
// are removed, new ones added in catalogue order, renamed ones take their
// new name (keeping their place, children and selection), and a group is
// created when it gets its first member and removed with its last.
#include <QList>
#include <QPair>
#include <QStringList>

class QIcon;
class SqlConnection;
class QTreeWidget;
class QTreeWidgetItem;

namespace CatalogueTree {
// `renames` pairs an old table name with its new one, in the order the
// renames ran. The selection stays where its node still exists; a selected
// node that goes leaves the database node selected.
void Follow(QTreeWidget& tree, QTreeWidgetItem* databaseNode, const QStringList& tables, const QStringList& views,
            const QList<QPair<QString, QString>>& renames, const QIcon& memberIcon);
// Follow with the tables and views the connection's catalogue holds now
// (throws the engine's error when it cannot be read).
void FollowDatabase(QTreeWidget& tree, QTreeWidgetItem* databaseNode, SqlConnection& connection,
                    const QList<QPair<QString, QString>>& renames, const QIcon& memberIcon);
}  // namespace CatalogueTree
