/*
 * Walks object trees to answer style questions: down through children for a named element, up
 * through parents for the window a control belongs to. The colour getters read a resource of the
 * book and fall back to an opaque default, so a null book is accepted. The search for a book
 * climbs from one window to the next by way of the form search.
 */
#include "kit/style/StyleLookup.h"

#include <QFontMetricsF>
#include <QWidget>

#include "base/TextUtils.h"
#include "kit/controls/Rectangle.h"
#include "kit/style/StyleBook.h"
#include "kit/style/StyleElements.h"

using TextUtils::TrimControl;

namespace {
QObject* FindNamed(QObject* parent, const QString& wanted) {
  for (QObject* child : parent->children()) {
    // `wanted` must already be trimmed and in lower case, as FindStyleElement passes it; only the
    // child's name is normalised here.
    if (TrimControl(child->objectName()).toLower() == wanted) return child;
    if (QObject* found = FindNamed(child, wanted)) return found;
  }
  return nullptr;
}

}  // namespace

namespace StyleLookup {

QObject* FindStyleElement(QObject* control, const QString& name) {
  if (!control) return nullptr;
  return FindNamed(control, TrimControl(name).toLower());
}

QRgb ButtonTextColorOf(const StyleBook* book) {
  constexpr QRgb kBlack = 0xFF000000;
  if (!book || !book->HasStyle()) return kBlack;
  const auto* text = qobject_cast<StyleText*>(
      FindStyleElement(book->Resource(QStringLiteral("buttonstyle")), QStringLiteral("text")));
  return text ? text->FontColor() : kBlack;
}

QRgb BackgroundColorOf(const StyleBook* book) {
  constexpr QRgb kWhite = 0xFFFFFFFF;
  if (!book || !book->HasStyle()) return kWhite;
  const auto* fill = qobject_cast<StyleRectangle*>(book->Resource(QStringLiteral("backgroundstyle")));
  return fill ? fill->Fill() : kWhite;
}

StyleBook* StyleBookOf(QObject* component) {
  for (QObject* object = component; object;) {
    if (auto* book = object->findChild<StyleBook*>()) return book;
    // A dialog has no book of its own: it takes the one of the window that
    // opened it (its parent's form), and so on up.
    auto* widget = qobject_cast<QWidget*>(object);
    // Only a window climbs further. Any other component with no book below it ends the search with
    // null, so pass the form rather than a control on it.
    object = widget && widget->isWindow() ? OwnerFormOf(widget->parentWidget()) : nullptr;
  }
  return nullptr;
}

QWidget* OwnerFormOf(QObject* component) {
  for (QObject* object = component; object; object = object->parent()) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget && widget->isWindow() && widget->windowType() != Qt::Popup) return widget;
  }
  return nullptr;
}

qreal TextWidthOf(const QString& text, const QFont& font) {
  // The overload that takes a rectangle honours line breaks and expands tabs; the huge bounds
  // leave the width effectively unlimited.
  constexpr qreal kUnlimited = 1e9;
  return QFontMetricsF(font)
      .boundingRect(QRectF(0, 0, kUnlimited, kUnlimited), Qt::AlignLeft | Qt::AlignTop | Qt::TextExpandTabs, text)
      .width();
}

void RepaintFormBackground(QWidget* form) {
  if (!form) return;
  QWidget* first = form->findChild<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
  if (auto* background = qobject_cast<Rectangle*>(first)) background->update();
}

}  // namespace StyleLookup
