#pragma once
// One entry of a menu bar (MenuBar): a main-bar button with a centred
// text, a sub-menu entry with a mark, a text, a short-cut text and an
// optional arrow, or a separator line. The parent bar sets its kind and
// lays it out; a sub-menu entry's OnClick is its menu command and runs when
// the mouse button is released over it, before the menu closes. A pop-up
// menu closes on the left press of an entry, and the entry's OnClick runs
// on that press.
//
// The property setters follow the menu rules: ticks, groups, marks and the
// arrow exclude each other as described at each setter. An entry has no
// child controls; it draws its parts itself (see Parts()).
#include <QPixmap>
#include <QPointer>
#include <QRgb>
#include <QWidget>

#include "kit/menu/MenuTypes.h"

class ImageList;
class MenuBar;

// The parts an entry shows; the kind of the entry and its Mark switch them.
struct MenuButtonParts {
  bool MarkArea = true;  // the area at the left that holds the four marks
  bool ImageMark = false;
  bool IconMark = false;
  bool TickMark = false;
  bool CharMark = false;
  bool Text = true;
  bool TextCentred = false;  // main-bar buttons; entries show it leading
  bool ShortCut = true;
  bool ArrowArea = true;  // the room at the right; its arrow shows MoreArrow
  bool SeparatorLine = false;
};

class MenuButton : public QWidget {
  Q_OBJECT
 public:
  explicit MenuButton(QWidget* parent = nullptr);
  ~MenuButton() override;

  // Set by the parent bar; a separator takes no mouse input.
  MenuButtonKind MenuButtonStyle() const { return FMenuButtonStyle; }
  void SetMenuButtonStyle(MenuButtonKind value);
  QString ButtonText() const { return FButtonText; }
  void SetButtonText(const QString& value);
  // Shown right-aligned, display only; a short cut switches MoreArrow off.
  QString ShortCut() const { return FShortCut; }
  void SetShortCut(const QString& value);
  // Sub-menu entries only. A mark other than mIcon drops IconBitmap; one
  // other than mTick unchecks the entry and leaves its group.
  MenuMark Mark() const { return FMark; }
  void SetMark(MenuMark value);
  // A picture of the bar's image list; with a list the mark becomes mImageList.
  int ImageIndex() const { return FImageIndex; }
  void SetImageIndex(int value);
  // Sub-menu entries: a picture makes the mark mIcon.
  QPixmap IconBitmap() const { return FIconBitmap; }
  void SetIconBitmap(const QPixmap& value);
  // A "Webdings" character for the mark mChar.
  QChar Char() const { return FChar; }
  void SetChar(QChar value);
  // Sub-menu entries: checking makes the mark mTick; in a group it unchecks
  // every other entry of that group in the whole menu tree.
  bool IsCheck() const { return FIsCheck; }
  void SetIsCheck(bool value);
  // A radio group of ticked entries, 0 for none.
  int GroupIndex() const { return FGroupIndex; }
  void SetGroupIndex(int value);
  // Sub-menu entries: the entry opens a side menu and shows an arrow.
  bool MoreArrow() const { return FMoreArrow; }
  void SetMoreArrow(bool value);

  MenuBar* ParentBar() const;
  MenuBar* RootMenuBar() const;
  ImageList* Images() const;
  // Text, short-cut, mark, arrow and line colour, from the bar's FontColor.
  QRgb FontColor() const { return FFontColor; }
  const MenuButtonParts& Parts() const { return FParts; }
  // Unscaled geometry in the parent bar (the widget is this times the
  // bar's scale), and the margins the bar keeps around the entry.
  QRectF Bounds() const { return FBounds; }
  QMarginsF Margins() const { return FMargins; }
  // The width a sub-menu entry asks of its bar; 0 for a main-bar button.
  qreal PreferredWidth() const { return FPreferredWidth; }
  // A main-bar button takes its text's width at once; an entry asks anew.
  void CalcMenuButtonWidth();

 signals:
  void OnClick();

 protected:
  bool event(QEvent* event) override;
  void childEvent(QChildEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  friend class MenuBar;

  void ApplyStyle();
  void ShowMarkOfSubEntry();
  void ShowImageIndex();
  void UncheckGroupInTree();
  QFont MenuFont() const;
  qreal ItemHeight() const;
  qreal ArrowAreaWidth() const;
  qreal Scale() const;
  void Relayout();
  void ReleasedOn();
  void RefuseChild(QObject* child);
  // Membership of a bar.
  void FollowParent();
  void JoinBar(MenuBar* bar);
  void LeaveBar();
  // Set by the bar.
  void TakeFontColor(QRgb color);
  void TakeImages(ImageList* images);
  void DropImages();
  void PlaceInBar(const QRectF& bounds, qreal scale);

  MenuButtonKind FMenuButtonStyle = mbSubMenuButton;
  QString FButtonText;
  QString FShortCut;
  MenuMark FMark = mNone;
  int FImageIndex = -1;
  QPixmap FIconBitmap;
  QChar FChar = QChar(0);
  bool FIsCheck = false;
  int FGroupIndex = 0;
  bool FMoreArrow = false;

  MenuButtonParts FParts;
  QRgb FFontColor = 0xFF000000;
  QPointer<MenuBar> FParentBar;
  QPointer<ImageList> FImages;
  QRectF FBounds;
  QMarginsF FMargins;
  qreal FWidth;  // own width: main-bar buttons and entries outside a bar
  qreal FPreferredWidth = 0;
  // The entry under the mouse while the mouse button pressed here is held:
  // a press on a main-bar button can be dragged into its drop-down.
  QPointer<MenuButton> FDragOver;
};
