#include "app/Application.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include "app/MainWindow.h"
#include "data/DataModule.h"
#include "kit/KitMessages.h"

ApplicationParts::ApplicationParts() = default;
ApplicationParts::ApplicationParts(ApplicationParts&&) noexcept = default;
ApplicationParts& ApplicationParts::operator=(ApplicationParts&& other) noexcept {
  window.reset();
  if (dm) KitMessages::SetSink(nullptr);
  dm.reset();
  dm = std::move(other.dm);
  window = std::move(other.window);
  return *this;
}

ApplicationParts::~ApplicationParts() {
  window.reset();
  if (dm) KitMessages::SetSink(nullptr);
}

ApplicationParts StartApplication(std::unique_ptr<IUiPrompts> prompts) {
  ApplicationParts parts;
  parts.dm = std::make_unique<DataModule>();
  parts.dm->SetPrompts(std::move(prompts));
  // The kit's controls speak to the user through the same prompts.
  KitMessages::SetSink([dm = parts.dm.get()](const QString& text) { dm->ShowMessage(text); });
  parts.window = std::make_unique<MainWindow>(*parts.dm);
  if (!parts.window->FormCreate()) parts.window.reset();
  return parts;
}

bool InstallQtTranslation() {
  auto* translator = new QTranslator(QCoreApplication::instance());
  if (!translator->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete translator;
    return false;
  }
  return QCoreApplication::installTranslator(translator);
}
