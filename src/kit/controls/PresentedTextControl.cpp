/*
 * Lays out a row of an optional prompt, a middle part and a square glyph button over an outline. A
 * derived class creates the prompt and middle and hands them over with SetParts; from then on
 * changes of size, font, style, prompt or spacing run ArrangeParts again. The button's look is
 * kept in ControlButtonSettings, which forwards each change to the button. At each paint
 * ApplyStyle works out from these settings and the form's style which glyph colour the button
 * gets.
 */
#include "kit/controls/PresentedTextControl.h"

#include <QEvent>
#include <QLabel>
#include <QtMath>
#include <algorithm>
#include <cmath>

#include "kit/controls/ControlOutline.h"
#include "kit/glyphs/ImageList.h"
#include "kit/style/StyleLookup.h"

namespace {
constexpr int kPartMargin = 6;
// The glyph button is as high as 29 of the control's 38 in the toolbar,
// so it grows and shrinks with the control.
constexpr qreal kButtonShare = 29.0 / 38.0;
constexpr int kDefaultWidth = 200;
constexpr int kDefaultHeight = 46;
constexpr int kLowestHeight = 10;
constexpr int kCollapsedHeight = 29;
constexpr QRgb kStrokeGrey = 0xFF808080;
constexpr QRgb kGold = 0xFFFFD700;
// "None" that the glyph button does not read as "no colour of its own".
constexpr QRgb kInvisibleGlyph = qRgba(255, 255, 255, 0);

}  // namespace

// ---- ControlButtonSettings ----------------------------------------------------

ControlButtonSettings::ControlButtonSettings(IconButton* button) : FButton(button) {
  // Without a button the settings are only stored.
  if (!FButton) return;
  // The button gets every starting value here, because the setters below forward only changes.
  // Setting the category also makes a new button show its glyph, even when that category is its
  // default.
  FButton->SetButtonType(FButtonType);
  FButton->SetCharColor(FCharColor);
  FButton->SetCharCategory(FCharCategory);
  FButton->SetImageIndex(FImageIndex);
  FButton->SetImages(FImages);
  FButton->SetDefaultColor(FDefaultColor);
}

// Copying goes through the setters, so each value that differs also reaches this object's own
// button; the button pointer itself is not copied.
void ControlButtonSettings::Assign(const ControlButtonSettings& source) {
  SetButtonType(source.FButtonType);
  SetCharColor(source.FCharColor);
  SetCharCategory(source.FCharCategory);
  SetImageIndex(source.FImageIndex);
  SetImages(source.FImages);
  SetDefaultColor(source.FDefaultColor);
}

void ControlButtonSettings::SetButtonType(IconButtonType value) {
  if (value == FButtonType) return;
  FButtonType = value;
  if (FButton) FButton->SetButtonType(value);
}

void ControlButtonSettings::SetCharColor(QRgb value) {
  if (value == FCharColor) return;
  FCharColor = value;
  if (FButton) FButton->SetCharColor(value);
}

void ControlButtonSettings::SetCharCategory(GlyphCategory value) {
  if (value == FCharCategory) return;
  FCharCategory = value;
  if (FButton) FButton->SetCharCategory(value);
}

void ControlButtonSettings::SetImageIndex(int value) {
  if (value == FImageIndex) return;
  FImageIndex = value;
  if (FButton) FButton->SetImageIndex(value);
}

void ControlButtonSettings::SetImages(ImageList* value) {
  if (value == FImages) return;
  FImages = value;
  if (FButton) FButton->SetImages(value);
}

void ControlButtonSettings::SetDefaultColor(bool value) {
  if (value == FDefaultColor) return;
  FDefaultColor = value;
  if (FButton) FButton->SetDefaultColor(value);
}

// ---- PresentedTextControl ------------------------------------------

PresentedTextControl::PresentedTextControl(QWidget* parent, GlyphCategory glyph)
    : QWidget(parent),
      F_Border(new ControlOutline(this)),
      F_Button(new IconButton(this)),
      FButtonSettings(std::make_unique<ControlButtonSettings>(F_Button)),
      FStroke(QColor::fromRgba(kStrokeGrey), 1) {
  F_Border->setObjectName(QStringLiteral("F_Border"));
  F_Border->SetFill(FFill);
  F_Border->SetStroke(FStroke);
  F_Border->SetSides(FSides);
  // The outline goes to the bottom of the stack, so that its fill does not cover the button or the
  // parts.
  F_Border->lower();
  F_Button->setObjectName(QStringLiteral("F_Button"));
  // The button reads this palette colour for its caption and when it shows the ccRecord glyph.
  QPalette gold = F_Button->palette();
  gold.setColor(QPalette::ButtonText, QColor::fromRgba(kGold));
  F_Button->setPalette(gold);
  // Set through the settings rather than on the button, so that both hold the same category.
  FButtonSettings->SetCharCategory(glyph);
  resize(kDefaultWidth, kDefaultHeight);
}

PresentedTextControl::~PresentedTextControl() = default;

// The prompt and the middle may be the same label, which then takes the whole row up to the
// button. Until this call only the outline is laid out.
void PresentedTextControl::SetParts(QLabel* promptLabel, QWidget* middle) {
  FPromptLabel = promptLabel;
  FMiddle = middle;
  ArrangeParts();
}

void PresentedTextControl::SetFill(const QBrush& value) {
  if (value == FFill) return;
  FFill = value;
  F_Border->SetFill(value);
}

void PresentedTextControl::SetStroke(const QPen& value) {
  if (value == FStroke) return;
  FStroke = value;
  F_Border->SetStroke(value);
}

void PresentedTextControl::SetSpace(float value) {
  // NaN is unequal even to itself and would pass the comparison, and no infinite value can be
  // rounded to a pixel position.
  if (!std::isfinite(value) || value == FSpace) return;
  FSpace = value;
  ArrangeParts();
}

void PresentedTextControl::SetSides(Qt::Edges value) {
  if (value == FSides) return;
  FSides = value;
  F_Border->SetSides(value);
}

void PresentedTextControl::SetPrompt(const QString& value) {
  if (value == FPrompt) return;
  FPrompt = value;
  if (FPromptLabel) FPromptLabel->setText(value);
  // The prompt is as wide as its text, so a new text moves the start of the middle.
  ArrangeParts();
}

void PresentedTextControl::SetStrokeOpacity(float value) {
  if (std::isnan(value)) return;
  value = std::clamp(value, 0.0f, 1.0f);
  // Compared after clamping, so 1.5 changes nothing when the opacity is already 1.
  if (value == FStrokeOpacity) return;
  FStrokeOpacity = value;
  F_Border->SetOpacity(value);
}

// [Space][prompt, as wide as its text][6][middle ...][6][button][Space];
// without a prompt of its own the middle starts at Space.
void PresentedTextControl::ArrangeParts() {
  // For example, at 200 by 46 with a Space of 4 the button is 35 square at x 161, y 5, and the
  // middle ends at 155. A separate prompt 50 wide starts at 4, so the middle starts at 60 and is
  // 95 wide.
  F_Border->setGeometry(rect());
  if (!FMiddle) return;
  const int space = qRound(FSpace);
  int right = width() - space;
  if (F_Button) {
    const int side = std::max(CustomIconButton::kMinimumSize, qRound(height() * kButtonShare));
    F_Button->setGeometry(right - side, (height() - side) / 2, side, side);
    right = F_Button->x() - kPartMargin;
  }
  int left = space;
  if (FPromptLabel && FPromptLabel != FMiddle) {
    // Rounded up, so that a fraction of a pixel does not cut off the end of the text.
    const int textWidth = qCeil(StyleLookup::TextWidthOf(FPromptLabel->text(), FPromptLabel->font()));
    FPromptLabel->setGeometry(left, 0, textWidth, height());
    left += textWidth + kPartMargin;
  }
  // In a control too narrow for its parts the middle shrinks to width 0, not below.
  FMiddle->setGeometry(left, 0, std::max(0, right - left), height());
}

// A control below 10 high is given 29: it never collapses to a line.
void PresentedTextControl::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (height() < kLowestHeight) {
    // This resize brings another resize event, which arranges the parts at the new height; hence
    // the return.
    resize(width(), kCollapsedHeight);
    return;
  }
  ArrangeParts();
}

void PresentedTextControl::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // Either change can alter the measured width of the prompt.
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) ArrangeParts();
}

// Draws nothing itself. The style is looked up anew at each paint, so a changed style needs no
// notification beyond a repaint.
void PresentedTextControl::paintEvent(QPaintEvent*) {
  ApplyStyle(StyleLookup::StyleBookOf(StyleLookup::OwnerFormOf(this)));
}

// The glyph's colour: its own when it has one, the style's button text
// colour (the button reads it), or none without a style.
void PresentedTextControl::ApplyStyle(const StyleBook* book) {
  if (!F_Button) return;
  const bool ownColour = !FButtonSettings->DefaultColor() && FButtonSettings->CharColor() != 0;
  if (!book && !ownColour && FGlyphHiddenWithoutStyle) {
    // Both calls are needed, since the button uses a fixed colour only when DefaultColor is off.
    // The settings stay untouched, so the other branch can restore them once a style is there.
    F_Button->SetDefaultColor(false);
    F_Button->SetCharColor(kInvisibleGlyph);
  } else {
    // The button ignores values it already has, so repeating this at each paint does not cause
    // endless repaints.
    F_Button->SetDefaultColor(FButtonSettings->DefaultColor());
    F_Button->SetCharColor(FButtonSettings->CharColor());
  }
}
