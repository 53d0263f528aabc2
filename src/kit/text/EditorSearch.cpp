/*
 * Searches a snapshot of the editor's text by index and turns each hit back into a document
 * cursor. The constructor takes the text and lists the joins, the places where the document has a
 * block break that the text lacks. IndexFrom finds matches in the text, while IndexOf and
 * PositionOf convert between the two countings with that list. Text and list are read together and
 * both describe the document before any edit.
 */
#include "kit/text/EditorSearch.h"

#include <QTextBlock>
#include <algorithm>

#include "kit/text/SqlEditor.h"

namespace {
bool IsWordCharacter(QChar c) { return c.isLetterOrNumber() || c == u'_'; }
}  // namespace

// Each join puts the document one position further ahead of the text. For a line kept as "abc" and
// "def", the second block begins at position 4 and at text index 4 - 0 - 1 = 3.
EditorSearch::EditorSearch(SqlEditor& editor, const QString& needle, QTextDocument::FindFlags flags)
    : FEditor(editor), FNeedle(needle), FFlags(flags), FText(editor.Text()) {
  // As Text() reads the document: every block after the first begins with
  // a line feed, unless it goes on with the line before.
  for (QTextBlock block = editor.document()->firstBlock().next(); block.isValid(); block = block.next())
    if (SqlEditor::ContinuesLine(block)) FJoins.append({block.position() - FJoins.size() - 1, block.position()});
}

EditorSearch::Found EditorSearch::Find(const QTextCursor& from) const {
  const bool backward = FFlags.testFlag(QTextDocument::FindBackward);
  qsizetype index = IndexFrom(IndexOf(backward ? from.selectionStart() : from.selectionEnd()), backward);
  if (index >= 0) return {Selection(index), false};
  // The second pass covers the whole text, so a sole match that is already selected is found again
  // and reported as wrapped.
  index = IndexFrom(backward ? FText.size() : 0, backward);
  if (index >= 0) return {Selection(index), true};
  return {};
}

bool EditorSearch::Selects(const QTextCursor& cursor) const {
  if (!cursor.hasSelection()) return false;
  const qsizetype start = IndexOf(cursor.selectionStart());
  return IndexFrom(start, false) == start && IndexOf(cursor.selectionEnd()) == start + FNeedle.size();
}

int EditorSearch::ReplaceAll(const QString& replacement) const {
  QList<qsizetype> matches;
  // Stepping by the needle's length keeps the matches apart: "aa" in "aaaa" gives 0 and 2.
  for (qsizetype index = IndexFrom(0, false); index >= 0; index = IndexFrom(index + FNeedle.size(), false))
    matches.append(index);
  if (matches.isEmpty()) return 0;
  // From the last match to the first, so that the positions of those still
  // to come stay as they were read.
  QTextCursor edit(FEditor.document());
  // The edit block is the document's, so edits through the other cursors below belong to it as
  // well.
  edit.beginEditBlock();
  for (auto index = matches.crbegin(); index != matches.crend(); ++index) {
    QTextCursor match = Selection(*index);
    SqlEditor::InsertInPieces(match, replacement);
  }
  edit.endEditBlock();
  return int(matches.size());
}

qsizetype EditorSearch::IndexFrom(qsizetype from, bool backward) const {
  if (FNeedle.isEmpty()) return -1;
  const Qt::CaseSensitivity sensitivity =
      FFlags.testFlag(QTextDocument::FindCaseSensitively) ? Qt::CaseSensitive : Qt::CaseInsensitive;
  if (!backward) {
    qsizetype index = FText.indexOf(FNeedle, from, sensitivity);
    while (index >= 0 && !IsWholeWord(index)) index = FText.indexOf(FNeedle, index + 1, sensitivity);
    return index;
  }
  // lastIndexOf() reads a negative start as counted from the end.
  const auto before = [&](qsizetype end) { return end > 0 ? FText.lastIndexOf(FNeedle, end - 1, sensitivity) : -1; };
  qsizetype index = before(from);
  while (index >= 0 && !IsWholeWord(index)) index = before(index);
  return index;
}

bool EditorSearch::IsWholeWord(qsizetype index) const {
  if (!FFlags.testFlag(QTextDocument::FindWholeWords)) return true;
  const qsizetype end = index + FNeedle.size();
  return (index == 0 || !IsWordCharacter(FText.at(index - 1))) &&
         (end == FText.size() || !IsWordCharacter(FText.at(end)));
}

qsizetype EditorSearch::IndexOf(int position) const {
  // The joins are in document order, as the binary search needs; those at or before the position
  // are the breaks to subtract.
  const auto joined = std::partition_point(FJoins.cbegin(), FJoins.cend(),
                                           [position](const Join& join) { return join.position <= position; });
  return position - (joined - FJoins.cbegin());
}

// With a join at index 3 and position 4, a match that starts at index 3 starts at position 4,
// while one that ends at index 3 ends at position 3 and so leaves the break out.
int EditorSearch::PositionOf(qsizetype index, bool start) const {
  const auto joined = std::partition_point(FJoins.cbegin(), FJoins.cend(), [index, start](const Join& join) {
    return start ? join.index <= index : join.index < index;
  });
  return int(index + (joined - FJoins.cbegin()));
}

QTextCursor EditorSearch::Selection(qsizetype index) const {
  QTextCursor cursor(FEditor.document());
  cursor.setPosition(PositionOf(index, true));
  cursor.setPosition(PositionOf(index + FNeedle.size(), false), QTextCursor::KeepAnchor);
  return cursor;
}
