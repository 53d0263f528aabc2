/*
 * Builds the outline of each symbol character from a few primitives (boxes, discs, arcs, polygons
 * and stroked lines) joined by union, subtraction and intersection. SymbolShape chooses the switch
 * for the font, whose cases return a shape directly or call the function that composes it. Lines
 * are first turned into filled areas by Stroke, because the set operations work on areas. Opposite
 * directions reuse one base shape, mirrored or turned. Nothing is cached, so each call builds its
 * path anew.
 */
#include "kit/glyphs/GlyphShapes.h"

#include <QPainterPathStroker>
#include <QPolygonF>
#include <QtMath>
#include <QTransform>
#include <cmath>
#include <initializer_list>

namespace Glyphs {
namespace {

// ---- building blocks ---------------------------------------------------

QPainterPath Polygon(std::initializer_list<QPointF> points) {
  QPainterPath path;
  path.addPolygon(QPolygonF(points));
  // Filling would close the shape by itself, but Soft also strokes it, and an open path would
  // leave one edge without its rounding.
  path.closeSubpath();
  return path;
}

// Takes two opposite corners, not a corner and a size. A radius of half the width, such as 90 on a
// box 180 wide, gives fully round ends.
QPainterPath Box(qreal left, qreal top, qreal right, qreal bottom, qreal radius = 0) {
  QPainterPath path;
  path.addRoundedRect(QRectF(QPointF(left, top), QPointF(right, bottom)), radius, radius);
  return path;
}

QPainterPath Disc(qreal x, qreal y, qreal radius) {
  QPainterPath path;
  path.addEllipse(QPointF(x, y), radius, radius);
  return path;
}

// Stays open, so that stroking it does not draw a line from the last point back to the first.
QPainterPath Polyline(std::initializer_list<QPointF> points) {
  QPainterPath path;
  path.addPolygon(QPolygonF(points));
  return path;
}

// Arc of a circle; angles in degrees, counter-clockwise on screen from 3 o'clock.
QPainterPath Arc(qreal x, qreal y, qreal radius, qreal start, qreal sweep) {
  const QRectF circle(x - radius, y - radius, 2 * radius, 2 * radius);
  QPainterPath path;
  // Without this move, arcTo would first draw a line from the origin to the start of the arc.
  path.arcMoveTo(circle, start);
  path.arcTo(circle, start, sweep);
  return path;
}

QPainterPath Stroke(const QPainterPath& line, qreal width, Qt::PenCapStyle cap = Qt::RoundCap,
                    Qt::PenJoinStyle join = Qt::RoundJoin) {
  QPainterPathStroker stroker;
  stroker.setWidth(width);
  stroker.setCapStyle(cap);
  stroker.setJoinStyle(join);
  // The result is the area the pen would cover; simplified() merges overlapping pieces into one
  // outline for the set operations that follow.
  return stroker.createStroke(line).simplified();
}

// A filled polygon with its corners rounded off.
QPainterPath Soft(const QPainterPath& shape, qreal radius = 40) {
  return shape.united(Stroke(shape, radius));
}

QPainterPath Turned(const QPainterPath& shape, qreal degrees) {
  // With y growing downwards, positive degrees turn clockwise on screen.
  return QTransform().rotate(degrees).map(shape);
}

QPainterPath Mirrored(const QPainterPath& shape) { return QTransform::fromScale(-1, 1).map(shape); }

QPainterPath Moved(const QPainterPath& shape, qreal dx, qreal dy) { return shape.translated(dx, dy); }

// The shape moved so that the middle of its bounds is the origin.
QPainterPath Centred(const QPainterPath& shape) {
  const QPointF middle = shape.boundingRect().center();
  return shape.translated(-middle.x(), -middle.y());
}

// Arrow head whose base is centred on a point of a circle, pointing along the circle.
QPainterPath ArcHead(qreal x, qreal y, qreal radius, qreal angle, bool clockwise, qreal length,
                     qreal halfWidth) {
  const qreal a = qDegreesToRadians(angle);
  // The sine is subtracted because angles run counter-clockwise while y grows downwards. At angle
  // 0 on a circle of radius 270 around the origin, the base sits at (270, 0), `outward` is (1, 0)
  // and the clockwise `along` is (0, 1), which points down the screen.
  const QPointF at(x + radius * std::cos(a), y - radius * std::sin(a));
  const QPointF outward(std::cos(a), -std::sin(a));
  const QPointF along = clockwise ? QPointF(std::sin(a), std::cos(a)) : QPointF(-std::sin(a), -std::cos(a));
  return Polygon({at + along * length, at + outward * halfWidth, at - outward * halfWidth});
}

QPainterPath Triangle(QPointF tip, qreal baseX, qreal halfHeight) {
  return Polygon({tip, QPointF(baseX, -halfHeight), QPointF(baseX, halfHeight)});
}

// ---- "Consolas" --------------------------------------------------------

QPainterPath ConsolasShape(char16_t code) {
  switch (code) {
    case u'<': return Stroke(Polyline({{220, -250}, {-200, 0}, {220, 250}}), 90);
    case u'>': return Stroke(Polyline({{-220, -250}, {200, 0}, {-220, 250}}), 90);
    case u'+':
      return Box(-260, -42, 260, 42).united(Box(-42, -260, 42, 260));
    case u'-': return Box(-260, -42, 260, 42);
    default: return {};
  }
}

// ---- "Webdings": window buttons ----------------------------------------

// A window outline with a heavy title edge.
QPainterPath WindowFrame(qreal left, qreal top, qreal right, qreal bottom) {
  // The opening starts 110 below the top but 65 in from the other edges. A frame must be wider
  // than 130 and taller than 175 to have an opening at all.
  return Box(left, top, right, bottom).subtracted(Box(left + 65, top + 110, right - 65, bottom - 65));
}

QPainterPath RestoreShape() {
  const QPainterPath front = WindowFrame(-300, -140, 160, 300);
  // The front window's whole box is cut away, not just its frame; otherwise lines of the back
  // window would show through the front one's opening.
  const QPainterPath back = WindowFrame(-160, -300, 300, 140).subtracted(Box(-300, -140, 160, 300));
  return back.united(front);
}

// ---- "Webdings": media keys --------------------------------------------

QPainterPath LeftTriangle() { return Soft(Triangle({-260, 0}, 220, 300)); }

QPainterPath DoubleLeft() {
  return Soft(Triangle({-380, 0}, 0, 270).united(Triangle({0, 0}, 380, 270)));
}

QPainterPath SkipToStart() {
  // The bar and both triangles meet edge to edge at -290 and 45, so they merge into one shape that
  // spans -380 to 380 before rounding.
  return Soft(Box(-380, -270, -290, 270)
                  .united(Triangle({-290, 0}, 45, 270))
                  .united(Triangle({45, 0}, 380, 270)));
}

// ---- "Webdings": pictures ----------------------------------------------

QPainterPath LoopShape() {
  // Each arc runs 120 degrees clockwise, from 160 to 40 and from 340 to 220, and its head starts
  // where it ends. That leaves two gaps of 60 degrees for the heads to point into. Flat caps make
  // the line stop at the base of the head.
  const qreal r = 270;
  return Stroke(Arc(0, 0, r, 160, -120), 80, Qt::FlatCap)
      .united(ArcHead(0, 0, r, 40, true, 170, 140))
      .united(Stroke(Arc(0, 0, r, 340, -120), 80, Qt::FlatCap))
      .united(ArcHead(0, 0, r, 220, true, 170, 140));
}

QPainterPath RecoverShape() {
  // The arc sweeps 300 degrees clockwise from 100 and ends at 160. The head sits at its start, not
  // its end, and points counter-clockwise into the remaining gap of 60 degrees.
  const qreal r = 270, y = 50;
  return Stroke(Arc(0, y, r, 100, -300), 85, Qt::FlatCap).united(ArcHead(0, y, r, 100, false, 180, 150));
}

QPainterPath ToolsShape() {
  // Both tools are drawn upright and then turned 45 degrees in opposite directions. The slot cut
  // from the wrench's head goes up to -480, past the disc's top at -420, so the jaw is open.
  const QPainterPath wrench = Turned(Box(-70, -40, 70, 420, 70)
                                         .united(Disc(0, -230, 190))
                                         .subtracted(Box(-75, -480, 75, -230)),
                                     45);
  const QPainterPath screwdriver = Turned(Box(-85, 120, 85, 420, 60)
                                              .united(Box(-32, -300, 32, 140))
                                              .united(Polygon({{-32, -300}, {32, -300}, {14, -390}, {-14, -390}})),
                                          -45);
  // A thin gap where the screwdriver crosses over the wrench.
  return wrench.subtracted(Stroke(screwdriver, 70)).united(screwdriver);
}

QPainterPath StopShape() {
  const QPainterPath cross = Stroke(Polyline({{-150, -150}, {150, 150}}), 100, Qt::FlatCap)
                                 .united(Stroke(Polyline({{150, -150}, {-150, 150}}), 100, Qt::FlatCap));
  // The arms end about 212 units from the centre, well within the radius of 400, so the cross is a
  // hole enclosed by the disc.
  return Disc(0, 0, 400).subtracted(cross);
}

QPainterPath ProhibitShape() {
  // The bar's ends lie about 361 units from the centre, between the ring's radii of 310 and 400:
  // it joins the ring without sticking out.
  return Disc(0, 0, 400)
      .subtracted(Disc(0, 0, 310))
      .united(Stroke(Polyline({{-255, -255}, {255, 255}}), 90, Qt::FlatCap));
}

QPainterPath InformationShape() {
  return Disc(0, 0, 400).subtracted(Disc(0, -190, 62)).subtracted(Box(-52, -80, 52, 235, 16));
}

QPainterPath DoubtShape() {
  // The arc ends at -60 degrees, low on the right, and the two lines lead it back to the middle
  // and down. With its round cap the hook reaches y = 162.5, and the dot starts at 185, which
  // keeps them apart.
  QPainterPath hook = Arc(0, -95, 135, 160, -220);
  hook.lineTo(0, 60);
  hook.lineTo(0, 115);
  return Disc(0, 0, 400).subtracted(Stroke(hook, 95)).subtracted(Disc(0, 245, 60));
}

QPainterPath ShieldOutline() {
  // Runs clockwise from the top. The left side repeats the right one with x negated and in reverse
  // order, so a change to one side needs the same change on the other.
  QPainterPath path;
  path.moveTo(0, -420);
  path.cubicTo(120, -340, 250, -330, 340, -330);
  path.lineTo(340, -40);
  path.cubicTo(340, 200, 200, 350, 0, 430);
  path.cubicTo(-200, 350, -340, 200, -340, -40);
  path.lineTo(-340, -330);
  path.cubicTo(-250, -330, -120, -340, 0, -420);
  path.closeSubpath();
  return path;
}

QPainterPath ShieldShape() {
  const QPainterPath outline = ShieldOutline();
  // Scaling about the origin brings the straight side from 340 to about 231, while the outline's
  // stroke reaches in to 305; the difference is the visible gap.
  const QPainterPath inner = QTransform::fromScale(0.68, 0.68).map(outline);
  // An outlined shield with its inner left half filled.
  return Stroke(outline, 70).united(inner.intersected(Box(-500, -500, 0, 500)));
}

QPainterPath MagnifierShape() {
  return Stroke(Arc(-100, -100, 230, 0, 360), 75).united(Stroke(Polyline({{75, 75}, {310, 310}}), 120));
}

QPainterPath EyeShape() {
  QPainterPath lids;
  // With both end points at y = 0, each curve rises to three quarters of its control height, about
  // 232. Less half the stroke, that leaves about 197, so the disc of radius 170 does not touch the
  // lids.
  lids.moveTo(-440, 0);
  lids.cubicTo(-250, -310, 250, -310, 440, 0);
  lids.cubicTo(250, 310, -250, 310, -440, 0);
  return Stroke(lids, 70).united(Disc(0, 0, 170).subtracted(Disc(60, -60, 55)));
}

// A letter A standing on `baseline` with its apex at `top`.
QPainterPath LetterA(qreal left, qreal right, qreal top, qreal baseline, qreal weight) {
  const qreal apex = (left + right) / 2;
  const qreal bar = baseline - (baseline - top) * 0.33;
  // Similar triangles put the ends of the crossbar on the centre lines of the legs. For the large
  // letter, half the width is 240 and the bar stands at 0.33 of the height, so the inset is 79.2.
  // The final intersection trims the slanted leg ends flat at the baseline, which must differ from
  // `top` because of the division.
  const qreal inset = (apex - left) * (baseline - bar) / (baseline - top);
  return Stroke(Polyline({{left, baseline}, {apex, top}, {right, baseline}}), weight, Qt::FlatCap, Qt::MiterJoin)
      .united(Stroke(Polyline({{left + inset, bar}, {right - inset, bar}}), weight * 0.85, Qt::FlatCap))
      .intersected(Box(left - weight, top - weight, right + weight, baseline));
}

QPainterPath FontSizeShape() {
  return Centred(LetterA(-60, 420, -370, 370, 95).united(LetterA(-430, -150, 20, 370, 75)));
}

QPainterPath ParkingShape() {
  QPainterPath letter;
  letter.moveTo(-130, 260);
  letter.lineTo(-130, -230);
  letter.lineTo(40, -230);
  // The rectangle is centred on (40, -80) with radius 150, so the arc starts exactly where the
  // line ended, at (40, -230), and finishes at (40, 70), level with the closing line.
  letter.arcTo(QRectF(-110, -230, 300, 300), 90, -180);
  letter.lineTo(-130, 70);
  return Box(-380, -380, 380, 380, 90).subtracted(Stroke(letter, 100, Qt::FlatCap, Qt::MiterJoin));
}

QPainterPath ThermometerShape() {
  QPainterPath shape = Stroke(Box(-90, -420, 90, 160, 90), 60)
                           .united(Disc(0, 250, 160))
                           .united(Box(-35, -200, 35, 200));
  for (qreal y : {-330, -220, -110})
    shape = shape.united(Stroke(Polyline({{160, y}, {260, y}}), 45, Qt::FlatCap));
  // The bulb reaches -160 on the left and the scale marks 260 on the right, so the middle is at 50
  // and has to be moved back.
  return Moved(shape, -50, -5);
}

QPainterPath PushPinShape() {
  // Each part overlaps the next by 10 units, so no hairline remains between them. The turn sends
  // the needle's point to the lower left, and centring comes last because turning changes the
  // bounds.
  const QPainterPath pin = Box(-175, -470, 175, -350, 40)
                               .united(Box(-105, -360, 105, -110))
                               .united(Soft(Polygon({{-105, -120}, {105, -120}, {270, -10}, {-270, -10}}), 30))
                               .united(Polygon({{-34, -20}, {34, -20}, {0, 450}}));
  return Centred(Turned(pin, 45));
}

QPainterPath LockBody() {
  return Box(-310, -40, 310, 420, 60).subtracted(Disc(0, 130, 70)).subtracted(Box(-30, 130, 30, 285, 10));
}

QPainterPath LockedShape() {
  QPainterPath shackle;
  shackle.moveTo(-190, 0);
  shackle.lineTo(-190, -170);
  // The arc continues from the left leg at (-190, -170) over the top to (190, -170). Both legs run
  // down to 0, past the body's top edge at -40, so the union joins them to it.
  shackle.arcTo(QRectF(-190, -360, 380, 380), 180, -180);
  shackle.lineTo(190, 0);
  return LockBody().united(Stroke(shackle, 90, Qt::FlatCap));
}

QPainterPath UnlockedShape() {
  QPainterPath shackle;
  shackle.moveTo(-190, 0);
  // The same shackle raised by 80. Its left leg still enters the body, while the right one stops
  // at -180, 140 above it. The shift at the end offsets the added height.
  shackle.lineTo(-190, -250);
  shackle.arcTo(QRectF(-190, -440, 380, 380), 180, -180);
  shackle.lineTo(190, -180);
  return Moved(LockBody().united(Stroke(shackle, 90, Qt::FlatCap)), 0, 30);
}

QPainterPath WebdingsShape(char16_t code) {
  switch (code) {
    case u'0': return Box(-300, 140, 300, 240);
    case u'1': return WindowFrame(-300, -300, 300, 300);
    case u'2': return RestoreShape();
    case u'r':
      return Stroke(Polyline({{-270, -270}, {270, 270}}), 100, Qt::FlatCap)
          .united(Stroke(Polyline({{270, -270}, {-270, 270}}), 100, Qt::FlatCap));
    case u'3': return LeftTriangle();
    case u'4': return Mirrored(LeftTriangle());
    // The turn takes the tip from (-260, 0) to (0, -260), so this one points up and the next one
    // down.
    case u'5': return Turned(LeftTriangle(), 90);
    case u'6': return Turned(LeftTriangle(), -90);
    case u'7': return DoubleLeft();
    case u'8': return Mirrored(DoubleLeft());
    case u'9': return SkipToStart();
    case u':': return Mirrored(SkipToStart());
    case u';': return Box(-230, -280, -70, 280, 30).united(Box(70, -280, 230, 280, 30));
    case u'=': return Disc(0, 0, 300);
    case u'`': return LoopShape();
    case u'q': return RecoverShape();
    case u'@': return ToolsShape();
    case u'x': return StopShape();
    case u'y': return ProhibitShape();
    case u'i': return InformationShape();
    case u's': return DoubtShape();
    case u'd': return ShieldShape();
    case u'L': return MagnifierShape();
    case u'N': return EyeShape();
    case u'>': return FontSizeShape();
    case 232: return ParkingShape();
    case 225: return ThermometerShape();
    case 235: return PushPinShape();
    case 207: return UnlockedShape();
    case 208: return LockedShape();
    // An empty path is how an unknown character is reported; DrawSymbol tests for it.
    default: return {};
  }
}

}  // namespace

QPainterPath SymbolShape(SymbolFont font, QChar code) {
  return font == SymbolFont::Consolas ? ConsolasShape(code.unicode()) : WebdingsShape(code.unicode());
}

}  // namespace Glyphs
