#include "app/Application.h"

#include "app/u20210425.h"
#include "data/udmFMX.h"
#include "kit/KitMessages.h"

TApplicationParts::TApplicationParts() = default;
TApplicationParts::TApplicationParts(TApplicationParts&&) noexcept = default;
TApplicationParts& TApplicationParts::operator=(TApplicationParts&& other) noexcept {
  window.reset();
  if (dm) KitMessages::SetSink(nullptr);
  dm.reset();
  dm = std::move(other.dm);
  window = std::move(other.window);
  return *this;
}

TApplicationParts::~TApplicationParts() {
  window.reset();
  if (dm) KitMessages::SetSink(nullptr);
}

TApplicationParts StartApplication(std::unique_ptr<IUiPrompts> prompts) {
  TApplicationParts parts;
  parts.dm = std::make_unique<TdmFMX>();
  parts.dm->SetPrompts(std::move(prompts));
  // The kit's controls speak to the user through the same prompts.
  KitMessages::SetSink([dm = parts.dm.get()](const QString& text) { dm->ShowMessage(text); });
  parts.window = std::make_unique<Tfrm20210425>(*parts.dm);
  if (!parts.window->FormCreate()) parts.window.reset();
  return parts;
}
