#pragma once
// Base of the five content views. A view is a form that is never shown as a
// window of its own: the main window moves its root layout into a page of
// the content tab control, which then owns the root widget.
#include <QObject>
#include <QPointer>
#include <QWidget>

class TContentView : public QObject {
  Q_OBJECT
 public:
  TContentView(QObject* owner, const QString& rootName);
  ~TContentView() override;
  QWidget* Root() const { return FRoot; }

 private:
  QPointer<QWidget> FRoot;
};
