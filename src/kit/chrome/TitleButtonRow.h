#pragma once
// The window buttons at the right end of the title bar (minimise, maximise /
// restore, close): which of them show, where they stand, how they answer
// the mouse in each button style, and which one was clicked.
#include <QColor>
#include <QObject>
#include <optional>
#include <utility>

#include "kit/chrome/TitleBarTypes.h"

class QWidget;
class ImageList;
class TitleButton;

class TitleButtonRow : public QObject {
  Q_OBJECT
 public:
  enum ButtonKind { kMinimize, kMaximize, kClose };

  // The buttons are created on `bar`.
  explicit TitleButtonRow(QWidget& bar);

  TitleButton& Button(ButtonKind kind) const { return *FButtons[kind]; }
  TitleButtonImages& ImageIndex() { return FImageIndex; }

  // Without tbSystemButton no button shows and the set becomes empty.
  TitleButtonSet Buttons() const { return FShown; }
  void SetButtons(TitleButtonSet buttons);
  // Widths and picture sizes of a bar height.
  void SetHeight(TitleBarSize height);
  // Right-aligned placement in a bar of this size.
  void Place(const QSize& bar);

  // The maximise button's state: its text "2" (restore) instead of "1".
  bool Maximized() const;
  void SetMaximized(bool maximized);

  TitleButtonStyle Style() const { return FStyle; }
  void SetStyle(TitleButtonStyle style);
  ButtonTextColorMode TextColorMode() const { return FTextColorMode; }
  void SetTextColorMode(ButtonTextColorMode mode);
  // The colour of the texts at rest; `recolourTexts` false keeps the texts
  // as they are until the mouse next leaves them.
  QColor FontColor() const { return FFontColor; }
  void SetFontColor(const QColor& color, bool recolourTexts = true);
  QColor HighTextColor() const { return FHighTextColor; }
  void SetHighTextColor(const QColor& color) { FHighTextColor = color; }
  QColor DownTextColor() const { return FDownTextColor; }
  void SetDownTextColor(const QColor& color) { FDownTextColor = color; }

  void SetImages(ImageList* images);
  // A button picture for bsBitmap; `alternate` is the restore picture.
  void SetPicture(ButtonKind kind, const QPixmap& picture, bool alternate = false);
  // Rounds the close background's top-right corner.
  void SetCloseRadius(qreal radius);
  // While a menu of the bar is shown the buttons do not light up.
  void SetHoverBlocked(bool blocked) { FHoverBlocked = blocked; }

 signals:
  // Any mouse press on a button.
  void Pressed(TitleButtonRow::ButtonKind kind, Qt::MouseButton button);
  // A left press followed by a release over the same button.
  void Clicked(TitleButtonRow::ButtonKind kind);

 private:
  // The values are the offsets of the image index slots of a face.
  enum class Phase { Normal = 0, Highlight = 1, Down = 2 };

  void ShowPhase(ButtonKind kind, Phase phase);
  void ShowNormalGlyphs();
  void Connect(ButtonKind kind);

  TitleButton* FButtons[3];
  TitleButtonImages FImageIndex;
  TitleButtonSet FShown = TitleButtonSet(tbSystemButton | tbMinimize | tbMaximize);
  TitleBarSize FHeight = thSmallHeight;
  TitleButtonStyle FStyle = bsText;
  ButtonTextColorMode FTextColorMode = btcWindows;
  QColor FFontColor = Qt::black;
  QColor FHighTextColor = Qt::black;
  QColor FDownTextColor = Qt::black;
  // Hover and press colours put aside while btcWindows uses the font colour.
  std::optional<std::pair<QColor, QColor>> FKeptTextColors;
  bool FPressed = false;
  bool FHoverBlocked = false;
};
