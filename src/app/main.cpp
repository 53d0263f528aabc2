#include <QApplication>

#include "app/Application.h"
#include "app/MainWindow.h"
#include "app/QtUiPrompts.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationDisplayName(QStringLiteral("Tabulon"));
  InstallQtTranslation();
  ApplicationParts parts = StartApplication(std::make_unique<QtUiPrompts>());
  if (!parts.window) return 1;
  parts.window->show();
  return app.exec();
}
