/*
 * Places and paints the symbols. A table gives each category its font, character, size, rotation
 * and margins; LabelRect turns the margins into a position, and DrawSymbol fills the outline from
 * SymbolShape there. Drawing by category and drawing a single character both end in DrawSymbol,
 * which leaves the painter's state as it found it.
 */
#include "kit/glyphs/Glyphs.h"

#include <QPainter>
#include <QPainterPath>

#include "kit/glyphs/GlyphShapes.h"

namespace Glyphs {
namespace {
constexpr SymbolFont C = SymbolFont::Consolas;
constexpr SymbolFont W = SymbolFont::Webdings;

// Margins are left, top, right, bottom.
const GlyphSetting kSettings[kCharCategoryCount] = {
    {C, u'<', 30, 0, {0, 0, 0, 4}},      // ccLeftArrow
    {C, u'>', 30, -90, {0, 2, 3, 0}},    // ccUpArrow
    {C, u'>', 30, 0, {0, 0, 0, 4}},      // ccRightArrow
    {C, u'>', 30, 90, {3, 2, 0, 0}},     // ccDownArrow
    {C, u'+', 34, 0, {0, 0, 0, 3}},      // ccPlus
    {C, u'-', 34, 0, {0, 0, 0, 3}},      // ccReduce
    {C, u'+', 34, 45, {4, 0, 0, 3}},     // ccCross
    {W, u'0', 24, 0, {0, 0, 0, 3}},      // ccMinimize
    {W, u'2', 24, 0, {0, 0, 0, 3}},      // ccMaximize
    {W, u'1', 24, 0, {0, 0, 0, 3}},      // ccNormal
    {W, u'r', 24, 0, {0, 0, 0, 2}},      // ccClose
    {W, u'`', 30, 0, {}},                // ccLoop
    {W, u'3', 24, 0, {3, 2, 0, 0}},      // ccPrevious
    {W, u'4', 24, 0, {0, 2, 0, 0}},      // ccNext
    {W, u'5', 24, 0, {0, 2, 0, 0}},      // ccUp
    {W, u'6', 24, 0, {2, 0, 0, 2}},      // ccDown
    {W, u'9', 24, 0, {}},                // ccFirst
    {W, u':', 24, 0, {}},                // ccLast
    {W, u'=', 24, 0, {}},                // ccRecord
    {W, u';', 24, 0, {}},                // ccSuspend
    {W, u'7', 24, 0, {}},                // ccFastForward
    {W, u'8', 24, 0, {}},                // ccFastBackward
    {W, u'@', 24, 0, {}},                // ccTools
    {W, u'q', 26, 0, {}},                // ccRecovery
    {W, u'x', 24, 0, {}},                // ccStop
    {W, u'y', 24, 0, {}},                // ccProhibit
    {W, u'i', 24, 0, {}},                // ccInformation
    {W, u's', 24, 0, {}},                // ccDoubt
    {W, u'd', 24, 0, {0, 3, 0, 0}},      // ccShield
    {W, u'L', 24, 0, {3, 0, 0, 0}},      // ccQuery
    {W, u'N', 24, 0, {0, 3, 0, 0}},      // ccEye
    {W, u'>', 24, 0, {}},                // ccFontSize
    {W, char16_t(232), 24, 0, {}},       // ccParking
    {W, char16_t(225), 24, 0, {}},       // ccThermometer
    {W, char16_t(235), 24, 0, {}},       // ccNail
    {W, char16_t(207), 24, 0, {}},       // ccUnlocking
    {W, char16_t(208), 24, 0, {}},       // ccLocking
};
}  // namespace

// The enum value is the row number, so the table must keep the order of GlyphCategory: a new
// category needs its row at the same position. There is no range check; callers must pass a real
// category.
const GlyphSetting& SettingOf(GlyphCategory category) { return kSettings[category]; }

QRectF LabelRect(const QRectF& bounds, GlyphCategory category, qreal scale) {
  // A centred label inside margins sits half the margin difference off centre.
  const QMarginsF& m = SettingOf(category).Margins;
  // Margins of {0, 0, 0, 4} give a shift of (0, -2): the label sits 2 pixels above the centre, or
  // 4 at a scale of 2.
  const QPointF shift((m.left() - m.right()) / 2, (m.top() - m.bottom()) / 2);
  const qreal edge = kLabelSize * scale;
  QRectF label(0, 0, edge, edge);
  label.moveCenter(bounds.center() + shift * scale);
  return label;
}

bool DrawSymbol(QPainter& painter, const QPointF& centre, SymbolFont font, QChar code,
                qreal size, qreal rotation, const QColor& color) {
  const QPainterPath shape = SymbolShape(font, code);
  // Tested before save(), so a character without a shape leaves the painter untouched.
  if (shape.isEmpty()) return false;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  // The transforms apply to the path in reverse: it is scaled, then turned about its own origin,
  // then moved to the centre. At size 24 the factor is 0.024, so 300 units become 7.2 pixels.
  painter.translate(centre);
  painter.rotate(rotation);
  painter.scale(size / kUnitsPerEm, size / kUnitsPerEm);
  painter.fillPath(shape, color);
  painter.restore();
  return true;
}

bool DrawWebdingsChar(QPainter& painter, const QRectF& box, QChar code, qreal size,
                      const QColor& color) {
  // Only the middle of the box counts; the size is not fitted to it and nothing is clipped.
  return DrawSymbol(painter, box.center(), SymbolFont::Webdings, code, size, 0, color);
}

void DrawCharCategory(QPainter& painter, const QRectF& bounds, GlyphCategory category,
                      const QColor& color, qreal scale) {
  const GlyphSetting& setting = SettingOf(category);
  // The result can be ignored because every character in the table has a shape. For ccPlus at a
  // scale of 2, the size is 68 and the centre moves up by 3 pixels.
  DrawSymbol(painter, LabelRect(bounds, category, scale).center(), setting.Font, QChar(setting.Code),
             setting.Size * scale, setting.Rotation, color);
}

}  // namespace Glyphs
