#pragma once
// The list that the SQL editor's completion shows under the caret. It is a
// child of the editor's window and never takes the keyboard focus, so that
// typing goes on in the editor, whose keys move the list's current row.
#include <QListWidget>

class CompletionList : public QListWidget {
  Q_OBJECT
 public:
  // Rows shown at once; a longer list scrolls.
  static constexpr int kShownRows = 10;

  explicit CompletionList(QWidget* parent);
  // Shows the entries under the caret (given in the parent's coordinates),
  // or above it when the room below is too small. While the list is open,
  // the current entry stays current when it is among them; else the first
  // one becomes current.
  void ShowEntries(const QStringList& entries, const QRect& caret);
  // Moves the current row by `rows`, stopping at the first and the last.
  void Step(int rows);
  QString Current() const;

 private:
  QSize SizeFor(const QStringList& entries) const;
};
