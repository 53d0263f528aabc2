#pragma once
// Outlines of the symbol characters, in font units: one em is kUnitsPerEm,
// the origin is the centre of the em square and y grows downwards.
#include <QChar>
#include <QPainterPath>

#include "kit/glyphs/Glyphs.h"

namespace Glyphs {
// Large units keep curves smooth through the path set operations below.
inline constexpr qreal kUnitsPerEm = 1000;

// The filled outline of a character; empty when it has no shape here.
QPainterPath SymbolShape(SymbolFont font, QChar code);
}  // namespace Glyphs
