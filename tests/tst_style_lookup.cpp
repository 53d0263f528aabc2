// The style lookups (elements, colours, style book and form of a
// control), text measuring, the form background repaint and grid headers.
#include <QHeaderView>
#include <QPainter>

#include "kit/controls/Rectangle.h"
#include "kit/grid/GridUtils.h"
#include "kit/grid/StringGrid.h"
#include "kit/style/StyleBook.h"
#include "kit/style/StyleLookup.h"
#include "support/TestMain.h"

namespace {
// The parent owns what is made here, so a tree goes away with its root. Children are kept in the
// order they are created, so the order of these calls decides which sibling a search meets first.
QObject* Named(const QString& name, QObject* parent) {
  auto* object = new QObject(parent);
  object->setObjectName(name);
  return object;
}

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
 public:
  // The widget is not kept or owned; the counter only sits in its event stream. Paints delivered
  // before the counter exists are not counted, so a test creates it after the window has been
  // exposed.
  explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
  int Count = 0;

 protected:
  // Returning false passes the event on, so the widget still paints as usual while it is being
  // counted.
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++Count;
    return false;
  }
};
}  // namespace

class TestStyleLookup : public QObject {
  Q_OBJECT
 private slots:
  void findStyleElement_data();
  void findStyleElement();
  void colourLookups_data();
  void colourLookups();
  void formAndStyleBookOfAControl();
  void textWidth();
  void repaintFormBackground();
  void styleGridHeader_data();
  void styleGridHeader();
};

void TestStyleLookup::findStyleElement_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("found");  // the path of the element found, empty for none

  QTest::newRow("direct child") << "first" << "first";
  // Case and outer blanks of the name asked for must not matter. The expected path shows the
  // element's name as it is stored, not as it was asked for.
  QTest::newRow("capitals and a trailing blank") << "TABITEMBACKCOLOR " << "first/tabitembackcolor";
  // Here the blank is in the stored name, " Grip", so the lookup has to trim both sides before
  // comparing. The path keeps the blank.
  QTest::newRow("element named with blanks") << "grip" << "first/inner/ Grip";
  // Two elements are called "text": one under first/inner, and a shallower one directly under
  // second. Expecting the deeper one fixes a depth-first search; a search level by level would
  // return second/text.
  QTest::newRow("children before the next sibling") << "text" << "first/inner/text";
  QTest::newRow("in the last branch") << "background" << "second/background";
  QTest::newRow("missing") << "header" << "";
}

void TestStyleLookup::findStyleElement() {
  QFETCH(QString, name);
  QFETCH(QString, found);

  QObject control;
  QObject* first = Named(QStringLiteral("first"), &control);
  Named(QStringLiteral("tabitembackcolor"), first);
  QObject* inner = Named(QStringLiteral("inner"), first);
  Named(QStringLiteral(" Grip"), inner);
  Named(QStringLiteral("text"), inner);
  QObject* second = Named(QStringLiteral("second"), &control);
  Named(QStringLiteral("text"), second);
  Named(QStringLiteral("background"), second);

  QObject* element = StyleLookup::FindStyleElement(&control, name);
  QStringList path;
  // Walks from the element found up to the control and puts each name in front, so "text" grows to
  // "inner/text" and then "first/inner/text". A null element skips the loop and leaves the path
  // empty, which is what the "missing" row expects.
  for (QObject* o = element; o && o != &control; o = o->parent()) path.prepend(o->objectName());
  QCOMPARE(path.join(QLatin1Char('/')), found);
  QVERIFY(!StyleLookup::FindStyleElement(nullptr, name));
}

void TestStyleLookup::colourLookups_data() {
  QTest::addColumn<QByteArray>("resources");  // empty: the book holds no style
  QTest::addColumn<QRgb>("buttonText");
  QTest::addColumn<QRgb>("background");

  // The fallback colours, opaque black text on white, expected wherever a lookup finds no element
  // of the right kind. The values are in 0xAARRGGBB order, the same order as the "#AARRGGBB" texts
  // in the resources.
  const QRgb black = 0xFF000000, white = 0xFFFFFFFF;
  QTest::newRow("book without a style") << QByteArray() << black << white;
  QTest::newRow("style without resources") << QByteArray("{}") << black << white;
  QTest::newRow("both resources")
      << QByteArray(R"({"buttonstyle": {"text": {"fontcolor": "#FFE0E0E0"}}, "backgroundstyle": {"fill": "#FF1E1E1E"}})")
      << QRgb(0xFFE0E0E0) << QRgb(0xFF1E1E1E);
  // The text element sits one level further down, under "content", so the lookup must search the
  // whole button style. The alpha CC has to survive as well. No background is given, so that
  // lookup falls back to white.
  QTest::newRow("text element deeper in the button style")
      << QByteArray(R"({"buttonstyle": {"content": {"text": {"fontcolor": "#CC336699"}}}})") << QRgb(0xCC336699)
      << white;
  // The name "text" matches, but an element with a fill is a rectangle and has no font colour to
  // give. The lookup must check the kind as well as the name.
  QTest::newRow("button text that is not a text element")
      << QByteArray(R"({"buttonstyle": {"text": {"fill": "#FF336699"}}})") << black << white;
  QTest::newRow("background that is not a rectangle")
      << QByteArray(R"({"backgroundstyle": {"text": {"fontcolor": "#FF336699"}}})") << black << white;
}

void TestStyleLookup::colourLookups() {
  QFETCH(QByteArray, resources);
  QFETCH(QRgb, buttonText);
  QFETCH(QRgb, background);

  StyleBook book;
  // The row supplies just the resources object, and the head needed by the loader is wrapped
  // around it here. An empty row skips loading altogether, which differs from "{}", a loaded style
  // with nothing in it.
  if (!resources.isEmpty())
    QVERIFY(book.LoadFromData(R"({"format": "tabulon-style", "version": 1, "resources": )" + resources + "}"));
  QCOMPARE(StyleLookup::ButtonTextColorOf(&book), buttonText);
  QCOMPARE(StyleLookup::BackgroundColorOf(&book), background);
}

void TestStyleLookup::formAndStyleBookOfAControl() {
  QWidget form;
  auto* panel = new QWidget(&form);
  auto* control = new QWidget(panel);
  auto* deeperBook = new StyleBook(panel);
  // The popup is a window of its own although it has a parent, so asking Qt for the window of
  // inPopup would stop here. The lookup has to climb past it to reach the form.
  auto* popup = new QWidget(control, Qt::Popup);
  auto* inPopup = new QWidget(popup);
  // A plain object has no window of its own to ask for, so its form can be found just by following
  // its parents.
  auto* element = new QObject(control);

  QCOMPARE(StyleLookup::OwnerFormOf(&form), &form);
  QCOMPARE(StyleLookup::OwnerFormOf(control), &form);
  QCOMPARE(StyleLookup::OwnerFormOf(element), &form);
  QCOMPARE(StyleLookup::OwnerFormOf(inPopup), &form);
  QObject loose;
  QVERIFY(!StyleLookup::OwnerFormOf(&loose));
  QVERIFY(!StyleLookup::OwnerFormOf(nullptr));

  // The form's own book, a child of its own, comes before one further down.
  QCOMPARE(StyleLookup::StyleBookOf(&form), deeperBook);
  // Added after the check above, which needs a form without a direct book to show that a deeper
  // one is found. From here on the direct child wins, although it was created later.
  auto* ownBook = new StyleBook(&form);
  QCOMPARE(StyleLookup::StyleBookOf(&form), ownBook);
  // A plain control does not fall back to the book of the form above it. Code that starts from a
  // control has to go through OwnerFormOf first, as the dialog checks below do.
  QVERIFY(!StyleLookup::StyleBookOf(control));
  QVERIFY(!StyleLookup::StyleBookOf(nullptr));

  // A dialog, and a pop-up inside it, use the book of the window that owns
  // the dialog.
  auto* dialog = new QWidget(&form, Qt::Dialog);
  auto* inDialog = new QWidget(dialog);
  auto* dialogPopup = new QWidget(inDialog, Qt::Popup);
  auto* inDialogPopup = new QWidget(dialogPopup);
  // Unlike a popup, a dialog ends the climb and counts as the form itself.
  QCOMPARE(StyleLookup::OwnerFormOf(inDialog), dialog);
  QCOMPARE(StyleLookup::StyleBookOf(StyleLookup::OwnerFormOf(inDialog)), ownBook);
  // Two steps are chained here: the climb leaves the popup and stops at the dialog, and the book
  // lookup then moves from the dialog, which has no book, to the form that owns it.
  QCOMPARE(StyleLookup::StyleBookOf(StyleLookup::OwnerFormOf(inDialogPopup)), ownBook);
  QWidget lone;
  QVERIFY(!StyleLookup::StyleBookOf(&lone));
}

void TestStyleLookup::textWidth() {
  QFont font;
  // A size in pixels keeps the widths independent of the screen's resolution, which a size in
  // points would not.
  font.setPixelSize(14);
  QFont larger = font;
  larger.setPixelSize(28);
  const QString text = QStringLiteral("数据表集 Tables");

  QCOMPARE(StyleLookup::TextWidthOf(QString(), font), 0.0);
  QVERIFY(StyleLookup::TextWidthOf(text, font) > StyleLookup::TextWidthOf(QStringLiteral("数据"), font));
  // Doubling the font size should about double the width. The factor 1.8 leaves room for rounding
  // and hinting of single glyphs.
  QVERIFY(StyleLookup::TextWidthOf(text, larger) > 1.8 * StyleLookup::TextWidthOf(text, font));
  // A line break starts a new line instead of adding to the width. "ab" is the narrower line, so
  // the result stays the width of the longer text.
  QCOMPARE(StyleLookup::TextWidthOf(QStringLiteral("ab\n") + text, font), StyleLookup::TextWidthOf(text, font));
}

// Only a rectangle that is the form's first child widget is repainted.
void TestStyleLookup::repaintFormBackground() {
  QWidget form;
  form.resize(200, 100);
  auto* background = new Rectangle(&form);
  background->setGeometry(0, 0, 100, 100);
  // The two rectangles share the form's 200 pixels without overlapping, so repainting one does not
  // force Qt to repaint the other.
  auto* second = new Rectangle(&form);
  second->setGeometry(100, 0, 100, 100);
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  PaintCounter first(background), other(second);

  StyleLookup::RepaintFormBackground(&form);
  // The wait runs the event loop, so a repaint that is merely queued still arrives. By the time
  // the first rectangle has been painted, a repaint of the second queued with it would have shown
  // up too.
  QTRY_VERIFY(first.Count > 0);
  QCOMPARE(other.Count, 0);

  // With a plain widget first, nothing is repainted: a later repaint of the
  // form's other half reaches that half alone.
  QWidget plainForm;
  plainForm.resize(200, 100);
  (new QWidget(&plainForm))->setGeometry(0, 0, 100, 100);
  auto* notFirst = new Rectangle(&plainForm);
  notFirst->setGeometry(100, 0, 100, 100);
  plainForm.show();
  QVERIFY(QTest::qWaitForWindowExposed(&plainForm));
  PaintCounter notFirstPaints(notFirst);
  StyleLookup::RepaintFormBackground(&plainForm);
  // Direct children are searched in order of creation, so this is the plain widget made first and
  // not the rectangle beside it.
  auto* sentinel = plainForm.findChild<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
  PaintCounter sentinelPaints(sentinel);
  // An absent repaint gives nothing to wait for. Updating the sentinel supplies an event that
  // surely comes: once it has been painted, a repaint of the rectangle requested earlier would
  // have been delivered as well, so a count of 0 means something.
  sentinel->update();
  QTRY_VERIFY(sentinelPaints.Count > 0);
  QCOMPARE(notFirstPaints.Count, 0);
}

void TestStyleLookup::styleGridHeader_data() {
  QTest::addColumn<float>("opacity");
  QTest::addColumn<int>("grey");  // expected section background over white base and black button

  QTest::newRow("transparent") << 0.0f << 255;
  // Black at opacity 0.4 over white leaves 255 × (1 − 0.4) = 153. The other rows are the two ends
  // of the same formula, 255 and 0.
  QTest::newRow("as the views use it") << 0.4f << 153;
  QTest::newRow("opaque") << 1.0f << 0;
}

void TestStyleLookup::styleGridHeader() {
  QFETCH(float, opacity);
  QFETCH(int, grey);

  StringGrid grid;
  QPalette palette = grid.palette();
  // White under black makes the grey of a section a direct measure of the opacity, whatever
  // palette the machine running the test has.
  palette.setColor(QPalette::Base, Qt::white);
  palette.setColor(QPalette::Button, Qt::black);
  grid.setPalette(palette);
  grid.AddColumn(QStringLiteral("名称"), 120);
  grid.AddColumn(QStringLiteral("值"), 120);
  grid.resize(300, 200);
  GridUtils::StyleGridHeader(grid, Qt::AlignCenter, 0xFFFF0000, 29, opacity);
  grid.show();
  QVERIFY(QTest::qWaitForWindowExposed(&grid));

  QHeaderView* header = grid.horizontalHeader();
  QCOMPARE(header->height(), 29);
  QCOMPARE(header->defaultAlignment(), Qt::AlignCenter);
  const QImage image = header->grab().toImage();
  // Row 14 is the middle of the 29 pixel height, and x = 3 is near the left edge, clear of the
  // title centred in its 120 pixel column. The pixel therefore shows bare background. The
  // comparison allows a difference of 1 for rounding in the blend.
  const QColor section = image.pixelColor(3, 14);
  QVERIFY2(qAbs(section.red() - grey) <= 1 && section.red() == section.green(), qPrintable(section.name()));
  bool redTitle = false;
  for (int x = 0; x < 120 && !redTitle; ++x)
    for (int y = 0; y < image.height() && !redTitle; ++y) {
      const QColor c = image.pixelColor(x, y);
      // Glyph edges are smoothed, so the pixel need not be pure red. The limits still shut out the
      // white, grey and black backgrounds of the rows, whose red and green are equal.
      redTitle = c.red() > 200 && c.green() < 80 && c.blue() < 80;
    }
  QVERIFY2(redTitle, "titles are drawn in the text colour");
}

TABULON_TEST_MAIN(TestStyleLookup)
#include "tst_style_lookup.moc"
