#pragma once
// The symbols of the program's own controls (icon buttons, title bar
// buttons, menu marks). They stand for characters of the symbol fonts
// "Consolas" and "Webdings" and are drawn as antialiased vector shapes, so
// no font file is needed and they stay crisp at any scale.
#include <QChar>
#include <QColor>
#include <QMarginsF>
#include <QPointF>
#include <QRectF>

class QPainter;

// The glyphs an icon button can show.
enum GlyphCategory {
  ccLeftArrow, ccUpArrow, ccRightArrow, ccDownArrow, ccPlus, ccReduce, ccCross,
  ccMinimize, ccMaximize, ccNormal, ccClose, ccLoop, ccPrevious, ccNext, ccUp, ccDown,
  ccFirst, ccLast, ccRecord, ccSuspend, ccFastForward, ccFastBackward, ccTools,
  ccRecovery, ccStop, ccProhibit, ccInformation, ccDoubt, ccShield, ccQuery, ccEye,
  ccFontSize, ccParking, ccThermometer, ccNail, ccUnlocking, ccLocking
};
inline constexpr int kCharCategoryCount = ccLocking + 1;

namespace Glyphs {

enum class SymbolFont { Consolas, Webdings };

// How an icon button shows a category: the character, its em size in
// pixels, its rotation in degrees (clockwise) and the margins of the glyph
// label in the button, all for a button 32 wide.
struct GlyphSetting {
  SymbolFont Font;
  char16_t Code;
  qreal Size;
  qreal Rotation;
  QMarginsF Margins;
};

// Edge of the square glyph label of an icon button 32 wide.
inline constexpr qreal kLabelSize = 24;

const GlyphSetting& SettingOf(GlyphCategory category);

// The glyph label of a category inside a button's bounds: a square of
// kLabelSize centred in what the margins leave; size and margins are
// multiplied by `scale`.
QRectF LabelRect(const QRectF& bounds, GlyphCategory category, qreal scale = 1);

// Draws one character of a symbol font centred on `centre`, at the em size
// `size` in pixels, turned by `rotation` degrees clockwise. Answers false and
// draws nothing for a character that has no shape here (a blank, say).
bool DrawSymbol(QPainter& painter, const QPointF& centre, SymbolFont font, QChar code,
                qreal size, qreal rotation, const QColor& color);

// A "Webdings" character centred in `box`: "0" minimise, "1" maximise,
// "2" restore, "r" close, and every character the categories use.
bool DrawWebdingsChar(QPainter& painter, const QRectF& box, QChar code, qreal size,
                      const QColor& color);

// A category's glyph as an icon button with these bounds shows it: centred
// in its label, at its size and rotation, everything times `scale`.
void DrawCharCategory(QPainter& painter, const QRectF& bounds, GlyphCategory category,
                      const QColor& color, qreal scale = 1);

}  // namespace Glyphs
