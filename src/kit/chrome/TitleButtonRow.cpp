/*
 * Runs the three window buttons as a group. Each TitleButton reports the mouse through signals;
 * the handlers made in Connect pass it to ShowPhase, which picks the look from the style and
 * colour mode, and send on Pressed and Clicked. SetButtons and SetHeight change what shows and
 * which sizes apply, but only Place moves the buttons, so it has to follow them. The arrays of
 * buttons and widths are indexed by ButtonKind and must keep its order.
 */
#include "kit/chrome/TitleButtonRow.h"

#include <QWidget>

#include "kit/chrome/ChromeRectangle.h"
#include "kit/chrome/TitleButton.h"

namespace {
constexpr int kCloseRightMargin = 1;

struct HeightSetting {
  int Widths[3];  // minimise, maximise, close
  int Picture;
};

const HeightSetting& SettingOf(TitleBarSize height) {
  static const HeightSetting kSettings[] = {
      {{48, 48, 54}, 16},  // thSmallHeight
      {{48, 48, 48}, 24},  // thMiddleHeight
      {{64, 64, 64}, 32},  // thLargeHeight
  };
  // Indexed by the enumeration value, so the rows must stay in the order of TitleBarSize.
  return kSettings[height];
}

// The Windows-like backgrounds: red for close, white for the others.
std::pair<QColor, qreal> BackgroundOf(TitleButtonRow::ButtonKind kind, int phase) {
  if (phase == 0) return {Qt::transparent, 1};
  const bool down = phase == 2;
  if (kind == TitleButtonRow::kClose) return {QColor::fromRgba(down ? 0xFF8B0000 : 0xFFFF0000), 0.6};
  return {Qt::white, down ? 0.6 : 0.3};
}
}  // namespace

TitleButtonRow::TitleButtonRow(QWidget& bar) : QObject(&bar) {
  FButtons[kMinimize] = new TitleButton(QStringLiteral("BtnMin"), u'0', u'0', &bar);
  FButtons[kMaximize] = new TitleButton(QStringLiteral("BtnMax"), u'1', u'2', &bar);
  FButtons[kClose] = new TitleButton(QStringLiteral("BtnClose"), u'r', u'r', &bar);
  FButtons[kMinimize]->SetPadding(QMargins(0, 1, 0, 1));
  FButtons[kMaximize]->SetPadding(QMargins(0, 1, 0, 1));
  // The extra pixel on the right keeps the close background clear of the container's edge: of 54
  // pixels it covers 53.
  FButtons[kClose]->SetPadding(QMargins(0, 1, 1, 1));
  FButtons[kClose]->Background().SetCorners(crTopRight);
  for (ButtonKind kind : {kMinimize, kMaximize, kClose}) Connect(kind);
  connect(&FImageIndex, &TitleButtonImages::Changed, this, &TitleButtonRow::ShowNormalGlyphs);
}

void TitleButtonRow::Connect(ButtonKind kind) {
  TitleButton* button = FButtons[kind];
  connect(button, &TitleButton::Entered, this, [this, kind] {
    // Only lighting up is blocked; leaving and pressing still change the look, so a button lit
    // before the block can go back to normal.
    if (!FHoverBlocked) ShowPhase(kind, Phase::Highlight);
  });
  connect(button, &TitleButton::Left, this, [this, kind] { ShowPhase(kind, Phase::Normal); });
  connect(button, &TitleButton::Pressed, this, [this, kind](Qt::MouseButton mouse) {
    if (mouse == Qt::LeftButton) {
      FPressed = true;
      ShowPhase(kind, Phase::Down);
    }
    emit Pressed(kind, mouse);
  });
  connect(button, &TitleButton::Released, this, [this, kind](bool inside) {
    // A click needs both a left press and a release inside. Dragging off the button before letting
    // go cancels it.
    const bool click = FPressed && inside;
    FPressed = false;
    ShowPhase(kind, inside ? Phase::Highlight : Phase::Normal);
    // Sent last, once the flag is cleared and the look updated, so a receiver finds the row in its
    // settled state.
    if (click) emit Clicked(kind);
  });
}

void TitleButtonRow::SetButtons(TitleButtonSet buttons) {
  // Minimise and maximise cannot show alone: a set of just those two becomes empty and hides every
  // button.
  if (!buttons.testFlag(tbSystemButton)) buttons = {};
  if (buttons == FShown) return;
  FShown = buttons;
  FButtons[kClose]->setVisible(buttons.testFlag(tbSystemButton));
  FButtons[kMaximize]->setVisible(buttons.testFlag(tbMaximize));
  FButtons[kMinimize]->setVisible(buttons.testFlag(tbMinimize));
}

void TitleButtonRow::SetHeight(TitleBarSize height) {
  if (height == FHeight) return;
  FHeight = height;
  for (TitleButton* button : FButtons) button->SetPictureSize(SettingOf(height).Picture);
}

void TitleButtonRow::Place(const QSize& bar) {
  const int* widths = SettingOf(FHeight).Widths;
  // Works from the right edge. In a small bar 500 wide, close starts at 499 - 54 = 445, maximise
  // at 397 and minimise at 349.
  int right = bar.width() - kCloseRightMargin;
  for (ButtonKind kind : {kClose, kMaximize, kMinimize}) {
    TitleButton* button = FButtons[kind];
    button->setGeometry(right - widths[kind], 0, widths[kind], bar.height());
    // A hidden button takes no room: without maximise, minimise moves up to 397. isHidden is used
    // because isVisible would also be false while the window itself is not shown yet.
    if (!button->isHidden()) right -= widths[kind];
  }
}

// The button's alternate flag is the row's only record of this state; ShowPhase reads it too.
bool TitleButtonRow::Maximized() const { return FButtons[kMaximize]->Alternate(); }

void TitleButtonRow::SetMaximized(bool maximized) { FButtons[kMaximize]->SetAlternate(maximized); }

void TitleButtonRow::SetStyle(TitleButtonStyle style) {
  if (style == FStyle) return;
  FStyle = style;
  for (TitleButton* button : FButtons) button->SetFace(style);
}

void TitleButtonRow::SetTextColorMode(ButtonTextColorMode mode) {
  if (mode == FTextColorMode) return;
  FTextColorMode = mode;
  for (TitleButton* button : FButtons) button->SetSolid(mode == btcWindows);
  if (mode == btcWindows) {
    // Puts the custom colours aside before they are overwritten. With red and blue set, btcWindows
    // makes both the font colour, and going back to btcCustom returns red and blue.
    FKeptTextColors = std::make_pair(FHighTextColor, FDownTextColor);
    FHighTextColor = FDownTextColor = FFontColor;
  } else if (FKeptTextColors) {
    std::tie(FHighTextColor, FDownTextColor) = *FKeptTextColors;
    FKeptTextColors.reset();
  }
}

void TitleButtonRow::SetFontColor(const QColor& color, bool recolourTexts) {
  FFontColor = color;
  if (!recolourTexts) return;
  for (TitleButton* button : FButtons) button->SetTextColor(color);
}

void TitleButtonRow::SetImages(ImageList* images) {
  for (TitleButton* button : FButtons) button->SetImages(images);
}

void TitleButtonRow::SetPicture(ButtonKind kind, const QPixmap& picture, bool alternate) {
  FButtons[kind]->SetPicture(picture, alternate);
}

void TitleButtonRow::SetCloseRadius(qreal radius) { FButtons[kClose]->Background().SetRadius(radius); }

// Runs when any index changes. It goes back to the resting glyphs even under the mouse; the next
// mouse event picks the right phase again.
void TitleButtonRow::ShowNormalGlyphs() {
  using S = TitleButtonImages;
  FButtons[kMinimize]->SetGlyphIndex(FImageIndex.Index(S::MinNormalIndex), false);
  FButtons[kMaximize]->SetGlyphIndex(FImageIndex.Index(S::MaxNormalIndex), false);
  FButtons[kMaximize]->SetGlyphIndex(FImageIndex.Index(S::RestoreNormalIndex), true);
  FButtons[kClose]->SetGlyphIndex(FImageIndex.Index(S::CloseNormalIndex), false);
}

// How a button shows the mouse: with bsText and btcCustom by its text
// colour; otherwise by its background, and with bsImageIndex also by the
// glyph of the phase.
void TitleButtonRow::ShowPhase(ButtonKind kind, Phase phase) {
  TitleButton& button = *FButtons[kind];
  if (FStyle == bsText && FTextColorMode == btcCustom) {
    button.SetTextColor(phase == Phase::Normal      ? FFontColor
                        : phase == Phase::Highlight ? FHighTextColor
                                                     : FDownTextColor);
    // The background is left alone, since btcCustom has made it clear.
    return;
  }
  if (FStyle == bsImageIndex) {
    using S = TitleButtonImages;
    const S::Slot normal = kind == kMinimize         ? S::MinNormalIndex
                            : kind == kClose          ? S::CloseNormalIndex
                            : button.Alternate()      ? S::RestoreNormalIndex
                                                      : S::MaxNormalIndex;
    // Relies on each face's slots standing in the order normal, highlight, down: restore under the
    // mouse is 6 + 1 = 7, RestoreHighlightIndex.
    const auto slot = S::Slot(normal + int(phase));
    button.SetGlyphIndex(FImageIndex.Index(slot), button.Alternate());
  }
  const auto [color, opacity] = BackgroundOf(kind, int(phase));
  button.SetBackgroundColor(color, opacity);
}
