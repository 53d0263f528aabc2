/*
 * Collects schema text in FLines: each public Add call looks entries up in the snapshot by type
 * and owner and appends a rule and then blocks, and Text turns the gathered lines into one string.
 * Nothing is sorted or cleared in between, so the page follows the order of the calls. The
 * snapshot is held by reference and has to outlive the object.
 */
#include "data/catalogue/SchemaText.h"

#include "base/TextUtils.h"
#include "data/catalogue/CatalogueSnapshot.h"
#include "data/catalogue/ReportLines.h"
#include "data/sqltext/SqlScript.h"

namespace {
const QString kTable = QStringLiteral("table");
const QString kIndex = QStringLiteral("index");
const QString kView = QStringLiteral("view");
const QString kTrigger = QStringLiteral("trigger");
}  // namespace

QString SchemaStatementText(const CatalogueEntry& entry) {
  if (entry.type == kIndex && entry.sql.isEmpty()) {
    // Origin "pk" gives PRIMARY KEY and any other origin gives UNIQUE; with columns a and b the
    // line ends in "(a, b)".
    const QString constraint = entry.origin == QLatin1String("pk") ? QStringLiteral("PRIMARY KEY") : QStringLiteral("UNIQUE");
    return QString(15, QLatin1Char(' ')) + QStringLiteral("自动索引: 由 ") + constraint + QStringLiteral(" 约束建立, 字段 (") +
           entry.columns.join(QStringLiteral(", ")) + QLatin1Char(')');
  }
  const bool laidOut = entry.type == kTable || entry.type == kIndex;
  // The trimmed copy serves only this test, so that trailing control characters do not hide the
  // parenthesis; the formatter receives the stored text itself.
  if (laidOut && TextUtils::TrimControl(entry.sql).endsWith(QLatin1Char(')')))
    return SqlScript::FormatCreateTableText(entry.sql);
  return entry.sql;
}

void SchemaText::AddBlock(const QString& head, const CatalogueEntry& entry) {
  FLines << head << QString() << SchemaStatementText(entry) << QStringLiteral("\r\r");
}

void SchemaText::AddTriggers(const QString& head, const QString& owner) {
  for (const CatalogueEntry* trigger : FSnapshot.EntriesOf(kTrigger, owner))
    AddBlock(head + QStringLiteral(" 的触发器 < ") + trigger->name + QStringLiteral(" > 架构"), *trigger);
}

// A view is kept under its own name, so none belongs to a table.
void SchemaText::AddTableSchema(const QString& table) {
  const QList<const CatalogueEntry*> tables = FSnapshot.EntriesOf(kTable, table);
  // The view is tried only when no table has the name. This has to come before the rule is
  // appended, because AddViewSchema writes its own and the page would otherwise show two.
  if (tables.isEmpty() && !FSnapshot.EntriesOf(kView, table).isEmpty()) {
    AddViewSchema(table);
    return;
  }
  FLines << ReportLines::kRule;
  if (tables.isEmpty()) return;
  const QString head = QStringLiteral("数据表 < ") + table.toUpper() + QStringLiteral(" >");
  AddBlock(head + QStringLiteral(" 架构: "), *tables.first());
  for (const CatalogueEntry* index : FSnapshot.EntriesOf(kIndex, table))
    AddBlock(head + QStringLiteral(" 的索引 < ") + index->name + QStringLiteral(" > 架构: "), *index);
  AddTriggers(head, table);
}

void SchemaText::AddViewSchema(const QString& view) {
  FLines << ReportLines::kRule;
  const QList<const CatalogueEntry*> views = FSnapshot.EntriesOf(kView, view);
  if (views.isEmpty()) return;
  const QString head = QStringLiteral("视图 < ") + view.toUpper() + QStringLiteral(" >");
  AddBlock(head + QStringLiteral(" 架构: "), *views.first());
  AddTriggers(head, view);
}

QString SchemaText::Text() const { return ReportLines::Text(FLines); }
