/*
 * Gives a form its own frame: a title strip, body, border, resize background and status bar,
 * together with moving, maximising, restoring and minimising. Buttons, system menu and
 * double-clicks lead to the same window operations, which share FRestoreRect, the last normal
 * rectangle, and FMaximized. PlaceParts() does the layout and reserves room for the strip through
 * contents margins. Several setters just store a value; PaintStep(), run by each paint, and
 * CheckActive(), also run by a timer, bring it to the screen. The frame parts are children of the
 * form, not of the bar, so the destructor has to delete them.
 */
#include "kit/chrome/TitleBar.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QScreen>
#include <QSizeGrip>
#include <QTimer>

#include "kit/chrome/ChromeRectangle.h"
#include "kit/chrome/SizedBackground.h"
#include "kit/chrome/TitleButton.h"
#include "kit/chrome/TitleCaption.h"
#include "kit/chrome/TitleStatusBar.h"
#include "kit/glyphs/ImageList.h"
#include "kit/menu/MenuBar.h"
#include "kit/style/StyleBook.h"
#include "kit/style/StyleLookup.h"
#include "kit/style/WindowColors.h"

namespace {
constexpr QRgb kBlack = 0xFF000000;
constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr int kChromeMargin = 4;   // around the bar, the body and the status bar
constexpr int kLogoMargin = 6;
constexpr int kLogoWidth = 24;
constexpr int kCaptionGap = 3;     // between the logo and a leading caption
constexpr int kSystemMenuLeft = 3;    // the system menu below the logo ...
constexpr int kSystemMenuRise = 6;    // ... overlaps the strip by this
constexpr int kSystemMenuOffset = 3;  // beside the mouse
constexpr int kSmallestMinSize = 50;
constexpr qreal kMaxRadian = 15;
constexpr qreal kBorderOpacity = 0.5;
// Faint but not zero: some platforms pass a click on a fully transparent pixel of a translucent
// window to whatever lies behind it.
constexpr qreal kSizedBackgroundOpacity = 0.02;
constexpr qreal kTitleOpacityDark = 0.4;   // under black text
constexpr qreal kTitleOpacityLight = 0.2;  // under white text

int BarHeightOf(TitleBarSize height) {
  switch (height) {
    case thSmallHeight:
      return 32;
    case thMiddleHeight:
      return 48;
    case thLargeHeight:
      return 64;
  }
  // Reached by a value outside the enumeration, which gets the small height.
  return 32;
}

// Frameless and translucent, so that the window draws its own frame; a
// shown window is shown again when the new flags hid it.
void SetFormChromeless(QWidget& form, bool chromeless) {
  const bool shown = form.isVisible();
  // Switched together with the frameless flag, because Qt on Windows needs both for a translucent
  // window.
  form.setAttribute(Qt::WA_TranslucentBackground, chromeless);
  form.setWindowFlag(Qt::FramelessWindowHint, chromeless);
  if (shown && !form.isVisible()) form.show();
}
}  // namespace

// The parent must belong to a form, since *FForm is dereferenced while the members are built.
TitleBar::TitleBar(QWidget* parent)
    : QWidget(parent),
      FForm(StyleLookup::OwnerFormOf(parent)),
      F_BitmapBackground(new ChromeRectangle(FForm)),
      F_FormColorBackground(new ChromeRectangle(FForm)),
      F_FormBorder(new ChromeRectangle(FForm)),
      F_FormSizedBackground(new SizedBackground(*FForm)),
      F_StatusBar(new TitleStatusBar(FForm)),
      F_TitleBarBackgroundColor(new ChromeRectangle(this)),
      F_Logo(new QLabel(this)),
      F_Caption(new TitleCaption(this)),
      FButtons(new TitleButtonRow(*this)),
      FSystemMenu(new SystemMenu(*FForm, this)),
      F_ActiveTimer(new QTimer(this)),
      FBackgroundFill(std::make_unique<TitleBackgroundFill>(*F_BitmapBackground)),
      FDrag(std::make_unique<WindowDrag>(*FForm)) {
  // Only the resize background behind them takes the mouse.
  for (QWidget* part : {F_BitmapBackground, F_FormColorBackground, F_FormBorder})
    part->setAttribute(Qt::WA_TransparentForMouseEvents);
  F_BitmapBackground->setObjectName(QStringLiteral("F_BitampBackground"));
  F_BitmapBackground->hide();
  F_FormColorBackground->setObjectName(QStringLiteral("F_FormColorBackground"));
  F_FormColorBackground->hide();
  F_FormBorder->setObjectName(QStringLiteral("F_FormBorder"));
  F_FormBorder->SetOpacity(kBorderOpacity);
  F_FormBorder->SetStroke(QColor::fromRgba(FBorderActiveColor));
  F_FormBorder->hide();
  F_FormSizedBackground->SetFill(Qt::black);
  F_FormSizedBackground->SetOpacity(kSizedBackgroundOpacity);
  F_FormSizedBackground->hide();
  F_StatusBar->hide();
  FFormParts = {F_BitmapBackground, F_FormColorBackground, F_FormBorder, F_FormSizedBackground,
                F_StatusBar, FSystemMenu->Menu()};

  F_TitleBarBackgroundColor->setObjectName(QStringLiteral("F_TitleBarBackgroundColor"));
  F_TitleBarBackgroundColor->SetFill(Qt::black);
  F_TitleBarBackgroundColor->SetOpacity(kTitleOpacityDark);
  F_TitleBarBackgroundColor->SetCorners(crTopLeft | crTopRight);
  F_TitleBarBackgroundColor->setAttribute(Qt::WA_TransparentForMouseEvents);
  F_Logo->setObjectName(QStringLiteral("F_Logo"));
  F_Logo->setAlignment(Qt::AlignCenter);
  F_Logo->installEventFilter(this);
  F_Caption->stackUnder(F_Logo);
  ApplyCaptionAlignment();
  // A press comes before its click, so the rectangle is stored while the window still has the size
  // that the click may change.
  connect(FButtons, &TitleButtonRow::Pressed, this, [this](TitleButtonRow::ButtonKind, Qt::MouseButton button) {
    FSystemMenu->Hide();
    if (button == Qt::LeftButton) RememberWindowRect();
  });
  connect(FButtons, &TitleButtonRow::Clicked, this, &TitleBar::ButtonClicked);
  connect(FSystemMenu, &SystemMenu::ShownChanged, FButtons, &TitleButtonRow::SetHoverBlocked);
  connect(FSystemMenu, &SystemMenu::Chosen, this, &TitleBar::SystemCommand);

  // The style's colours, then the defaults that hold without a style.
  if (const StyleBook* book = StyleLookup::StyleBookOf(FForm)) {
    FFormColor = StyleLookup::BackgroundColorOf(book);
    FFontColor = StyleLookup::ButtonTextColorOf(book);
  }
  ApplyDefaultColors();
  // Must follow ApplyDefaultColors(), which sets FFontColor.
  SetButtonHighTextColor(FFontColor);
  SetButtonDownTextColor(FFontColor);

  F_ActiveTimer->setObjectName(QStringLiteral("F_ActiveTimer"));
  F_ActiveTimer->setInterval(kActiveCheckInterval);
  // The timer catches a change of activation that brings no repaint of the bar.
  connect(F_ActiveTimer, &QTimer::timeout, this, &TitleBar::CheckActive);
  F_ActiveTimer->start();

  // On a form that is not translucent yet the bar starts hidden, and PlaceParts() then reserves no
  // room for it at the top.
  setVisible(FForm->testAttribute(Qt::WA_TranslucentBackground));
  FForm->installEventFilter(this);
  // The strip takes its width from the parent and the body its size from the form, so a resize of
  // either has to reach eventFilter().
  if (parent != FForm) parent->installEventFilter(this);
  ApplyEdgesInput();
  SendPartsToBack();
  PlaceParts();
}

// The QPointers turn null when the form has deleted its children first, and deleting null does
// nothing.
TitleBar::~TitleBar() {
  for (const QPointer<QWidget>& part : FFormParts) delete part.data();
}

// ---- Properties -----------------------------------------------------------

void TitleBar::SetTitleBarEnabled(bool enabled) {
  if (enabled == FTitleBarEnabled) return;
  FTitleBarEnabled = enabled;
  setVisible(enabled);
  // FTitleBarEnabled, the visibility and the margins are settled before the calls at the end:
  // ApplyRadius() reads the first, PlaceParts() the other two.
  const int margin = enabled ? kChromeMargin : 0;
  FMargins = QMargins(margin, margin, margin, margin);
  SetFormChromeless(*FForm, enabled);
  F_FormSizedBackground->setVisible(enabled);
  F_FormColorBackground->SetOpacity(FFormOpacity);
  F_FormColorBackground->setVisible(enabled);
  F_FormBorder->setVisible(enabled);
  ApplyRadius();
  SendPartsToBack();
  PlaceParts();
}

void TitleBar::SetTitleBarHeight(TitleBarSize height) {
  if (height == FTitleBarHeight) return;
  FTitleBarHeight = height;
  FButtons->SetHeight(height);
  PlaceParts();
}

void TitleBar::SetTitleBarButtons(TitleButtonSet buttons) {
  FButtons->SetButtons(buttons);
  FButtons->Place(size());
}

ImageList* TitleBar::Images() const { return FImages; }

void TitleBar::SetImages(ImageList* images) {
  if (images == FImages) return;
  FImages = images;
  FButtons->SetImages(images);
}

void TitleBar::SetBitmapLogo(const QPixmap& bitmap) {
  // The key tells whether both share the same pixel data, without comparing pixels. The same image
  // loaded twice has two keys and is simply set again; two null pixmaps match.
  if (bitmap.cacheKey() == FBitmapLogo.cacheKey()) return;
  FBitmapLogo = bitmap;
  // Fitted into a square of 24 with its proportions kept: 48 by 24 becomes 24 by 12. A null pixmap
  // is passed on unscaled and clears the logo.
  F_Logo->setPixmap(bitmap.isNull() ? bitmap
                                    : bitmap.scaled(kLogoWidth, kLogoWidth, Qt::KeepAspectRatio,
                                                    Qt::SmoothTransformation));
}

void TitleBar::SetBitmapMin(const QPixmap& bitmap) {
  if (bitmap.cacheKey() == FBitmapMin.cacheKey()) return;
  FBitmapMin = bitmap;
  FButtons->SetPicture(TitleButtonRow::kMinimize, bitmap);
}

void TitleBar::SetBitmapMax(const QPixmap& bitmap) {
  if (bitmap.cacheKey() == FBitmapMax.cacheKey()) return;
  FBitmapMax = bitmap;
  FButtons->SetPicture(TitleButtonRow::kMaximize, bitmap);
}

void TitleBar::SetBitmapRestore(const QPixmap& bitmap) {
  if (bitmap.cacheKey() == FBitmapRestore.cacheKey()) return;
  FBitmapRestore = bitmap;
  // The restore picture belongs to the same button as the maximise picture; the last argument
  // tells them apart.
  FButtons->SetPicture(TitleButtonRow::kMaximize, bitmap, true);
}

void TitleBar::SetBitmapClose(const QPixmap& bitmap) {
  if (bitmap.cacheKey() == FBitmapClose.cacheKey()) return;
  FBitmapClose = bitmap;
  FButtons->SetPicture(TitleButtonRow::kClose, bitmap);
}

QString TitleBar::Caption() const { return F_Caption->Text(); }

void TitleBar::SetCaption(const QString& caption) {
  if (caption == F_Caption->Text()) return;
  F_Caption->SetText(caption);
  ApplyCaptionAlignment();
}

void TitleBar::SetCaptionAlignment(CaptionAlign alignment) {
  if (alignment == FCaptionAlignment) return;
  FCaptionAlignment = alignment;
  ApplyCaptionAlignment();
}

void TitleBar::ApplyCaptionAlignment() {
  // A leading caption starts at 6 + 24 + 3 = 33, clear of the logo; a centred one needs no indent.
  if (FCaptionAlignment == caCenter) F_Caption->SetPlacement(true, 0);
  else F_Caption->SetPlacement(false, kLogoMargin + kLogoWidth + kCaptionGap);
}

// While the chrome and FDefaultFormColor are both on, the next paint replaces this colour through
// ApplyDefaultColors(); the same goes for SetFormColor(). The system menu picks up the new colour
// at the next paint.
void TitleBar::SetFontColor(QRgb color) {
  if (color == FFontColor) return;
  FFontColor = color;
  F_Caption->SetColor(QColor::fromRgba(color));
  FButtons->SetFontColor(QColor::fromRgba(color));
}

void TitleBar::SetFormColor(QRgb color) {
  if (color == FFormColor) return;
  FFormColor = color;
  F_FormColorBackground->SetFill(QColor::fromRgba(color));
}

void TitleBar::SetFormOpacity(qreal opacity) {
  // Limited before the comparison, so 1.4 on a form that is already opaque counts as no change.
  opacity = qBound<qreal>(0, opacity, 1);
  if (opacity == FFormOpacity) return;
  FFormOpacity = opacity;
  F_FormColorBackground->SetOpacity(opacity);
}

void TitleBar::SetDefaultFormColor(bool value) {
  if (value == FDefaultFormColor) return;
  FDefaultFormColor = value;
  // The repaint applies the style's colours through PaintStep(). Switching the option off leaves
  // the present colours standing.
  update();
}

// Stored only; CheckActive() puts it on the border at its next tick or paint.
void TitleBar::SetBorderActiveColor(QRgb color) { FBorderActiveColor = color; }

void TitleBar::SetBorderDeactiveColor(QRgb color) { FBorderDeactiveColor = color; }

// Applied at once while the chrome is on, otherwise when it is switched on.
void TitleBar::SetRadian(qreal radius) {
  radius = qBound<qreal>(0, radius, kMaxRadian);
  if (radius == FRadian) return;
  FRadian = radius;
  if (FTitleBarEnabled) ApplyRadius();
}

// With the chrome off the parts get square corners while FRadian keeps its value for the next
// time.
void TitleBar::ApplyRadius() {
  const qreal radius = FTitleBarEnabled ? FRadian : 0;
  for (ChromeRectangle* part :
       {F_FormColorBackground, F_BitmapBackground, F_FormBorder,
        static_cast<ChromeRectangle*>(F_FormSizedBackground), F_TitleBarBackgroundColor})
    part->SetRadius(radius);
  FButtons->SetCloseRadius(radius);
}

void TitleBar::ClearBitmap() { F_BitmapBackground->SetPicture(QPixmap()); }

// Asks isHidden() because isVisible() is false for a shown status bar as long as the form itself
// is not on screen.
bool TitleBar::SizeGripVisible() const { return !F_StatusBar->isHidden(); }

void TitleBar::SetSizeGripVisible(bool visible) {
  if (visible == SizeGripVisible()) return;
  F_StatusBar->setVisible(visible);
  PlaceParts();
}

// Raises the width to at least 50, so 30 becomes 50, and ignores one wider than the screen.
// Without a screen ScreenSize() is -1 by -1, so any width is ignored. PaintStep() enforces the
// limit at a later paint.
void TitleBar::SetFormMinWidth(int width) {
  width = qMax(width, kSmallestMinSize);
  if (width == FFormMinWidth || width > ScreenSize().width()) return;
  FFormMinWidth = width;
}

void TitleBar::SetFormMinHeight(int height) {
  height = qMax(height, kSmallestMinSize);
  if (height == FFormMinHeight || height > ScreenSize().height()) return;
  FFormMinHeight = height;
}

void TitleBar::SetMoveFormEnabled(bool enabled) { FMoveFormEnabled = enabled; }

void TitleBar::SetCanAdjustSize(bool enabled) {
  if (enabled == FCanAdjustSize) return;
  FCanAdjustSize = enabled;
  ApplyEdgesInput();
}

// The edges resize a window that is not maximised, when allowed.
void TitleBar::ApplyEdgesInput() {
  const bool resizable = FCanAdjustSize && !FMaximized;
  F_FormSizedBackground->setAttribute(Qt::WA_TransparentForMouseEvents, !resizable);
  // The background gets no further mouse events, so the release that normally clears its resize
  // cursor would not come.
  if (!resizable) F_FormSizedBackground->unsetCursor();
}

QWidget* TitleBar::StatusBar() const { return F_StatusBar; }

bool TitleBar::IsDialogWindow() const {
  const TitleButtonSet buttons = TitleBarButtons();
  return !buttons || buttons == tbSystemButton;
}

// ---- Window operations ------------------------------------------------------

QSize TitleBar::ScreenSize() const {
  const QScreen* screen = FForm->screen();
  return screen ? screen->geometry().size() : QSize();
}

// Compares the size alone; the position plays no part.
bool TitleBar::FillsScreen() const { return FForm->size() == ScreenSize(); }

QRect TitleBar::NormalRect() const { return FMaximized ? FRestoreRect : FForm->geometry(); }

void TitleBar::RememberWindowRect() {
  // Without this check the rectangle of a maximised window would replace the normal one, and
  // restoring would change nothing.
  if (!FillsScreen()) FRestoreRect = FForm->geometry();
}

// The whole screen, from its top-left corner (0, 0 on the primary screen).
void TitleBar::MaximizeWindow() {
  // Must come before setGeometry(), which replaces the rectangle to be remembered. The drag is
  // dropped so that a mouse still held down does not pull the maximised window along.
  RememberWindowRect();
  FDrag->Release();
  const QScreen* screen = FForm->screen();
  if (screen) FForm->setGeometry(screen->geometry());
  // Set after the geometry, because PaintStep() clears the flag when it finds the form smaller
  // than the screen.
  FMaximized = true;
  ApplyEdgesInput();
  FButtons->SetMaximized(true);
}

void TitleBar::RestoreWindow() {
  FDrag->Release();
  FForm->setGeometry(FRestoreRect);
  FMaximized = false;
  ApplyEdgesInput();
  FButtons->SetMaximized(false);
}

void TitleBar::MinimizeWindow() {
  FForm->showMinimized();
  // Lasts until the next paint with the chrome on, where PaintStep() sets normal or maximised
  // again.
  FFormState = fsMinimized;
}

void TitleBar::ButtonClicked(TitleButtonRow::ButtonKind kind) {
  switch (kind) {
    case TitleButtonRow::kClose:
      FForm->close();
      break;
    case TitleButtonRow::kMaximize:
      // Goes by the size, not by FMaximized: on a screen of 1920 by 1080 a window of that size is
      // restored, one of 1919 by 1080 maximised.
      if (FillsScreen()) RestoreWindow();
      else MaximizeWindow();
      break;
    case TitleButtonRow::kMinimize:
      MinimizeWindow();
      break;
  }
}

// ---- System menu ----------------------------------------------------------------

// Not for dialog windows; a normal window's rectangle is kept for restoring.
void TitleBar::OpenSystemMenu(const QPointF& at) {
  if (IsDialogWindow()) return;
  raise();
  if (!FMaximized) RememberWindowRect();
  FSystemMenu->Open(at, FMaximized, TitleBarButtons());
}

void TitleBar::ToggleSystemMenuBelowLogo() {
  // Shown() stays true until the next watch tick after the menu has closed by itself, so a press
  // on the logo that closed it does not open it again. For a small bar at y = 4 the menu opens at
  // 3, 4 + 32 - 6 = 30.
  if (FSystemMenu->Shown()) FSystemMenu->Hide();
  else OpenSystemMenu(QPointF(kSystemMenuLeft, y() + height() - kSystemMenuRise));
}

void TitleBar::SystemCommand(SystemMenuCommand command) {
  switch (command) {
    case SystemMenuCommand::Restore:
      RestoreWindow();
      break;
    case SystemMenuCommand::Minimize:
      MinimizeWindow();
      break;
    case SystemMenuCommand::Maximize:
      // The entry was enabled by FMaximized, which can differ from the actual size; a window that
      // already fills the screen is left alone.
      if (!FillsScreen()) MaximizeWindow();
      break;
    case SystemMenuCommand::Close:
      FForm->close();
      break;
  }
}

// ---- Mouse --------------------------------------------------------------------

void TitleBar::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::RightButton) {
    const QPointF offset(kSystemMenuOffset, kSystemMenuOffset);
    // The event counts from the bar's corner, the menu from the form's, hence the mapping.
    OpenSystemMenu(mapTo(FForm, event->position().toPoint()) + offset);
    return;
  }
  if (event->button() != Qt::LeftButton) return;
  FSystemMenu->Hide();
  if (!FTitleBarEnabled || !FMoveFormEnabled) return;
  // Global coordinates, because the bar travels with the window and its own coordinates would
  // shift under the mouse during the drag.
  if (!FMaximized) FDrag->Press(event->globalPosition());
  StyleLookup::RepaintFormBackground(FForm);
}

void TitleBar::mouseMoveEvent(QMouseEvent* event) { FDrag->Move(event->globalPosition()); }

// The release of any button ends the drag.
void TitleBar::mouseReleaseEvent(QMouseEvent*) { FDrag->Release(); }

// The second press of a double-click arrives before it, while the window
// still has the state the double-click changes: on a maximised window it
// starts no drag, and the drag it armed on a normal one is dropped here.
void TitleBar::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  FDrag->Release();
  if (!TitleBarButtons().testFlag(tbMaximize)) return;
  if (!FButtons->Maximized()) {
    if (!FillsScreen()) MaximizeWindow();
  } else {
    RestoreWindow();
  }
}

// ---- Painting and layout ------------------------------------------------------

bool TitleBar::eventFilter(QObject* watched, QEvent* event) {
  if (watched == F_Logo && event->type() == QEvent::MouseButtonPress &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    ToggleSystemMenuBelowLogo();
    // Keeps the press from the bar, whose own handler would hide the menu just opened and arm a
    // drag.
    return true;
  }
  // The event is not consumed, so the resized widget still handles it itself.
  if (event->type() == QEvent::Resize && (watched == FForm || watched == parent())) PlaceParts();
  return QWidget::eventFilter(watched, event);
}

void TitleBar::resizeEvent(QResizeEvent*) {
  F_TitleBarBackgroundColor->setGeometry(rect());
  F_Logo->setGeometry(kLogoMargin, kLogoMargin, kLogoWidth, height() - 2 * kLogoMargin);
  // The caption gets the full strip, so that a centred text stands in the middle of the bar and
  // not of the space beside the logo.
  F_Caption->setGeometry(rect());
  FButtons->Place(size());
}

// The bar along the top of its parent, the body, border and backgrounds
// over the form, the status bar along its bottom; the host's layout keeps
// to what lies between the bar and the status bar.
void TitleBar::PlaceParts() {
  QWidget* host = parentWidget();
  const int barHeight = BarHeightOf(FTitleBarHeight);
  setGeometry(FMargins.left(), FMargins.top(), host->width() - FMargins.left() - FMargins.right(),
              barHeight);
  const QRect whole = FForm->rect();
  const QRect inner = whole.marginsRemoved(QMargins(kChromeMargin, kChromeMargin, kChromeMargin, kChromeMargin));
  F_BitmapBackground->setGeometry(inner);
  F_FormColorBackground->setGeometry(inner);
  F_FormBorder->setGeometry(inner);
  // Spans the whole form, while the body and border stop 4 pixels short on each side: a form of
  // 800 by 600 has a body of 792 by 592 at 4, 4.
  F_FormSizedBackground->setGeometry(whole);
  F_StatusBar->setGeometry(kChromeMargin, whole.height() - kChromeMargin - TitleStatusBar::kHeight,
                           whole.width() - 2 * kChromeMargin, TitleStatusBar::kHeight);

  // A small bar takes 4 + 32 + 4 = 40 from the top, a hidden one nothing. The check uses
  // isHidden(), so the room is reserved even before the form is shown.
  const int top = isHidden() ? 0 : FMargins.top() + barHeight + FMargins.bottom();
  const int bottom = F_StatusBar->isHidden() ? 0 : TitleStatusBar::kHeight + 2 * kChromeMargin;
  QMargins hostMargins = host->contentsMargins();
  hostMargins.setTop(top);
  if (host == FForm) hostMargins.setBottom(bottom);
  host->setContentsMargins(hostMargins);
  // When the bar sits in an inner widget, the top margin belongs to that widget but the bottom one
  // to the form, where the status bar lies.
  if (host != FForm) {
    QMargins formMargins = FForm->contentsMargins();
    formMargins.setBottom(bottom);
    FForm->setContentsMargins(formMargins);
  }
}

// Back to front: the resize background, the body, the border, the bitmap.
void TitleBar::SendPartsToBack() {
  // lower() puts a widget behind its siblings, so the last call decides which one is rearmost;
  // changing the order of the calls changes the stacking.
  F_BitmapBackground->lower();
  F_FormBorder->lower();
  F_FormColorBackground->lower();
  F_FormSizedBackground->lower();
}

void TitleBar::paintEvent(QPaintEvent*) { PaintStep(); }

// Brings the bar up to date with the window each time it paints: the
// active look, the window state read from the maximise button, the
// smallest size of the window and, when asked, the style's colours.
void TitleBar::PaintStep() {
  if (FPainting) return;
  // Changes made below can bring on another paint; the guard stops a nested run, and its
  // destructor resets the flag at each early return.
  const QScopedValueRollback<bool> guard(FPainting, true);
  CheckActive();
  // The first paint sends the parts behind anything that was put at the back since construction.
  if (!FPaintedOnce) {
    FPaintedOnce = true;
    SendPartsToBack();
  }
  FSystemMenu->SetColours(FFormColor, FBorderActiveColor, FFontColor);
  if (!FTitleBarEnabled) return;
  const bool maximized = FButtons->Maximized();
  FFormState = maximized ? fsMaximized : fsNormal;
  F_StatusBar->SizeGrip().setEnabled(!maximized);
  const QSize screen = ScreenSize();
  // Smaller in one direction is enough: 1920 by 1040 on a screen of 1920 by 1080 counts as normal.
  // This corrects the maximised state after the form was resized by other means.
  if (FForm->width() < screen.width() || FForm->height() < screen.height()) {
    FButtons->SetMaximized(false);
    FMaximized = false;
    ApplyEdgesInput();
    if (FForm->width() < FFormMinWidth) {
      FForm->resize(FFormMinWidth, FForm->height());
      // One resize per run: the width comes first, and the paint that follows deals with the
      // height and then the colours.
      return;
    }
    if (FForm->height() < FFormMinHeight) {
      FForm->resize(FForm->width(), FFormMinHeight);
      return;
    }
  }
  if (FDefaultFormColor) ApplyDefaultColors();
}

void TitleBar::CheckActive() {
  const bool active = FForm->isActiveWindow();
  F_TitleBarBackgroundColor->SetFill(QColor::fromRgba(active ? kBlack : FBorderDeactiveColor));
  F_FormBorder->SetStroke(QColor::fromRgba(active ? FBorderActiveColor : FBorderDeactiveColor));
  // A window that loses activation closes its menu here, at the latest with the next timer tick.
  if (!active) FSystemMenu->Hide();
}

void TitleBar::ApplyDefaultColors() {
  const WindowColors colors = DefaultWindowColors(StyleLookup::StyleBookOf(FForm), *FForm);
  FFormColor = colors.FormColor;
  FFontColor = colors.FontColor;
  // An inactive strip keeps the colour that CheckActive() gave it.
  if (FForm->isActiveWindow()) F_TitleBarBackgroundColor->SetFill(Qt::black);
  // Just exact white and exact black, alpha included, choose an opacity; under any other font
  // colour the strip keeps the one it had.
  if (FFontColor == kWhite) F_TitleBarBackgroundColor->SetOpacity(kTitleOpacityLight);
  else if (FFontColor == kBlack) F_TitleBarBackgroundColor->SetOpacity(kTitleOpacityDark);
  F_FormColorBackground->SetFill(QColor::fromRgba(FFormColor));
  FSystemMenu->Menu()->SetFontColor(FFontColor);
  F_Caption->SetColor(QColor::fromRgba(FFontColor));
  FButtons->SetFontColor(QColor::fromRgba(FFontColor), ButtonTextColor() == btcWindows);
}
