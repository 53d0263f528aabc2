#pragma once
// One window button of the title bar: a container whose background takes
// the mouse, with three kinds of face on it: the symbol text (a "Webdings"
// character), a picture, and a picture from an image list (the glyph).
// A button may have an alternate state with faces of its own (maximise
// becomes restore); the text shows which state it is in.
#include <QChar>
#include <QColor>
#include <QMargins>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include "kit/chrome/TitleBarTypes.h"

class QLabel;
class ChromeRectangle;
class ImageList;
class SymbolLabel;

class TitleButton : public QWidget {
  Q_OBJECT
 public:
  static constexpr qreal kTextSize = 16;

  // `name` is the object name of the background; `text` and `alternateText`
  // the characters of the two states.
  TitleButton(const QString& name, QChar text, QChar alternateText, QWidget* parent);

  ChromeRectangle& Background() const { return *FBackground; }
  // Space between the container's edges and the background.
  void SetPadding(const QMargins& padding);

  QChar Text() const;
  bool Alternate() const { return FAlternate; }
  void SetAlternate(bool alternate);

  // Which kind of face shows.
  void SetFace(TitleButtonStyle face);
  QColor TextColor() const;
  void SetTextColor(const QColor& color);

  // A solid background shows its colour; otherwise the background stays clear.
  void SetSolid(bool solid);
  void SetBackgroundColor(const QColor& color, qreal opacity);

  void SetPicture(const QPixmap& picture, bool alternate);
  void SetPictureSize(int edge);
  void SetImages(ImageList* images);
  void SetGlyphIndex(int index, bool alternate);

 signals:
  void Entered();
  void Left();
  void Pressed(Qt::MouseButton button);
  // A left release; `inside` when it happened over the background.
  void Released(bool inside);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // One face in both states.
  struct FacePair {
    QLabel* Normal;
    QLabel* Alternate;
  };

  FacePair MakeFacePair(const QString& name);
  void ShowFaces();
  void ArrangeFaces();
  void ApplyBackground();
  void LoadPicture(bool alternate);
  void LoadGlyph(bool alternate);

  ChromeRectangle* FBackground;
  SymbolLabel* FText;
  FacePair FPictures;
  FacePair FGlyphs;
  QChar FTexts[2];
  bool FAlternate = false;
  TitleButtonStyle FFace = bsText;
  QMargins FPadding;
  QPixmap FPictureSources[2];
  int FPictureSize = 16;
  bool FSolid = true;
  QColor FBackgroundColor = Qt::transparent;
  qreal FBackgroundOpacity = 1;
  QPointer<ImageList> FImages;
  int FGlyphIndexes[2] = {-1, -1};
};
