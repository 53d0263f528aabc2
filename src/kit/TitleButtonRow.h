#pragma once
// The window buttons at the right end of the title bar (minimise, maximise /
// restore, close): which of them show, where they stand, how they answer
// the mouse in each button style, and which one was clicked.
#include <QColor>
#include <QObject>
#include <optional>
#include <utility>

#include "kit/TitleBarTypes.h"

class QWidget;
class TImageList;
class TTitleButton;

class TTitleButtonRow : public QObject {
  Q_OBJECT
 public:
  enum TKind { kMinimize, kMaximize, kClose };

  // The buttons are created on `bar`.
  explicit TTitleButtonRow(QWidget& bar);

  TTitleButton& Button(TKind kind) const { return *FButtons[kind]; }
  TButtonImageIndex& ImageIndex() { return FImageIndex; }

  // Without tbSystemButton no button shows and the set becomes empty.
  TTitleBarButtons Buttons() const { return FShown; }
  void SetButtons(TTitleBarButtons buttons);
  // Widths and picture sizes of a bar height.
  void SetHeight(TTitleBarHeight height);
  // Right-aligned placement in a bar of this size.
  void Place(const QSize& bar);

  // The maximise button's state: its text "2" (restore) instead of "1".
  bool Maximized() const;
  void SetMaximized(bool maximized);

  TButtonStyle Style() const { return FStyle; }
  void SetStyle(TButtonStyle style);
  TButtonTextColor TextColorMode() const { return FTextColorMode; }
  void SetTextColorMode(TButtonTextColor mode);
  // The colour of the texts at rest; `recolourTexts` false keeps the texts
  // as they are until the mouse next leaves them.
  QColor FontColor() const { return FFontColor; }
  void SetFontColor(const QColor& color, bool recolourTexts = true);
  QColor HighTextColor() const { return FHighTextColor; }
  void SetHighTextColor(const QColor& color) { FHighTextColor = color; }
  QColor DownTextColor() const { return FDownTextColor; }
  void SetDownTextColor(const QColor& color) { FDownTextColor = color; }

  void SetImages(TImageList* images);
  // A button picture for bsBitmap; `alternate` is the restore picture.
  void SetPicture(TKind kind, const QPixmap& picture, bool alternate = false);
  // Rounds the close background's top-right corner.
  void SetCloseRadius(qreal radius);
  // While a menu of the bar is shown the buttons do not light up.
  void SetHoverBlocked(bool blocked) { FHoverBlocked = blocked; }

 signals:
  // Any mouse press on a button.
  void Pressed(TTitleButtonRow::TKind kind, Qt::MouseButton button);
  // A left press followed by a release over the same button.
  void Clicked(TTitleButtonRow::TKind kind);

 private:
  // The values are the offsets of the image index slots of a face.
  enum class TPhase { Normal = 0, Highlight = 1, Down = 2 };

  void ShowPhase(TKind kind, TPhase phase);
  void ShowNormalGlyphs();
  void Connect(TKind kind);

  TTitleButton* FButtons[3];
  TButtonImageIndex FImageIndex;
  TTitleBarButtons FShown = TTitleBarButtons(tbSystemButton | tbMinimize | tbMaximize);
  TTitleBarHeight FHeight = thSmallHeight;
  TButtonStyle FStyle = bsText;
  TButtonTextColor FTextColorMode = btcWindows;
  QColor FFontColor = Qt::black;
  QColor FHighTextColor = Qt::black;
  QColor FDownTextColor = Qt::black;
  // Hover and press colours put aside while btcWindows uses the font colour.
  std::optional<std::pair<QColor, QColor>> FKeptTextColors;
  bool FPressed = false;
  bool FHoverBlocked = false;
};
