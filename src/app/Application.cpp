/*
 * Brings the program up in a fixed order and takes it down in the reverse one. A start first
 * offers its files to a program listening under the same server name and ends there if they are
 * taken. Otherwise the data module, the window and the channel follow, and files named at start
 * reach the window through the same method as files handed over later.
 */
#include "app/Application.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTimer>
#include <QTranslator>

#include "app/InstanceChannel.h"
#include "app/MainWindow.h"
#include "data/DataModule.h"
#include "kit/KitMessages.h"

ApplicationParts::ApplicationParts() = default;
ApplicationParts::ApplicationParts(ApplicationParts&&) noexcept = default;
ApplicationParts& ApplicationParts::operator=(ApplicationParts&& other) noexcept {
  channel.reset();
  window.reset();
  // The sink holds a bare pointer to the data module, so it is cleared before that module goes. A
  // value without a module leaves the sink alone.
  if (dm) KitMessages::SetSink(nullptr);
  dm.reset();
  dm = std::move(other.dm);
  window = std::move(other.window);
  channel = std::move(other.channel);
  handedOver = other.handedOver;
  return *this;
}

ApplicationParts::~ApplicationParts() {
  channel.reset();
  window.reset();
  if (dm) KitMessages::SetSink(nullptr);
}

QStringList FilesOfCommandLine(const QStringList& arguments) {
  QStringList files;
  // Started in /home/u with the arguments "prog", "a.db" and "", this gives the single path
  // /home/u/a.db.
  for (const QString& argument : arguments.mid(1))
    if (!argument.isEmpty()) files.append(QFileInfo(argument).absoluteFilePath());
  return files;
}

ApplicationParts StartApplication(std::unique_ptr<IUiPrompts> prompts, const StartRequest& request) {
  ApplicationParts parts;
  if (!request.serverName.isEmpty()) {
    parts.channel = std::make_unique<InstanceChannel>(request.serverName);
    if (parts.channel->HandOver(request.files)) {
      parts.channel.reset();
      parts.handedOver = true;
      return parts;
    }
  }
  parts.dm = std::make_unique<DataModule>();
  parts.dm->SetPrompts(std::move(prompts));
  // The kit's controls speak to the user through the same prompts.
  KitMessages::SetSink([dm = parts.dm.get()](const QString& text) { dm->ShowMessage(text); });
  parts.window = std::make_unique<MainWindow>(*parts.dm);
  if (!parts.window->FormCreate()) {
    // The data module stays in the returned parts; only the window and the channel are given up.
    parts.window.reset();
    parts.channel.reset();
    return parts;
  }
  MainWindow* window = parts.window.get();
  if (parts.channel) {
    QObject::connect(parts.channel.get(), &InstanceChannel::FilesHandedOver, window, &MainWindow::OpenFromOutside);
    parts.channel->Listen();
  }
  // Opened once the window is on screen, so that a refusal is shown over it.
  if (!request.files.isEmpty())
    QTimer::singleShot(0, window, [window, files = request.files] { window->OpenFromOutside(files); });
  return parts;
}

// Needs the application object to exist already: it becomes the translator's parent and so owns
// it, since installing takes no ownership.
bool InstallQtTranslation() {
  auto* translator = new QTranslator(QCoreApplication::instance());
  if (!translator->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete translator;
    return false;
  }
  return QCoreApplication::installTranslator(translator);
}
