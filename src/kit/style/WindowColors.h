#pragma once
// The colours of a window's own chrome when none are chosen: the style's
// window background and button text, or else the window's own solid fill
// with black or white text on it.
#include <QRgb>
#include <optional>

class QWidget;
class StyleBook;

struct WindowColors {
  QRgb FormColor;
  QRgb FontColor;
};

// With a style whose background is not white: that background and the
// style's button text colour. Otherwise, for a window that fills its
// background (autoFillBackground), that fill with white text on black and
// black text on anything else; for any other window black on white.
WindowColors DefaultWindowColors(const StyleBook* book, const QWidget& window);

// The colours a style gives the title bar and body of the program's main
// window: the fill of its "titlebarstyle" resource, with the font colour of
// that resource's "text" element (else the style's button text colour).
// None when the style has no such rectangle.
std::optional<WindowColors> TitleBarColorsOf(const StyleBook* book);
