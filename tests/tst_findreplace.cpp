// The find and replace bar under a SQL editor, driven with keys and clicks:
// opening it, finding round the text with each key and button, the case and
// whole-word choices, replacing one match and all of them in one undo step,
// also where a long line is kept in several pieces.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include "kit/text/FindReplaceBar.h"
#include "kit/text/SqlEditor.h"
#include "support/TestMain.h"

namespace {
constexpr int kPiece = SqlEditor::kChunkLength;

QString NotFound(const QString& text) { return QStringLiteral(" 找不到 \"%1\" ").arg(text); }
const QString kWrappedForward = QStringLiteral(" 已从头开始查找 ");
const QString kWrappedBackward = QStringLiteral(" 已从末尾开始查找 ");

// A line without blanks, kept in pieces that end exactly at kPiece; the
// word "join" is cut in two by the first join.
QString LineAcrossAJoin() { return QString(kPiece - 2, u'x') + QStringLiteral("join") + QString(10, u'x'); }
}  // namespace

class TestFindReplace : public QObject {
  Q_OBJECT
  std::unique_ptr<QWidget> FWindow;
  SqlEditor* FEditor = nullptr;
  FindReplaceBar* FBar = nullptr;

  template <typename Control>
  Control* Child(const char* name) const {
    return FBar->findChild<Control*>(QLatin1String(name));
  }
  QLineEdit* FindBox() const { return Child<QLineEdit>("edtFindText"); }
  QLineEdit* ReplaceBox() const { return Child<QLineEdit>("edtReplaceText"); }
  QString Tip() const { return Child<QLabel>("lblFindTip")->text(); }
  void Click(const char* name) const { QTest::mouseClick(Child<QWidget>(name), Qt::LeftButton); }
  // Ctrl+F or Ctrl+R in the editor, then the text to find typed.
  void Open(Qt::Key key, const QString& needle) const {
    QTest::keyClick(FEditor, key, Qt::ControlModifier);
    QTest::keyClicks(FindBox(), needle);
  }
  int SelectionStart() const { return FEditor->textCursor().selectionStart(); }

 private slots:
  void init() {
    FWindow = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(FWindow.get());
    FEditor = new SqlEditor(FWindow.get());
    layout->addWidget(FEditor, 1);
    FBar = new FindReplaceBar(*FEditor, FWindow.get());
    layout->addWidget(FBar);
    FWindow->resize(900, 480);
    FWindow->show();
    FWindow->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(FWindow.get()));
    QVERIFY(!FBar->isVisible());
    FEditor->setFocus();
  }
  void cleanup() { FWindow.reset(); }

  // Ctrl+F and Ctrl+R take a short selection of one line as the text to
  // find; in the bar they switch the replace row; Escape gives the focus
  // back to the editor.
  void openingTakesAShortSelection_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<QTestEventList>("selecting");
    QTest::addColumn<QString>("taken");
    QTest::addColumn<bool>("replacing");
    QTestEventList word;
    word.addKeyClick(Qt::Key_Right, Qt::ControlModifier);
    for (int i = 0; i < 4; ++i) word.addKeyClick(Qt::Key_Right, Qt::ShiftModifier);
    QTestEventList twoLines;
    twoLines.addKeyClick(Qt::Key_Right, Qt::ControlModifier);
    twoLines.addKeyClick(Qt::Key_Down, Qt::ShiftModifier);
    QTestEventList longLine;
    longLine.addKeyClick(Qt::Key_Down);
    longLine.addKeyClick(Qt::Key_Down);
    longLine.addKeyClick(Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::newRow("a word, Ctrl+F") << int(Qt::Key_F) << word << "name" << false;
    QTest::newRow("a word, Ctrl+R") << int(Qt::Key_R) << word << "name" << true;
    QTest::newRow("two lines") << int(Qt::Key_F) << twoLines << "" << false;
    QTest::newRow("a long line") << int(Qt::Key_R) << longLine << "" << true;
    QTest::newRow("nothing") << int(Qt::Key_F) << QTestEventList() << "" << false;
  }
  void openingTakesAShortSelection() {
    QFETCH(int, key);
    QFETCH(QTestEventList, selecting);
    QFETCH(QString, taken);
    QFETCH(bool, replacing);
    FEditor->SetText("SELECT name\nFROM t\n-- " + QString(FindReplaceBar::kLongestSelectionTaken, u'x'));
    selecting.simulate(FEditor);
    QTest::keyClick(FEditor, Qt::Key(key), Qt::ControlModifier);
    QVERIFY(FBar->isVisible());
    QTRY_COMPARE(FBar->height(), (replacing ? 2 : 1) * FindReplaceBar::kRowHeight);
    QCOMPARE(ReplaceBox()->isVisible(), replacing);
    QCOMPARE(FindBox()->text(), taken);
    QCOMPARE(QApplication::focusWidget(), FindBox());
    QTest::keyClick(FindBox(), replacing ? Qt::Key_F : Qt::Key_R, Qt::ControlModifier);
    QCOMPARE(ReplaceBox()->isVisible(), !replacing);
    QTest::keyClick(FindBox(), Qt::Key_Escape);
    QVERIFY(!FBar->isVisible());
    QCOMPARE(QApplication::focusWidget(), FEditor);
  }

  // Next and previous go round the text's end and start and show the match,
  // also one far down, whichever key or button asks.
  void findsRoundTheText_data() {
    QTest::addColumn<QString>("way");
    QTest::newRow("Enter in the find box") << "enter";
    QTest::newRow("F3 in the find box") << "f3 in bar";
    QTest::newRow("F3 in the editor") << "f3 in editor";
    QTest::newRow("buttons") << "buttons";
  }
  void findsRoundTheText() {
    QFETCH(QString, way);
    const QString text = "select 1;\n" + QStringLiteral("-- line\n").repeated(300) + "SELECT 2; Select 3";
    const int last = int(text.lastIndexOf(QLatin1String("select"), -1, Qt::CaseInsensitive));
    const int middle = int(text.lastIndexOf(QLatin1String("select"), last - 1, Qt::CaseInsensitive));
    FEditor->SetText(text);
    Open(Qt::Key_F, "select");
    QWidget* keys = FindBox();
    if (way == "f3 in editor") {
      QTest::keyClick(FindBox(), Qt::Key_Escape);
      keys = FEditor;
    }
    const auto step = [&](bool backward) {
      if (way == "buttons")
        Click(backward ? "sbtnFindPrevious" : "sbtnFindNext");
      else if (way == "enter")
        QTest::keyClick(keys, Qt::Key_Return, backward ? Qt::ShiftModifier : Qt::NoModifier);
      else
        QTest::keyClick(keys, Qt::Key_F3, backward ? Qt::ShiftModifier : Qt::NoModifier);
    };
    const struct {
      bool backward;
      int start;
      QString tip;
    } steps[] = {{false, 0, ""},
                 {false, middle, ""},
                 {false, last, ""},
                 {false, 0, kWrappedForward},
                 {true, last, kWrappedBackward},
                 {true, middle, ""}};
    for (const auto& expected : steps) {
      step(expected.backward);
      QVERIFY(FBar->isVisible());
      QCOMPARE(SelectionStart(), expected.start);
      QCOMPARE(FEditor->SelectedText().toLower(), QStringLiteral("select"));
      QCOMPARE(Tip(), expected.tip);
      QVERIFY(FEditor->viewport()->rect().contains(FEditor->cursorRect()));
    }
  }

  // With nothing to find, what would search asks for the text instead.
  void nothingToFindAsksForIt_data() {
    QTest::addColumn<QString>("way");
    QTest::newRow("F3") << "F3";
    QTest::newRow("Shift+F3") << "Shift+F3";
    for (const char* button : {"sbtnFindPrevious", "sbtnReplace", "sbtnReplaceAll"}) QTest::newRow(button) << button;
  }
  void nothingToFindAsksForIt() {
    QFETCH(QString, way);
    FEditor->SetText("SELECT 1");
    if (way.startsWith("sbtn")) {
      QTest::keyClick(FEditor, Qt::Key_R, Qt::ControlModifier);
      Click(qPrintable(way));
    } else {
      QTest::keyClick(FEditor, Qt::Key_F3, way == "Shift+F3" ? Qt::ShiftModifier : Qt::NoModifier);
    }
    QVERIFY(FBar->isVisible());
    QCOMPARE(QApplication::focusWidget(), FindBox());
    QCOMPARE(Tip(), QString());
    QCOMPARE(FEditor->Text(), QStringLiteral("SELECT 1"));
  }

  // The matches found one after another, round to the first, with the case
  // and whole-word choices clicked; also one across the join of a long
  // line's pieces.
  void caseAndWholeWord_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("needle");
    QTest::addColumn<bool>("matchCase");
    QTest::addColumn<bool>("wholeWord");
    QTest::addColumn<QList<int>>("starts");
    const QString sql = QStringLiteral("SELECT id, user_id, ID FROM users -- identity");
    QTest::newRow("any case, in words") << sql << "id" << false << false << QList<int>{7, 16, 20, 37};
    QTest::newRow("case") << sql << "id" << true << false << QList<int>{7, 16, 37};
    QTest::newRow("whole words, _ is in a word") << sql << "id" << false << true << QList<int>{7, 20};
    QTest::newRow("case and whole words") << sql << "ID" << true << true << QList<int>{20};
    QTest::newRow("whole word at the end") << sql << "identity" << false << true << QList<int>{37};
    QTest::newRow("no such case") << sql << "USERS" << true << false << QList<int>{};
    QTest::newRow("across a piece join") << LineAcrossAJoin() << "JOIN" << false << true << QList<int>{};
    QTest::newRow("across a piece join, in a word")
        << LineAcrossAJoin() << "JOIN" << false << false << QList<int>{kPiece - 2};
  }
  void caseAndWholeWord() {
    QFETCH(QString, text);
    QFETCH(QString, needle);
    QFETCH(bool, matchCase);
    QFETCH(bool, wholeWord);
    QFETCH(QList<int>, starts);
    FEditor->SetText(text);
    Open(Qt::Key_F, needle);
    if (matchCase) Click("chkMatchCase");
    if (wholeWord) Click("chkWholeWord");
    QCOMPARE(Child<QCheckBox>("chkMatchCase")->isChecked(), matchCase);
    QCOMPARE(Child<QCheckBox>("chkWholeWord")->isChecked(), wholeWord);
    QList<int> found;
    for (int i = 0; i <= starts.size(); ++i) {
      QTest::keyClick(FindBox(), Qt::Key_Return);
      if (!Tip().isEmpty()) break;
      QCOMPARE(FEditor->SelectedText().compare(needle, Qt::CaseInsensitive), 0);
      found.append(SelectionStart());
    }
    QCOMPARE(found, starts);
    QCOMPARE(Tip(), starts.isEmpty() ? NotFound(needle) : kWrappedForward);
  }

  // Replace puts the replacement in place of a selected match, each as an
  // undo step of its own, and goes on to the next; a selection that is no
  // match is only replaced by the next match selected.
  void replacesOneAtATime() {
    FEditor->SetText("a = 1 OR A = 2");
    Open(Qt::Key_R, "a");
    QTest::mouseClick(ReplaceBox(), Qt::LeftButton);
    QTest::keyClicks(ReplaceBox(), "col");
    const struct {
      QString text;
      int start;
      QString tip;
    } clicks[] = {{"a = 1 OR A = 2", 0, ""}, {"col = 1 OR A = 2", 11, ""}, {"col = 1 OR col = 2", 14, NotFound("a")}};
    for (const auto& expected : clicks) {
      Click("sbtnReplace");
      QCOMPARE(FEditor->Text(), expected.text);
      QCOMPARE(SelectionStart(), expected.start);
      QCOMPARE(Tip(), expected.tip);
    }
    QTest::keyClick(ReplaceBox(), Qt::Key_Escape);
    QTest::keySequence(FEditor, QKeySequence::Undo);
    QCOMPARE(FEditor->Text(), QStringLiteral("col = 1 OR A = 2"));
  }

  // A match that ends or begins where a piece of a long line ends is
  // selected and replaced inside its piece: the line keeps its pieces.
  void replacingAtAJoinKeepsThePieces_data() {
    QTest::addColumn<QString>("needle");
    QTest::newRow("ends at the join") << "xjo";
    QTest::newRow("begins at the join") << "in";
  }
  void replacingAtAJoinKeepsThePieces() {
    QFETCH(QString, needle);
    const QString line = LineAcrossAJoin();
    FEditor->SetText(line);
    QCOMPARE(FEditor->document()->blockCount(), 2);
    Open(Qt::Key_R, needle);
    QTest::mouseClick(ReplaceBox(), Qt::LeftButton);
    QTest::keyClicks(ReplaceBox(), "#");
    Click("sbtnReplace");
    QCOMPARE(FEditor->SelectedText(), needle);
    Click("sbtnReplace");
    QCOMPARE(FEditor->Text(), QString(line).replace(needle, "#"));
    QCOMPARE(FEditor->document()->blockCount(), 2);
  }

  // Replace all puts the replacement, as it stands, in place of every
  // match; long lines stay the lines they were, and one undo in the editor
  // brings the text back exactly.
  void replaceAllIsOneUndoStep_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("needle");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<int>("count");
    QTest::newRow("taken literally") << "SELECT a, A.b, 'a' FROM a" << "a" << "$1\\1&%1" << 4;
    QTest::newRow("next to each other") << "aaaaa" << "aa" << "b" << 2;
    QTest::newRow("across a piece join") << "join\n" + LineAcrossAJoin() + "\nJOIN" << "join" << "joined" << 3;
    QTest::newRow("removed from a line of pieces")
        << QStringLiteral("0123456789").repeated(3 * kPiece / 10) + "\n-- 45" << "45" << "" << 3 * kPiece / 10 + 1;
    QTest::newRow("by a line longer than a piece") << "SELECT x\nFROM t" << "x" << QString(kPiece + 100, u'y') << 1;
  }
  void replaceAllIsOneUndoStep() {
    QFETCH(QString, text);
    QFETCH(QString, needle);
    QFETCH(QString, replacement);
    QFETCH(int, count);
    FEditor->SetText(text);
    Open(Qt::Key_R, needle);
    QGuiApplication::clipboard()->setText(replacement);
    QTest::mouseClick(ReplaceBox(), Qt::LeftButton);
    QTest::keySequence(ReplaceBox(), QKeySequence::Paste);
    QCOMPARE(ReplaceBox()->text(), replacement);
    Click("sbtnReplaceAll");
    QCOMPARE(Tip(), QStringLiteral(" 已替换 %1 处 ").arg(count));
    QCOMPARE(FEditor->Text(), QString(text).replace(needle, replacement, Qt::CaseInsensitive));
    QTest::keyClick(Child<QWidget>("sbtnReplaceAll"), Qt::Key_Escape);
    QCOMPARE(QApplication::focusWidget(), FEditor);
    QTest::keySequence(FEditor, QKeySequence::Undo);
    QCOMPARE(FEditor->Text(), text);
    QVERIFY(!FEditor->document()->isUndoAvailable());
  }
};

TABULON_TEST_MAIN(TestFindReplace)
#include "tst_findreplace.moc"
