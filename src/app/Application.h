#pragma once
// Program start, shared by main() and the tests that drive the real window.
#include <QStringList>
#include <memory>

#include "data/IUiPrompts.h"

class DataModule;
class InstanceChannel;
class MainWindow;

struct ApplicationParts {
  std::unique_ptr<DataModule> dm;            // created first, destroyed last
  std::unique_ptr<MainWindow> window;  // null when start-up failed or handed over
  // Listens for later starts while the window is open.
  std::unique_ptr<InstanceChannel> channel;
  // The files went to the program that runs already; this start ends.
  bool handedOver = false;
  ApplicationParts();
  ApplicationParts(ApplicationParts&&) noexcept;
  // Ends the parts held now (window first) and takes the other's.
  ApplicationParts& operator=(ApplicationParts&& other) noexcept;
  ~ApplicationParts();
};

// Qt's own texts (file dialogs, standard buttons) in Chinese, like the
// program's; false when the translation is not installed.
bool InstallQtTranslation();

// What a start is given from outside the program.
struct StartRequest {
  // Database files to open, as absolute paths (see FilesOfCommandLine).
  QStringList files;
  // The name one running program per user and store listens under (see
  // InstanceChannel::ServerNameFor); empty: no such check.
  QString serverName;
};

// The files named on a command line (its arguments after the program's
// name), made absolute against the current folder.
QStringList FilesOfCommandLine(const QStringList& arguments);

// When a program listens under the request's server name, hands the files
// to it and answers `handedOver`. Otherwise creates the data module with
// the given prompts, then the main window, runs its creation, listens for
// later starts and opens the files once the event loop runs. When the
// settings store cannot be prepared the message has been shown and
// `window` is null.
ApplicationParts StartApplication(std::unique_ptr<IUiPrompts> prompts, const StartRequest& request = {});
