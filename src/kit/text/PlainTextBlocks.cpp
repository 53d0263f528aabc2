/*
 * Keeps each 32nd line feed as a paragraph end and turns the others into line separators before
 * the edit lays anything out.
 */
#include "kit/text/PlainTextBlocks.h"

#include <QPlainTextEdit>

namespace PlainTextBlocks {
void SetText(QPlainTextEdit& edit, const QString& text) {
  QString blocks = text;
  int line = 0;
  for (QChar& c : blocks) {
    if (c != QLatin1Char('\n')) continue;
    if (++line % kLinesPerBlock != 0) c = QChar::LineSeparator;
  }
  edit.setPlainText(blocks);
}
}  // namespace PlainTextBlocks
