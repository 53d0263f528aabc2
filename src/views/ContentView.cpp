/*
 * Creates a root widget without a parent and calls the virtual ApplyBorder when the border colour
 * or opacity really changes.
 */
#include "views/ContentView.h"

#include <QVBoxLayout>

ContentView::ContentView(QObject* owner, const QString& rootName) : QObject(owner), FRoot(new QWidget) {
  FRoot->setObjectName(rootName);
  auto* layout = new QVBoxLayout(FRoot);
  layout->setContentsMargins(0, 0, 0, 0);
}

// A root that never found its page is still ours to free.
ContentView::~ContentView() {
  // FRoot turns null by itself when a parent has deleted the root, so it is never freed twice.
  if (FRoot && !FRoot->parent()) delete FRoot;
}

void ContentView::SetBorderColor(const QColor& color) {
  if (color == FBorderColor) return;
  FBorderColor = color;
  ApplyBorder();
}

void ContentView::SetBorderOpacity(qreal opacity) {
  if (opacity == FBorderOpacity) return;
  FBorderOpacity = opacity;
  ApplyBorder();
}
