#pragma once
// The title bar of the program's frameless windows. Put on a form, it
// replaces the platform's window frame: with TitleBarEnabled it makes the
// form frameless and translucent and draws the form's body, border and
// title strip itself, with a logo, a caption and the minimise,
// maximise/restore and close buttons; dragging the title moves the window,
// a double-click maximises and restores it, the window's edges resize it,
// a right click on the title or a left click on the logo opens the system
// menu (not for dialog windows), and an optional status bar with a size
// grip sits at the bottom.
//
// The bar places itself at the top of its parent and the status bar at the
// bottom of the form; the form's top and bottom contents margins keep the
// host's own layout between the two. The host leaves SizedWidth free on the
// left and right.
//
// Parts, found by object name: on the form "F_BitmapBackground",
// "F_FormColorBackground" (the body), "F_FormBorder",
// "F_FormSizedBackground" (takes the resize drags), "StautsBar" (with
// "F_SizeGrip") and the system menu (see SystemMenu); on the bar "F_TitleBarBackgroundColor", "F_Logo",
// "F_Caption" and the button backgrounds "BtnMin", "BtnMax", "BtnClose";
// the timer "F_ActiveTimer".
#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QRect>
#include <QRgb>
#include <QWidget>
#include <memory>

#include "kit/chrome/SystemMenu.h"
#include "kit/chrome/TitleBarTypes.h"
#include "kit/chrome/TitleButtonRow.h"
#include "kit/chrome/WindowDrag.h"

class QLabel;
class QTimer;
class ChromeRectangle;
class ImageList;
class SizedBackground;
class TitleCaption;
class TitleStatusBar;

class TitleBar : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kActiveCheckInterval = 100;

  // `parent` is the form or a widget on it; the form is OwnerFormOf(parent).
  explicit TitleBar(QWidget* parent);
  ~TitleBar() override;

  bool TitleBarEnabled() const { return FTitleBarEnabled; }
  void SetTitleBarEnabled(bool enabled);
  TitleBarSize TitleBarHeight() const { return FTitleBarHeight; }
  void SetTitleBarHeight(TitleBarSize height);
  TitleButtonSet TitleBarButtons() const { return FButtons->Buttons(); }
  void SetTitleBarButtons(TitleButtonSet buttons);

  TitleButtonStyle ButtonStyle() const { return FButtons->Style(); }
  void SetButtonStyle(TitleButtonStyle style) { FButtons->SetStyle(style); }
  ButtonTextColorMode ButtonTextColor() const { return FButtons->TextColorMode(); }
  void SetButtonTextColor(ButtonTextColorMode mode) { FButtons->SetTextColorMode(mode); }
  QRgb ButtonHighTextColor() const { return FButtons->HighTextColor().rgba(); }
  void SetButtonHighTextColor(QRgb color) { FButtons->SetHighTextColor(QColor::fromRgba(color)); }
  QRgb ButtonDownTextColor() const { return FButtons->DownTextColor().rgba(); }
  void SetButtonDownTextColor(QRgb color) { FButtons->SetDownTextColor(QColor::fromRgba(color)); }
  TitleButtonImages& ButtonImageIndex() { return FButtons->ImageIndex(); }
  ImageList* Images() const;
  void SetImages(ImageList* images);

  QPixmap BitmapLogo() const { return FBitmapLogo; }
  void SetBitmapLogo(const QPixmap& bitmap);
  QPixmap BitmapMin() const { return FBitmapMin; }
  void SetBitmapMin(const QPixmap& bitmap);
  QPixmap BitmapMax() const { return FBitmapMax; }
  void SetBitmapMax(const QPixmap& bitmap);
  QPixmap BitmapRestore() const { return FBitmapRestore; }
  void SetBitmapRestore(const QPixmap& bitmap);
  QPixmap BitmapClose() const { return FBitmapClose; }
  void SetBitmapClose(const QPixmap& bitmap);

  QString Caption() const;
  void SetCaption(const QString& caption);
  CaptionAlign CaptionAlignment() const { return FCaptionAlignment; }
  void SetCaptionAlignment(CaptionAlign alignment);

  QRgb FontColor() const { return FFontColor; }
  void SetFontColor(QRgb color);
  QRgb FormColor() const { return FFormColor; }
  void SetFormColor(QRgb color);
  // Clamped to 0..1.
  qreal FormOpacity() const { return FFormOpacity; }
  void SetFormOpacity(qreal opacity);
  // Take FormColor and FontColor from the style on every paint.
  bool DefaultFormColor() const { return FDefaultFormColor; }
  void SetDefaultFormColor(bool value);
  QRgb BorderActiveColor() const { return FBorderActiveColor; }
  void SetBorderActiveColor(QRgb color);
  QRgb BorderDeactiveColor() const { return FBorderDeactiveColor; }
  void SetBorderDeactiveColor(QRgb color);
  // Corner radius, clamped to 0..15.
  qreal Radian() const { return FRadian; }
  void SetRadian(qreal radius);
  TitleBackgroundFill& BackgroundFill() { return *FBackgroundFill; }
  // Removes the picture of the bitmap background.
  void ClearBitmap();

  bool SizeGripVisible() const;
  void SetSizeGripVisible(bool visible);
  // Below 50 stores 50; larger than the screen is ignored.
  int FormMinWidth() const { return FFormMinWidth; }
  void SetFormMinWidth(int width);
  int FormMinHeight() const { return FFormMinHeight; }
  void SetFormMinHeight(int height);
  bool MoveFormEnabled() const { return FMoveFormEnabled; }
  void SetMoveFormEnabled(bool enabled);
  bool CanAdjustSize() const { return FCanAdjustSize; }
  void SetCanAdjustSize(bool enabled);
  // Where the host may put controls (see TitleStatusBar).
  QWidget* StatusBar() const;

  WindowFormState FormState() const { return FFormState; }
  // The margin the host keeps on the left and right of its content.
  int SizedWidth() const { return FTitleBarEnabled ? 7 : 3; }
  // A window with no buttons or only the close button.
  bool IsDialogWindow() const;

  // Window operations: remember the window's rectangle unless it fills the
  // screen; maximise to the screen (remembering the rectangle first);
  // restore the remembered rectangle; minimise.
  void RememberWindowRect();
  bool Maximized() const { return FMaximized; }
  // The window's rectangle when it is not maximised.
  QRect NormalRect() const;
  void MaximizeWindow();
  void RestoreWindow();
  void MinimizeWindow();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  QSize ScreenSize() const;
  bool FillsScreen() const;
  void PaintStep();
  void CheckActive();
  void ApplyDefaultColors();
  void ApplyRadius();
  void ApplyEdgesInput();
  void ApplyCaptionAlignment();
  void SendPartsToBack();
  void PlaceParts();
  void ButtonClicked(TitleButtonRow::ButtonKind kind);
  // The system menu: at a point of the form, below the logo, its commands.
  void OpenSystemMenu(const QPointF& at);
  void ToggleSystemMenuBelowLogo();
  void SystemCommand(SystemMenuCommand command);

  QPointer<QWidget> FForm;
  // Parts on the form.
  ChromeRectangle* F_BitmapBackground;
  ChromeRectangle* F_FormColorBackground;
  ChromeRectangle* F_FormBorder;
  SizedBackground* F_FormSizedBackground;
  TitleStatusBar* F_StatusBar;
  // Parts on the bar.
  ChromeRectangle* F_TitleBarBackgroundColor;
  QLabel* F_Logo;
  TitleCaption* F_Caption;
  TitleButtonRow* FButtons;
  SystemMenu* FSystemMenu;
  QTimer* F_ActiveTimer;

  // The form's parts, for removing them with the bar while the form lives on.
  QList<QPointer<QWidget>> FFormParts;
  std::unique_ptr<TitleBackgroundFill> FBackgroundFill;
  std::unique_ptr<WindowDrag> FDrag;
  QPointer<ImageList> FImages;
  QPixmap FBitmapLogo, FBitmapMin, FBitmapMax, FBitmapRestore, FBitmapClose;

  bool FTitleBarEnabled = false;
  TitleBarSize FTitleBarHeight = thSmallHeight;
  CaptionAlign FCaptionAlignment = caLeft;
  QRgb FFontColor = 0xFF000000;
  QRgb FFormColor = 0xFFFFFFFF;
  qreal FFormOpacity = 1;
  bool FDefaultFormColor = false;
  QRgb FBorderActiveColor = 0xFF008000;
  QRgb FBorderDeactiveColor = 0xFF808080;
  qreal FRadian = 0;
  int FFormMinWidth = 640;
  int FFormMinHeight = 480;
  bool FMoveFormEnabled = true;
  bool FCanAdjustSize = true;
  // Space around the bar in its parent (a top margin of half a pixel at
  // creation falls to 0 on the pixel grid).
  QMargins FMargins;

  WindowFormState FFormState = fsNormal;
  QRect FRestoreRect;
  bool FMaximized = false;
  bool FPainting = false;
  bool FPaintedOnce = false;
};
