// The hexadecimal dump of bytes, whole or a line at a time, and the view
// that shows it line by line.
#include <QClipboard>
#include <QGuiApplication>
#include <QScrollBar>
#include <QTest>

#include "base/HexDump.h"
#include "kit/text/HexDumpView.h"
#include "support/TestMain.h"

namespace {
// Three lines: two full ones and a short one.
const QByteArray kFox("The quick brown fox jumps over the lazy ");
// The 40 bytes of kFox split 16 + 16 + 8, so the offsets run 0, 10 and 20 in hexadecimal. The
// short line is padded until its text column starts where the full ones do.
const QString kFoxLines[] = {
    QStringLiteral("00000000  54 68 65 20 71 75 69 63  6B 20 62 72 6F 77 6E 20  |The quick brown |"),
    QStringLiteral("00000010  66 6F 78 20 6A 75 6D 70  73 20 6F 76 65 72 20 74  |fox jumps over t|"),
    QStringLiteral("00000020  68 65 20 6C 61 7A 79 20                           |he lazy |"),
};

// Byte i holds i * 7 modulo 256. As 7 is odd, the values repeat only after 256 bytes, or 16 dump
// lines, so neighbouring lines differ in their bytes as well as in their offsets. The loop writes
// every byte, which is why the array may start uninitialized.
QByteArray Counting(int size) {
  QByteArray bytes(size, Qt::Uninitialized);
  for (int i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 7);
  return bytes;
}

// The clipboard is emptied first, so a copy that does nothing yields an empty string and not the
// text of an earlier copy.
QString Copied(HexDumpView& view) {
  QGuiApplication::clipboard()->clear();
  QTest::keySequence(&view, QKeySequence::Copy);
  return QGuiApplication::clipboard()->text();
}

struct Click {
  int row;
  Qt::KeyboardModifiers modifiers;
};
}  // namespace

// Lets the list travel through QVariant from the data table to QFETCH. The macro specializes a Qt
// template, so it has to stand outside the anonymous namespace.
Q_DECLARE_METATYPE(QList<Click>)

class TestHexDump : public QObject {
  Q_OBJECT

 private slots:
  void hexDump_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("expected");
    QTest::newRow("no bytes") << QByteArray() << QString();
    QTest::newRow("one byte") << QByteArray("A")
                              << "00000000  41                                                |A|";
    QTest::newRow("eight bytes") << QByteArray("abcdefgh")
                                 << "00000000  61 62 63 64 65 66 67 68                           |abcdefgh|";
    // The ninth byte opens the second half of the line, set off by two spaces instead of one.
    QTest::newRow("nine bytes") << QByteArray("abcdefghi")
                                << "00000000  61 62 63 64 65 66 67 68  69                       |abcdefghi|";
    QTest::newRow("sixteen bytes")
        << QByteArray("0123456789ABCDEF")
        << "00000000  30 31 32 33 34 35 36 37  38 39 41 42 43 44 45 46  |0123456789ABCDEF|";
    QTest::newRow("seventeen bytes")
        << QByteArray("0123456789ABCDEFG")
        << "00000000  30 31 32 33 34 35 36 37  38 39 41 42 43 44 45 46  |0123456789ABCDEF|\n"
           "00000010  47                                                |G|";
    // The length is given because the literal starts with a NUL, where a plain C string would end.
    // 20 and 7E are the first and last characters shown as themselves; their neighbours 1F and 7F
    // become dots, as do bytes from 80 up.
    QTest::newRow("not printable") << QByteArray("\x00\x1f\x20\x7e\x7f\x80\xff\x0a", 8)
                                   << "00000000  00 1F 20 7E 7F 80 FF 0A                           |.. ~....|";
  }
  void hexDump() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, expected);
    QCOMPARE(Hex::HexDump(bytes), expected);
  }

  void hexDumpOffsetsCountOnAcrossLines() {
    const QStringList lines = Hex::HexDump(QByteArray(16 * 300 + 1, '\x01')).split(u'\n');
    QCOMPARE(lines.size(), 301);
    QVERIFY(lines.at(255).startsWith("00000FF0  01"));
    QVERIFY(lines.at(300).startsWith("000012C0  01 "));
    QVERIFY(lines.at(300).endsWith("  |.|"));
  }

  void linesOneByOneMakeTheWholeDump_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("no bytes") << QByteArray();
    QTest::newRow("one byte") << Counting(1);
    QTest::newRow("one full line") << Counting(16);
    QTest::newRow("short last line") << kFox;
    QTest::newRow("hundreds of lines") << Counting(16 * 300 + 5);
  }
  void linesOneByOneMakeTheWholeDump() {
    QFETCH(QByteArray, bytes);
    const QString dump = Hex::HexDump(bytes);
    // Splitting an empty string gives one empty part, which would count as a line; no bytes must
    // mean no lines.
    const QStringList lines = dump.isEmpty() ? QStringList() : dump.split(u'\n');
    QCOMPARE(Hex::HexDumpLineCount(bytes), lines.size());
    for (qsizetype line = 0; line < lines.size(); ++line) QCOMPARE(Hex::HexDumpLine(bytes, line), lines.at(line));
  }

  void theViewsRowsAreTheDumpLinesOfTheSharedBytes() {
    HexDumpView view;
    const QByteArray bytes = kFox;
    view.SetBytes(bytes);
    auto* model = qobject_cast<HexDumpModel*>(view.model());
    QVERIFY(model);
    // Equal contents would not be enough here: this holds only while both arrays use the same
    // buffer, so a deep copy in the view fails.
    QVERIFY(model->Bytes().isSharedWith(bytes));
    QCOMPARE(model->rowCount(), 3);
    for (int row = 0; row < 3; ++row) {
      const QModelIndex index = model->index(row);
      QCOMPARE(index.data().toString(), kFoxLines[row]);
      QVERIFY(!(model->flags(index) & Qt::ItemIsEditable));
    }
    QCOMPARE(view.editTriggers(), QAbstractItemView::NoEditTriggers);
    QVERIFY(view.uniformItemSizes());
    // Monospaced, so that the columns of the dump line up.
    const QFontMetricsF metrics(view.font());
    // Narrow and wide characters are measured against M; in a proportional font the dot and the W
    // would differ.
    for (QChar c : QStringLiteral(".|W0 i"))
      QCOMPARE(metrics.horizontalAdvance(c), metrics.horizontalAdvance(QLatin1Char('M')));
  }

  void newBytesStartAtTheTopAndAFontSizeResizesTheRows() {
    HexDumpView view;
    view.resize(600, 300);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // Ten thousand lines overflow the 300 pixel view, so there is a scrolled position for the next
    // SetBytes to reset.
    view.SetBytes(Counting(16 * 10000));
    QCOMPARE(view.model()->rowCount(), 10000);
    view.scrollToBottom();
    QVERIFY(view.verticalScrollBar()->value() > 0);
    QVERIFY(view.viewport()->rect().contains(view.visualRect(view.model()->index(9999, 0))));
    view.SetBytes(kFox);
    QCOMPARE(view.verticalScrollBar()->value(), 0);
    QCOMPARE(view.indexAt(QPoint(2, 2)).row(), 0);

    const int height = view.visualRect(view.model()->index(0, 0)).height();
    QFont font = view.font();
    font.setPointSizeF(font.pointSizeF() * 2);
    view.setFont(font);
    // Asks for more than one and a half times the height, not double, since any fixed padding in a
    // row does not grow with the font.
    QVERIFY(view.visualRect(view.model()->index(0, 0)).height() > height * 3 / 2);
  }

  void copyingGivesTheSelectedLinesInOrder_data() {
    QTest::addColumn<QList<Click>>("clicks");
    QTest::addColumn<QString>("expected");
    const QString l0 = kFoxLines[0], l1 = kFoxLines[1], l2 = kFoxLines[2];
    QTest::newRow("one row") << QList<Click>{{1, Qt::NoModifier}} << l1;
    QTest::newRow("rows 1 to 2") << QList<Click>{{1, Qt::NoModifier}, {2, Qt::ShiftModifier}} << l1 + "\n" + l2;
    // The first click sets the anchor at row 2 and the range grows up to row 0, yet the copy runs
    // from top to bottom.
    QTest::newRow("shift-click upwards") << QList<Click>{{2, Qt::NoModifier}, {0, Qt::ShiftModifier}}
                                         << l0 + "\n" + l1 + "\n" + l2;
    QTest::newRow("ctrl-clicks out of order") << QList<Click>{{2, Qt::NoModifier}, {0, Qt::ControlModifier}}
                                              << l0 + "\n" + l2;
    // The shift-click selects rows 0 to 2, then the ctrl-click toggles row 1 off, leaving a gap
    // that the copy skips without an empty line.
    QTest::newRow("a ctrl-click takes a row out")
        << QList<Click>{{0, Qt::NoModifier}, {2, Qt::ShiftModifier}, {1, Qt::ControlModifier}} << l0 + "\n" + l2;
  }
  void copyingGivesTheSelectedLinesInOrder() {
    QFETCH(QList<Click>, clicks);
    QFETCH(QString, expected);
    HexDumpView view;
    view.resize(600, 300);
    view.show();
    // The click points come from visualRect, so the view has to be on screen and laid out first.
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.SetBytes(kFox);
    for (const Click& click : clicks)
      QTest::mouseClick(view.viewport(), Qt::LeftButton, click.modifiers,
                        view.visualRect(view.model()->index(click.row, 0)).center());
    QCOMPARE(Copied(view), expected);
    // Whatever the clicks left selected, selecting all must copy exactly the whole dump, with no
    // line end after the last line.
    QTest::keySequence(&view, QKeySequence::SelectAll);
    QCOMPARE(Copied(view), Hex::HexDump(kFox));
  }
};

TABULON_TEST_MAIN(TestHexDump)
#include "tst_hexdump.moc"
