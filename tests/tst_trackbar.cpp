// The track bar with its prompt: value text, clamping, the arrows and their
// repeat, the change reports and where the prompt stands.
#include <QCursor>
#include <QLabel>
#include <QSignalSpy>
#include <QTimer>
#include <cmath>

#include "kit/controls/IconButton.h"
#include "kit/controls/Track.h"
#include "kit/controls/TrackBar.h"
#include "kit/style/StyleBook.h"
#include "kit/style/StyleLookup.h"
#include "support/TestMain.h"
#include "support/SourceFiles.h"

namespace {
// A shown window with a track bar at (100, 100), away from the corner where
// the test platform's pointer rests.
struct Shown {
  // Window is declared before Bar because Bar's initialiser takes its address. The window then
  // owns the bar as its Qt parent, so no test has to delete it.
  QWidget Window;
  TrackBar* Bar = new TrackBar(&Window);
  Shown() {
    Window.resize(500, 400);
    Bar->move(100, 100);
    // The bar already exists when the window is shown, so it becomes visible with it; a child
    // added later would need its own show().
    Window.show();
  }
  // Finds parts by object name, so these strings must match the names the bar gives its children.
  // An unknown name gives null, which the tests would dereference.
  IconButton* Arrow(const char* name) const { return Bar->findChild<IconButton*>(QLatin1String(name)); }
  QTimer* RepeatTimer() const { return Bar->findChild<QTimer*>(QStringLiteral("F_RepeatTimer")); }
  // The value label is searched under the prompt label, not the bar: the prompt is the bar's
  // sibling in the window, and the value label is the prompt's child.
  QLabel* ValueLabel() const { return Bar->PromptLabel()->findChild<QLabel*>(QStringLiteral("F_PercentageText")); }
  // Max goes first because a Min above the current Max is cut to it: from the default 0 to 100, a
  // Min of 150 set first would end at 100. Value goes last so that it is clamped to the final
  // range.
  void Range(float min, float max, float value) const {
    Bar->Extension().SetMax(max);
    Bar->Extension().SetMin(min);
    Bar->Extension().SetValue(value);
  }
};

// Moves the real pointer, which QTest's mouse presses do not do. The repeat tests need it, since a
// held arrow stops repeating once the pointer is elsewhere.
void PointAt(QWidget* widget) { QCursor::setPos(widget->mapToGlobal(widget->rect().center())); }
}  // namespace

// QtTest runs a slot once per row of the slot with the same name plus _data. Each test builds its
// own Shown, so no bar state carries over; the pointer position does, and tests that depend on it
// set it themselves.
class TestTrackBar : public QObject {
  Q_OBJECT
 private slots:
  void defaultsAndParts();
  void valueText_data();
  void valueText();
  void clamping_data();
  void clamping();
  void arrowsAtTheEnds_data();
  void arrowsAtTheEnds();
  void arrowClicksStep_data();
  void arrowClicksStep();
  void everyValueChangeIsReported();
  void withoutTrackingTheChangeComesAtTheEndOfADrag();
  void keepPressedRepeatsWhileThePointerStays();
  void withoutKeepPressedAHeldArrowStepsOnce();
  void destroyedWhileRepeating();
  void promptPlacement_data();
  void promptPlacement();
  void promptFollowsTheBar();
  void promptHidden();
  void arrowGlyphsTakeTheStyleColour();
};

void TestTrackBar::defaultsAndParts() {
  Shown shown;
  const TrackBarExtension& ext = shown.Bar->Extension();
  QCOMPARE(ext.Frequency(), 0.0f);
  QCOMPARE(ext.Max(), 100.0f);
  QCOMPARE(ext.Min(), 0.0f);
  QCOMPARE(ext.Value(), 0.0f);
  QVERIFY(ext.Tracking());
  QCOMPARE(ext.DecimalPointDigit(), dpdZero);
  QVERIFY(!ext.KeepPressed());
  QCOMPARE(ext.Space(), 0.0f);
  QCOMPARE(ext.PromptDirection(), pdTopCenter);
  QCOMPARE(ext.PromptText(), QString());
  QCOMPARE(ext.PromptWidth(), 120.0f);
  QVERIFY(ext.PromptVisible());
  QVERIFY(ext.PercentVisible());

  // The width adds up as 29 for an arrow, 3 gap, 80 track, 3 gap and 29 for the other arrow, 144
  // in all. That puts the track at 32 and the right arrow at 115.
  QCOMPARE(shown.Bar->size(), QSize(144, 29));
  QCOMPARE(shown.Arrow("F_ArrowLeft")->geometry(), QRect(0, 0, 29, 29));
  QCOMPARE(shown.Arrow("F_ArrowRight")->geometry(), QRect(115, 0, 29, 29));
  QCOMPARE(shown.Bar->findChild<Track*>(QStringLiteral("F_TrackBar"))->geometry(), QRect(32, 0, 80, 29));
  // The label starts 60 wide although PromptWidth() reads 120. A width set later is used as it
  // stands, as promptFollowsTheBar checks with 100.
  QCOMPARE(shown.Bar->PromptLabel()->width(), 60);
  QCOMPARE(shown.RepeatTimer()->interval(), 100);
  QVERIFY(!shown.RepeatTimer()->isActive());
  QCOMPARE(shown.ValueLabel()->text(), QStringLiteral(" 0% "));
}

void TestTrackBar::valueText_data() {
  QTest::addColumn<float>("value");
  QTest::addColumn<bool>("percent");
  // The enum travels as an int, so it needs no metatype declaration; valueText() casts it back.
  QTest::addColumn<int>("digits");
  QTest::addColumn<QString>("text");
  QTest::newRow("percent, no decimals") << 100.0f << true << int(dpdZero) << " 100% ";
  QTest::newRow("no percent") << 100.0f << false << int(dpdZero) << " 100 ";
  QTest::newRow("one decimal") << 12.5f << true << int(dpdOne) << " 12.5% ";
  QTest::newRow("two decimals") << 12.5f << false << int(dpdTwo) << " 12.50 ";
  // 100.5 is exact in a float, so this row tells the rounding rules apart: half to even would
  // print 100.
  QTest::newRow("half rounds away from zero") << 100.5f << true << int(dpdZero) << " 101% ";
  QTest::newRow("below one keeps its zero") << 0.25f << false << int(dpdOne) << " 0.3 ";
  // Rounding -0.4 to no decimals gives negative zero, which printf-style formatting would show as
  // "-0".
  QTest::newRow("small negative shows no minus") << -0.4f << true << int(dpdZero) << " 0% ";
  QTest::newRow("no grouping") << 12345.0f << false << int(dpdZero) << " 12345 ";
}

void TestTrackBar::valueText() {
  QFETCH(float, value);
  QFETCH(bool, percent);
  QFETCH(int, digits);
  QFETCH(QString, text);
  Shown shown;
  shown.Bar->Extension().SetPercentVisible(percent);
  shown.Bar->Extension().SetDecimalPointDigit(DecimalDigits(digits));
  // The range is wide enough to leave every row's value unclamped: -0.4 needs a Min below 0 and
  // 12345 a Max above it.
  shown.Range(-100, 20000, value);
  QCOMPARE(shown.ValueLabel()->text(), text);
}

void TestTrackBar::clamping_data() {
  QTest::addColumn<QString>("setting");
  QTest::addColumn<float>("argument");
  QTest::addColumn<float>("min");
  QTest::addColumn<float>("max");
  QTest::addColumn<float>("value");
  // Every row starts from Min 70, Max 200, Value 100.
  QTest::newRow("value above max") << "Value" << 250.0f << 70.0f << 200.0f << 200.0f;
  QTest::newRow("value below min") << "Value" << 10.0f << 70.0f << 200.0f << 70.0f;
  QTest::newRow("max below value") << "Max" << 90.0f << 70.0f << 90.0f << 90.0f;
  // A Max below Min wins: Min and Value both come down to 50, so Min <= Value <= Max still holds.
  QTest::newRow("max below min") << "Max" << 50.0f << 50.0f << 50.0f << 50.0f;
  QTest::newRow("min above value") << "Min" << 120.0f << 120.0f << 200.0f << 120.0f;
  // Min gives way here, unlike Max in the row above: 300 is cut to the Max of 200, and the value
  // is raised from 100 to 200.
  QTest::newRow("min above max") << "Min" << 300.0f << 200.0f << 200.0f << 200.0f;
  QTest::newRow("min lowered") << "Min" << 0.0f << 0.0f << 200.0f << 100.0f;
  // Comparisons with NaN are false, so an ordinary min/max clamp could let it through. The row
  // expects the setting to be ignored and 100 kept.
  QTest::newRow("value not a number") << "Value" << float(NAN) << 70.0f << 200.0f << 100.0f;
  QTest::newRow("max infinite") << "Max" << float(INFINITY) << 70.0f << 200.0f << 100.0f;
}

void TestTrackBar::clamping() {
  QFETCH(QString, setting);
  QFETCH(float, argument);
  QFETCH(float, min);
  QFETCH(float, max);
  QFETCH(float, value);
  Shown shown;
  shown.Range(70, 200, 100);
  TrackBarExtension& ext = shown.Bar->Extension();
  if (setting == QLatin1String("Value")) ext.SetValue(argument);
  if (setting == QLatin1String("Max")) ext.SetMax(argument);
  if (setting == QLatin1String("Min")) ext.SetMin(argument);
  QCOMPARE(ext.Min(), min);
  QCOMPARE(ext.Max(), max);
  QCOMPARE(ext.Value(), value);
  const auto* track = shown.Bar->findChild<Track*>(QStringLiteral("F_TrackBar"));
  // The inner track must hold the same clamped value as the extension, or the thumb would stand
  // somewhere other than the reported value.
  QCOMPARE(track->Value(), value);
}

void TestTrackBar::arrowsAtTheEnds_data() {
  QTest::addColumn<float>("value");
  QTest::addColumn<bool>("leftEnabled");
  QTest::addColumn<bool>("rightEnabled");
  QTest::newRow("at max") << 200.0f << true << false;
  QTest::newRow("clamped to max") << 250.0f << true << false;
  QTest::newRow("at min") << 70.0f << false << true;
  QTest::newRow("between") << 100.0f << true << true;
}

void TestTrackBar::arrowsAtTheEnds() {
  QFETCH(float, value);
  QFETCH(bool, leftEnabled);
  QFETCH(bool, rightEnabled);
  Shown shown;
  shown.Range(70, 200, value);
  QCOMPARE(shown.Arrow("F_ArrowLeft")->isEnabled(), leftEnabled);
  QCOMPARE(shown.Arrow("F_ArrowRight")->isEnabled(), rightEnabled);
}

void TestTrackBar::arrowClicksStep_data() {
  QTest::addColumn<float>("frequency");
  QTest::addColumn<QString>("arrow");
  QTest::addColumn<float>("value");
  QTest::newRow("frequency 0 steps by 1") << 0.0f << "F_ArrowRight" << 101.0f;
  QTest::newRow("frequency 5 steps by 5") << 5.0f << "F_ArrowRight" << 105.0f;
  QTest::newRow("left arrow steps down") << 5.0f << "F_ArrowLeft" << 95.0f;
  // 100 - 0.1 is not exact in floats; the row works because QCOMPARE compares floats with a
  // relative tolerance.
  QTest::newRow("negative frequency is 0.1") << -3.0f << "F_ArrowLeft" << 99.9f;
  // 100 + 150 would be 250, so the step is cut to 200; in the next row 100 - 150 = -50 is raised
  // to 70.
  QTest::newRow("a step stops at max") << 150.0f << "F_ArrowRight" << 200.0f;
  QTest::newRow("a step stops at min") << 150.0f << "F_ArrowLeft" << 70.0f;
}

void TestTrackBar::arrowClicksStep() {
  QFETCH(float, frequency);
  QFETCH(QString, arrow);
  QFETCH(float, value);
  Shown shown;
  // Starting at 100, strictly inside the range, keeps both arrows enabled; a disabled arrow would
  // ignore the click.
  shown.Range(70, 200, 100);
  shown.Bar->Extension().SetFrequency(frequency);
  // The temporary byte array lives until the end of this statement, long enough for Arrow() to use
  // its characters.
  QTest::mouseClick(shown.Arrow(arrow.toLatin1()), Qt::LeftButton);
  QCOMPARE(shown.Bar->Extension().Value(), value);
}

// Values set by the program are reported like dragged ones, so handlers
// see initial values too; an unchanged value is not reported.
void TestTrackBar::everyValueChangeIsReported() {
  Shown shown;
  QSignalSpy tracking(shown.Bar, &TrackBar::OnTracking);
  QSignalSpy change(shown.Bar, &TrackBar::OnChange);
  // -1 lies outside the bar's range, so it cannot be mistaken for a reported value.
  float seen = -1;
  // Reading the value inside the handler checks that the new value is already stored when the
  // signal goes out.
  connect(shown.Bar, &TrackBar::OnTracking, &shown.Window, [&] { seen = shown.Bar->Extension().Value(); });

  shown.Bar->Extension().SetValue(40);
  QCOMPARE(tracking.count(), 1);
  QCOMPARE(change.count(), 1);
  QCOMPARE(seen, 40.0f);

  shown.Bar->Extension().SetValue(40);
  QCOMPARE(tracking.count(), 1);

  QTest::mouseClick(shown.Arrow("F_ArrowRight"), Qt::LeftButton);
  QCOMPARE(tracking.count(), 2);
  QCOMPARE(change.count(), 2);
  QCOMPARE(seen, 41.0f);

  // The value stands at 41, below the new minimum, so it moves to 60 and is reported once more.
  shown.Bar->Extension().SetMin(60);  // raises the value through the track
  QCOMPARE(seen, 60.0f);
  QCOMPARE(change.count(), 3);
}

void TestTrackBar::withoutTrackingTheChangeComesAtTheEndOfADrag() {
  Shown shown;
  shown.Bar->Extension().SetTracking(false);
  QSignalSpy tracking(shown.Bar, &TrackBar::OnTracking);
  QSignalSpy change(shown.Bar, &TrackBar::OnChange);
  auto* track = shown.Bar->findChild<Track*>(QStringLiteral("F_TrackBar"));
  const int middle = track->height() / 2;

  // With the value at Min the thumb is at the left, so pressing at x = 3 takes hold of it.
  QTest::mousePress(track, Qt::LeftButton, {}, QPoint(3, middle));  // the thumb rests at the left end
  QTest::mouseMove(track, QPoint(track->width() / 2, middle));
  QTest::mouseMove(track, QPoint(track->width() - 3, middle));
  // The two moves must give at least two tracking reports. The exact number is left open, while
  // the change report has to wait for the release.
  QVERIFY(tracking.count() >= 2);
  QCOMPARE(change.count(), 0);
  QVERIFY(shown.Bar->Extension().Value() > 50);

  // Releasing where the last move ended adds no further movement, so the single change report
  // comes from the end of the drag.
  QTest::mouseRelease(track, Qt::LeftButton, {}, QPoint(track->width() - 3, middle));
  QCOMPARE(change.count(), 1);
}

void TestTrackBar::keepPressedRepeatsWhileThePointerStays() {
  Shown shown;
  shown.Bar->Extension().SetKeepPressed(true);
  IconButton* right = shown.Arrow("F_ArrowRight");
  PointAt(right);
  QTest::mousePress(right, Qt::LeftButton);
  QVERIFY(shown.RepeatTimer()->isActive());
  // One press must give several steps. The macro keeps the event loop running while it waits,
  // which lets the 100 ms timer fire.
  QTRY_VERIFY(shown.Bar->Extension().Value() >= 3);

  // Off the arrow the repeat stops.
  QCursor::setPos(shown.Window.mapToGlobal(QPoint(10, 10)));
  QTRY_VERIFY(!shown.RepeatTimer()->isActive());
  const float stopped = shown.Bar->Extension().Value();
  // Without a position the release lands in the arrow's centre, so it may still count as a click.
  // Hence the allowance of one step below.
  QTest::mouseRelease(right, Qt::LeftButton);
  QVERIFY(!shown.RepeatTimer()->isActive());
  QVERIFY(shown.Bar->Extension().Value() - stopped <= 1);

  // At the end the arrow is disabled and the repeat ends with it.
  shown.Bar->Extension().SetValue(98);
  // The pointer was moved away above and must be back on the arrow, or the repeat would stop
  // before reaching 100.
  PointAt(right);
  QTest::mousePress(right, Qt::LeftButton);
  QTRY_COMPARE(shown.Bar->Extension().Value(), 100.0f);
  // No events are processed after the value is seen at 100, so the arrow and the timer must
  // already have changed along with it.
  QVERIFY(!right->isEnabled());
  QVERIFY(!shown.RepeatTimer()->isActive());
  QTest::mouseRelease(right, Qt::LeftButton);
}

void TestTrackBar::withoutKeepPressedAHeldArrowStepsOnce() {
  Shown shown;
  IconButton* left = shown.Arrow("F_ArrowLeft");
  shown.Bar->Extension().SetValue(50);
  PointAt(left);
  QTest::mousePress(left, Qt::LeftButton);
  QVERIFY(!shown.RepeatTimer()->isActive());
  // Without repeat the press changes nothing; the step from 50 to 49 comes with the release.
  QCOMPARE(shown.Bar->Extension().Value(), 50.0f);
  QTest::mouseRelease(left, Qt::LeftButton);
  QCOMPARE(shown.Bar->Extension().Value(), 49.0f);
}

void TestTrackBar::destroyedWhileRepeating() {
  Shown shown;
  shown.Bar->Extension().SetKeepPressed(true);
  shown.Bar->Extension().SetValue(50);
  IconButton* right = shown.Arrow("F_ArrowRight");
  PointAt(right);
  QTest::mousePress(right, Qt::LeftButton);
  // The prompt belongs to the window, so deleting the bar does not remove it through Qt's parent
  // chain: the bar has to see to that itself. The QPointers turn null when their objects are
  // destroyed.
  QPointer<QLabel> prompt = shown.Bar->PromptLabel();
  QPointer<QTimer> timer = shown.RepeatTimer();
  QVERIFY(timer->isActive());
  // Deleting the bar also takes it out of the window's children, so the window will not delete it
  // again. shown.Bar dangles from here on and must not be used.
  delete shown.Bar;
  QVERIFY(prompt.isNull());
  QVERIFY(timer.isNull());
  // The press is still open, and its arrow is gone with the bar. The release goes to the window to
  // show that handling it does not touch the deleted widgets.
  QTest::mouseRelease(&shown.Window, Qt::LeftButton, {}, QPoint(10, 10));
}

void TestTrackBar::promptPlacement_data() {
  QTest::addColumn<int>("direction");
  QTest::addColumn<QString>("caption");
  QTest::addColumn<QPoint>("promptAt");     // in the window; the bar is at (100, 100)
  QTest::addColumn<int>("valueDock");       // -1 left, 0 centre, 1 right of the prompt label
  QTest::addColumn<int>("textAlignment");   // vertical alignment of both labels
  // Text leans towards the bar: bottom-aligned in a prompt above it, top-aligned in one below,
  // centred beside it.
  const int top = Qt::AlignTop, bottom = Qt::AlignBottom, centre = Qt::AlignVCenter;
  QTest::newRow("left") << int(pdLeft) << "" << QPoint(100, 100) << 1 << centre;
  QTest::newRow("top left") << int(pdTopLeft) << "" << QPoint(100, 71) << -1 << bottom;
  // The prompt is 60 wide and the bar 144, so centring gives x = 100 + (144 - 60) / 2 = 142, and
  // right alignment 100 + 144 - 60 = 184. Above the bar y is 100 - 29 = 71, below it 100 + 29 =
  // 129.
  QTest::newRow("top centre") << int(pdTopCenter) << "" << QPoint(142, 71) << 0 << bottom;
  QTest::newRow("top right") << int(pdTopRight) << "" << QPoint(184, 71) << 1 << bottom;
  QTest::newRow("bottom left") << int(pdBottomLeft) << "" << QPoint(100, 129) << -1 << top;
  QTest::newRow("bottom centre") << int(pdBottomCenter) << "" << QPoint(142, 129) << 0 << top;
  QTest::newRow("bottom right") << int(pdBottomRight) << "" << QPoint(184, 129) << 1 << top;
  // Same direction as "top left", but the caption takes the left side, so the value moves from
  // left to right. A caption of spaces, as in the next row, does not count.
  QTest::newRow("caption docks the value right") << int(pdTopLeft) << "缩放:" << QPoint(100, 71) << 1 << bottom;
  QTest::newRow("blank caption does not") << int(pdBottomCenter) << "  " << QPoint(142, 129) << 0 << top;
}

void TestTrackBar::promptPlacement() {
  QFETCH(int, direction);
  QFETCH(QString, caption);
  QFETCH(QPoint, promptAt);
  QFETCH(int, valueDock);
  QFETCH(int, textAlignment);
  Shown shown;
  shown.Bar->Extension().SetPromptDirection(PromptPlacement(direction));
  shown.Bar->Extension().SetPromptText(caption);
  QLabel* prompt = shown.Bar->PromptLabel();
  QLabel* value = shown.ValueLabel();

  QVERIFY(prompt->isVisible());
  QCOMPARE(prompt->parentWidget(), &shown.Window);
  QCOMPARE(prompt->geometry(), QRect(promptAt, QSize(60, 29)));
  QCOMPARE(prompt->text(), caption);
  // The value label's width depends on the font, so its place is computed. With a width of 24, for
  // instance, it would be 0 at the left, 18 in the centre and 36 at the right.
  const int expectedX = valueDock < 0 ? 0 : valueDock > 0 ? 60 - value->width() : (60 - value->width()) / 2;
  QCOMPARE(value->x(), expectedX);
  QCOMPARE(int(prompt->alignment() & Qt::AlignVertical_Mask), textAlignment);
  QCOMPARE(int(value->alignment() & Qt::AlignVertical_Mask), textAlignment);
  // Only a prompt on the left takes room from the arrows.
  QCOMPARE(shown.Arrow("F_ArrowLeft")->x(), direction == pdLeft ? 63 : 0);
}

void TestTrackBar::promptFollowsTheBar() {
  Shown shown;
  shown.Bar->Extension().SetSpace(10);
  // With a space of 10 the prompt's top is 10 above the bar's, 100 - 10 = 90; with the default 0
  // it was a full prompt height above, at 71.
  QCOMPARE(shown.Bar->PromptLabel()->pos(), QPoint(142, 90));
  shown.Bar->Extension().SetPromptWidth(100);
  // A new width centres the prompt again: 100 + (144 - 100) / 2 = 122.
  QCOMPARE(shown.Bar->PromptLabel()->geometry(), QRect(122, 90, 100, 29));
  shown.Bar->move(0, 200);
  QCOMPARE(shown.Bar->PromptLabel()->pos(), QPoint(22, 190));

  // Declared after shown, so it is destroyed first and takes the bar with it as its child, before
  // shown's window goes.
  QWidget other;
  shown.Bar->setParent(&other);
  QCOMPARE(shown.Bar->PromptLabel()->parentWidget(), &other);
  shown.Bar->hide();
  // The other window is never shown, so isVisible() would be false in any case; isHidden() asks
  // for the prompt's own state.
  QVERIFY(shown.Bar->PromptLabel()->isHidden());
}

void TestTrackBar::promptHidden() {
  Shown shown;
  shown.Bar->Extension().SetPromptDirection(pdLeft);
  shown.Bar->Extension().SetPromptVisible(false);
  QVERIFY(!shown.Bar->PromptLabel()->isVisible());
  QVERIFY(!shown.ValueLabel()->isVisible());
  // A hidden left prompt gives its room back, so the arrow returns from 63 to 0.
  QCOMPARE(shown.Arrow("F_ArrowLeft")->x(), 0);
  shown.Bar->Extension().SetPromptVisible(true);
  QVERIFY(shown.ValueLabel()->isVisible());
}

void TestTrackBar::arrowGlyphsTakeTheStyleColour() {
  Shown shown;
  // grab() paints the bar at once, without waiting for the event loop, so the colours are read
  // after a paint.
  shown.Bar->grab();
  QCOMPARE(shown.Arrow("F_ArrowLeft")->CharColor(), QRgb(0xFF000000));

  // The book is a child of the window and is never handed to the bar, which has to pick it up by
  // itself.
  auto* book = new StyleBook(&shown.Window);
  QVERIFY(book->LoadFromFile(SourceFile(QStringLiteral("styles/dark.style"))));
  shown.Bar->grab();
  // The expected colour is looked up in the loaded book, so the test holds no copy of the style's
  // numbers.
  for (const char* arrow : {"F_ArrowLeft", "F_ArrowRight"})
    QCOMPARE(shown.Arrow(arrow)->CharColor(), StyleLookup::ButtonTextColorOf(book));
}

TABULON_TEST_MAIN(TestTrackBar)
#include "tst_trackbar.moc"
