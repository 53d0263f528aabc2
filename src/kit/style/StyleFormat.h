#pragma once
// Reader of the program's own ".style" format: a UTF-8 JSON document
//
//   { "format": "tabulon-style", "version": 1, "name": "Dark",
//     "resources": { "backgroundstyle": { "fill": "#FF1E1E1E" },
//                    "buttonstyle": { "text": { "fontcolor": "#FFE0E0E0" } } },
//     "palette": { "window": "#FF1E1E1E", "windowtext": "#FFE0E0E0",
//                  "disabled": { "windowtext": "#FF7F7F7F" } },
//     "stylesheet": [ "QPushButton { padding: 4px; }", "..." ] }
//
// Only "format" and "version" are required. A resource is an object: with
// "fill" it is a rectangle, with "fontcolor" a text element, and every key
// whose value is an object is a child element of that name. Colours are
// "#AARRGGBB" (or "#RRGGBB" for opaque ones). The style sheet is one text or
// a list of lines. Anything else is refused with the reason.
#include <QByteArray>
#include <QPalette>
#include <QString>
#include <memory>
#include <optional>

#include "kit/style/StyleElements.h"

struct StyleData {
  QString Name;
  QPalette Palette;  // only the roles the style names are set
  QString StyleSheet;
  // Holder of the top-level resources (its children); never part of a
  // control's object tree, so element lookups on forms do not reach it.
  std::unique_ptr<StyleObject> Resources;
};

namespace StyleFormat {
inline constexpr char kFormatName[] = "tabulon-style";
inline constexpr int kVersion = 1;

// The style in `document`, or nothing with the reason in `error`.
std::optional<StyleData> Read(const QByteArray& document, QString* error);
}  // namespace StyleFormat
