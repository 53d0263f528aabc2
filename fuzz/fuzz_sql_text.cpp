// The readers of SQL text on any text: splitting into statements, leading
// words, table names, created, altered and dropped objects, the CREATE layout,
// what completion reads at a position and the tables a statement names, and
// the text routines under them.
#include "FuzzSupport.h"
#include "base/TextUtils.h"
#include "data/sqltext/CompletionPlace.h"
#include "data/sqltext/SqlScript.h"
#include "data/sqltext/TableAliases.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QString text = fuzzsupport::Text(data, size);
  const QStringList statements = SqlScript::SplitStatements(text);
  for (const QString& statement : statements) {
    if (SqlScript::SkipLeadingComments(statement).isEmpty()) std::abort();  // empty ones are dropped
    SqlScript::LeadingWord(statement);
    SqlScript::TableName(statement);
    SqlScript::CreatedObject(statement);
    SqlScript::AlterAction(statement);
    SqlScript::DroppedObject(statement);
    TableReferences(statement);
  }
  // Completion at the start, the end and a place inside, held in the text.
  for (const qsizetype position : {qsizetype(0), text.size(), text.size() / 2}) {
    const CompletionPlace place = ReadCompletionPlace(text, position);
    if (place.Start < 0 || place.Start > place.End || place.End > text.size()) std::abort();
  }
  SqlScript::TableNameAsWritten(text);
  SqlScript::PlainName(text);
  SqlScript::FormatCreateTableText(text);
  TextUtils::CollapseWhitespace(text);
  TextUtils::WordAfterKeyword(QStringLiteral("FROM"), text.split(QLatin1Char(' ')));
  if (TextUtils::TrimControl(text).size() > text.size()) std::abort();
  return 0;
}
