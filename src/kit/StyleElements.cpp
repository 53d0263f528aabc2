/*
 * Each constructor hands the style name down to TStyleObject, which stores it as the objectName
 * that lookups go by.
 */
#include "kit/StyleElements.h"

TStyleObject::TStyleObject(const QString& styleName, QObject* parent) : QObject(parent) {
  setObjectName(styleName);
}

TStyleRectangle::TStyleRectangle(const QString& styleName, QRgb fill, QObject* parent)
    : TStyleObject(styleName, parent), FFill(fill) {}

TStyleText::TStyleText(const QString& styleName, QRgb fontColor, QObject* parent)
    : TStyleObject(styleName, parent), FFontColor(fontColor) {}
