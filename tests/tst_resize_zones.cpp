// The edge band of a frameless window: the zone of a point, its cursor and
// platform edges, and the rectangle a resize drag produces.
#include "kit/chrome/ResizeZones.h"
#include "support/TestMain.h"

// Test columns keep their values in a QVariant, so the enum must be known as a metatype before
// addColumn and QFETCH use it.
Q_DECLARE_METATYPE(MouseDownPosition)

using namespace ResizeZones;

namespace {
const QSize kScreen(1920, 1080);
// Given as x, y, width and height, so the far edges lie at 100 + 800 = 900 and 100 + 600 = 700.
const QRect kWindow(100, 100, 800, 600);
}  // namespace

// Follows a resize drag through its steps: a point gives a zone, the zone gives a cursor and
// edges, and the remembered press gives the new rectangle. Mouse points are relative to the
// window's top left corner, while window rectangles are in screen coordinates.
class TestResizeZones : public QObject {
  Q_OBJECT
 private slots:
  void zoneAt_data();
  void zoneAt();
  void cursorAndEdges_data();
  void cursorAndEdges();
  void startRemembersTheWindow();
  void resized_data();
  void resized();
};

void TestResizeZones::zoneAt_data() {
  QTest::addColumn<QPointF>("point");
  QTest::addColumn<MouseDownPosition>("zone");
  // The window is 800 x 600: bands 0.5..12 and 788..799.5, 588..599.5.
  QTest::newRow("left") << QPointF(5, 300) << mdpLeft;
  QTest::newRow("left, just inside the outer edge") << QPointF(0.6, 300) << mdpLeft;
  // Both limits of a band are excluded: 0.5 and 12 give no zone, while 0.6 does. On the far side
  // the limits are 800 - 12 = 788 and 800 - 0.5 = 799.5.
  QTest::newRow("on the outer edge") << QPointF(0.5, 300) << mdpNone;
  QTest::newRow("exactly 12 from the left") << QPointF(12, 300) << mdpNone;
  QTest::newRow("right") << QPointF(795, 300) << mdpRight;
  QTest::newRow("exactly 12 from the right") << QPointF(788, 300) << mdpNone;
  QTest::newRow("on the right outer edge") << QPointF(799.5, 300) << mdpNone;
  QTest::newRow("top") << QPointF(400, 5) << mdpTop;
  QTest::newRow("bottom") << QPointF(400, 595) << mdpBottom;
  QTest::newRow("left top") << QPointF(5, 5) << mdpLeftTop;
  QTest::newRow("right top") << QPointF(795, 5) << mdpRightTop;
  QTest::newRow("left bottom") << QPointF(5, 595) << mdpLeftBottom;
  QTest::newRow("right bottom") << QPointF(795, 595) << mdpRightBottom;
  // The left side begins below 12 and the corner ends above 12, so a point at exactly 12 belongs
  // to neither.
  QTest::newRow("12 down the left band") << QPointF(5, 12) << mdpNone;
  QTest::newRow("12 along the top band") << QPointF(12, 5) << mdpNone;
  QTest::newRow("inside") << QPointF(400, 300) << mdpNone;
  QTest::newRow("outside") << QPointF(-3, 300) << mdpNone;
}

void TestResizeZones::zoneAt() {
  QFETCH(QPointF, point);
  QFETCH(MouseDownPosition, zone);
  QCOMPARE(ZoneAt(point, QSizeF(800, 600)), zone);
}

void TestResizeZones::cursorAndEdges_data() {
  QTest::addColumn<MouseDownPosition>("zone");
  QTest::addColumn<Qt::CursorShape>("cursor");
  QTest::addColumn<Qt::Edges>("edges");
  QTest::newRow("none") << mdpNone << Qt::ArrowCursor << Qt::Edges();
  // The single edges are wrapped because a column takes exactly its declared type, and
  // Qt::LeftEdge alone is a Qt::Edge. Two edges joined with | are already Qt::Edges.
  QTest::newRow("left") << mdpLeft << Qt::SizeHorCursor << Qt::Edges(Qt::LeftEdge);
  QTest::newRow("right") << mdpRight << Qt::SizeHorCursor << Qt::Edges(Qt::RightEdge);
  QTest::newRow("top") << mdpTop << Qt::SizeVerCursor << Qt::Edges(Qt::TopEdge);
  QTest::newRow("bottom") << mdpBottom << Qt::SizeVerCursor << Qt::Edges(Qt::BottomEdge);
  // Opposite corners share a diagonal: SizeFDiagCursor runs from top left to bottom right,
  // SizeBDiagCursor from bottom left to top right.
  QTest::newRow("left top") << mdpLeftTop << Qt::SizeFDiagCursor << (Qt::LeftEdge | Qt::TopEdge);
  QTest::newRow("right bottom") << mdpRightBottom << Qt::SizeFDiagCursor << (Qt::RightEdge | Qt::BottomEdge);
  QTest::newRow("right top") << mdpRightTop << Qt::SizeBDiagCursor << (Qt::RightEdge | Qt::TopEdge);
  QTest::newRow("left bottom") << mdpLeftBottom << Qt::SizeBDiagCursor << (Qt::LeftEdge | Qt::BottomEdge);
}

void TestResizeZones::cursorAndEdges() {
  QFETCH(MouseDownPosition, zone);
  QFETCH(Qt::CursorShape, cursor);
  QFETCH(Qt::Edges, edges);
  QCOMPARE(CursorOf(zone), cursor);
  QCOMPARE(EdgesOf(zone), edges);
}

void TestResizeZones::startRemembersTheWindow() {
  const ResizeStart start = StartOf(QPointF(5, 5), kWindow);
  QCOMPARE(start.Zone, mdpLeftTop);
  QCOMPARE(start.Point, QPointF(5, 5));
  QCOMPARE(start.Size, QSize(800, 600));
  // Right is x plus width, 100 + 800. QRect::right() would give 899, one less.
  QCOMPARE(start.Right, 900);
  QCOMPARE(start.Bottom, 700);
}

void TestResizeZones::resized_data() {
  QTest::addColumn<QPointF>("from");    // the press
  QTest::addColumn<QRect>("window");    // the window at the press
  QTest::addColumn<QPointF>("to");      // the mouse, in that window
  QTest::addColumn<QSize>("minimum");
  QTest::addColumn<QRect>("expected");
  const QSize noMinimum(0, 0);

  // The mouse moves by (-20, -30), so the corner goes to (80, 70) and the size grows to 820 x 630;
  // right 900 and bottom 700 stay put.
  QTest::newRow("left top corner moves both edges")
      << QPointF(5, 5) << kWindow << QPointF(-15, -25) << noMinimum << QRect(80, 70, 820, 630);
  QTest::newRow("left top corner moved inwards")
      << QPointF(5, 5) << kWindow << QPointF(25, 45) << noMinimum << QRect(120, 140, 780, 560);
  // 805.7 - 795 = 10.7 is cut to 10. The vertical move of 10 has no effect on a side edge.
  QTest::newRow("right edge grows by the offset, truncated")
      << QPointF(795, 300) << kWindow << QPointF(805.7, 310) << noMinimum << QRect(100, 100, 810, 600);
  QTest::newRow("right edge shrinks above the minimum")
      << QPointF(795, 300) << kWindow << QPointF(745, 300) << QSize(500, 0) << QRect(100, 100, 750, 600);
  // The width already equals the minimum of 500, so the drag by -50 changes nothing.
  QTest::newRow("right edge stops at the minimum constraint")
      << QPointF(495, 300) << QRect(100, 100, 500, 600) << QPointF(445, 300) << QSize(500, 0)
      << QRect(100, 100, 500, 600);
  QTest::newRow("right edge stops below 120")
      << QPointF(115, 300) << QRect(100, 100, 119, 600) << QPointF(100, 300) << noMinimum
      << QRect(100, 100, 119, 600);
  // The limit is compared with the width before the move, not after it: 120 may still shrink by 15
  // to 105, while 119 in the row above stays.
  QTest::newRow("right edge still shrinks at 120")
      << QPointF(115, 300) << QRect(100, 100, 120, 600) << QPointF(100, 300) << noMinimum
      << QRect(100, 100, 105, 600);
  QTest::newRow("bottom edge grows below the screen height")
      << QPointF(400, 595) << kWindow << QPointF(400, 635) << noMinimum << QRect(100, 100, 800, 640);
  // The height is already that of the screen, 1080, so the 25 further down are ignored.
  QTest::newRow("bottom edge stops at the screen height")
      << QPointF(400, 1075) << QRect(100, 0, 800, 1080) << QPointF(400, 1100) << noMinimum
      << QRect(100, 0, 800, 1080);
  QTest::newRow("bottom edge stops below 30")
      << QPointF(400, 25) << QRect(100, 100, 800, 29) << QPointF(400, 10) << noMinimum
      << QRect(100, 100, 800, 29);
  // x drops by 50 and the width grows by 50, which keeps the right edge at 900.
  QTest::newRow("left edge keeps the right edge")
      << QPointF(5, 300) << kWindow << QPointF(-45, 300) << noMinimum << QRect(50, 100, 850, 600);
  // 1930 is more than the screen's 1920. Position and width both stay, as moving x alone would
  // shift the window.
  QTest::newRow("left edge does not grow a window wider than the screen")
      << QPointF(5, 300) << QRect(-10, 100, 1930, 600) << QPointF(-45, 300) << noMinimum
      << QRect(-10, 100, 1930, 600);
  QTest::newRow("left edge stops at the minimum constraint")
      << QPointF(5, 300) << QRect(100, 100, 800, 600) << QPointF(55, 300) << QSize(800, 0)
      << QRect(100, 100, 800, 600);
  QTest::newRow("top edge moves down above the minimum")
      << QPointF(400, 5) << kWindow << QPointF(400, 25) << noMinimum << QRect(100, 120, 800, 580);
  QTest::newRow("right bottom corner")
      << QPointF(795, 595) << kWindow << QPointF(805, 575) << noMinimum << QRect(100, 100, 810, 580);
  // The two edges act independently: -10 across narrows the width to 790, and -10 upwards moves
  // the top to 90 and makes the height 610.
  QTest::newRow("right top corner")
      << QPointF(795, 5) << kWindow << QPointF(785, -5) << noMinimum << QRect(100, 90, 790, 610);
  QTest::newRow("left bottom corner")
      << QPointF(5, 595) << kWindow << QPointF(-5, 605) << noMinimum << QRect(90, 100, 810, 610);
  // x = 12 lies on the excluded limit of the left band, so the press has no zone and the window
  // comes back unchanged.
  QTest::newRow("a press outside the zones resizes nothing")
      << QPointF(12, 300) << kWindow << QPointF(-40, 330) << noMinimum << kWindow;
}

void TestResizeZones::resized() {
  QFETCH(QPointF, from);
  QFETCH(QRect, window);
  QFETCH(QPointF, to);
  QFETCH(QSize, minimum);
  QFETCH(QRect, expected);
  // The window at the press is also passed as the current one, so each row checks the first move
  // of a drag.
  const ResizeStart start = StartOf(from, window);
  QCOMPARE(Resized(start, window, to, ResizeLimits{minimum, kScreen}), expected);
}

TABULON_TEST_MAIN(TestResizeZones)
#include "tst_resize_zones.moc"
