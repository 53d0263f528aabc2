#pragma once
// Program start, shared by main() and the tests that drive the real window.
#include <memory>

#include "data/IUiPrompts.h"

class DataModule;
class MainWindow;

struct ApplicationParts {
  std::unique_ptr<DataModule> dm;            // created first, destroyed last
  std::unique_ptr<MainWindow> window;  // null when start-up failed
  ApplicationParts();
  ApplicationParts(ApplicationParts&&) noexcept;
  // Ends the parts held now (window first) and takes the other's.
  ApplicationParts& operator=(ApplicationParts&& other) noexcept;
  ~ApplicationParts();
};

// Qt's own texts (file dialogs, standard buttons) in Chinese, like the
// program's; false when the translation is not installed.
bool InstallQtTranslation();

// Creates the data module with the given prompts, then the main window, and
// runs its creation. When the settings store cannot be prepared the message
// has been shown and `window` is null.
ApplicationParts StartApplication(std::unique_ptr<IUiPrompts> prompts);
