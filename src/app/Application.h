#pragma once
// Program start, shared by main() and the tests that drive the real window.
#include <memory>

#include "data/IUiPrompts.h"

class TdmFMX;
class Tfrm20210425;

struct TApplicationParts {
  std::unique_ptr<TdmFMX> dm;            // created first, destroyed last
  std::unique_ptr<Tfrm20210425> window;  // null when start-up failed
  TApplicationParts();
  TApplicationParts(TApplicationParts&&) noexcept;
  // Ends the parts held now (window first) and takes the other's.
  TApplicationParts& operator=(TApplicationParts&& other) noexcept;
  ~TApplicationParts();
};

// Creates the data module with the given prompts, then the main window, and
// runs its creation. When the settings store cannot be prepared the message
// has been shown and `window` is null.
TApplicationParts StartApplication(std::unique_ptr<IUiPrompts> prompts);
