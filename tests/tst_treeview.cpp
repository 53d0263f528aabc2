// The program's tree control: its settings, the border rectangle, the
// selection bar and the mouse rules for expanding and selecting nodes.
#include "kit/controls/ControlOutline.h"
#include "kit/controls/TreeView.h"
#include "kit/style/StyleBook.h"
#include "kit/style/StyleLookup.h"
#include "support/TestMain.h"
#include "support/SourceFiles.h"

namespace {
// A shown form with a tree: "db" > "tables" > "t1" > "字段", and a leaf "t2".
struct Shown {
  // Members are built in declaration order, so Form exists before the tree that takes it as
  // parent, and a node exists before its children. Form owns the tree and the tree owns its nodes,
  // so destroying the struct frees them without any delete.
  QWidget Form;
  TreeView* Tree = new TreeView(&Form);
  QTreeWidgetItem* Db = new QTreeWidgetItem(Tree, {QStringLiteral("db")});
  QTreeWidgetItem* Tables = new QTreeWidgetItem(Db, {QStringLiteral("tables")});
  QTreeWidgetItem* T1 = new QTreeWidgetItem(Tables, {QStringLiteral("t1")});
  QTreeWidgetItem* T2 = new QTreeWidgetItem(Tables, {QStringLiteral("t2")});
  Shown() {
    new QTreeWidgetItem(T1, {QStringLiteral("字段")});
    Tree->setHeaderHidden(true);
    Tree->setGeometry(20, 20, 300, 300);
    // visualItemRect is empty for a node under a collapsed parent, so At() needs the branches
    // open. This also gives the toggle tests their starting state: Tables and T1 expanded.
    Tree->expandAll();
    Form.resize(400, 400);
    Form.show();
  }
  // The result is in viewport coordinates, which is why the tests send mouse events to viewport()
  // and not to the tree itself.
  QPoint At(QTreeWidgetItem* node) const { return Tree->visualItemRect(node).center(); }
  // Looks the outline up by object name; findChild returns null if the name no longer matches.
  ControlOutline* Border() const { return Tree->findChild<ControlOutline*>(QStringLiteral("F_Border")); }
};

// Mixes channel by channel and rounds: black at opacity 0.6 over white gives 0 * 0.6 + 255 * 0.4 =
// 102. The alpha of both inputs is ignored and the result is opaque.
QColor Blend(QColor over, qreal opacity, QColor under) {
  auto mix = [&](int a, int b) { return qRound(a * opacity + b * (1 - opacity)); };
  return QColor(mix(over.red(), under.red()), mix(over.green(), under.green()), mix(over.blue(), under.blue()));
}

// Allows a difference of 2 per channel for rounding while painting; a difference of 3 in one
// channel fails. Alpha is not compared.
bool Near(QColor a, QColor b) {
  return qAbs(a.red() - b.red()) <= 2 && qAbs(a.green() - b.green()) <= 2 && qAbs(a.blue() - b.blue()) <= 2;
}
}  // namespace

class TestTreeview : public QObject {
  Q_OBJECT
 private slots:
  void defaultsAndAssign();
  void doubleClickToggles_data();
  void doubleClickToggles();
  void middleButtonToggles_data();
  void middleButtonToggles();
  void hoverSelects_data();
  void hoverSelects();
  void borderRectangle();
  void borderTakesTheStyleColour();
  void selectionBar_data();
  void selectionBar();
};

// ext is a reference taken before SetExtension and read again after it, so the second half also
// requires the assignment to change the tree's own settings in place.
void TestTreeview::defaultsAndAssign() {
  Shown shown;
  const TreeViewExtension& ext = shown.Tree->Extension();
  QVERIFY(ext.FullWidthSelectBar());
  QCOMPARE(ext.SelectBarOpacity(), 0.6f);
  QVERIFY(!ext.AutoSelectItem());
  QCOMPARE(ext.BorderOpacity(), 0.6f);
  QCOMPARE(ext.BorderWidth(), 1.0f);
  QVERIFY(ext.DClickExpandCollapse());
  QVERIFY(ext.BorderDefaultColor());
  // Read from a fresh extension and not from the tree, whose border colour may come from the style
  // while BorderDefaultColor is on.
  QCOMPARE(TreeViewExtension().BorderColor(), QRgb(0xFFFFFAFA));

  // Each value set here differs from the default checked above, so a setting left out of the
  // assignment fails its comparison.
  TreeViewExtension source;
  source.SetFullWidthSelectBar(false);
  source.SetSelectBarOpacity(0.5f);
  source.SetAutoSelectItem(true);
  source.SetBorderColor(0xFF123456);
  source.SetBorderOpacity(0.3f);
  source.SetBorderWidth(2);
  source.SetDClickExpandCollapse(false);
  source.SetBorderDefaultColor(false);
  shown.Tree->SetExtension(source);
  QVERIFY(!ext.FullWidthSelectBar());
  QCOMPARE(ext.SelectBarOpacity(), 0.5f);
  QVERIFY(ext.AutoSelectItem());
  QCOMPARE(ext.BorderColor(), QRgb(0xFF123456));
  QCOMPARE(ext.BorderOpacity(), 0.3f);
  QCOMPARE(ext.BorderWidth(), 2.0f);
  QVERIFY(!ext.DClickExpandCollapse());
  QVERIFY(!ext.BorderDefaultColor());
}

void TestTreeview::doubleClickToggles_data() {
  QTest::addColumn<bool>("enabled");
  QTest::addColumn<bool>("expandedAfter");
  // The node starts expanded, so one toggle leaves it collapsed and no toggle leaves it expanded.
  QTest::newRow("on: collapses") << true << false;
  QTest::newRow("off: stays") << false << true;
}

void TestTreeview::doubleClickToggles() {
  QFETCH(bool, enabled);
  QFETCH(bool, expandedAfter);
  Shown shown;
  shown.Tree->Extension().SetDClickExpandCollapse(enabled);
  const QPoint at = shown.At(shown.Tables);
  // The plain click comes first, as in a real double click, so the tree has already seen a press
  // on this node when the double click arrives.
  QTest::mouseClick(shown.Tree->viewport(), Qt::LeftButton, {}, at);
  QTest::mouseDClick(shown.Tree->viewport(), Qt::LeftButton, {}, at);
  QTest::mouseRelease(shown.Tree->viewport(), Qt::LeftButton, {}, at);
  // Holds for both rows: the setting decides about expansion, not about which node becomes
  // current.
  QCOMPARE(shown.Tree->currentItem(), shown.Tables);
  QCOMPARE(shown.Tables->isExpanded(), expandedAfter);
}

void TestTreeview::middleButtonToggles_data() {
  QTest::addColumn<bool>("doubleClicks");
  QTest::newRow("double clicks toggling") << true;
  QTest::newRow("double clicks not toggling") << false;
}

// A middle-button press selects a node with children and toggles it,
// whatever the double-click setting.
void TestTreeview::middleButtonToggles() {
  QFETCH(bool, doubleClicks);
  Shown shown;
  shown.Tree->Extension().SetDClickExpandCollapse(doubleClicks);
  // Starting on another node makes the next check prove that the press itself moved the current
  // item.
  shown.Tree->setCurrentItem(shown.Db);
  QTest::mousePress(shown.Tree->viewport(), Qt::MiddleButton, {}, shown.At(shown.T1));
  QCOMPARE(shown.Tree->currentItem(), shown.T1);
  // Checked before the release, so the toggle must happen on the press. T1 goes from expanded to
  // collapsed here and back to expanded on the second press.
  QVERIFY(!shown.T1->isExpanded());
  QTest::mouseRelease(shown.Tree->viewport(), Qt::MiddleButton, {}, shown.At(shown.T1));
  QTest::mousePress(shown.Tree->viewport(), Qt::MiddleButton, {}, shown.At(shown.T1));
  QVERIFY(shown.T1->isExpanded());
  QTest::mouseRelease(shown.Tree->viewport(), Qt::MiddleButton, {}, shown.At(shown.T1));
}

void TestTreeview::hoverSelects_data() {
  QTest::addColumn<bool>("autoSelect");
  QTest::newRow("on") << true;
  QTest::newRow("off") << false;
}

void TestTreeview::hoverSelects() {
  QFETCH(bool, autoSelect);
  Shown shown;
  shown.Tree->Extension().SetAutoSelectItem(autoSelect);
  shown.Tree->setCurrentItem(shown.Db);
  // A move without buttons, as the pointer makes it.
  const QPoint at = shown.At(shown.T2);
  // Qt passes a move without buttons to a widget only if it has mouse tracking, so the "on" row
  // also depends on the viewport tracking the mouse. sendEvent delivers at once, so the result can
  // be checked on the next line.
  QMouseEvent move(QEvent::MouseMove, at, shown.Tree->viewport()->mapToGlobal(at), Qt::NoButton, Qt::NoButton, {});
  QApplication::sendEvent(shown.Tree->viewport(), &move);
  QCOMPARE(shown.Tree->currentItem(), autoSelect ? shown.T2 : shown.Db);
}

// The border rectangle lies over the whole tree in the set colour, width
// and opacity, and takes no mouse input.
void TestTreeview::borderRectangle() {
  Shown shown;
  TreeViewExtension& ext = shown.Tree->Extension();
  // Must be off, or the style's colour could replace the one set next.
  ext.SetBorderDefaultColor(false);
  ext.SetBorderColor(0xFF112233);
  ext.SetBorderWidth(3);
  ext.SetBorderOpacity(2);  // opacities are clamped to 1
  ControlOutline* border = shown.Border();
  QCOMPARE(border->geometry(), shown.Tree->rect());
  QVERIFY(border->testAttribute(Qt::WA_TransparentForMouseEvents));
  QCOMPARE(border->Stroke().color(), QColor(0x11, 0x22, 0x33));
  QCOMPARE(border->Stroke().widthF(), 3.0);
  QCOMPARE(border->Opacity(), 1.0);

  const QImage image = shown.Tree->grab().toImage();
  // x = 1 lies inside the 3 pixel stroke on the left, width - 2 is its mirror on the right, and y
  // = 150 is halfway down the 300 pixel tree. At opacity 1 nothing shines through, so the colours
  // are compared exactly.
  QCOMPARE(image.pixelColor(1, 150), QColor(0x11, 0x22, 0x33));
  QCOMPARE(image.pixelColor(image.width() - 2, 150), QColor(0x11, 0x22, 0x33));
}

void TestTreeview::borderTakesTheStyleColour() {
  Shown shown;
  auto* book = new StyleBook(&shown.Form);
  QVERIFY(book->LoadFromFile(SourceFile(QStringLiteral("styles/dark.style"))));
  // grab() paints the tree at once, so the colour is compared after a paint with the loaded style.
  shown.Tree->grab();
  QCOMPARE(shown.Tree->Extension().BorderColor(), StyleLookup::ButtonTextColorOf(book));
  QCOMPARE(shown.Border()->Stroke().color().rgba(), StyleLookup::ButtonTextColorOf(book));

  // With the default colour off, another paint must leave the set colour alone.
  shown.Tree->Extension().SetBorderDefaultColor(false);
  shown.Tree->Extension().SetBorderColor(0xFFFF0000);
  shown.Tree->grab();
  QCOMPARE(shown.Tree->Extension().BorderColor(), QRgb(0xFFFF0000));
}

void TestTreeview::selectionBar_data() {
  QTest::addColumn<bool>("fullWidth");
  QTest::addColumn<float>("opacity");
  QTest::newRow("full width") << true << 0.6f;
  QTest::newRow("from the indentation") << false << 0.5f;
}

// The selection bar is the highlight colour at SelectBarOpacity over the
// base; it starts at x = 0 or at the node's indentation. The node's text
// keeps the text colour.
void TestTreeview::selectionBar() {
  QFETCH(bool, fullWidth);
  QFETCH(float, opacity);
  Shown shown;
  StyleBook book;
  QVERIFY(book.LoadFromFile(SourceFile(QStringLiteral("styles/light.style"))));
  book.ApplyTo(shown.Form);
  shown.Tree->Extension().SetFullWidthSelectBar(fullWidth);
  shown.Tree->Extension().SetSelectBarOpacity(opacity);
  // An invisible border cannot tint the pixels sampled near the viewport's edges.
  shown.Tree->Extension().SetBorderOpacity(0);
  shown.Tree->setCurrentItem(shown.T1);
  const QRect row = shown.Tree->visualItemRect(shown.T1);
  // Grabbing the viewport, not the tree, keeps image coordinates equal to those of visualItemRect.
  const QImage image = shown.Tree->viewport()->grab().toImage();
  const QColor base = shown.Tree->palette().color(QPalette::Base);
  const QColor bar = Blend(shown.Tree->palette().color(QPalette::Highlight), opacity, base);

  // The samples sit one pixel below the row's top, clear of the short text: near the right end the
  // bar is expected in both cases, at x = 2 only with full width. The third sample lies in the
  // next row, which must show the plain base.
  QVERIFY(Near(image.pixelColor(row.right() - 2, row.top() + 1), bar));
  QVERIFY(Near(image.pixelColor(2, row.top() + 1), fullWidth ? bar : base));
  QVERIFY(Near(image.pixelColor(row.right() - 2, row.bottom() + 3), base));
  // Finds the darkest pixel of the row, which should belong to the glyphs. With black text (grey
  // 0) it must be below 40; text drawn in a light colour, or hidden by the bar, would leave the
  // minimum too high.
  int darkest = 255;
  for (int x = row.left(); x < row.right(); ++x)
    for (int y = row.top(); y <= row.bottom(); ++y) darkest = qMin(darkest, qGray(image.pixel(x, y)));
  QVERIFY(darkest < qGray(shown.Tree->palette().color(QPalette::Text).rgb()) + 40);
}

TABULON_TEST_MAIN(TestTreeview)
#include "tst_treeview.moc"
