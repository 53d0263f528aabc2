// The long text view: long lines split into short blocks, the original text
// kept for Content() and for copying.
#include <QClipboard>
#include <QGuiApplication>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>

#include "kit/text/LongTextView.h"
#include "support/TestMain.h"

namespace {
// Checks that a text can go into the view, be cut into blocks of bounded length, and come back
// unchanged through Content() and through the clipboard. The helpers build lines of known length,
// read the blocks straight from the document, and copy by position through the real key sequence.
// Expected counts and positions are written in terms of this constant, so they follow the view's
// own limit. The comparisons give an index of the first difference, so a failure on a megabyte of
// text prints a number and not the text.
constexpr int kChunk = LongTextView::kChunkLength;

// Digits over and over: a line without blanks, so it is split at the chunk length.
QString Digits(int length) {
  // The characters start out undefined, so the loop below has to set every one of them.
  QString text(length, Qt::Uninitialized);
  for (int i = 0; i < length; ++i) text[i] = QChar(u'0' + i % 10);
  return text;
}

// Index of the first character where the texts differ; -1 when they are equal.
qsizetype FirstDifference(const QString& a, const QString& b) {
  // Only the shared length can be compared character by character. When one text is the beginning
  // of the other, that length is the answer: "ab" against "abc" gives 2.
  const qsizetype common = qMin(a.size(), b.size());
  for (qsizetype i = 0; i < common; ++i)
    if (a.at(i) != b.at(i)) return i;
  return a.size() == b.size() ? -1 : common;
}

// Reads the document and not Content(), so the cuts between chunks show up as separate entries. An
// empty document still has one block and gives one empty text.
QStringList BlockTexts(const LongTextView& view) {
  QStringList texts;
  for (QTextBlock block = view.document()->firstBlock(); block.isValid(); block = block.next())
    texts.append(block.text());
  return texts;
}

// Selects from one document position to another and copies with the keyboard shortcut. A break
// between blocks takes one position, whether it came from the text or from a split. With from
// greater than to, the selection runs backwards.
QString Copied(LongTextView& view, int from, int to) {
  QTextCursor cursor(view.document());
  cursor.setPosition(from);
  cursor.setPosition(to, QTextCursor::KeepAnchor);
  view.setTextCursor(cursor);
  // Without this, a copy that does nothing could pass with the text left by the previous one.
  QGuiApplication::clipboard()->clear();
  QTest::keySequence(&view, QKeySequence::Copy);
  return QGuiApplication::clipboard()->text();
}
}  // namespace

class TestLongTextView : public QObject {
  Q_OBJECT

 private slots:
  void contentComesBackExactly_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("blocks");
    const QString emoji = QStringLiteral("😀");
    QTest::newRow("empty") << QString() << 1;
    QTest::newRow("short lines") << QStringLiteral("a\nbc\n\nd") << 4;
    QTest::newRow("trailing line feed") << QStringLiteral("a\nb\n") << 3;
    QTest::newRow("exactly one chunk") << Digits(kChunk) << 1;
    QTest::newRow("one past a chunk") << Digits(kChunk + 1) << 2;
    QTest::newRow("long line") << Digits(2 * kChunk + 5) << 3;
    // Six blocks: "head", three pieces of the 10000 digits, "tail", and the empty block after the
    // last line feed.
    QTest::newRow("long line between short ones")
        << QStringLiteral("head\n") + Digits(10000) + QStringLiteral("\ntail\n") << 6;
    // The emoji takes two UTF-16 units, at kChunk - 1 and kChunk. A cut at the limit would part
    // them, so the first block ends one unit early.
    QTest::newRow("pair across the limit, odd start") << Digits(kChunk - 1) + emoji + QStringLiteral("z") << 2;
    QTest::newRow("chinese and pairs") << QStringLiteral("中") + emoji.repeated(3000) << 2;
    QTest::newRow("chinese only") << QStringLiteral("汉字").repeated(kChunk) << 2;
    // QPlainTextEdit's plain text gives back a no-break space as a blank and its separators as
    // line feeds, so this row fails if Content() is rebuilt from the document.
    QTest::newRow("every kind of break")
        << QStringLiteral("a\r\nb\rc\u2029d\u2028e\uFDD0f\uFDD1g\u00A0h") + QChar(0) + QStringLiteral("i\t\r\n") << 7;
    QTest::newRow("long line ended by CR LF") << Digits(kChunk + 10) + QStringLiteral("\r\nx") << 3;
    // The division is exact only while the chunk length divides 1 << 20; for another length the
    // count would need rounding up.
    QTest::newRow("a megabyte line") << Digits(1 << 20) << (1 << 20) / kChunk;
  }
  void contentComesBackExactly() {
    QFETCH(QString, text);
    QFETCH(int, blocks);
    LongTextView view;
    view.SetContent(text);
    QCOMPARE(FirstDifference(view.Content(), text), qsizetype(-1));
    QCOMPARE(view.document()->blockCount(), blocks);
    for (const QString& block : BlockTexts(view)) {
      QVERIFY(block.size() <= kChunk);
      // A block that starts with a low surrogate means that a pair was cut in two.
      QVERIFY(block.isEmpty() || !block.front().isLowSurrogate());
    }
  }

  void shortLinesAreShownAsTheyAre() {
    LongTextView view;
    view.SetContent(QStringLiteral("one\ntwo\n\nthree"));
    QCOMPARE(BlockTexts(view), QStringList({"one", "two", "", "three"}));
    QVERIFY(view.isReadOnly());
    QCOMPARE(view.textInteractionFlags(), Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    QCOMPARE(view.lineWrapMode(), QPlainTextEdit::WidgetWidth);
  }

  void longProseIsSplitAfterABlank() {
    LongTextView view;
    const QString prose = QStringLiteral("lorem ipsum dolor ").repeated(1000);
    view.SetContent(prose);
    const QStringList blocks = BlockTexts(view);
    QVERIFY(blocks.size() > 1);
    // The last block is left out, because it holds whatever remains and may be short.
    for (qsizetype i = 0; i + 1 < blocks.size(); ++i) {
      QVERIFY(blocks.at(i).size() > kChunk / 2);
      QVERIFY(blocks.at(i).endsWith(u' '));
    }
    QCOMPARE(blocks.join(QString()), prose);
  }

  void copyingGivesTheOriginalText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("expected");
    // Shown as "first", the first chunk, the rest of the long line, "last":
    // the long line starts at 6 and goes on to a new block at 6 + kChunk + 1.
    const QString text = QStringLiteral("first\r\n") + Digits(kChunk + 100) + QStringLiteral("\nlast");
    // The 1 is the position taken by the split itself, which stands for no character of the
    // original. "first" and its line break take positions 0 to 5, though CR LF is two characters.
    const int rest = 6 + kChunk + 1;
    QTest::newRow("across the split and a line break")
        << text << 6 + kChunk - 3 << rest + 100 + 3 << Digits(kChunk).right(3) + Digits(kChunk + 100).right(100) + "\nla";
    QTest::newRow("from a line break into the split")
        << text << 3 << 6 + kChunk << QStringLiteral("st\r\n") + Digits(kChunk);
    QTest::newRow("everything") << text << 0 << 6 + kChunk + 1 + 100 + 5 << text;
    QTest::newRow("inside one block") << text << 1 << 3 << QStringLiteral("ir");
  }
  // Each range is copied forwards and backwards, so the result must not depend on which end the
  // cursor is at.
  void copyingGivesTheOriginalText() {
    QFETCH(QString, text);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QString, expected);
    LongTextView view;
    view.SetContent(text);
    QCOMPARE(FirstDifference(Copied(view, from, to), expected), qsizetype(-1));
    QCOMPARE(FirstDifference(Copied(view, to, from), expected), qsizetype(-1));
  }

  void aMegabyteLineScrollsToItsEndAndNewContentStartsAtTheTop() {
    LongTextView view;
    view.resize(600, 400);
    view.show();
    view.SetContent(Digits(1 << 20));
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.moveCursor(QTextCursor::End);
    QVERIFY(view.verticalScrollBar()->value() > 0);
    QVERIFY(view.viewport()->rect().contains(view.cursorRect()));
    QVERIFY(!view.grab().isNull());
    // Maps the cursor's place on the screen back to a position, which shows that layout and hit
    // testing agree at the far end of the line.
    QCOMPARE(view.cursorForPosition(view.cursorRect().center()).position(), view.textCursor().position());
    view.SetContent(Digits(1 << 19));
    QCOMPARE(view.verticalScrollBar()->value(), 0);
    QCOMPARE(view.textCursor().position(), 0);
  }
};

TABULON_TEST_MAIN(TestLongTextView)
#include "tst_longtextview.moc"
