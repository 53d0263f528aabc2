#pragma once
// Base of the five content views. A view is a form that is never shown as a
// window of its own: the main window moves its root layout into a page of
// the content tab control, which then owns the root widget.
#include <QColor>
#include <QObject>
#include <QPointer>
#include <QWidget>

class ContentView : public QObject {
  Q_OBJECT
 public:
  ContentView(QObject* owner, const QString& rootName);
  ~ContentView() override;
  QWidget* Root() const { return FRoot; }

  // The shared border colour of the window and its opacity, which the view
  // gives its frames, tints and grid headers.
  QColor BorderColor() const { return FBorderColor; }
  void SetBorderColor(const QColor& color);
  qreal BorderOpacity() const { return FBorderOpacity; }
  void SetBorderOpacity(qreal opacity);

 protected:
  virtual void ApplyBorder() {}

 private:
  QPointer<QWidget> FRoot;
  QColor FBorderColor = Qt::white;
  qreal FBorderOpacity = 0.6;
};
