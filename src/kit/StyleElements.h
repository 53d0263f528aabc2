#pragma once
// The named pieces a style is made of. A style element is a small object
// whose objectName is its style name; elements nest like the controls they
// style, and lookups find them by that name (QVUtils::FindStyleElement).
#include <QObject>
#include <QRgb>

// A plain element: a named container of other elements.
class TStyleObject : public QObject {
  Q_OBJECT
 public:
  explicit TStyleObject(const QString& styleName, QObject* parent = nullptr);
};

// A filled area, such as the window background.
class TStyleRectangle : public TStyleObject {
  Q_OBJECT
 public:
  TStyleRectangle(const QString& styleName, QRgb fill, QObject* parent = nullptr);
  QRgb Fill() const { return FFill; }

 private:
  QRgb FFill;
};

// The text of a control, such as the caption of a button.
class TStyleText : public TStyleObject {
  Q_OBJECT
 public:
  TStyleText(const QString& styleName, QRgb fontColor, QObject* parent = nullptr);
  QRgb FontColor() const { return FFontColor; }

 private:
  QRgb FFontColor;
};
