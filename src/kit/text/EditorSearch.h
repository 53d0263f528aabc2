#pragma once
// Finding and replacing in a SqlEditor's text as the user reads it, its
// Text(): the pieces of a long line are searched as the one line they are,
// so a match across the join of two pieces is found like any other (the
// document's own find looks into one block at a time and would miss it).
// A search reads the text when it is made; after an edit, make a new one.
#include <QList>
#include <QString>
#include <QTextCursor>
#include <QTextDocument>

class SqlEditor;

class EditorSearch {
 public:
  // FindCaseSensitively, FindWholeWords and FindBackward as QTextDocument
  // reads them, except that a word also holds underscores, as a SQL name
  // does: "id" is not a whole word in "user_id".
  EditorSearch(SqlEditor& editor, const QString& needle, QTextDocument::FindFlags flags);

  struct Found {
    QTextCursor match;     // null when there is none
    bool wrapped = false;  // found only round the text's end (its start, backwards)
  };
  // The first match after the cursor's selection, or with FindBackward the
  // last one before it.
  Found Find(const QTextCursor& from) const;
  // Whether the cursor selects exactly a match.
  bool Selects(const QTextCursor& cursor) const;
  // Puts the text as it stands in place of every match, as one undo step
  // of the editor; the number of matches replaced.
  int ReplaceAll(const QString& replacement) const;

 private:
  // A block that goes on with the line of the block before it: where it
  // begins in Text() and in the document.
  struct Join {
    qsizetype index;
    int position;
  };

  // Where the first match at or after an index of the text begins, or the
  // last one before it; -1 when there is none.
  qsizetype IndexFrom(qsizetype from, bool backward) const;
  bool IsWholeWord(qsizetype index) const;
  qsizetype IndexOf(int position) const;
  // The document position of an index of the text: for a match's start in
  // the block after a join, for its end in the block before.
  int PositionOf(qsizetype index, bool start) const;
  QTextCursor Selection(qsizetype index) const;

  SqlEditor& FEditor;
  const QString FNeedle;
  const QTextDocument::FindFlags FFlags;
  const QString FText;
  QList<Join> FJoins;
};
