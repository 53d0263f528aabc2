/*
 * Turns a right press on the grid's viewport into a pop-up menu. The event filter catches the
 * press, and Open adjusts the current cell and the entries' enabled state before showing the bar.
 * Entries act through their OnClick connections, reading the selection only when clicked.
 */
#include "kit/grid/GridPopupMenu.h"

#include <QItemSelectionModel>
#include <QMouseEvent>

#include "kit/grid/GridClipboard.h"
#include "kit/grid/StringGrid.h"
#include "kit/menu/Menus.h"

// The grid is the parent of this object and of the bar, so both go with it.
GridPopupMenu::GridPopupMenu(StringGrid& grid, const QString& name, std::function<void()> visibleColumns)
    : QObject(&grid), FGrid(grid), FMenu(new MenuBar(&grid)), FVisibleColumns(std::move(visibleColumns)) {
  FMenu->setObjectName(name);
  FMenu->SetMenuBarStyle(msPopUpBar);
  FCopy = Menus::AddEntry(FMenu, "mBtnCopyRows", QStringLiteral("复制"));
  FCopy->SetShortCut(QStringLiteral("Ctrl+C"));
  FCopyWithNames = Menus::AddEntry(FMenu, "mBtnCopyRowsWithNames", QStringLiteral("复制 (含字段名)"));
  MenuButton* columns = Menus::AddEntry(FMenu, "mBtnVisibleColumns", QStringLiteral("字段可视性"));
  connect(FCopy, &MenuButton::OnClick, this, [this] { GridClipboard::Copy(FGrid, false); });
  connect(FCopyWithNames, &MenuButton::OnClick, this, [this] { GridClipboard::Copy(FGrid, true); });
  connect(columns, &MenuButton::OnClick, this, [this] {
    if (FVisibleColumns) FVisibleColumns();
  });
  FViewport = grid.viewport();
  FViewport->installEventFilter(this);
}

void GridPopupMenu::AddEntry(const char* name, const QString& text, const QString& shortCut,
                             std::function<void()> command) {
  MenuButton* entry = Menus::AddEntry(FMenu, name, text);
  if (!shortCut.isEmpty()) entry->SetShortCut(shortCut);
  connect(entry, &MenuButton::OnClick, this, [command = std::move(command)] { command(); });
  FOwnEntries.push_back(entry);
}

bool GridPopupMenu::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress && watched == FViewport) {
    auto* press = static_cast<QMouseEvent*>(event);
    if (press->button() == Qt::RightButton) {
      // The press is consumed here; passed on, it would let the view change the selection as well.
      Open(press->position().toPoint());
      return true;
    }
  }
  return QObject::eventFilter(watched, event);
}

void GridPopupMenu::Open(const QPoint& atViewport) {
  const QModelIndex cell = FGrid.indexAt(atViewport);
  // Done before the bar shows, so the copy entries work on the row that was clicked.
  if (cell.isValid() && !FGrid.selectionModel()->isSelected(cell)) FGrid.setCurrentIndex(cell);
  const bool rows = FGrid.RowCount() > 0;
  FCopy->setEnabled(rows);
  FCopyWithNames->setEnabled(rows);
  for (MenuButton* entry : FOwnEntries) entry->setEnabled(rows);
  // The viewport begins below the header: without a frame, (10, 5) under a 24 pixel header becomes
  // (10, 29).
  const QPoint at = FGrid.viewport()->mapTo(&FGrid, atViewport);
  FMenu->PopUp(at.x(), at.y());
}
