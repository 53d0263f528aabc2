#include <QApplication>

#include "app/Application.h"
#include "app/QtUiPrompts.h"
#include "app/u20210425.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationDisplayName(QStringLiteral("Tabulon"));
  TApplicationParts parts = StartApplication(std::make_unique<QtUiPrompts>());
  if (!parts.window) return 1;
  parts.window->show();
  return app.exec();
}
