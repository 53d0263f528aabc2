/*
 * Picks a background and a text colour for a window, first from the style book and then from the
 * window's own palette. Both functions borrow the style's button text colour when it is needed.
 */
#include "kit/style/WindowColors.h"

#include <QWidget>

#include "kit/style/StyleBook.h"
#include "kit/style/StyleElements.h"
#include "kit/style/StyleLookup.h"

namespace {
constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kBlack = 0xFF000000;
}  // namespace

WindowColors DefaultWindowColors(const StyleBook* book, const QWidget& window) {
  const QRgb background = StyleLookup::BackgroundColorOf(book);
  // White doubles as the sign for no usable background, since the lookup returns it when a style
  // or its rectangle is absent. A style that is really white takes the same path below.
  if (book && background != kWhite) return {background, StyleLookup::ButtonTextColorOf(book)};
  if (!window.autoFillBackground()) return {kWhite, kBlack};
  const QRgb fill = window.palette().color(window.backgroundRole()).rgba();
  return {fill, fill == kBlack ? kWhite : kBlack};
}

std::optional<WindowColors> TitleBarColorsOf(const StyleBook* book) {
  if (!book || !book->HasStyle()) return std::nullopt;
  QObject* resource = book->Resource(QStringLiteral("titlebarstyle"));
  const auto* fill = qobject_cast<StyleRectangle*>(resource);
  if (!fill) return std::nullopt;
  const auto* text = qobject_cast<StyleText*>(StyleLookup::FindStyleElement(resource, QStringLiteral("text")));
  return WindowColors{fill->Fill(), text ? text->FontColor() : StyleLookup::ButtonTextColorOf(book)};
}
