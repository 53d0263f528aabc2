/*
 * Runs the window buttons as one group: Connect turns their mouse signals into phases (normal,
 * highlight, down), and ShowPhase displays a phase in the way the current style and text colour
 * mode ask for. A left press released inside its button ends as Clicked. SetButtons and SetHeight
 * do not move anything, so Place must run after them.
 */
#include "kit/TitleButtonRow.h"

#include <QWidget>

#include "kit/ChromeRectangle.h"
#include "kit/TitleButton.h"

namespace {
constexpr int kCloseRightMargin = 1;

struct THeightSetting {
  int Widths[3];  // minimise, maximise, close
  int Picture;
};

const THeightSetting& SettingOf(TTitleBarHeight height) {
  static const THeightSetting kSettings[] = {
      {{48, 48, 54}, 16},  // thSmallHeight
      {{48, 48, 48}, 24},  // thMiddleHeight
      {{64, 64, 64}, 32},  // thLargeHeight
  };
  // The enum value is the row number, so the rows must keep the order of TTitleBarHeight:
  // thMiddleHeight is 1 and gives three widths of 48 and a picture size of 24.
  return kSettings[height];
}

// The Windows-like backgrounds: red for close, white for the others.
std::pair<QColor, qreal> BackgroundOf(TTitleButtonRow::TKind kind, int phase) {
  // The phase is the integer value of TPhase: 0 at rest, 1 highlight, 2 down.
  if (phase == 0) return {Qt::transparent, 1};
  const bool down = phase == 2;
  if (kind == TTitleButtonRow::kClose) return {QColor::fromRgba(down ? 0xFF8B0000 : 0xFFFF0000), 0.6};
  return {Qt::white, down ? 0.6 : 0.3};
}
}  // namespace

TTitleButtonRow::TTitleButtonRow(QWidget& bar) : QObject(&bar) {
  FButtons[kMinimize] = new TTitleButton(QStringLiteral("BtnMin"), u'0', u'0', &bar);
  FButtons[kMaximize] = new TTitleButton(QStringLiteral("BtnMax"), u'1', u'2', &bar);
  FButtons[kClose] = new TTitleButton(QStringLiteral("BtnClose"), u'r', u'r', &bar);
  FButtons[kMinimize]->SetPadding(QMargins(0, 1, 0, 1));
  FButtons[kMaximize]->SetPadding(QMargins(0, 1, 0, 1));
  FButtons[kClose]->SetPadding(QMargins(0, 1, 1, 1));
  FButtons[kClose]->Background().SetCorners(crTopRight);
  for (TKind kind : {kMinimize, kMaximize, kClose}) Connect(kind);
  connect(&FImageIndex, &TButtonImageIndex::Changed, this, &TTitleButtonRow::ShowNormalGlyphs);
}

void TTitleButtonRow::Connect(TKind kind) {
  TTitleButton* button = FButtons[kind];
  connect(button, &TTitleButton::Entered, this, [this, kind] {
    // Blocking stops only the highlight on entry; leaving, pressing and releasing still change the
    // look.
    if (!FHoverBlocked) ShowPhase(kind, TPhase::Highlight);
  });
  connect(button, &TTitleButton::Left, this, [this, kind] { ShowPhase(kind, TPhase::Normal); });
  connect(button, &TTitleButton::Pressed, this, [this, kind](Qt::MouseButton mouse) {
    if (mouse == Qt::LeftButton) {
      FPressed = true;
      ShowPhase(kind, TPhase::Down);
    }
    emit Pressed(kind, mouse);
  });
  connect(button, &TTitleButton::Released, this, [this, kind](bool inside) {
    // FPressed is read before it is cleared, and only a left press sets it, so a release after a
    // right press alone clicks nothing. Releasing outside ends the press without a click.
    const bool click = FPressed && inside;
    FPressed = false;
    ShowPhase(kind, inside ? TPhase::Highlight : TPhase::Normal);
    if (click) emit Clicked(kind);
  });
}

void TTitleButtonRow::SetButtons(TTitleBarButtons buttons) {
  if (!buttons.testFlag(tbSystemButton)) buttons = {};
  if (buttons == FShown) return;
  FShown = buttons;
  FButtons[kClose]->setVisible(buttons.testFlag(tbSystemButton));
  FButtons[kMaximize]->setVisible(buttons.testFlag(tbMaximize));
  FButtons[kMinimize]->setVisible(buttons.testFlag(tbMinimize));
}

void TTitleButtonRow::SetHeight(TTitleBarHeight height) {
  if (height == FHeight) return;
  FHeight = height;
  for (TTitleButton* button : FButtons) button->SetPictureSize(SettingOf(height).Picture);
}

void TTitleButtonRow::Place(const QSize& bar) {
  const int* widths = SettingOf(FHeight).Widths;
  int right = bar.width() - kCloseRightMargin;
  // Works leftwards from the right edge. In a bar 300 wide at the small height, close starts at
  // 299 - 54 = 245, maximise at 197 and minimise at 149; with maximise hidden, minimise moves to
  // 197.
  for (TKind kind : {kClose, kMaximize, kMinimize}) {
    TTitleButton* button = FButtons[kind];
    button->setGeometry(right - widths[kind], 0, widths[kind], bar.height());
    // isHidden is about the button's own state, so the layout also works while the bar is not on
    // screen yet; isVisible would be false for every button then.
    if (!button->isHidden()) right -= widths[kind];
  }
}

bool TTitleButtonRow::Maximized() const { return FButtons[kMaximize]->Alternate(); }

void TTitleButtonRow::SetMaximized(bool maximized) { FButtons[kMaximize]->SetAlternate(maximized); }

void TTitleButtonRow::SetStyle(TButtonStyle style) {
  if (style == FStyle) return;
  FStyle = style;
  for (TTitleButton* button : FButtons) button->SetFace(style);
}

// The row starts in btcWindows with nothing kept, so the first switch to btcCustom leaves the
// hover and press colours as they are; a later trip through btcWindows and back restores them.
void TTitleButtonRow::SetTextColorMode(TButtonTextColor mode) {
  if (mode == FTextColorMode) return;
  FTextColorMode = mode;
  for (TTitleButton* button : FButtons) button->SetSolid(mode == btcWindows);
  if (mode == btcWindows) {
    FKeptTextColors = std::make_pair(FHighTextColor, FDownTextColor);
    FHighTextColor = FDownTextColor = FFontColor;
  } else if (FKeptTextColors) {
    std::tie(FHighTextColor, FDownTextColor) = *FKeptTextColors;
    FKeptTextColors.reset();
  }
}

void TTitleButtonRow::SetFontColor(const QColor& color, bool recolourTexts) {
  FFontColor = color;
  if (!recolourTexts) return;
  for (TTitleButton* button : FButtons) button->SetTextColor(color);
}

void TTitleButtonRow::SetImages(TImageList* images) {
  for (TTitleButton* button : FButtons) button->SetImages(images);
}

void TTitleButtonRow::SetPicture(TKind kind, const QPixmap& picture, bool alternate) {
  FButtons[kind]->SetPicture(picture, alternate);
}

void TTitleButtonRow::SetCloseRadius(qreal radius) { FButtons[kClose]->Background().SetRadius(radius); }

// Sets both faces of the maximise button, whichever one is showing, so a change of state needs no
// new index.
void TTitleButtonRow::ShowNormalGlyphs() {
  using S = TButtonImageIndex;
  FButtons[kMinimize]->SetGlyphIndex(FImageIndex.Index(S::MinNormalIndex), false);
  FButtons[kMaximize]->SetGlyphIndex(FImageIndex.Index(S::MaxNormalIndex), false);
  FButtons[kMaximize]->SetGlyphIndex(FImageIndex.Index(S::RestoreNormalIndex), true);
  FButtons[kClose]->SetGlyphIndex(FImageIndex.Index(S::CloseNormalIndex), false);
}

// How a button shows the mouse: with bsText and btcCustom by its text
// colour; otherwise by its background, and with bsImageIndex also by the
// glyph of the phase.
void TTitleButtonRow::ShowPhase(TKind kind, TPhase phase) {
  TTitleButton& button = *FButtons[kind];
  // Here the text colour alone carries the phase; glyph and background are left as they are.
  if (FStyle == bsText && FTextColorMode == btcCustom) {
    button.SetTextColor(phase == TPhase::Normal      ? FFontColor
                        : phase == TPhase::Highlight ? FHighTextColor
                                                     : FDownTextColor);
    return;
  }
  if (FStyle == bsImageIndex) {
    using S = TButtonImageIndex;
    const S::TSlot normal = kind == kMinimize         ? S::MinNormalIndex
                            : kind == kClose          ? S::CloseNormalIndex
                            : button.Alternate()      ? S::RestoreNormalIndex
                                                      : S::MaxNormalIndex;
    // The slots of a face must stay in the order of TPhase for this sum: RestoreNormalIndex is 6,
    // so Down (2) gives 8, RestoreDownIndex.
    const auto slot = S::TSlot(normal + int(phase));
    button.SetGlyphIndex(FImageIndex.Index(slot), button.Alternate());
  }
  const auto [color, opacity] = BackgroundOf(kind, int(phase));
  button.SetBackgroundColor(color, opacity);
}
