#pragma once
// What the SQL editor's completion offers: the words of SQL and the names
// of the database selected in the structure tree (CompletionChoice). Each
// database's names are read once, on the window's thread (a catalogue of
// 1 000 tables reads in a few milliseconds, see the bench's completion
// lines), and kept until its node tells that the catalogue changed. While
// a job runs on the database's connection the names are not read: what
// was read before is offered, and the names are read at a key after the
// job ended. A catalogue that cannot be read is told in the tip once and
// read again on Ctrl+Space.
#include <QPointer>
#include <functional>
#include <map>

#include "data/catalogue/NameCatalogue.h"
#include "kit/text/SqlCompleter.h"

class DataModule;
class DatabaseNode;
class QTreeWidgetItem;
class SqlEditor;

class SqlCompletionSource {
 public:
  SqlCompletionSource(DataModule& dm, SqlEditor& editor, std::function<QTreeWidgetItem*()> selectedNode,
                      std::function<void(const QString&)> tell);
  ~SqlCompletionSource();

 private:
  CompletionOffer Offer(const QString& text, int position, CompletionAsk why);
  // A catalogue that failed is read again on Ctrl+Space (`retry`) only.
  const NameCatalogue& NamesOf(DatabaseNode* node, bool retry);
  // Forgets the names of databases no longer in the tree.
  void ForgetRemoved(DatabaseNode* node);

  struct Held {
    quint64 stamp = 0;
    NameCatalogue names;
    bool failed = false;
  };

  DataModule& FDm;
  QPointer<SqlCompleter> FCompleter;
  std::function<QTreeWidgetItem*()> FSelectedNode;
  std::function<void(const QString&)> FTell;
  std::map<const DatabaseNode*, Held> FHeld;
};
