/*
 * Picks a window's background and text colours: the style's own unless its background is white,
 * else the window's automatic fill, else black on white.
 */
#include "kit/WindowColors.h"

#include <QWidget>

#include "kit/QVUtils.h"

namespace {
constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kBlack = 0xFF000000;
}  // namespace

TWindowColors DefaultWindowColors(const StyleBook* book, const QWidget& window) {
  const QRgb background = QVUtils::BackgroundColorOf(book);
  if (book && background != kWhite) return {background, QVUtils::ButtonTextColorOf(book)};
  if (!window.autoFillBackground()) return {kWhite, kBlack};
  const QRgb fill = window.palette().color(window.backgroundRole()).rgba();
  // Only pure opaque black gets white text.
  return {fill, fill == kBlack ? kWhite : kBlack};
}
