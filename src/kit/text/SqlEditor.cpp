#include "kit/text/SqlEditor.h"

#include <QFontDatabase>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QTextCursor>
#include <algorithm>

#include "base/SqlWords.h"

namespace {
// Where a piece of a long line ends: after the last blank in the second
// half of the piece, so that no word is cut in two; otherwise at the
// limit, or one before it inside a surrogate pair.
qsizetype PieceEnd(const QString& line, qsizetype start) {
  const qsizetype limit = start + SqlEditor::kChunkLength;
  for (qsizetype cut = limit; cut > start + SqlEditor::kChunkLength / 2; --cut)
    if (line.at(cut - 1) == u' ' || line.at(cut - 1) == u'\t') return cut;
  return line.at(limit).isLowSurrogate() && line.at(limit - 1).isHighSurrogate() ? limit - 1 : limit;
}

// As QTextDocument::toPlainText() gives a block's characters.
QString PlainCharacters(QString text) {
  return text.replace(QChar::LineSeparator, u'\n').replace(QChar::Nbsp, u' ');
}

QString KeywordPattern() {
  return QStringLiteral("\\b(%1)\\b").arg(SqlWords::Keywords().join(QLatin1Char('|')));
}
}  // namespace

SqlHighlighter::SqlHighlighter(QTextDocument* document)
    : QSyntaxHighlighter(document),
      FKeywords(KeywordPattern(), QRegularExpression::CaseInsensitiveOption) {
  FKeyword.setFontWeight(QFont::Bold);
  SetDarkBackground(false);
}

void SqlHighlighter::SetDarkBackground(bool dark) {
  FKeyword.setForeground(dark ? QColor(0x56, 0x9C, 0xD6) : QColor(0x00, 0x33, 0xB3));
  FString.setForeground(dark ? QColor(0xCE, 0x91, 0x78) : QColor(0xA3, 0x15, 0x15));
  FNumber.setForeground(dark ? QColor(0xB5, 0xCE, 0xA8) : QColor(0x09, 0x86, 0x58));
  FComment.setForeground(dark ? QColor(0x6A, 0x99, 0x55) : QColor(0x00, 0x80, 0x00));
  FComment.setFontItalic(true);
  rehighlight();
}

void SqlHighlighter::highlightBlock(const QString& text) {
  static const QRegularExpression number(QStringLiteral("\\b\\d+(\\.\\d+)?([eE][-+]?\\d+)?\\b"));
  // The block state holds what the line is inside (State) and, above
  // kPieceShift, which piece of its line the block is. Only the first
  // kColouredPieces pieces of a line are coloured: the layout of a long
  // line's every number and string would cost more than it helps. The
  // pieces after them are still read for where strings and comments end.
  const int previous = previousBlockState() < 0 ? kNormal : previousBlockState();
  const bool goesOn = SqlEditor::ContinuesLine(currentBlock());
  const int piece = goesOn ? (previous >> kPieceShift) + 1 : 0;
  const bool colour = piece < kColouredPieces && text.size() <= kColouredPieces * SqlEditor::kChunkLength;
  const auto format = [this, colour](qsizetype start, qsizetype length, const QTextCharFormat& charFormat) {
    if (colour) setFormat(start, length, charFormat);
  };
  const auto keep = [this, piece](int state) {
    setCurrentBlockState(state | (std::min(piece, kColouredPieces) << kPieceShift));
  };
  keep(kNormal);
  if (colour) {
    for (auto match = FKeywords.globalMatch(text); match.hasNext();) {
      const auto m = match.next();
      setFormat(m.capturedStart(), m.capturedLength(), FKeyword);
    }
    for (auto match = number.globalMatch(text); match.hasNext();) {
      const auto m = match.next();
      setFormat(m.capturedStart(), m.capturedLength(), FNumber);
    }
  }
  // A string, a quoted name or a /* comment */ goes on over line breaks; a
  // -- comment ends with its line, which may go on in the next block.
  int state = previous & kStateMask;
  if (state == kLineComment && !goesOn) state = kNormal;
  // Whether the block begins inside what an earlier block opened.
  bool carried = state != kNormal;
  qsizetype i = 0;
  while (i < text.size()) {
    if (state == kNormal) {
      const char16_t c = text.at(i).unicode();
      const char16_t next = i + 1 < text.size() ? text.at(i + 1).unicode() : u'\0';
      if (c == u'\'') {
        state = kString;
      } else if (c == u'"') {
        state = kQuotedName;
      } else if (c == u'-' && next == u'-') {
        state = kLineComment;
      } else if (c == u'/' && next == u'*') {
        state = kBlockComment;
      } else {
        ++i;
        continue;
      }
    }
    // i is where the string, name or comment begins (0 when it began in an
    // earlier block): find its end in this block.
    const bool startsHere = !carried;
    carried = false;
    qsizetype end = -1;
    qsizetype closing = 0;
    const qsizetype from = startsHere ? i + (state == kString || state == kQuotedName ? 1 : 2) : i;
    switch (state) {
      case kString:
        end = text.indexOf(QLatin1Char('\''), from);
        closing = 1;
        break;
      case kQuotedName:
        end = text.indexOf(QLatin1Char('"'), from);
        closing = 1;
        break;
      case kBlockComment:
        end = text.indexOf(QLatin1String("*/"), from);
        closing = 2;
        break;
      default:
        break;
    }
    const qsizetype stop = end < 0 ? text.size() : end + closing;
    format(i, stop - i, state == kString ? FString : state == kQuotedName ? QTextCharFormat() : FComment);
    if (end < 0) {
      keep(state);
      return;
    }
    state = kNormal;
    i = stop;
  }
}

SqlEditor::SqlEditor(QWidget* parent) : QPlainTextEdit(parent), FHighlighter(new SqlHighlighter(document())) {
  QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  mono.setStyleHint(QFont::Monospace);
  setFont(mono);
  setLineWrapMode(QPlainTextEdit::WidgetWidth);
  setContextMenuPolicy(Qt::NoContextMenu);
  // Qt repaints the caret's rectangle as it moves; paintEvent draws it gold.
  setCursorWidth(2);
  setTabStopDistance(fontMetrics().horizontalAdvance(QLatin1Char(' ')) * 4);
}

bool SqlEditor::ContinuesLine(const QTextBlock& block) {
  return block.blockFormat().boolProperty(kContinuesLine);
}

QString SqlEditor::Text() const { return TextBetween(0, document()->characterCount() - 1); }

QString SqlEditor::TextBetween(int from, int to) const {
  QString text;
  for (QTextBlock block = document()->findBlock(from); block.isValid() && block.position() <= to;
       block = block.next()) {
    const int start = std::max(from, block.position());
    if (start > from && !ContinuesLine(block)) text += u'\n';
    text += block.text().mid(start - block.position(), to - start);
  }
  return PlainCharacters(text);
}

void SqlEditor::SetText(const QString& text) {
  setPlainText(QString());
  document()->setUndoRedoEnabled(false);
  QTextCursor cursor(document());
  InsertInPieces(cursor, text);
  document()->setUndoRedoEnabled(true);
  moveCursor(QTextCursor::Start);
}

void SqlEditor::ReplaceText(const QString& text) {
  QTextCursor cursor(document());
  cursor.select(QTextCursor::Document);
  InsertInPieces(cursor, text);
  setTextCursor(cursor);
  ensureCursorVisible();
}

QString SqlEditor::SelectedText() const {
  const QTextCursor cursor = textCursor();
  return cursor.hasSelection() ? TextBetween(cursor.selectionStart(), cursor.selectionEnd()) : QString();
}

int SqlEditor::CaretOffset() const { return static_cast<int>(TextBetween(0, textCursor().position()).size()); }

void SqlEditor::InsertInPieces(QTextCursor& cursor, const QString& text) {
  QTextBlockFormat lineStart = cursor.blockFormat();
  lineStart.clearProperty(kContinuesLine);
  QTextBlockFormat goesOn = lineStart;
  goesOn.setProperty(kContinuesLine, true);
  cursor.beginEditBlock();
  cursor.removeSelectedText();
  qsizetype start = 0;
  while (start <= text.size()) {
    // A line ends at a line feed, a carriage return (with its line feed) or
    // a paragraph separator, as the document reads them.
    qsizetype end = start;
    while (end < text.size() && text.at(end) != u'\n' && text.at(end) != u'\r' &&
           text.at(end) != QChar::ParagraphSeparator)
      ++end;
    for (qsizetype piece = start; piece < end;) {
      const qsizetype pieceEnd = end - piece > kChunkLength ? PieceEnd(text, piece) : end;
      cursor.insertText(text.mid(piece, pieceEnd - piece));
      if (pieceEnd < end) cursor.insertBlock(goesOn);
      piece = pieceEnd;
    }
    if (end >= text.size()) break;
    cursor.insertBlock(lineStart);
    start = end + (text.mid(end, 2) == QLatin1String("\r\n") ? 2 : 1);
  }
  cursor.endEditBlock();
}

void SqlEditor::insertFromMimeData(const QMimeData* source) {
  if (isReadOnly() || !source || !source->hasText()) return;
  QTextCursor cursor = textCursor();
  InsertInPieces(cursor, source->text());
  setTextCursor(cursor);
  ensureCursorVisible();
}

QMimeData* SqlEditor::createMimeDataFromSelection() const {
  auto* data = new QMimeData;
  data->setText(SelectedText());
  return data;
}

void SqlEditor::SetFontSize(qreal size) {
  if (size <= 0 || size == FontSize()) return;
  QFont resized = font();
  resized.setPointSizeF(size);
  setFont(resized);
}

void SqlEditor::keyPressEvent(QKeyEvent* event) {
  const bool controlEnter = (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
                            (event->modifiers() & Qt::ControlModifier);
  if (controlEnter && (event->modifiers() & Qt::ShiftModifier)) {
    emit RunStatementRequested();
    return;
  }
  if (controlEnter || event->key() == Qt::Key_F5) {
    emit RunRequested();
    return;
  }
  QTextCursor cursor = textCursor();
  if (!isReadOnly() && !cursor.hasSelection()) {
    // The join of two pieces of a line is no character: the keys delete
    // the character beyond it as well.
    const QTextBlock block = cursor.block();
    const bool plainKey = (event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) == 0;
    const bool backAtJoin =
        event->key() == Qt::Key_Backspace && plainKey && cursor.atBlockStart() && ContinuesLine(block);
    const bool forwardAtJoin = event->key() == Qt::Key_Delete && plainKey && cursor.atBlockEnd() &&
                               block.next().isValid() && ContinuesLine(block.next());
    if (backAtJoin || forwardAtJoin) {
      cursor.beginEditBlock();
      for (int i = 0; i < 2; ++i) backAtJoin ? cursor.deletePreviousChar() : cursor.deleteChar();
      cursor.endEditBlock();
      setTextCursor(cursor);
      return;
    }
  }
  // A new line starts a line, also inside a piece of a long one.
  if (!isReadOnly() && event->matches(QKeySequence::InsertParagraphSeparator)) {
    QTextBlockFormat lineStart = cursor.blockFormat();
    lineStart.clearProperty(kContinuesLine);
    cursor.insertBlock(lineStart);
    setTextCursor(cursor);
    ensureCursorVisible();
    return;
  }
  QPlainTextEdit::keyPressEvent(event);
}

void SqlEditor::paintEvent(QPaintEvent* event) {
  QPlainTextEdit::paintEvent(event);
  if (!hasFocus() || isReadOnly()) return;
  QPainter painter(viewport());
  const QRect caret = cursorRect();
  painter.fillRect(QRect(caret.left(), caret.top(), 2, caret.height()), QColor::fromRgba(kCaretColor));
}

void SqlEditor::changeEvent(QEvent* event) {
  QPlainTextEdit::changeEvent(event);
  if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
    FHighlighter->SetDarkBackground(palette().color(QPalette::Base).lightness() < 128);
}
