/*
 * Builds two context menus for the structure tree, one for databases and one for tables, and opens
 * the fitting one on a right click. Most entries mirror entries of the main menu: a click is
 * passed on to the main entry, and the enabled state is copied just before the menu opens. The
 * window's main menu, tree and menu images must therefore exist before this object is created.
 */
#include "app/TreePopups.h"

#include <QMouseEvent>
#include <QTabWidget>

#include "app/MainMenu.h"
#include "app/MainWindow.h"
#include "kit/controls/TreeView.h"
#include "kit/glyphs/ImageList.h"
#include "kit/menu/Menus.h"
#include "views/RecordsView.h"
#include "views/SqlWorkspace.h"
#include "views/TreeNodes.h"

TreePopups::TreePopups(MainWindow& window)
    : QObject(&window), FWindow(window), pmDatabaseNode(NewMenu("pmDatabaseNode")), pmTableNode(NewMenu("pmTableNode")) {
  for (const char* entry : {"mBtnOpenDB", "mBtnNewDB", "mBtnRemoveDB", "mBtnOptimizeDB", "mBtnBackupDB"})
    AddMainEntry(pmDatabaseNode, entry);
  AddSeparator(pmDatabaseNode, "pmBtnDBSpe");
  connect(Menus::AddEntry(pmDatabaseNode, "pmBtnSQLPage", QStringLiteral("SQL 页面")), &MenuButton::OnClick, this, [this] {
    ShowPage("tbtmSQL");
    // The focus is set after the page is shown, since an editor on a hidden page could not take it
    // yet.
    FWindow.F_SQLText->FocusEditor();
  });

  connect(Menus::AddEntry(pmTableNode, "pmBtnRecords", QStringLiteral("记录")), &MenuButton::OnClick, this, [this] {
    // This picks the page inside the records view; the next call brings the outer tab to the
    // front.
    FWindow.F_TableRecords->ShowPage(0);
    ShowPage("tbtmTable");
  });
  AddSeparator(pmTableNode, "pmBtnRecordsSpe");
  for (const char* entry : {"mBtnDMLSelect", "mBtnDMLInsert", "mBtnDMLUpdate", "mBtnDMLDelete"})
    AddMainEntry(pmTableNode, entry);
  AddSeparator(pmTableNode, "pmBtnDMLSpe");
  AddMainEntry(pmTableNode, "mBtnTableUpdateName");
  AddMainEntry(pmTableNode, "mBtnDeleteTable");
  AddSeparator(pmTableNode, "pmBtnTableSpe");
  AddMainEntry(pmTableNode, "mBtnShowSystemTable");

  FTreeViewport = window.tvDBStructure->viewport();
  // Mouse presses over the items arrive at the viewport, not at the tree widget itself, so the
  // filter is installed there.
  FTreeViewport->installEventFilter(this);
}

MenuBar* TreePopups::NewMenu(const char* name) {
  auto* bar = new MenuBar(FWindow.tvDBStructure);
  bar->setObjectName(QLatin1String(name));
  bar->SetMenuBarStyle(msPopUpBar);
  bar->SetImages(FWindow.ilMenu);
  return bar;
}

void TreePopups::AddMainEntry(MenuBar* bar, const char* mainEntry) {
  MenuButton* main = FWindow.Menu().Entry(QLatin1String(mainEntry));
  // The entry's name is the main one with "p" in front: "mBtnOpenDB" becomes "pmBtnOpenDB". Text,
  // mark and image are copied here once; later changes to them in the main menu are not carried
  // over.
  MenuButton* entry = Menus::AddEntry(bar, qPrintable(QLatin1Char('p') + QLatin1String(mainEntry)), main->ButtonText());
  entry->SetMark(main->Mark());
  entry->SetImageIndex(main->ImageIndex());
  // The main entry's click is the command: whatever it runs, this runs.
  connect(entry, &MenuButton::OnClick, main, &MenuButton::OnClick);
  // The pair is remembered so that Open can bring the enabled states in line.
  FMainEntries.emplace_back(entry, main);
}

void TreePopups::AddSeparator(MenuBar* bar, const char* name) {
  Menus::AddEntry(bar, name, QString())->SetMenuButtonStyle(mbSeparatorBar);
}

MenuBar* TreePopups::MenuFor(const QTreeWidgetItem* node) const {
  // Only levels 1 and 3 have a menu; for other nodes the null result lets the click go on to the
  // tree.
  switch (TreeNodes::NodeLevel(node)) {
    case 1:
      return pmDatabaseNode;
    case 3:
      return pmTableNode;
    default:
      return nullptr;
  }
}

bool TreePopups::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress && watched == FTreeViewport) {
    auto* press = static_cast<QMouseEvent*>(event);
    const QPoint at = press->position().toPoint();
    if (press->button() == Qt::RightButton) {
      if (MenuBar* menu = MenuFor(FWindow.tvDBStructure->itemAt(at))) {
        Open(menu, at);
        // Returning true consumes the press, so the tree does not handle it a second time after
        // the menu.
        return true;
      }
    }
  }
  return QObject::eventFilter(watched, event);
}

// The node is selected first, so the routing has run and the entries act
// on it, then the entries take the main menu's states for that selection.
void TreePopups::Open(MenuBar* menu, const QPoint& atViewport) {
  TreeView& tree = *FWindow.tvDBStructure;
  tree.setCurrentItem(tree.itemAt(atViewport));
  FWindow.UpdateMenuStates();
  for (const auto& [entry, main] : FMainEntries) entry->setEnabled(main->isEnabled());
  // The click is in viewport coordinates but the menu belongs to the tree, whose frame shifts the
  // origin: with a one-pixel frame and no header, (40, 60) becomes (41, 61).
  const QPoint at = tree.viewport()->mapTo(&tree, atViewport);
  menu->PopUp(at.x(), at.y());
}

void TreePopups::ShowPage(const char* page) {
  FWindow.tbcContent->setCurrentWidget(FWindow.PageOf(QLatin1String(page)));
}
