#pragma once
// The program's tree: a QTreeWidget with a border rectangle drawn in the
// style's colour, a selection bar across the whole width, expansion toggled
// by double clicks and middle-button presses, and optional hover selection.
// Its settings live in one object, Extension().
//
// Parts, found by object name: "F_Border" (the border rectangle, laid over
// the tree without taking the mouse).
#include <QRgb>
#include <QTreeWidget>
#include <memory>

class ControlOutline;
class TreeView;

// The settings of a tree; with an owner every write takes effect at once.
// A settings object without an owner only carries values to assign.
class TreeViewExtension {
 public:
  explicit TreeViewExtension(TreeView* owner = nullptr);
  TreeViewExtension(const TreeViewExtension&) = delete;
  TreeViewExtension& operator=(const TreeViewExtension&) = delete;
  // Copies all eight settings.
  void Assign(const TreeViewExtension& source);

  // The selection bar spans the tree from x = 0 across its full width;
  // otherwise it starts at the node's indentation.
  bool FullWidthSelectBar() const { return FFullWidthSelectBar; }
  void SetFullWidthSelectBar(bool value);
  float SelectBarOpacity() const { return FSelectBarOpacity; }
  void SetSelectBarOpacity(float value);
  // Moving the mouse over a node selects it.
  bool AutoSelectItem() const { return FAutoSelectItem; }
  void SetAutoSelectItem(bool value);
  QRgb BorderColor() const { return FBorderColor; }
  void SetBorderColor(QRgb value);
  float BorderOpacity() const { return FBorderOpacity; }
  void SetBorderOpacity(float value);
  float BorderWidth() const { return FBorderWidth; }
  void SetBorderWidth(float value);
  // A double click over a node toggles the selected node's expansion.
  bool DClickExpandCollapse() const { return FDClickExpandCollapse; }
  void SetDClickExpandCollapse(bool value);
  // Each paint takes BorderColor from the button text colour of the style
  // of the tree's form.
  bool BorderDefaultColor() const { return FBorderDefaultColor; }
  void SetBorderDefaultColor(bool value);

 private:
  void Repaint();

  TreeView* FOwner;
  bool FFullWidthSelectBar = true;
  float FSelectBarOpacity = 0.6f;
  bool FAutoSelectItem = false;
  QRgb FBorderColor = 0xFFFFFAFA;  // snow
  float FBorderOpacity = 0.6f;
  float FBorderWidth = 1;
  bool FDClickExpandCollapse = true;
  bool FBorderDefaultColor = true;
};

class TreeView : public QTreeWidget {
  Q_OBJECT
 public:
  explicit TreeView(QWidget* parent = nullptr);
  ~TreeView() override;

  TreeViewExtension& Extension() { return *FExtension; }
  const TreeViewExtension& Extension() const { return *FExtension; }
  void SetExtension(const TreeViewExtension& value) { FExtension->Assign(value); }

 protected:
  void drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  friend class TreeViewExtension;

  void ShowBorder();
  static void Toggle(QTreeWidgetItem* node);

  std::unique_ptr<TreeViewExtension> FExtension;
  ControlOutline* F_Border;
};
