#pragma once
// The pop-up menu of a string grid, built with the program's own pop-up
// bar: "复制" (the selected rows, as Ctrl+C copies them), "复制 (含字段名)"
// (the same with the field names as the first line) and "字段可视性" (the
// command that chooses the visible columns, given by the grid's view).
// A right click on the grid opens it; a click outside the selection first
// selects the row (the cell, in a grid that selects single cells) clicked,
// a click inside keeps the selection.
//
// Parts, found by object name: the bar (named by the view) with its
// entries "mBtnCopyRows", "mBtnCopyRowsWithNames" and "mBtnVisibleColumns".
#include <QObject>
#include <functional>
#include <vector>

class MenuBar;
class MenuButton;
class StringGrid;

class GridPopupMenu : public QObject {
  Q_OBJECT
 public:
  GridPopupMenu(StringGrid& grid, const QString& name, std::function<void()> visibleColumns);
  MenuBar* Menu() const { return FMenu; }
  // A further entry of the view's own, enabled while the grid has rows.
  void AddEntry(const char* name, const QString& text, const QString& shortCut, std::function<void()> command);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Open(const QPoint& atViewport);

  StringGrid& FGrid;
  // The grid's viewport, compared by address only: the filter also sees
  // the events of the grid's teardown, when the grid is half destroyed.
  QObject* FViewport;
  MenuBar* FMenu;
  MenuButton* FCopy;
  MenuButton* FCopyWithNames;
  std::vector<MenuButton*> FOwnEntries;
  std::function<void()> FVisibleColumns;
};
