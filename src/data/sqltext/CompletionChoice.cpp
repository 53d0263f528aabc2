/*
 * Turns a place in SQL text into the sorted list of texts to insert there. ChooseCompletions first
 * asks OffersCompletion, then feeds candidates from the catalogue and the word lists into Entries,
 * which filters them by prefix, drops repeats and sorts. After a qualifier the candidates are one
 * object's columns, or the object names after "main"; elsewhere they are words, object names and
 * columns together.
 */
#include "data/sqltext/CompletionChoice.h"

#include <QSet>
#include <algorithm>

#include "base/SqlWords.h"
#include "data/sqltext/SqlScript.h"
#include "data/sqltext/TableAliases.h"

namespace {
// Gathers the entries whose name begins with the prefix, each once, to
// be shown in the order of their names.
class Entries {
 public:
  explicit Entries(const CompletionPlace& place) : FPlace(place) {}

  void AddName(const QString& name) {
    if (Matches(name))
      Add(name, FPlace.Quoted ? SqlScript::QuotedName(name) : SqlScript::IdentifierText(name));
  }
  // A keyword or function in the case the prefix begins with; its own
  // when nothing is typed yet.
  void AddWord(const QString& word) {
    if (!Matches(word)) return;
    // The first character typed decides for the whole word: "se" gives "select", while "Se" gives
    // "SELECT". A prefix beginning with "_" counts as not lower, so it gives capitals.
    if (FPlace.Prefix.isEmpty()) Add(word, word);
    else Add(word, FPlace.Prefix.front().isLower() ? word.toLower() : word.toUpper());
  }
  QStringList Sorted() {
    std::sort(FList.begin(), FList.end(), [](const Entry& a, const Entry& b) {
      const int caseless = a.name.compare(b.name, Qt::CaseInsensitive);
      // Names equal but for case are ordered by their text, so the list doesn't depend on the
      // order they were added in.
      return caseless != 0 ? caseless < 0 : a.text < b.text;
    });
    QStringList texts;
    texts.reserve(FList.size());
    for (const Entry& entry : FList) texts.append(entry.text);
    return texts;
  }

 private:
  struct Entry {
    QString name;
    QString text;
  };
  bool Matches(const QString& name) const { return name.startsWith(FPlace.Prefix, Qt::CaseInsensitive); }
  void Add(const QString& name, const QString& text) {
    // Repeats are judged by the inserted text, case included: a column "id" of two tables is
    // listed once, but "id" and "ID" both stay.
    if (FSeen.contains(text)) return;
    FSeen.insert(text);
    FList.append({name, text});
  }

  // Held by reference, so the place must outlive this object.
  const CompletionPlace& FPlace;
  QSet<QString> FSeen;
  QList<Entry> FList;
};

// The object a qualifier stands for in the statement; none when it names
// no table or view of the catalogue.
const NamedObject* QualifiedObject(const QString& text, const CompletionPlace& place, const NameCatalogue& names) {
  // Only the statement around the cursor is searched, so an alias from a neighbouring statement is
  // not found.
  const QString statement = text.mid(place.Statement.Start, place.Statement.End - place.Statement.Start);
  return names.Find(TableOfQualifier(TableReferences(statement), place.Qualifier));
}
}  // namespace

bool OffersCompletion(const CompletionPlace& place, bool asked) {
  return place.Open && (asked || place.Qualified || place.Prefix.size() >= 2);
}

CompletionChoice ChooseCompletions(const QString& text, const CompletionPlace& place, const NameCatalogue& names,
                                   bool asked) {
  CompletionChoice choice;
  choice.Start = place.Start;
  choice.End = place.End;
  if (!OffersCompletion(place, asked)) return choice;
  Entries entries(place);
  if (place.Qualified) {
    // The statement's own names come first: "main" means the schema only when the qualifier leads
    // to no object. Any other unknown qualifier leaves the list empty.
    if (const NamedObject* object = QualifiedObject(text, place, names)) {
      for (const QString& column : object->Columns) entries.AddName(column);
    } else if (SqlScript::SameName(place.Qualifier, QStringLiteral("main"))) {
      for (const NamedObject& object : names.Objects) entries.AddName(object.Name);
    }
  } else {
    // After an opening quote a name is being written, so keywords and functions would not fit.
    if (!place.Quoted) {
      for (const QString& keyword : SqlWords::Keywords()) entries.AddWord(keyword);
      for (const QString& function : SqlWords::FunctionNames()) entries.AddWord(function);
    }
    for (const NamedObject& object : names.Objects) {
      entries.AddName(object.Name);
      for (const QString& column : object.Columns) entries.AddName(column);
    }
  }
  choice.Entries = entries.Sorted();
  // Compared exactly, with any opening quote: "select" typed in full hides its own entry, but
  // "Select" still offers "SELECT".
  if (choice.Entries.size() == 1 && choice.Entries.first() == text.mid(place.Start, place.End - place.Start))
    choice.Entries.clear();
  return choice;
}
