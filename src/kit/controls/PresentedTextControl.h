#pragma once
// The base of the record toolbar controls (QueryCount, FieldList,
// FilterValue, FieldOrder): a prompt on the left, a middle part, a
// square glyph button on the right and an outline of their own.
//
// Parts, found by object name: "F_Border" (the outline, under the other
// parts) and "F_Button" (the glyph button, a IconButton); the concrete
// controls add theirs.
#include <QBrush>
#include <QPen>
#include <QPointer>
#include <QRgb>
#include <QWidget>
#include <functional>
#include <memory>

#include "kit/controls/IconButton.h"
#include "kit/glyphs/Glyphs.h"

class QLabel;
class StyleBook;
class ControlOutline;

enum SortOrder { otASC, otDESC };

// The glyph button's settings of one control; every write is passed on to
// that button. A settings object without a button only carries values to assign.
class ControlButtonSettings {
 public:
  explicit ControlButtonSettings(IconButton* button = nullptr);
  ControlButtonSettings(const ControlButtonSettings&) = delete;
  ControlButtonSettings& operator=(const ControlButtonSettings&) = delete;
  // Copies all six settings.
  void Assign(const ControlButtonSettings& source);

  IconButtonType ButtonType() const { return FButtonType; }
  void SetButtonType(IconButtonType value);
  // Glyph colour when DefaultColor is false; 0 means none.
  QRgb CharColor() const { return FCharColor; }
  void SetCharColor(QRgb value);
  GlyphCategory CharCategory() const { return FCharCategory; }
  void SetCharCategory(GlyphCategory value);
  int ImageIndex() const { return FImageIndex; }
  void SetImageIndex(int value);
  ImageList* Images() const { return FImages; }
  void SetImages(ImageList* value);
  // The glyph takes the style's button text colour.
  bool DefaultColor() const { return FDefaultColor; }
  void SetDefaultColor(bool value);

 private:
  QPointer<IconButton> FButton;
  IconButtonType FButtonType = btChar;
  QRgb FCharColor = 0;
  GlyphCategory FCharCategory = ccDownArrow;
  int FImageIndex = -1;
  QPointer<ImageList> FImages;
  bool FDefaultColor = true;
};

class PresentedTextControl : public QWidget {
  Q_OBJECT
 public:
  ~PresentedTextControl() override;

  // Fill and stroke of the outline; every change is copied to it.
  QBrush Fill() const { return FFill; }
  void SetFill(const QBrush& value);
  QPen Stroke() const { return FStroke; }
  void SetStroke(const QPen& value);
  ControlButtonSettings& ButtonSettings() { return *FButtonSettings; }
  void SetButtonSettings(const ControlButtonSettings& value) { FButtonSettings->Assign(value); }
  // The prompt's left margin and the glyph button's right margin.
  float Space() const { return FSpace; }
  void SetSpace(float value);
  // The sides of the outline that are drawn.
  Qt::Edges Sides() const { return FSides; }
  void SetSides(Qt::Edges value);
  QString Prompt() const { return FPrompt; }
  void SetPrompt(const QString& value);
  // 0 to 1.
  float StrokeOpacity() const { return FStrokeOpacity; }
  void SetStrokeOpacity(float value);

 protected:
  PresentedTextControl(QWidget* parent, GlyphCategory glyph);
  // The concrete control's parts: the label showing Prompt and the part
  // filling the middle. A label distinct from the middle sits left of it,
  // as wide as its text; otherwise the middle shows the prompt.
  void SetParts(QLabel* promptLabel, QWidget* middle);
  IconButton* Button() const { return F_Button; }
  // Without a style book the glyph becomes invisible unless it has a
  // colour of its own; false keeps the colour it has.
  void SetGlyphHiddenWithoutStyle(bool value) { FGlyphHiddenWithoutStyle = value; }
  // Called at each paint with the form's style book (none without one).
  virtual void ApplyStyle(const StyleBook* book);

  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void ArrangeParts();

  ControlOutline* F_Border;
  QPointer<IconButton> F_Button;
  std::unique_ptr<ControlButtonSettings> FButtonSettings;
  QLabel* FPromptLabel = nullptr;
  QWidget* FMiddle = nullptr;
  QBrush FFill = Qt::NoBrush;
  QPen FStroke;
  float FSpace = 6;
  Qt::Edges FSides;
  QString FPrompt;
  float FStrokeOpacity = 1;
  bool FGlyphHiddenWithoutStyle = true;
};
