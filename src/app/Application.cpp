#include "app/Application.h"

#include "app/u20210425.h"
#include "data/udmFMX.h"

TApplicationParts::TApplicationParts() = default;
TApplicationParts::TApplicationParts(TApplicationParts&&) noexcept = default;
TApplicationParts& TApplicationParts::operator=(TApplicationParts&& other) noexcept {
  window.reset();
  dm.reset();
  dm = std::move(other.dm);
  window = std::move(other.window);
  return *this;
}

TApplicationParts::~TApplicationParts() { window.reset(); }

TApplicationParts StartApplication(std::unique_ptr<IUiPrompts> prompts) {
  TApplicationParts parts;
  parts.dm = std::make_unique<TdmFMX>();
  parts.dm->SetPrompts(std::move(prompts));
  parts.window = std::make_unique<Tfrm20210425>(*parts.dm);
  if (!parts.window->FormCreate()) parts.window.reset();
  return parts;
}
