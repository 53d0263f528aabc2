#pragma once
// The program's tree: a QTreeWidget with a border rectangle drawn in the
// style's colour, a selection bar across the whole width, expansion toggled
// by double clicks and middle-button presses, and optional hover selection.
// Its settings live in one object, Extention().
//
// Parts, found by object name: "F_Border" (the border rectangle, laid over
// the tree without taking the mouse).
#include <QRgb>
#include <QTreeWidget>
#include <memory>

class TQVOutline;
class TQVTreeview;

// The settings of a tree; with an owner every write takes effect at once.
// A settings object without an owner only carries values to assign.
class TQVTreeviewExtention {
 public:
  explicit TQVTreeviewExtention(TQVTreeview* owner = nullptr);
  TQVTreeviewExtention(const TQVTreeviewExtention&) = delete;
  TQVTreeviewExtention& operator=(const TQVTreeviewExtention&) = delete;
  // Copies all eight settings.
  void Assign(const TQVTreeviewExtention& source);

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

  TQVTreeview* FOwner;
  bool FFullWidthSelectBar = true;
  float FSelectBarOpacity = 0.6f;
  bool FAutoSelectItem = false;
  QRgb FBorderColor = 0xFFFFFAFA;  // snow
  float FBorderOpacity = 0.6f;
  float FBorderWidth = 1;
  bool FDClickExpandCollapse = true;
  bool FBorderDefaultColor = true;
};

class TQVTreeview : public QTreeWidget {
  Q_OBJECT
 public:
  explicit TQVTreeview(QWidget* parent = nullptr);
  ~TQVTreeview() override;

  TQVTreeviewExtention& Extention() { return *FExtention; }
  const TQVTreeviewExtention& Extention() const { return *FExtention; }
  void SetExtention(const TQVTreeviewExtention& value) { FExtention->Assign(value); }

 protected:
  void drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  friend class TQVTreeviewExtention;

  void ShowBorder();
  static void Toggle(QTreeWidgetItem* node);

  std::unique_ptr<TQVTreeviewExtention> FExtention;
  TQVOutline* F_Border;
};
