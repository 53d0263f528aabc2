#pragma once
// The SQL editor: a monospaced plain-text editor with a gold caret two
// pixels wide, SQL colouring, no context menu, and Ctrl+Enter / F5 to run.
//
// QPlainTextEdit lays out and colours a whole block (a line) at every
// change, so one line of a megabyte (a pasted line of a dump) would freeze
// it. Text that is pasted or set is therefore kept in blocks of at most
// kChunkLength characters: a longer line goes on in blocks whose format
// carries kContinuesLine, which stand for no character at all. Text(),
// copying and the keys that delete across such a join treat the pieces as
// the one line they are.
#include <QPlainTextEdit>
#include <QSyntaxHighlighter>
#include <QRegularExpression>
#include <QTextBlock>

class SqlHighlighter : public QSyntaxHighlighter {
  Q_OBJECT
 public:
  explicit SqlHighlighter(QTextDocument* document);
  // Colours that read well on a dark or on a light background.
  void SetDarkBackground(bool dark);

 protected:
  void highlightBlock(const QString& text) override;

 private:
  // The block state for the rest of a line: inside a /* comment */, a
  // string, a quoted name or a -- comment.
  enum State { kNormal = 0, kBlockComment, kString, kQuotedName, kLineComment };
  static constexpr int kStateMask = 7;
  static constexpr int kPieceShift = 3;
  static constexpr int kColouredPieces = 4;

  QTextCharFormat FKeyword, FString, FNumber, FComment;
  QRegularExpression FKeywords;
};

class SqlEditor : public QPlainTextEdit {
  Q_OBJECT
 public:
  static constexpr QRgb kCaretColor = 0xFFFFC000;
  // Longest block a pasted or set line is laid out in; a few thousand
  // characters lay out and colour in well under a millisecond.
  static constexpr int kChunkLength = 4096;
  // Block format property: the block goes on with the line of the block
  // before it.
  static constexpr int kContinuesLine = QTextFormat::UserProperty + 1;
  static bool ContinuesLine(const QTextBlock& block);

  explicit SqlEditor(QWidget* parent = nullptr);
  // The text as typed, pasted or set (toPlainText() would show a line
  // break at every join of a long line's pieces).
  QString Text() const;
  // Replaces the text; the editor's undo history starts anew.
  void SetText(const QString& text);
  // Replaces the text as one edit that Ctrl+Z takes back.
  void ReplaceText(const QString& text);
  // The selected text as typed, pieces joined (empty when nothing is
  // selected).
  QString SelectedText() const;
  // Where the caret stands in Text().
  int CaretOffset() const;
  // Inserts plain text at the cursor in place of its selection, long lines
  // in pieces, as one undo step.
  static void InsertInPieces(QTextCursor& cursor, const QString& text);
  qreal FontSize() const { return font().pointSizeF(); }
  void SetFontSize(qreal size);

 signals:
  // Ctrl+Enter or F5: run; Ctrl+Shift+Enter: run the statement at the caret.
  void RunRequested();
  void RunStatementRequested();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;
  void insertFromMimeData(const QMimeData* source) override;
  QMimeData* createMimeDataFromSelection() const override;

 private:
  // The text between two positions of the document, pieces joined.
  QString TextBetween(int from, int to) const;

  SqlHighlighter* FHighlighter;
};
