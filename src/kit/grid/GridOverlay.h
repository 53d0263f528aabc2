#pragma once
// What an editing layer shows over a string grid's stored cells: a cell's
// new text or NULL, a mark telling how the cell is drawn, and rows struck
// through. The grid asks it for every cell it shows or copies.
#include <QString>

class GridOverlay {
 public:
  enum class Mark { None, Pending, Default };
  struct Cell {
    bool replaced = false;
    QString text;
    bool isNull = false;
    Mark mark = Mark::None;
  };
  virtual ~GridOverlay() = default;
  // replaced == false: the stored cell shows (mark may still be set).
  virtual Cell CellAt(int column, int row) const = 0;
  // Rows marked for deletion are drawn struck through.
  virtual bool RowStruck(int row) const = 0;
};
