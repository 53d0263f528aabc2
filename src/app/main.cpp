/*
 * Starts the program: puts the command line's files and a server name into one request, hands it
 * to start-up, and enters the event loop only when a window comes back.
 */
#include <QApplication>

#include "app/Application.h"
#include "app/InstanceChannel.h"
#include "app/MainWindow.h"
#include "app/QtUiPrompts.h"
#include "data/store/SettingsStore.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationDisplayName(QStringLiteral("Tabulon"));
  InstallQtTranslation();
  StartRequest request;
  request.files = FilesOfCommandLine(QCoreApplication::arguments());
  request.serverName =
      InstanceChannel::ServerNameFor(SettingsStore::BuildSettingsStorePath(QStringLiteral("morrowdesk")));
  ApplicationParts parts = StartApplication(std::make_unique<QtUiPrompts>(), request);
  // Tested before the window, so that a handed-over start ends with code 0 instead of 1.
  if (parts.handedOver) return 0;
  if (!parts.window) return 1;
  parts.window->show();
  return app.exec();
}
