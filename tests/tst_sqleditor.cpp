// The SQL editor on a pasted line of a megabyte: it keeps the line in short
// blocks, and what the user types, deletes, copies and undoes is the text
// as one line.
#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include "kit/text/SqlEditor.h"
#include "support/TestMain.h"

namespace {
constexpr int kPiece = SqlEditor::kChunkLength;

// A line of a dump: many rows of values, no line break.
QString DumpLine(int length) {
  QString line = QStringLiteral("INSERT INTO t VALUES ");
  for (int i = 0; line.size() < length; ++i) line += QStringLiteral("(%1, 'name %1', %2.5),").arg(i).arg(i * 3);
  return line;
}

// A line without blanks, so that its pieces end exactly at the piece length.
QString Digits(int length) {
  QString text(length, Qt::Uninitialized);
  for (int i = 0; i < length; ++i) text[i] = QChar(u'0' + i % 10);
  return text;
}

void Paste(SqlEditor& editor, const QString& text) {
  QGuiApplication::clipboard()->setText(text);
  QTest::keySequence(&editor, QKeySequence::Paste);
}

// Puts the caret at a position of the document, as a click there does.
void PlaceCaret(SqlEditor& editor, int position) {
  QTextCursor cursor = editor.textCursor();
  cursor.setPosition(position);
  editor.setTextCursor(cursor);
}
}  // namespace

class TestSqlEditor : public QObject {
  Q_OBJECT
  std::unique_ptr<SqlEditor> FEditor;

  SqlEditor& Editor() { return *FEditor; }

 private slots:
  void init() {
    FEditor = std::make_unique<SqlEditor>();
    FEditor->resize(760, 480);
    FEditor->show();
    QVERIFY(QTest::qWaitForWindowExposed(FEditor.get()));
    FEditor->setFocus();
  }
  void cleanup() { FEditor.reset(); }

  // Paste, typing at the end, copying all and undo: the text stays the
  // line, while no block of the document is longer than a piece.
  void aPastedMegabyteLineStaysOneLine() {
    const QString line = DumpLine(1024 * 1024);
    QTest::keyClicks(&Editor(), "-- dump");
    QTest::keyClick(&Editor(), Qt::Key_Return);
    Paste(Editor(), line);
    QCOMPARE(Editor().Text(), "-- dump\n" + line);
    QVERIFY(Editor().document()->blockCount() > line.size() / kPiece);
    for (QTextBlock block = Editor().document()->firstBlock(); block.isValid(); block = block.next())
      QVERIFY(block.length() <= kPiece + 1);
    QTest::keyClick(&Editor(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(&Editor(), ";x");
    QCOMPARE(Editor().Text(), "-- dump\n" + line + ";x");
    QTest::keySequence(&Editor(), QKeySequence::SelectAll);
    QTest::keySequence(&Editor(), QKeySequence::Copy);
    QCOMPARE(QGuiApplication::clipboard()->text(), "-- dump\n" + line + ";x");
    // The typing at the end joins the paste's undo step.
    QTest::keySequence(&Editor(), QKeySequence::Undo);
    QCOMPARE(Editor().Text(), QStringLiteral("-- dump\n"));
  }

  // Keys at the join of two pieces act on the characters of the line;
  // undo brings the line back as it was.
  void keysAtAJoinActOnTheLine_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("atPieceEnd");
    QTest::addColumn<QString>("expected");
    const QString line = Digits(2 * kPiece);
    QTest::newRow("backspace at a piece's start")
        << int(Qt::Key_Backspace) << false << QString(line).remove(kPiece - 1, 1);
    QTest::newRow("delete at a piece's end") << int(Qt::Key_Delete) << true << QString(line).remove(kPiece, 1);
    QTest::newRow("enter at a piece's start") << int(Qt::Key_Return) << false << QString(line).insert(kPiece, u'\n');
    QTest::newRow("enter at a piece's end") << int(Qt::Key_Return) << true << QString(line).insert(kPiece, u'\n');
  }
  void keysAtAJoinActOnTheLine() {
    QFETCH(int, key);
    QFETCH(bool, atPieceEnd);
    QFETCH(QString, expected);
    const QString line = Digits(2 * kPiece);
    Paste(Editor(), line);
    QCOMPARE(Editor().document()->blockCount(), 2);
    const QTextBlock second = Editor().document()->findBlockByNumber(1);
    PlaceCaret(Editor(), atPieceEnd ? second.position() - 1 : second.position());
    QTest::keyClick(&Editor(), Qt::Key(key));
    QCOMPARE(Editor().Text(), expected);
    // What follows a new line is a line of its own, also when typed into.
    QTest::keyClicks(&Editor(), "x");
    QCOMPARE(Editor().Text().count(u'\n'), expected.count(u'\n'));
    QTest::keySequence(&Editor(), QKeySequence::Undo);
    QTest::keySequence(&Editor(), QKeySequence::Undo);
    QCOMPARE(Editor().Text(), line);
  }

  // Line breaks of every kind in pasted text become line feeds; set text
  // comes back exactly.
  void lineBreaksAndSetText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    const QString digits = Digits(kPiece + 10);
    QTest::newRow("CR LF") << "SELECT 1;\r\nSELECT 2" << "SELECT 1;\nSELECT 2";
    QTest::newRow("CR") << "SELECT 1;\rSELECT 2" << "SELECT 1;\nSELECT 2";
    QTest::newRow("long lines around a break") << digits + "\r\n" + digits << digits + "\n" + digits;
    QTest::newRow("trailing break") << "SELECT 1\n" << "SELECT 1\n";
  }
  void lineBreaksAndSetText() {
    QFETCH(QString, text);
    QFETCH(QString, expected);
    Paste(Editor(), text);
    QCOMPARE(Editor().Text(), expected);
    Editor().SetText(expected);
    QCOMPARE(Editor().Text(), expected);
    QVERIFY(!Editor().document()->isUndoAvailable());
  }

  // A string that goes on from one piece into the next is coloured as a
  // string there too.
  void aStringGoesOnIntoTheNextPiece() {
    Paste(Editor(), "SELECT '" + Digits(kPiece + 100) + "' FROM t");
    const QTextBlock second = Editor().document()->findBlockByNumber(1);
    QVERIFY(second.isValid());
    const QList<QTextLayout::FormatRange> formats = second.layout()->formats();
    QVERIFY(!formats.isEmpty());
    QCOMPARE(formats.first().start, 0);
    const QColor stringColour = formats.first().format.foreground().color();
    const QTextBlock first = Editor().document()->firstBlock();
    bool sameAsFirstPieceString = false;
    for (const QTextLayout::FormatRange& range : first.layout()->formats())
      sameAsFirstPieceString |= range.start == 7 && range.format.foreground().color() == stringColour;
    QVERIFY(sameAsFirstPieceString);
  }
};

TABULON_TEST_MAIN(TestSqlEditor)
#include "tst_sqleditor.moc"
