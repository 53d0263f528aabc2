// The string grid's pieces for editing: the overlay an editing layer lays
// over the stored cells, NULL cells, single-cell selection and its copy,
// reading a pasted block back, the in-cell editor and the cells' marks.
#include <QAbstractItemModelTester>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <map>
#include <set>

#include "base/CellColumn.h"
#include "kit/grid/CellMarksDelegate.h"
#include "kit/grid/GridClipboard.h"
#include "kit/grid/GridOverlay.h"
#include "kit/grid/GridPopupMenu.h"
#include "kit/grid/StringGrid.h"
#include "kit/menu/MenuBar.h"
#include "kit/menu/MenuButton.h"
#include "support/TestMain.h"

using Block = QList<QStringList>;
using Cell = GridOverlay::Cell;
using Mark = GridOverlay::Mark;
using RowRanges = std::vector<std::pair<int, int>>;
using Columns = std::vector<int>;

namespace {
class MapOverlay : public GridOverlay {
 public:
  Cell CellAt(int column, int row) const override {
    const auto found = cells.find({column, row});
    return found == cells.end() ? Cell() : found->second;
  }
  bool RowStruck(int row) const override { return struck.count(row) > 0; }

  std::map<std::pair<int, int>, Cell> cells;
  std::set<int> struck;
};

Cell Shown(const QString& text, bool isNull = false, Mark mark = Mark::Pending) {
  Cell cell;
  cell.replaced = true;
  cell.text = text;
  cell.isNull = isNull;
  cell.mark = mark;
  return cell;
}

Cell Marked(Mark mark) {
  Cell cell;
  cell.mark = mark;
  return cell;
}

// A shown, active grid of columns a, b, c, d ("c" hidden, "d" shown before
// "b") and four rows of cells "r<row><column>".
void Fill(StringGrid& grid) {
  for (const char* name : {"a", "b", "c", "d"}) grid.AddColumn(QLatin1String(name), 70);
  grid.SetRowCount(4);
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 4; ++column)
      grid.SetCells(column, row, QStringLiteral("r%1%2").arg(row).arg(QChar('a' + column)));
  grid.SetColumnVisible(2, false);
  grid.horizontalHeader()->moveSection(3, 1);
  grid.resize(400, 300);
  grid.show();
  grid.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&grid));
}

QPoint At(const StringGrid& grid, int column, int row) {
  return grid.visualRect(grid.model()->index(row, column)).center();
}

void Click(StringGrid& grid, int column, int row, Qt::KeyboardModifiers modifiers = {}) {
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, modifiers, At(grid, column, row));
}

// The line editor open in the grid, nullptr when none is.
QLineEdit* Editor(const StringGrid& grid) {
  for (QLineEdit* editor : grid.viewport()->findChildren<QLineEdit*>())
    if (editor->isVisible()) return editor;
  return nullptr;
}

// Starts an edit of the cell the user's way.
void StartEdit(StringGrid& grid, const QString& how, int column, int row) {
  if (how == "double click") {  // a click, the second press that makes it double, its release
    Click(grid, column, row);
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, At(grid, column, row));
    QTest::mouseRelease(grid.viewport(), Qt::LeftButton, {}, At(grid, column, row));
    return;
  }
  Click(grid, column, row);
  if (how == "F2")
    QTest::keyClick(&grid, Qt::Key_F2);
  else if (how == "type")
    QTest::keyClick(&grid, 'X');
  else if (how == "delete")
    QTest::sendKeyEvent(QTest::Click, &grid, Qt::Key_Delete, QString(QChar(0x7F)), Qt::NoModifier);
  else if (how == "backspace")
    QTest::sendKeyEvent(QTest::Click, &grid, Qt::Key_Backspace, QStringLiteral("\b"), Qt::NoModifier);
}

void PressRightOn(StringGrid& grid, int column, int row) {
  QTest::mouseClick(grid.viewport(), Qt::RightButton, {}, At(grid, column, row));
}

void ChooseEntry(StringGrid& grid, const char* entryName) {
  auto* menu = grid.findChild<MenuBar*>(QStringLiteral("pmGrid"));
  QVERIFY(menu && menu->isVisible());
  auto* entry = menu->findChild<MenuButton*>(QLatin1String(entryName));
  QVERIFY2(entry && entry->isVisible() && entry->isEnabled(), entryName);
  QTest::mouseClick(entry, Qt::LeftButton);
  QVERIFY(!menu->isVisible());
}

// How the delegate would draw a cell.
class ProbeDelegate : public CellMarksDelegate {
 public:
  using CellMarksDelegate::CellMarksDelegate;
  QStyleOptionViewItem Option(const QModelIndex& index) const {
    QStyleOptionViewItem option;
    initStyleOption(&option, index);
    return option;
  }
};

// Pixels of the image inside the rectangle that differ from the colour.
int PixelsOtherThan(const QImage& image, const QRect& rect, QRgb colour) {
  int count = 0;
  for (int y = rect.top(); y <= rect.bottom(); ++y)
    for (int x = rect.left(); x <= rect.right(); ++x) count += image.pixel(x, y) != colour;
  return count;
}
}  // namespace

class TestGridEdit : public QObject {
  Q_OBJECT
 private slots:
  void init() { QApplication::clipboard()->clear(); }

  void nullCellsAreToldFromEmptyTexts() {
    CellColumn column;
    column.Append("long text");
    column.Append("");
    column.SetNull(0);
    QVERIFY(column.IsNull(0));
    QCOMPARE(column.Text(0), QString());
    QVERIFY(!column.IsNull(1));
    QCOMPARE(column.TextBytes(), qsizetype(0));
    column.Set(0, QStringLiteral("back"));
    QVERIFY(!column.IsNull(0));
    QCOMPARE(column.Text(0), QStringLiteral("back"));

    StringGrid grid;
    grid.AddColumn(QStringLiteral("a"), 40);
    grid.SetRowCount(3);
    grid.SetCells(0, 0, QStringLiteral("x"));
    QSignalSpy changes(grid.model(), &QAbstractItemModel::dataChanged);
    grid.SetNull(0, 0);
    grid.SetNull(0, 2);  // beyond the stored cells
    QCOMPARE(changes.count(), 2);
    QVERIFY(grid.IsNull(0, 0) && grid.StoredIsNull(0, 0) && grid.IsNull(0, 2));
    QVERIFY(!grid.IsNull(0, 1));
    QCOMPARE(grid.Cells(0, 0), QString());
    QCOMPARE(grid.model()->index(0, 0).data().toString(), QString());
  }

  void overlayIsWhatTheGridShows() {
    StringGrid grid;
    QAbstractItemModelTester tester(grid.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    Fill(grid);
    MapOverlay overlay;
    overlay.cells[{0, 1}] = Shown(QStringLiteral("new\nline"));
    overlay.cells[{1, 1}] = Shown(QString(), true);
    overlay.cells[{3, 1}] = Marked(Mark::Pending);
    grid.SetOverlay(&overlay);
    QCOMPARE(grid.Cells(0, 1), QStringLiteral("new\nline"));
    QCOMPARE(grid.StoredCells(0, 1), QStringLiteral("r1a"));
    QCOMPARE(grid.model()->index(1, 0).data().toString(), QStringLiteral("new line"));
    QCOMPARE(grid.model()->index(1, 0).data(Qt::EditRole).toString(), QStringLiteral("new\nline"));
    QVERIFY(grid.IsNull(1, 1) && !grid.StoredIsNull(1, 1));
    QCOMPARE(grid.Cells(1, 1), QString());
    QCOMPARE(grid.StoredCells(1, 1), QStringLiteral("r1b"));
    QCOMPARE(grid.Cells(3, 1), QStringLiteral("r1d"));  // marked only

    // A copy takes what is shown.
    Click(grid, 0, 1);
    QTest::keySequence(&grid, QKeySequence::Copy);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("\"new\nline\"\tr1d\t\n"));

    // The editing layer changes its cells and tells which rows to show again.
    QSignalSpy changes(grid.model(), &QAbstractItemModel::dataChanged);
    QSignalSpy resets(grid.model(), &QAbstractItemModel::modelReset);
    overlay.cells[{3, 2}] = Shown(QStringLiteral("typed"));
    grid.RefreshRows(1, 2);
    grid.RefreshRows(-4, 99);
    QCOMPARE(changes.count(), 2);
    QCOMPARE(changes[0][0].value<QModelIndex>(), grid.model()->index(1, 0));
    QCOMPARE(changes[0][1].value<QModelIndex>(), grid.model()->index(2, 3));
    QCOMPARE(changes[1][0].value<QModelIndex>(), grid.model()->index(0, 0));
    QCOMPARE(changes[1][1].value<QModelIndex>(), grid.model()->index(3, 3));
    QCOMPARE(resets.count(), 0);
    QCOMPARE(grid.model()->index(2, 3).data().toString(), QStringLiteral("typed"));

    grid.SetOverlay(nullptr);
    QCOMPARE(grid.Cells(0, 1), QStringLiteral("r1a"));
    QVERIFY(!grid.IsNull(1, 1));
  }

  // Single cells selected the user's ways: the rows and columns holding a
  // selected cell, and the block Ctrl+C copies.
  void cellsAreSelectedAndCopiedAsABlock_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<RowRanges>("rows");
    QTest::addColumn<Columns>("columns");
    QTest::addColumn<QString>("copied");
    QTest::newRow("one cell") << "click" << RowRanges{{2, 2}} << Columns{1} << "r2b\n";
    QTest::newRow("shift click") << "shift click" << RowRanges{{1, 2}} << Columns{3, 1}
                                 << "r1d\tr1b\nr2d\tr2b\n";
    QTest::newRow("shift arrows") << "shift arrows" << RowRanges{{0, 1}} << Columns{0, 3}
                                  << "r0a\tr0d\nr1a\tr1d\n";
    QTest::newRow("ctrl click apart") << "ctrl click" << RowRanges{{0, 0}, {3, 3}} << Columns{0, 1}
                                      << "r0a\tr0b\nr3a\tr3b\n";
    QTest::newRow("ctrl+a, hidden column left out")
        << "select all" << RowRanges{{0, 3}} << Columns{0, 3, 1}
        << "r0a\tr0d\tr0b\nr1a\tr1d\tr1b\nr2a\tr2d\tr2b\nr3a\tr3d\tr3b\n";
    QTest::newRow("nothing selected: the current cell") << "deselect" << RowRanges{{2, 2}} << Columns{3} << "r2d\n";
  }
  void cellsAreSelectedAndCopiedAsABlock() {
    QFETCH(QString, how);
    QFETCH(RowRanges, rows);
    QFETCH(Columns, columns);
    QFETCH(QString, copied);
    StringGrid grid;
    grid.SetCellSelection(true);
    Fill(grid);
    if (how == "click") {
      Click(grid, 1, 2);
    } else if (how == "shift click") {
      Click(grid, 1, 2);
      Click(grid, 3, 1, Qt::ShiftModifier);
    } else if (how == "shift arrows") {
      Click(grid, 0, 0);
      QTest::keyClick(&grid, Qt::Key_Right, Qt::ShiftModifier);
      QTest::keyClick(&grid, Qt::Key_Down, Qt::ShiftModifier);
    } else if (how == "ctrl click") {
      Click(grid, 0, 0);
      Click(grid, 1, 3, Qt::ControlModifier);
    } else if (how == "select all") {
      Click(grid, 1, 1);
      QTest::keySequence(&grid, QKeySequence::SelectAll);
    } else {
      Click(grid, 3, 2);
      Click(grid, 3, 2, Qt::ControlModifier);
      QVERIFY(grid.selectionModel()->selection().isEmpty());
    }
    QVERIFY(grid.IsCellSelection());
    QCOMPARE(grid.SelectedRowRanges(), rows);
    QCOMPARE(grid.SelectedColumns(), columns);
    QTest::keySequence(&grid, QKeySequence::Copy);
    QCOMPARE(QApplication::clipboard()->text(), copied);
  }

  // Whole rows stay the rule where the grid does not ask for cells.
  void rowSelectionKeepsWholeRows() {
    StringGrid grid;
    Fill(grid);
    Click(grid, 1, 2);
    QCOMPARE(grid.SelectedRowRanges(), (RowRanges{{2, 2}}));
    QCOMPARE(grid.SelectedColumns(), (Columns{0, 3, 1}));
    QTest::keySequence(&grid, QKeySequence::Copy);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("r2a\tr2d\tr2b\n"));
  }

  void rightClickSelectsTheCellOutsideTheSelection() {
    StringGrid grid;
    grid.SetCellSelection(true);
    new GridPopupMenu(grid, QStringLiteral("pmGrid"), nullptr);
    Fill(grid);
    Click(grid, 0, 1);
    Click(grid, 3, 2, Qt::ShiftModifier);
    PressRightOn(grid, 0, 2);  // inside: the block stays
    ChooseEntry(grid, "mBtnCopyRowsWithNames");
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("a\td\nr1a\tr1d\nr2a\tr2d\n"));
    PressRightOn(grid, 1, 3);  // outside: that cell alone
    ChooseEntry(grid, "mBtnCopyRows");
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("r3b\n"));
    QCOMPARE(grid.SelectedColumns(), (Columns{1}));
  }

  void blocksAreRead_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<Block>("rows");
    QTest::newRow("nothing") << "" << Block{};
    QTest::newRow("one field") << "a" << Block{{"a"}};
    QTest::newRow("last line end adds no row") << "a\tb\n" << Block{{"a", "b"}};
    QTest::newRow("CRLF lines") << "a\tb\r\nc\td\r\n" << Block{{"a", "b"}, {"c", "d"}};
    QTest::newRow("one empty line") << "\n" << Block{{""}};
    QTest::newRow("empty fields and lines") << "\t\n\na\t" << Block{{"", ""}, {""}, {"a", ""}};
    QTest::newRow("quoted tab and line breaks")
        << "\"x\ty\"\t\"1\r\n2\n3\"\nz" << Block{{"x\ty", "1\r\n2\n3"}, {"z"}};
    QTest::newRow("doubled quotes") << "\"say \"\"hi\"\"\"\t\"\"\"\"" << Block{{"say \"hi\"", "\""}};
    QTest::newRow("quote inside a field") << "5\" disk\ta\"b\"\n" << Block{{"5\" disk", "a\"b\""}};
    QTest::newRow("quote never closed") << "\"abc\tdef\nx" << Block{{"\"abc", "def"}, {"x"}};
    QTest::newRow("text after the closing quote") << "\"a\"b\tc" << Block{{"ab", "c"}};
    QTest::newRow("lone CR is a character") << "a\rb\r" << Block{{"a\rb\r"}};
    QTest::newRow("Chinese") << "茶\t米\r\n" << Block{{"茶", "米"}};
  }
  void blocksAreRead() {
    QFETCH(QString, text);
    QFETCH(Block, rows);
    QCOMPARE(GridClipboard::ParseBlock(text), rows);
  }

  // Whatever the cells hold, a block copied from the grid reads back as
  // those cells.
  void copiedBlocksReadBackUnchanged() {
    const QStringList texts = {QString(),          QStringLiteral("plain"),   QStringLiteral("x\ty"),
                               QStringLiteral("a\nb"), QStringLiteral("c\r\nd"), QStringLiteral("\"quoted\""),
                               QStringLiteral("a\"b"), QStringLiteral("\""),      QStringLiteral("end\t"),
                               QStringLiteral("\n"),   QStringLiteral("\"\t\""),  QStringLiteral(" 茶 ")};
    StringGrid grid;
    grid.SetCellSelection(true);
    Fill(grid);
    grid.SetRowCount(3);
    for (int i = 0; i < texts.size(); ++i) grid.SetCells(i % 4, i / 4, texts[i]);
    Click(grid, 0, 0);
    QTest::keySequence(&grid, QKeySequence::SelectAll);
    QTest::keySequence(&grid, QKeySequence::Copy);
    Block expected;
    for (int row = 0; row < 3; ++row)
      expected.append({grid.Cells(0, row), grid.Cells(3, row), grid.Cells(1, row)});
    QCOMPARE(GridClipboard::ParseBlock(QApplication::clipboard()->text()), expected);
  }

  // An edit started and ended each way: the grid hands the text out and
  // keeps its own cell; Escape hands nothing.
  void cellsAreEditedInPlace_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("startText");
    QTest::addColumn<QString>("edited");
    for (const char* end : {"enter", "click", "tab", "escape"}) {
      QTest::addRow("double click, %s", end) << "double click" << end << "r1a" << "new";
      QTest::addRow("F2, %s", end) << "F2" << end << "r1a" << "new";
      QTest::addRow("typed key, %s", end) << "type" << end << "X" << "Xnew";
    }
  }
  void cellsAreEditedInPlace() {
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(QString, startText);
    QFETCH(QString, edited);
    StringGrid grid;
    grid.SetCellSelection(true);
    QList<bool> asked;
    grid.SetEditPolicy([&](int column, int row, bool byDoubleClick) {
      asked.append(byDoubleClick);
      return column == 0 && row == 1 ? EditStart::InCell : EditStart::Refused;
    });
    Fill(grid);
    QSignalSpy edits(&grid, &StringGrid::CellEdited);
    QSignalSpy doubleClicks(&grid, &QAbstractItemView::doubleClicked);
    StartEdit(grid, start, 0, 1);
    QCOMPARE(asked, QList<bool>{start == "double click"});
    QLineEdit* editor = Editor(grid);
    QVERIFY(editor);
    QCOMPARE(editor->text(), startText);
    QTest::keyClicks(editor, QStringLiteral("new"));
    if (end == "enter")
      QTest::keyClick(editor, Qt::Key_Return);
    else if (end == "click")
      Click(grid, 1, 3);
    else if (end == "tab")
      QTest::keyClick(editor, Qt::Key_Tab);
    else
      QTest::keyClick(editor, Qt::Key_Escape);
    QTRY_VERIFY(!Editor(grid));
    if (end == "escape") {
      QCOMPARE(edits.count(), 0);
    } else {
      QCOMPARE(edits.count(), 1);
      QCOMPARE(edits[0], (QVariantList{0, 1, edited}));
    }
    QCOMPARE(grid.Cells(0, 1), QStringLiteral("r1a"));
    QCOMPARE(doubleClicks.count(), 0);
    QCOMPARE(asked.size(), 1);  // leaving the cell opens no other editor
    if (end == "tab") QCOMPARE(grid.currentIndex(), grid.model()->index(1, 3));
    if (end == "click") QCOMPARE(grid.currentIndex(), grid.model()->index(3, 1));
  }

  // Nothing is handed out for an edit that leaves the cell as it was; a
  // NULL cell opens empty and becomes an empty text only when typed into.
  void unchangedEditsHandNothing_data() {
    QTest::addColumn<bool>("isNull");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("edits");
    QTest::newRow("text kept") << false << "" << 0;
    QTest::newRow("text typed back") << false << "\ba" << 0;
    QTest::newRow("NULL kept") << true << "" << 0;
    QTest::newRow("NULL typed then emptied") << true << "z\b" << 1;
  }
  void unchangedEditsHandNothing() {
    QFETCH(bool, isNull);
    QFETCH(QString, typed);
    QFETCH(int, edits);
    StringGrid grid;
    grid.SetEditPolicy([](int, int, bool) { return EditStart::InCell; });
    Fill(grid);
    if (isNull) grid.SetNull(0, 1);
    QSignalSpy spy(&grid, &StringGrid::CellEdited);
    StartEdit(grid, QStringLiteral("F2"), 0, 1);
    QLineEdit* editor = Editor(grid);
    QVERIFY(editor);
    QCOMPARE(editor->text(), isNull ? QString() : QStringLiteral("r1a"));
    editor->end(false);
    for (QChar c : typed) {
      if (c == QLatin1Char('\b'))
        QTest::keyClick(editor, Qt::Key_Backspace);
      else
        QTest::keyClicks(editor, QString(c));
    }
    QTest::keyClick(editor, Qt::Key_Enter);
    QTRY_VERIFY(!Editor(grid));
    QCOMPARE(spy.count(), edits);
    if (edits) QCOMPARE(spy[0], (QVariantList{0, 1, QString()}));
  }

  // The policy sends an edit elsewhere or refuses it; keys that type
  // nothing never ask it.
  void policyDecidesWhereEditsGo_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("elsewhere");
    QTest::addColumn<int>("refused");
    QTest::newRow("double click elsewhere") << "double click" << int(EditStart::Elsewhere) << 1 << 0;
    QTest::newRow("F2 elsewhere") << "F2" << int(EditStart::Elsewhere) << 1 << 0;
    QTest::newRow("typed refused") << "type" << int(EditStart::Refused) << 0 << 1;
    QTest::newRow("double click refused") << "double click" << int(EditStart::Refused) << 0 << 1;
    QTest::newRow("delete key asks nothing") << "delete" << int(EditStart::InCell) << 0 << 0;
    QTest::newRow("backspace asks nothing") << "backspace" << int(EditStart::InCell) << 0 << 0;
  }
  void policyDecidesWhereEditsGo() {
    QFETCH(QString, start);
    QFETCH(int, answer);
    QFETCH(int, elsewhere);
    QFETCH(int, refused);
    StringGrid grid;
    int asked = 0;
    grid.SetEditPolicy([&](int, int, bool) {
      ++asked;
      return EditStart(answer);
    });
    Fill(grid);
    QSignalSpy elsewhereSpy(&grid, &StringGrid::EditElsewhere);
    QSignalSpy refusedSpy(&grid, &StringGrid::EditRefused);
    StartEdit(grid, start, 3, 2);
    QCOMPARE(asked, elsewhere + refused);
    QCOMPARE(elsewhereSpy.count(), elsewhere);
    QCOMPARE(refusedSpy.count(), refused);
    for (const QSignalSpy* spy : {&elsewhereSpy, &refusedSpy})
      if (!spy->isEmpty()) QCOMPARE(spy->at(0), (QVariantList{3, 2}));
    QVERIFY(!Editor(grid));
  }

  // Grids that do not edit: a double click is still the view's, no editor
  // opens whatever is pressed.
  void gridsWithoutPolicyNeverEdit() {
    StringGrid grid;
    Fill(grid);
    QSignalSpy doubleClicks(&grid, &QAbstractItemView::doubleClicked);
    QSignalSpy edits(&grid, &StringGrid::CellEdited);
    for (const char* how : {"double click", "F2", "type"}) {
      StartEdit(grid, QLatin1String(how), 0, 1);
      QVERIFY(!Editor(grid));
    }
    QCOMPARE(doubleClicks.count(), 1);
    QCOMPARE(doubleClicks[0][0].value<QModelIndex>(), grid.model()->index(1, 0));
    QVERIFY(!(grid.model()->flags(grid.model()->index(1, 0)) & Qt::ItemIsEditable));
  }

  // How each kind of cell is drawn.
  void cellsShowTheirMarks_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("greyedItalic");
    QTest::addColumn<bool>("tinted");
    QTest::addColumn<bool>("struck");
    QTest::newRow("plain") << 0 << 0 << "r0a" << false << false << false;
    QTest::newRow("empty text") << 0 << 1 << "" << false << false << false;
    QTest::newRow("stored NULL") << 0 << 3 << "NULL" << true << false << false;
    QTest::newRow("pending text") << 1 << 0 << "new" << false << true << false;
    QTest::newRow("pending NULL") << 1 << 1 << "NULL" << true << true << false;
    QTest::newRow("pending, stored text") << 1 << 3 << "r1d" << false << true << false;
    QTest::newRow("default") << 2 << 0 << "(默认)" << true << false << false;
    QTest::newRow("struck row") << 3 << 1 << "r3b" << false << false << true;
  }
  void cellsShowTheirMarks() {
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, text);
    QFETCH(bool, greyedItalic);
    QFETCH(bool, tinted);
    QFETCH(bool, struck);
    StringGrid grid;
    auto* delegate = new ProbeDelegate(grid, &grid);
    delegate->SetAccentColor(QColor(255, 0, 0));
    grid.setItemDelegate(delegate);
    Fill(grid);
    grid.SetCells(1, 0, QString());
    grid.SetNull(3, 0);
    MapOverlay overlay;
    overlay.cells[{0, 1}] = Shown(QStringLiteral("new"));
    overlay.cells[{1, 1}] = Shown(QString(), true);
    overlay.cells[{3, 1}] = Marked(Mark::Pending);
    overlay.cells[{0, 2}] = Marked(Mark::Default);
    overlay.struck.insert(3);
    grid.SetOverlay(&overlay);
    const QStyleOptionViewItem option = delegate->Option(grid.model()->index(row, column));
    QCOMPARE(option.text, text);
    QCOMPARE(option.font.italic(), greyedItalic);
    QCOMPARE(option.palette.color(QPalette::Text) != grid.palette().color(QPalette::Text), greyedItalic);
    QCOMPARE(option.font.strikeOut(), struck);
    QCOMPARE(option.backgroundBrush.style() != Qt::NoBrush, tinted);
    if (tinted) {
      QCOMPARE(option.backgroundBrush.color().rgb(), qRgb(255, 0, 0));
      QCOMPARE(qRound(option.backgroundBrush.color().alphaF() * 100), 25);
    }
  }

  // The marks reach the screen: the tint and corner mark of a pending cell,
  // the word NULL where an empty text shows nothing.
  void marksArePainted() {
    StringGrid grid;
    auto* delegate = new CellMarksDelegate(grid, &grid);
    delegate->SetAccentColor(QColor(255, 0, 0));
    grid.setItemDelegate(delegate);
    grid.setShowGrid(false);
    Fill(grid);
    grid.SetCells(0, 2, QString());
    grid.SetNull(3, 2);
    grid.SetCells(1, 2, QString());
    MapOverlay overlay;
    overlay.cells[{1, 2}] = Shown(QString());
    grid.SetOverlay(&overlay);
    grid.setCurrentIndex(QModelIndex());
    grid.clearSelection();
    const QImage image = grid.viewport()->grab().toImage();
    const QRect empty = grid.visualRect(grid.model()->index(2, 0)).adjusted(1, 1, -1, -1);
    const QRect null = grid.visualRect(grid.model()->index(2, 3)).adjusted(1, 1, -1, -1);
    const QRect pending = grid.visualRect(grid.model()->index(2, 1)).adjusted(1, 1, -1, -1);
    const QRgb background = image.pixel(empty.center());
    QCOMPARE(PixelsOtherThan(image, empty, background), 0);
    QVERIFY(PixelsOtherThan(image, null, background) > 10);
    const QColor tint = image.pixelColor(pending.center());
    QVERIFY2(tint.red() > tint.green() + 40 && tint.red() > tint.blue() + 40, qPrintable(tint.name()));
    QCOMPARE(image.pixel(pending.topRight() + QPoint(-1, 1)), qRgb(255, 0, 0));
  }
};

TABULON_TEST_MAIN(TestGridEdit)
#include "tst_gridedit.moc"
