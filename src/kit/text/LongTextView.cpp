#include "kit/text/LongTextView.h"

#include <QMimeData>
#include <QTextBlock>
#include <vector>

namespace {
// What stood in the original text between a block and the block before it;
// kept in the block's user state. A block's state starts at -1, so the
// common line feed needs no mark.
enum BlockJoin : int {
  kLineFeed = -1,
  kNothing = 0,  // a long line goes on
  kCarriageReturnLineFeed,
  kCarriageReturn,
  kParagraphSeparator,
  // QTextDocument breaks blocks at its two frame markers as well.
  kFrameStart,
  kFrameEnd,
};

QStringView JoinText(int join) {
  switch (join) {
    case kNothing: return {};
    case kCarriageReturnLineFeed: return u"\r\n";
    case kCarriageReturn: return u"\r";
    case kParagraphSeparator: return u"\u2029";
    case kFrameStart: return u"\uFDD0";
    case kFrameEnd: return u"\uFDD1";
    default: return u"\n";
  }
}

// A line break of the original text: its kind and how many characters it
// takes (none when there is no break).
struct LineBreak {
  BlockJoin join;
  int length;
};

// The characters at which the document starts a new block.
LineBreak LineBreakAt(const QString& text, qsizetype i) {
  switch (text.at(i).unicode()) {
    case u'\n': return {kLineFeed, 1};
    case u'\r':
      return i + 1 < text.size() && text.at(i + 1) == u'\n' ? LineBreak{kCarriageReturnLineFeed, 2}
                                                            : LineBreak{kCarriageReturn, 1};
    case QChar::ParagraphSeparator: return {kParagraphSeparator, 1};
    case 0xFDD0: return {kFrameStart, 1};
    case 0xFDD1: return {kFrameEnd, 1};
    default: return {kNothing, 0};
  }
}

// Where a block that would grow past the chunk length ends: after the last
// blank in its second half, so that no word is cut in two; otherwise at the
// limit, or one before it when the limit falls inside a surrogate pair.
qsizetype SplitPoint(const QString& text, qsizetype start, qsizetype limit) {
  for (qsizetype cut = limit; cut > start + LongTextView::kChunkLength / 2; --cut)
    if (text.at(cut - 1) == u' ' || text.at(cut - 1) == u'\t') return cut;
  return text.at(limit).isLowSurrogate() && text.at(limit - 1).isHighSurrogate() ? limit - 1 : limit;
}

// A place where the shown text differs from the original: the `removed`
// characters at `at` (a line break other than a line feed, or nothing where
// a long line is split) become a line feed that starts block `block`.
struct Edit {
  qsizetype at;
  int removed;
  int block;
  BlockJoin join;
};

std::vector<Edit> PlanEdits(const QString& text) {
  std::vector<Edit> edits;
  int block = 0;
  qsizetype blockStart = 0;
  for (qsizetype i = 0; i < text.size();) {
    const LineBreak lineBreak = LineBreakAt(text, i);
    if (lineBreak.length > 0) {
      ++block;
      if (lineBreak.join != kLineFeed) edits.push_back({i, lineBreak.length, block, lineBreak.join});
      i += lineBreak.length;
      blockStart = i;
      continue;
    }
    if (i - blockStart == LongTextView::kChunkLength) {
      blockStart = SplitPoint(text, blockStart, i);
      edits.push_back({blockStart, 0, ++block, kNothing});
    }
    ++i;
  }
  return edits;
}

QString ShownText(const QString& text, const std::vector<Edit>& edits) {
  QString shown;
  shown.reserve(text.size() + static_cast<qsizetype>(edits.size()));
  qsizetype copied = 0;
  for (const Edit& edit : edits) {
    shown.append(QStringView(text).mid(copied, edit.at - copied));
    shown.append(u'\n');
    copied = edit.at + edit.removed;
  }
  shown.append(QStringView(text).mid(copied));
  return shown;
}
}  // namespace

LongTextView::LongTextView(QWidget* parent) : QPlainTextEdit(parent) {
  setReadOnly(true);
  setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  setLineWrapMode(WidgetWidth);
  setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
}

void LongTextView::SetContent(const QString& text) {
  const std::vector<Edit> edits = PlanEdits(text);
  setPlainText(edits.empty() ? text : ShownText(text, edits));
  for (const Edit& edit : edits) document()->findBlockByNumber(edit.block).setUserState(edit.join);
}

QString LongTextView::Content() const { return OriginalText(0, document()->characterCount() - 1); }

QMimeData* LongTextView::createMimeDataFromSelection() const {
  const QTextCursor cursor = textCursor();
  auto* data = new QMimeData;
  data->setText(OriginalText(cursor.selectionStart(), cursor.selectionEnd()));
  return data;
}

QString LongTextView::OriginalText(int from, int to) const {
  QString text;
  text.reserve(to - from);
  for (QTextBlock block = document()->findBlock(from); block.isValid() && block.position() <= to;
       block = block.next()) {
    if (block.position() > from) text.append(JoinText(block.userState()));
    const int start = qMax(from - block.position(), 0);
    const int end = qMin(to - block.position(), block.length() - 1);
    text.append(QStringView(block.text()).mid(start, end - start));
  }
  return text;
}
