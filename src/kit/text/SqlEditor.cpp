#include "kit/text/SqlEditor.h"

#include <QFontDatabase>
#include <QKeyEvent>
#include <QPainter>

namespace {
const char* const kKeywords[] = {
    "ABORT", "ADD", "ALL", "ALTER", "ANALYZE", "AND", "AS", "ASC", "ATTACH", "AUTOINCREMENT", "BEGIN", "BETWEEN",
    "BY", "CASCADE", "CASE", "CAST", "CHECK", "COLLATE", "COLUMN", "COMMIT", "CONFLICT", "CONSTRAINT", "CREATE",
    "CROSS", "DEFAULT", "DELETE", "DESC", "DETACH", "DISTINCT", "DROP", "ELSE", "END", "ESCAPE", "EXCEPT", "EXISTS",
    "EXPLAIN", "FOREIGN", "FROM", "FULL", "GLOB", "GROUP", "HAVING", "IF", "IN", "INDEX", "INNER", "INSERT",
    "INTERSECT", "INTO", "IS", "ISNULL", "JOIN", "KEY", "LEFT", "LIKE", "LIMIT", "NOT", "NOTNULL", "NULL", "OFFSET",
    "ON", "OR", "ORDER", "OUTER", "PRAGMA", "PRIMARY", "REFERENCES", "REINDEX", "RENAME", "REPLACE", "RIGHT",
    "ROLLBACK", "ROWID", "SELECT", "SET", "TABLE", "TEMP", "TEMPORARY", "THEN", "TO", "TRANSACTION", "TRIGGER",
    "UNION", "UNIQUE", "UPDATE", "USING", "VACUUM", "VALUES", "VIEW", "VIRTUAL", "WHEN", "WHERE", "WITH", "WITHOUT",
    "INTEGER", "TEXT", "REAL", "BLOB", "NUMERIC", "VARCHAR", "NVARCHAR"};

QString KeywordPattern() {
  QStringList words;
  for (const char* word : kKeywords) words.append(QLatin1String(word));
  return QStringLiteral("\\b(%1)\\b").arg(words.join(QLatin1Char('|')));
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

// Block state 1: inside a /* comment */ that started on an earlier line.
void SqlHighlighter::highlightBlock(const QString& text) {
  static const QRegularExpression number(QStringLiteral("\\b\\d+(\\.\\d+)?([eE][-+]?\\d+)?\\b"));
  for (auto match = FKeywords.globalMatch(text); match.hasNext();) {
    const auto m = match.next();
    setFormat(m.capturedStart(), m.capturedLength(), FKeyword);
  }
  for (auto match = number.globalMatch(text); match.hasNext();) {
    const auto m = match.next();
    setFormat(m.capturedStart(), m.capturedLength(), FNumber);
  }
  setCurrentBlockState(0);
  qsizetype i = 0;
  if (previousBlockState() == 1) {
    const qsizetype end = text.indexOf(QLatin1String("*/"));
    const qsizetype stop = end < 0 ? text.size() : end + 2;
    setFormat(0, stop, FComment);
    if (end < 0) {
      setCurrentBlockState(1);
      return;
    }
    i = stop;
  }
  while (i < text.size()) {
    const QChar c = text.at(i);
    if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
      qsizetype end = text.indexOf(c, i + 1);
      end = end < 0 ? text.size() : end + 1;
      setFormat(i, end - i, c == QLatin1Char('\'') ? FString : QTextCharFormat());
      i = end;
    } else if (text.mid(i, 2) == QLatin1String("--")) {
      setFormat(i, text.size() - i, FComment);
      return;
    } else if (text.mid(i, 2) == QLatin1String("/*")) {
      const qsizetype end = text.indexOf(QLatin1String("*/"), i + 2);
      const qsizetype stop = end < 0 ? text.size() : end + 2;
      setFormat(i, stop - i, FComment);
      if (end < 0) setCurrentBlockState(1);
      i = stop;
    } else {
      ++i;
    }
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

void SqlEditor::SetFontSize(qreal size) {
  if (size <= 0 || size == FontSize()) return;
  QFont resized = font();
  resized.setPointSizeF(size);
  setFont(resized);
}

void SqlEditor::keyPressEvent(QKeyEvent* event) {
  const bool controlEnter = (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
                            (event->modifiers() & Qt::ControlModifier);
  if (controlEnter || event->key() == Qt::Key_F5) {
    emit RunRequested();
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
