#pragma once
// The named pieces a style is made of. A style element is a small object
// whose objectName is its style name; elements nest like the controls they
// style, and lookups find them by that name (StyleLookup::FindStyleElement).
#include <QObject>
#include <QRgb>

// A plain element: a named container of other elements.
class StyleObject : public QObject {
  Q_OBJECT
 public:
  explicit StyleObject(const QString& styleName, QObject* parent = nullptr);
};

// A filled area, such as the window background.
class StyleRectangle : public StyleObject {
  Q_OBJECT
 public:
  StyleRectangle(const QString& styleName, QRgb fill, QObject* parent = nullptr);
  QRgb Fill() const { return FFill; }

 private:
  QRgb FFill;
};

// The text of a control, such as the caption of a button.
class StyleText : public StyleObject {
  Q_OBJECT
 public:
  StyleText(const QString& styleName, QRgb fontColor, QObject* parent = nullptr);
  QRgb FontColor() const { return FFontColor; }

 private:
  QRgb FFontColor;
};
