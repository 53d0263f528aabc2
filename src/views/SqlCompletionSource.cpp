/*
 * Answers the completer's requests with the words that fit at the cursor, drawing table and field
 * names from the database node selected in the tree. Offer first rules out places where no list
 * belongs, then gets the names through NamesOf and lets ChooseCompletions pick the entries. The
 * names are read on demand and held per node until that node's catalogue stamp changes.
 */
#include "views/SqlCompletionSource.h"

#include <QTreeWidget>

#include "data/DataModule.h"
#include "data/engine/SqlJob.h"
#include "data/sqltext/CompletionChoice.h"
#include "kit/text/SqlEditor.h"
#include "views/DatabaseNode.h"
#include "views/TreeNodes.h"

SqlCompletionSource::SqlCompletionSource(DataModule& dm, SqlEditor& editor,
                                         std::function<QTreeWidgetItem*()> selectedNode,
                                         std::function<void(const QString&)> tell)
    : FDm(dm), FCompleter(new SqlCompleter(editor)), FSelectedNode(std::move(selectedNode)), FTell(std::move(tell)) {
  FCompleter->SetProvider(
      [this](const QString& text, int position, CompletionAsk why) { return Offer(text, position, why); });
}

// The provider captures this object, so it is taken off a completer that is still there.
SqlCompletionSource::~SqlCompletionSource() {
  if (FCompleter) FCompleter->SetProvider(nullptr);
}

CompletionOffer SqlCompletionSource::Offer(const QString& text, int position, CompletionAsk why) {
  const bool asked = why != CompletionAsk::Typing;
  // A long text is read whole, and the names are read, only where a list
  // may be offered.
  if (!asked && !EndsCompletableWord(text, position)) return {position, position, {}};
  const CompletionPlace place = ReadCompletionPlace(text, position);
  if (!OffersCompletion(place, asked)) return {static_cast<int>(place.Start), static_cast<int>(place.End), {}};
  QTreeWidgetItem* database = TreeNodes::DatabaseNodeOf(FSelectedNode());
  DatabaseNode* node = database && database->type() == DatabaseNode::kType ? static_cast<DatabaseNode*>(database)
                                                                             : nullptr;
  // Without a selected database the choice still runs, only with no names from a catalogue.
  static const NameCatalogue none;
  const NameCatalogue& names = node ? NamesOf(node, why == CompletionAsk::Shortcut) : none;
  const CompletionChoice choice = ChooseCompletions(text, place, names, asked);
  return {static_cast<int>(choice.Start), static_cast<int>(choice.End), choice.Entries};
}

const NameCatalogue& SqlCompletionSource::NamesOf(DatabaseNode* node, bool retry) {
  auto held = FHeld.find(node);
  // A failed read is held too, under its stamp: typing then gets the empty names without another
  // read or message, and only the shortcut tries again.
  if (held != FHeld.end() && held->second.stamp == node->CatalogueStamp() && (!held->second.failed || !retry))
    return held->second.names;
  // The connection belongs to the job while it runs.
  const SqlJob& job = FDm.RecordsJob();
  // Names already held are offered meanwhile even if their stamp is out of date; the next request
  // after the job reads them anew.
  if (job.Running() && job.Connection() == &node->Connection()) {
    static const NameCatalogue none;
    return held != FHeld.end() ? held->second.names : none;
  }
  ForgetRemoved(node);
  Held& names = FHeld[node];
  names.stamp = node->CatalogueStamp();
  try {
    names.names = NameCatalogue::Read(node->Connection());
    names.failed = false;
  } catch (const std::exception& error) {
    names.names = NameCatalogue();
    names.failed = true;
    FTell(QStringLiteral(" 读取数据库的表名和字段名以供补全时发生错误: %1 ")
              .arg(QString::fromUtf8(error.what())));
  }
  return names.names;
}

// The held keys may be nodes that are already deleted, so they are only compared as pointers with
// the tree's top-level items, never dereferenced. The entry of the node asked for always stays.
void SqlCompletionSource::ForgetRemoved(DatabaseNode* node) {
  const QTreeWidget* tree = node->treeWidget();
  for (auto held = FHeld.begin(); held != FHeld.end();) {
    auto* item = const_cast<DatabaseNode*>(held->first);
    if (held->first != node && (!tree || tree->indexOfTopLevelItem(item) < 0))
      held = FHeld.erase(held);
    else
      ++held;
  }
}
