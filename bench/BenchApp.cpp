/*
 * Starts the program with one database registered and selected, then drives its SQL page through
 * the handler of the run button.
 */
#include "bench/BenchApp.h"

#include <QTreeWidget>

#include "app/MainWindow.h"
#include "app/StructureTree.h"
#include "kit/text/SqlEditor.h"
#include "views/SqlWorkspace.h"

BenchApp::BenchApp(const QString& path) {
  // Set before StartApplication, so that settings looked up through XDG_DATA_HOME land in the
  // temporary folder, which goes away with this object.
  qputenv("XDG_DATA_HOME", home.path().toUtf8());
  app = StartApplication(std::make_unique<QuietPrompts>());
  app.window->Structure().AddDatabaseToTree(path);
  tree = app.window->findChild<QTreeWidget*>(QStringLiteral("tvDBStructure"));
  tree->setCurrentItem(tree->topLevelItem(0));
}

SqlWorkspace& BenchApp::Workspace() const { return *app.window->F_SQLText; }

measure::LoopWatch BenchApp::RunSql(const QString& text) const {
  SqlWorkspace& workspace = Workspace();
  workspace.mmoSQLText->setPlainText(text);
  return measure::WatchLoop([&workspace] { workspace.sbtnRunSQLClick(); }, [&workspace] { return workspace.Running(); });
}
