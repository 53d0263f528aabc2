#pragma once
// A read-only, word-wrapped text view that stays quick for texts of any
// length, a single line of many megabytes included.
//
// QPlainTextEdit lays out a whole block (a line) at once, so one enormous
// line freezes it. This view keeps every block short: a line longer than
// kChunkLength is shown as several blocks, and each block remembers in its
// user state what separated it from the block before (a real line break of
// some kind, or nothing at all). Content() and copying a selection put the
// original text back together from that.
#include <QPlainTextEdit>

class LongTextView : public QPlainTextEdit {
  Q_OBJECT
 public:
  // Longest block the view makes out of one line. A few thousand characters
  // lay out in well under a millisecond.
  static constexpr int kChunkLength = 4096;

  explicit LongTextView(QWidget* parent = nullptr);

  // Shows the text; the view scrolls back to its start.
  void SetContent(const QString& text);
  // The text given to SetContent, exactly.
  QString Content() const;

 protected:
  // The original text of the selection: the splits of long lines vanish,
  // the real line breaks stay as they were.
  QMimeData* createMimeDataFromSelection() const override;

 private:
  // The original text between two positions of the document.
  QString OriginalText(int from, int to) const;
};
