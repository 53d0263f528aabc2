/*
 * Stores each style name as the objectName that lookups compare, and each colour as given; a
 * parent element owns its children.
 */
#include "kit/style/StyleElements.h"

StyleObject::StyleObject(const QString& styleName, QObject* parent) : QObject(parent) {
  setObjectName(styleName);
}

StyleRectangle::StyleRectangle(const QString& styleName, QRgb fill, QObject* parent)
    : StyleObject(styleName, parent), FFill(fill) {}

StyleText::StyleText(const QString& styleName, QRgb fontColor, QObject* parent)
    : StyleObject(styleName, parent), FFontColor(fontColor) {}
