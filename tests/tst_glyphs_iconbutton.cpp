// The glyphs of the program's own controls and the icon button that shows
// them: drawing, sizing, clicking and the glyph colour rules.
#include <QLabel>
#include <QPainter>
#include <QSignalSpy>

#include "kit/controls/IconButton.h"
#include "kit/glyphs/Glyphs.h"
#include "kit/glyphs/ImageList.h"
#include "kit/glyphs/SymbolLabel.h"
#include "kit/style/StyleBook.h"
#include "support/TestMain.h"
#include "support/SourceFiles.h"

namespace {
// Fully opaque, so that a completely covered pixel equals this colour's rgba() exactly.
const QColor kInk(0x12, 0x34, 0x56);

// Bounds of the pixels a drawing touched in a transparent image.
QRect PaintedBounds(const QImage& image) {
  // Starts as a null rectangle, which uniting with the first painted pixel replaces. If nothing
  // was painted the result stays empty, and the tests use that as their sign for "nothing drawn".
  QRect bounds;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qAlpha(image.pixel(x, y)) > 0) bounds |= QRect(x, y, 1, 1);
  return bounds;
}

// Smoothed edges mix the ink with transparency and match no exact colour. One pixel that is fully
// covered is enough to prove which colour was used.
bool HasFullyCoveredPixelOf(const QImage& image, const QColor& colour) {
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) == colour.rgba()) return true;
  return false;
}

// A new QImage has undefined contents, so it must be filled before pixels are counted as painted.
QImage Transparent(int size) {
  QImage image(size, size, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  return image;
}

// The glyph a button at this size shows, drawn at the centre of a larger image.
QImage CategoryImage(GlyphCategory category, qreal scale) {
  QImage image = Transparent(128);
  QPainter painter(&image);
  // The button's square is centred on (64, 64): 48 to 80 at scale 1 and 32 to 96 at scale 2. The
  // margin left around it lets a glyph that spills over its square still be seen and measured.
  const qreal edge = 32 * scale;
  Glyphs::DrawCharCategory(painter, QRectF(64 - edge / 2, 64 - edge / 2, edge, edge), category, kInk, scale);
  return image;
}

// The widget and its children painted over nothing.
QImage Rendered(QWidget& widget) {
  QImage image(widget.size(), QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  // DrawChildren without DrawWindowBackground leaves the background transparent, so that
  // PaintedBounds sees the drawn content and not the widget's own surface.
  widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
  return image;
}

QColor GlyphColourShown(IconButton& button) {
  Rendered(button);  // a paint settles the glyph colour
  return button.findChild<SymbolLabel*>(QStringLiteral("F_Char"))->Color();
}

QString StylePath(const char* name) {
  return SourceFile(QStringLiteral("styles/%1.style").arg(QLatin1String(name)));
}

// A shown window holding a button away from its corner, where the pointer
// of the test platform rests.
struct ShownButton {
  // Must be declared before Button, whose initialiser uses it as the parent. As the parent it also
  // deletes the button, so no destructor is needed.
  QWidget Window;
  IconButton* Button = new IconButton(&Window);
  ShownButton() {
    Window.resize(200, 200);
    Button->move(100, 100);
    Window.show();
  }
};

// A form with its style book and an icon button on a panel inside it.
struct StyledForm {
  QWidget Form;
  StyleBook* Book = new StyleBook(&Form);
  // The button sits two levels below the form, so it has to look further than its direct parent to
  // find the style book. Panel, button and book are all deleted with the form.
  IconButton* Button = new IconButton(new QWidget(&Form));
};
}  // namespace

class TestGlyphsIconButton : public QObject {
  Q_OBJECT
 private slots:
  void everyCategoryDrawsInsideItsLabel_data();
  void everyCategoryDrawsInsideItsLabel();
  void webdingsCharacters_data();
  void webdingsCharacters();
  void buttonStaysSquareAndAtLeast16_data();
  void buttonStaysSquareAndAtLeast16();
  void glyphGrowsWithTheButton_data();
  void glyphGrowsWithTheButton();
  void glyphOrPicture();
  void clicksOnlyOnReleaseInside_data();
  void clicksOnlyOnReleaseInside();
  void glyphColour_data();
  void glyphColour();
  void glyphFollowsAStyleChange();
  void captionAlongTheBottom();
};

void TestGlyphsIconButton::everyCategoryDrawsInsideItsLabel_data() {
  QTest::addColumn<int>("category");
  // The rows are built from the count, so a category added to the numbering is tested without a
  // change here.
  for (int category = 0; category < kCharCategoryCount; ++category)
    QTest::addRow("category %d", category) << category;
}

// Each glyph is drawn in its colour, fits the label that shows it (the
// label clips) and doubles in size with the scale.
void TestGlyphsIconButton::everyCategoryDrawsInsideItsLabel() {
  QFETCH(int, category);
  const auto glyph = GlyphCategory(category);

  const QImage normal = CategoryImage(glyph, 1);
  const QRect drawn = PaintedBounds(normal);
  QVERIFY(!drawn.isEmpty());
  QVERIFY(HasFullyCoveredPixelOf(normal, kInk));
  // The rectangle is the one CategoryImage uses at scale 1, which makes label and drawing
  // comparable. One pixel of tolerance on each side allows for smoothed edges.
  const QRectF label = Glyphs::LabelRect(QRectF(48, 48, 32, 32), glyph);
  QVERIFY2(label.adjusted(-1, -1, 1, 1).contains(QRectF(drawn)), "the glyph fits its label");

  const QRect doubled = PaintedBounds(CategoryImage(glyph, 2));
  // Rounding and smoothing at both sizes make an exact doubling unlikely, hence the three pixels:
  // a glyph 15 wide may measure 27 to 33 at scale 2.
  QVERIFY(qAbs(doubled.width() - 2 * drawn.width()) <= 3);
  QVERIFY(qAbs(doubled.height() - 2 * drawn.height()) <= 3);
}

void TestGlyphsIconButton::webdingsCharacters_data() {
  QTest::addColumn<QChar>("code");
  QTest::addColumn<bool>("drawn");
  QTest::newRow("minimise") << QChar(u'0') << true;
  QTest::newRow("maximise") << QChar(u'1') << true;
  QTest::newRow("restore") << QChar(u'2') << true;
  QTest::newRow("close") << QChar(u'r') << true;
  // For a blank the function must return false and leave the image untouched; both are checked
  // against the same column.
  QTest::newRow("blank mark") << QChar(u' ') << false;
}

void TestGlyphsIconButton::webdingsCharacters() {
  QFETCH(QChar, code);
  QFETCH(bool, drawn);
  QImage image = Transparent(32);
  QPainter painter(&image);
  QCOMPARE(Glyphs::DrawWebdingsChar(painter, QRectF(0, 0, 32, 32), code, 16, kInk), drawn);
  // The painter is ended before the pixels are read, so that the drawing is complete in the image.
  painter.end();
  QCOMPARE(!PaintedBounds(image).isEmpty(), drawn);
}

void TestGlyphsIconButton::buttonStaysSquareAndAtLeast16_data() {
  QTest::addColumn<QSize>("requested");
  QTest::addColumn<QSize>("result");
  // An invalid size means no resize at all, which tests the size a button starts with.
  QTest::newRow("new button") << QSize() << QSize(32, 32);
  QTest::newRow("too small") << QSize(10, 10) << QSize(16, 16);
  // The height decides the edge of the square and the width is ignored: 48 by 32 becomes 32, and
  // 10 by 40 becomes 40. Below 16 the minimum takes over.
  QTest::newRow("wider than high") << QSize(48, 32) << QSize(32, 32);
  QTest::newRow("narrow and high") << QSize(10, 40) << QSize(40, 40);
  QTest::newRow("large") << QSize(64, 64) << QSize(64, 64);
}

void TestGlyphsIconButton::buttonStaysSquareAndAtLeast16() {
  QFETCH(QSize, requested);
  QFETCH(QSize, result);
  IconButton button;
  if (requested.isValid()) button.resize(requested);
  button.show();
  QVERIFY(QTest::qWaitForWindowExposed(&button));
  QCOMPARE(button.size(), result);
}

void TestGlyphsIconButton::glyphGrowsWithTheButton_data() {
  QTest::addColumn<bool>("iconScaled");
  QTest::addColumn<int>("labelAt32");
  QTest::addColumn<int>("labelAt64");
  // The label takes three quarters of a scaled button, 24 of 32 and 48 of 64. With scaling off it
  // stays at 24.
  QTest::newRow("scaled") << true << 24 << 48;
  QTest::newRow("fixed") << false << 24 << 24;
}

void TestGlyphsIconButton::glyphGrowsWithTheButton() {
  QFETCH(bool, iconScaled);
  QFETCH(int, labelAt32);
  QFETCH(int, labelAt64);
  ShownButton shown;
  IconButton& button = *shown.Button;
  button.SetCharCategory(ccPlus);
  button.SetIconScaled(iconScaled);
  auto* glyph = button.findChild<SymbolLabel*>(QStringLiteral("F_Char"));
  QCOMPARE(glyph->width(), labelAt32);
  const QRect at32 = PaintedBounds(Rendered(button));

  button.resize(64, 64);
  QCOMPARE(glyph->width(), labelAt64);
  const QRect at64 = PaintedBounds(Rendered(button));
  // Both divisions are between integers. For the scaled row 48 / 24 is 2, so the painted width
  // must grow at least twofold but less than threefold; for the fixed row the quotient is 1, so it
  // must stay below double.
  QCOMPARE(at64.width() / at32.width(), labelAt64 / labelAt32);
}

// A new button shows nothing; a glyph once set; a picture only with a list.
void TestGlyphsIconButton::glyphOrPicture() {
  ShownButton shown;
  IconButton& button = *shown.Button;
  QVERIFY(QTest::qWaitForWindowExposed(&shown.Window));
  auto* glyph = button.findChild<SymbolLabel*>(QStringLiteral("F_Char"));
  auto* picture = button.findChild<QLabel*>(QStringLiteral("F_Icon"));
  QVERIFY(!glyph->isVisible() && !picture->isVisible());

  button.SetCharCategory(ccLeftArrow);
  QVERIFY(glyph->isVisible());

  // The glyph category is still set, but the picture type hides the glyph, and without an image
  // list there is no picture to put in its place.
  button.SetButtonType(btimages);
  QVERIFY(!glyph->isVisible() && !picture->isVisible());
  QVERIFY(PaintedBounds(Rendered(button)).isEmpty());

  ImageList images;
  QPixmap red(16, 16);
  red.fill(Qt::red);
  images.Add(QIcon(red));
  button.SetImages(&images);
  QVERIFY(picture->isVisible() && !picture->pixmap().isNull());
  // 0.7 of 32 is 22.4, cut to 22. With scaling off the picture has the fixed size of 24, like the
  // glyph's label.
  QCOMPARE(picture->size(), QSize(22, 22));  // 0.7 of the button
  button.SetIconScaled(false);
  QCOMPARE(picture->size(), QSize(24, 24));

  button.SetButtonType(btChar);
  QVERIFY(glyph->isVisible() && !picture->isVisible());
}

void TestGlyphsIconButton::clicksOnlyOnReleaseInside_data() {
  QTest::addColumn<QPoint>("release");
  QTest::addColumn<int>("clicks");
  // The button is 32 by 32 at the form's corner, so x = 20 is on it, while x = 50 is beside it but
  // still within the form.
  QTest::newRow("inside") << QPoint(20, 12) << 1;
  QTest::newRow("outside") << QPoint(50, 12) << 0;
}

void TestGlyphsIconButton::clicksOnlyOnReleaseInside() {
  QFETCH(QPoint, release);
  QFETCH(int, clicks);
  QWidget form;
  form.resize(100, 40);
  auto* button = new IconButton(&form);
  button->SetCharCategory(ccPlus);
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  QSignalSpy clicked(button, &QAbstractButton::clicked);

  QTest::mousePress(button, Qt::LeftButton, {}, QPoint(16, 16));
  // The press alone puts the button down; whether a click follows is settled by where the release
  // happens.
  QVERIFY(button->isDown());
  QTest::mouseMove(button, release);
  QTest::mouseRelease(button, Qt::LeftButton, {}, release);
  QCOMPARE(clicked.count(), clicks);
}

void TestGlyphsIconButton::glyphColour_data() {
  QTest::addColumn<QString>("style");  // "none": no book on the form, "empty": a book without style
  QTest::addColumn<bool>("defaultColor");
  QTest::addColumn<QRgb>("charColor");
  QTest::addColumn<QRgb>("expected");

  // The dark style's text colour and a colour that differs from it, so that the result tells which
  // source was used. A charColor of 0 stands for no fixed colour.
  const QRgb darkText = 0xFFDFE1E5, fixed = 0xFFE04040;
  QTest::newRow("style colour") << "dark" << true << QRgb(0) << darkText;
  QTest::newRow("fixed colour") << "dark" << false << fixed << fixed;
  QTest::newRow("fixed colour ignored while default") << "dark" << true << fixed << darkText;
  // Turning the default off is not enough to leave the style colour: a colour must also have been
  // set.
  QTest::newRow("no fixed colour: style colour") << "dark" << false << QRgb(0) << darkText;
  QTest::newRow("book without style: black") << "empty" << true << QRgb(0) << QRgb(0xFF000000);
  QTest::newRow("form without book keeps the glyph's colour") << "none" << true << QRgb(0) << QRgb(0xFF000000);
}

void TestGlyphsIconButton::glyphColour() {
  QFETCH(QString, style);
  QFETCH(bool, defaultColor);
  QFETCH(QRgb, charColor);
  QFETCH(QRgb, expected);

  StyledForm form;
  // Deleting the book takes it off the form, so the button finds none. For "empty" the book stays
  // but has loaded nothing.
  if (style == QLatin1String("none")) delete form.Book;
  else if (style != QLatin1String("empty")) QVERIFY(form.Book->LoadFromFile(StylePath("dark")));
  form.Button->SetCharCategory(ccPlus);
  form.Button->SetDefaultColor(defaultColor);
  form.Button->SetCharColor(charColor);
  QCOMPARE(GlyphColourShown(*form.Button).rgba(), expected);
}

void TestGlyphsIconButton::glyphFollowsAStyleChange() {
  StyledForm form;
  // The button is not touched after this line. The two colour changes below can come from the book
  // alone, first from the dark style and then from the default one.
  form.Button->SetCharCategory(ccPlus);
  QVERIFY(form.Book->LoadFromFile(StylePath("dark")));
  QCOMPARE(GlyphColourShown(*form.Button).rgba(), QRgb(0xFFDFE1E5));
  QVERIFY(form.Book->LoadDefault());
  QCOMPARE(GlyphColourShown(*form.Button).rgba(), QRgb(0xFF1F2328));
}

void TestGlyphsIconButton::captionAlongTheBottom() {
  ShownButton shown;
  IconButton& button = *shown.Button;
  button.resize(64, 64);
  // Without an image list this type draws nothing, as the check below confirms, so pixels painted
  // later belong to the caption.
  button.SetButtonType(btimages);  // nothing else drawn
  QVERIFY(PaintedBounds(Rendered(button)).isEmpty());
  button.setText(QStringLiteral("录制"));
  const QRect caption = PaintedBounds(Rendered(button));
  QVERIFY(!caption.isEmpty());
  QVERIFY(caption.top() > 32);
  // The lowest painted row has to lie from 55 to 60 in a button 64 high: above the bottom 3
  // pixels, and at most 6 more away from them. The check before it keeps the caption in the lower
  // half.
  QVERIFY(caption.bottom() < 64 - 3 && caption.bottom() >= 64 - 3 - 6);
}

TABULON_TEST_MAIN(TestGlyphsIconButton)
#include "tst_glyphs_iconbutton.moc"
