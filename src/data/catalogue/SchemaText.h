#pragma once
// The text of the schema page: the stored CREATE statements of tables with
// the indexes and triggers that belong to each, and of views with their
// triggers, all from one snapshot of the catalogue. Tables and indexes are
// laid out over several lines; views and triggers are shown as written.
#include <QStringList>

class CatalogueSnapshot;
struct CatalogueEntry;

class SchemaText {
 public:
  explicit SchemaText(const CatalogueSnapshot& snapshot) : FSnapshot(snapshot) {}

  // A rule, then the table's statement, its indexes' and its triggers'; a
  // view's when the name is a view's; only the rule when it is neither.
  void AddTableSchema(const QString& table);
  // A rule, then the view's statement and its triggers'.
  void AddViewSchema(const QString& view);
  QString Text() const;

 private:
  void AddBlock(const QString& head, const CatalogueEntry& entry);
  void AddTriggers(const QString& head, const QString& owner);

  const CatalogueSnapshot& FSnapshot;
  QStringList FLines;
};

// A schema block's statement: tables and indexes that end with their
// parenthesis laid out by FormatCreateTableText; a text that does not end
// so (WITHOUT ROWID, a partial index), a view and a trigger as written; for
// an automatic index, which has no statement, one line naming the
// constraint that made it and its columns.
QString SchemaStatementText(const CatalogueEntry& entry);
