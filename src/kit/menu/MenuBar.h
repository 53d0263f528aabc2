#pragma once
// A menu bar of the program's own menus: the main menu bar of a window (a
// strip at its top), a drop-down or side menu attached to an entry
// (TargetButton), or a pop-up menu opened at a point (PopUp). Bars and
// entries (MenuButton) nest as children; the topmost bar is the root of
// the menu tree, and one tree always has one set of colours.
//
// Drop-down, side and pop-up bars are frameless tool windows of their own
// (children of their parent bar all the same) that take no focus; an open
// tree closes on the first mouse press outside it, which still reaches its
// target, and when its form stops being the active window.
//
// Sizes and positions are unscaled; Scale() multiplies the whole tree.
// A refused change shows its message through KitMessages and leaves the
// tree as it was (a refused TargetButton is none afterwards). Entries and
// bars are matched by object name (trimmed, ignoring case), so give every
// control of a tree its own name; unnamed ones only match themselves.
//
// Parts, found by object name: "F_BackgroundColor" (the background
// rectangle) and "HighSelecedBarStyle" (the selection bar, by its style
// name); the 100 ms closing timer "F_TimerHideMenus".
#include <QMarginsF>
#include <QPointer>
#include <QRgb>
#include <QWidget>

#include "kit/menu/MenuTypes.h"

Q_MOC_INCLUDE("kit/menu/MenuButton.h")

class ImageList;
class MenuWatch;
class MenuButton;
class Rectangle;

class MenuBar : public QWidget {
  Q_OBJECT
 public:
  explicit MenuBar(QWidget* parent = nullptr);
  ~MenuBar() override;

  // A main bar must be a root and the only one of its form.
  MenuBarKind MenuBarStyle() const { return FMenuBarStyle; }
  void SetMenuBarStyle(MenuBarKind value);
  // The entry that opens this bar; the bar moves into that entry's bar.
  // None moves the bar out to its form.
  MenuButton* TargetButton() const;
  void SetTargetButton(MenuButton* value);
  ImageList* Images() const;
  void SetImages(ImageList* value);
  // true: the colours follow the form's style on every paint.
  bool DefaultMenubarColor() const { return FDefaultMenubarColor; }
  void SetDefaultMenubarColor(bool value);
  QRgb BackgroundColor() const { return FBackgroundColor; }
  void SetBackgroundColor(QRgb value);
  QRgb BorderColor() const { return FBorderColor; }
  void SetBorderColor(QRgb value);
  QRgb SelectBarColor() const { return FSelectBarColor; }
  void SetSelectBarColor(QRgb value);
  // Clamped to 0..1.
  float SelectBarOpacity() const { return FSelectBarOpacity; }
  void SetSelectBarOpacity(float value);
  QRgb FontColor() const { return FFontColor; }
  void SetFontColor(QRgb value);
  // A main bar sets its own padding when it lays out.
  QMarginsF Padding() const { return FPadding; }
  void SetPadding(const QMarginsF& value);
  // Multiplies this bar and every bar below it; 0 or less is ignored.
  qreal Scale() const { return FScale; }
  void SetScale(qreal value);
  qreal AbsoluteScale() const;
  // Where a drop-down, side or pop-up bar shows, in its parent's unscaled
  // coordinates (screen coordinates without a parent).
  QPointF Position() const { return FPosition; }
  void SetPosition(const QPointF& value);
  qreal Width() const { return FSize.width(); }
  qreal Height() const { return FSize.height(); }

  // The colours of the form's style, or of the form's fill without one.
  void ApplyDefaultColors();

  // Menu behaviour.
  void PopUp(qreal X, qreal Y);
  void ShowDropDownMenu(MenuButton* button);
  void ShowSideSubMenu(MenuButton* button);
  // Hides every bar below this one; `except` stays as it is.
  void HideSubMenuBars(MenuBar* except = nullptr);
  void CloseMenus();
  // The menu mode of the tree (kept by the root).
  bool MenuButtonPressed() const;

  // The tree.
  MenuBar* RootMenuBar() const;
  QWidget* OwnerForm() const;
  QList<MenuBar*> MenuBarList() const;  // the root and every bar below it
  QList<MenuButton*> MenuButtonList() const;  // every entry of the tree
  QList<MenuButton*> Buttons() const;  // this bar's entries, in order
  MenuButton* SelectedButton() const;  // the entry the mouse entered last

  void setVisible(bool visible) override;
  QSize sizeHint() const override;

 signals:
  // A mouse button pressed on an entry of this bar.
  void OnButtonClick(MenuBar* Sender, MenuButton* Button);
  // On that press, when the last entry entered differs from the one before.
  void OnChange(MenuBar* Sender);
  void OnPaint(MenuBar* Sender);
  // A mouse button pressed on the bar outside its entries, at this
  // unscaled position.
  void OnMouseDown(MenuBar* Sender, Qt::MouseButton Button, const QPointF& Position);

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void childEvent(QChildEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  friend class MenuButton;

  // Tree and rules.
  void FollowParent();
  void ApplyWindowKind();
  void TakeColoursOf(const MenuBar& root);
  void ShowColours();
  void RefuseChild(QObject* child);
  QString TargetButtonRefusal(const MenuButton* value) const;
  bool FormHoldsMainMenuBar() const;
  void ForgetButton(MenuButton* button);
  MenuBar* BarOpenedBy(const MenuButton* button, bool exactName) const;
  // Layout.
  void Realign();
  void RealignMainBar(const QList<MenuButton*>& buttons, qreal scale);
  void RealignSubBar(const QList<MenuButton*>& buttons, qreal scale);
  void PlaceWindow();
  qreal ParentScale() const;
  // Behaviour.
  void SetMenuMode(bool value);
  void ShowSelection(const MenuButton* button);
  void ButtonEntered(MenuButton* button);
  void ButtonLeft(MenuButton* button);
  void ButtonPressed(MenuButton* button, Qt::MouseButton mouseButton);
  void EntryReleased(MenuButton* button);
  MenuButton* ButtonAt(const QPoint& globalPosition) const;

  MenuBarKind FMenuBarStyle = msSubMenuBar;
  QPointer<MenuButton> FTargetButton;
  QPointer<ImageList> FImages;
  bool FDefaultMenubarColor = true;
  QRgb FBackgroundColor = 0xFFFFFFFF;
  QRgb FBorderColor = 0xFFA9A9A9;
  QRgb FSelectBarColor = 0xFF6495ED;
  float FSelectBarOpacity = 0.6f;
  QRgb FFontColor = 0xFF000000;
  QMarginsF FPadding;
  qreal FScale = 1;
  QPointF FPosition;
  QSizeF FSize{0, 0};

  QPointer<MenuButton> FSelectedButton;
  QPointer<MenuButton> FOldSelectButton;
  bool FMenuButtonPressed = false;
  Rectangle* F_SelectedBar = nullptr;
  Rectangle* F_BackgroundColor = nullptr;
  MenuWatch* FWatch = nullptr;
  QPointer<QWidget> FWatchedParent;  // followed by a main bar that spans it
  bool FApplyingWindowKind = false;
  bool FDestroying = false;
};
