#pragma once
// Puts a long text of many short lines into a plain text edit quickly. The
// document costs time per paragraph, not per character, so the lines are
// laid out in paragraphs of kLinesPerBlock lines held together by line
// separators; the edit shows, scrolls, selects and copies them as the same
// lines (its plain text reads each separator as a line feed).
#include <QString>

class QPlainTextEdit;

namespace PlainTextBlocks {
constexpr int kLinesPerBlock = 32;
void SetText(QPlainTextEdit& edit, const QString& text);
}  // namespace PlainTextBlocks
