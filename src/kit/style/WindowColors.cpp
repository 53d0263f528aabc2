#include "kit/style/WindowColors.h"

#include <QWidget>

#include "kit/style/StyleLookup.h"

namespace {
constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kBlack = 0xFF000000;
}  // namespace

WindowColors DefaultWindowColors(const StyleBook* book, const QWidget& window) {
  const QRgb background = StyleLookup::BackgroundColorOf(book);
  if (book && background != kWhite) return {background, StyleLookup::ButtonTextColorOf(book)};
  if (!window.autoFillBackground()) return {kWhite, kBlack};
  const QRgb fill = window.palette().color(window.backgroundRole()).rgba();
  return {fill, fill == kBlack ? kWhite : kBlack};
}
