/*
 * Builds one window button from child widgets and turns the mouse events of its background into
 * signals. Pictures and glyphs are loaded whether or not they show, and ShowFaces reveals the one
 * for the current style and state. Picture sources, glyph indexes and the background colour are
 * kept as given, so a new size or mode is worked out from them again. The button does not change
 * its look on mouse events itself; the receiver of its signals does that through the setters.
 */
#include "kit/chrome/TitleButton.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>

#include "kit/chrome/ChromeRectangle.h"
#include "kit/glyphs/ImageList.h"
#include "kit/glyphs/SymbolLabel.h"

TitleButton::TitleButton(const QString& name, QChar text, QChar alternateText, QWidget* parent)
    : QWidget(parent),
      FBackground(new ChromeRectangle(this)),
      FText(new SymbolLabel(this)),
      FPictures(MakeFacePair(name + QStringLiteral("Picture"))),
      FGlyphs(MakeFacePair(name + QStringLiteral("Glyph"))),
      FTexts{text, alternateText} {
  setObjectName(QStringLiteral("lay") + name);
  FBackground->setObjectName(name);
  FBackground->setAttribute(Qt::WA_Hover);
  FBackground->installEventFilter(this);
  // Keeps the background beneath the text and the picture labels, which would otherwise be
  // covered.
  FBackground->lower();
  FText->setObjectName(name + QStringLiteral("Text"));
  FText->SetSymbol(Glyphs::SymbolFont::Webdings, text, kTextSize, 0);
  ShowFaces();
}

TitleButton::FacePair TitleButton::MakeFacePair(const QString& name) {
  FacePair pair{new QLabel(this), new QLabel(this)};
  pair.Normal->setObjectName(name);
  pair.Alternate->setObjectName(name + QStringLiteral("Alternate"));
  for (QLabel* label : {pair.Normal, pair.Alternate}) {
    // Lets the mouse through to the background, the only child whose events are filtered;
    // otherwise moving onto a picture would count as leaving the button.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->setAlignment(Qt::AlignCenter);
    label->hide();
  }
  return pair;
}

void TitleButton::SetPadding(const QMargins& padding) {
  if (padding == FPadding) return;
  FPadding = padding;
  ArrangeFaces();
}

// The bool serves as array index: false gives the first character, true the alternate one.
QChar TitleButton::Text() const { return FTexts[FAlternate]; }

void TitleButton::SetAlternate(bool alternate) {
  if (alternate == FAlternate) return;
  FAlternate = alternate;
  FText->SetSymbol(Glyphs::SymbolFont::Webdings, Text(), kTextSize, 0);
  ShowFaces();
}

void TitleButton::SetFace(TitleButtonStyle face) {
  if (face == FFace) return;
  FFace = face;
  ShowFaces();
}

// The text, or the picture or glyph of the current state.
void TitleButton::ShowFaces() {
  FText->setVisible(FFace == bsText);
  FPictures.Normal->setVisible(FFace == bsBitmap && !FAlternate);
  FPictures.Alternate->setVisible(FFace == bsBitmap && FAlternate);
  FGlyphs.Normal->setVisible(FFace == bsImageIndex && !FAlternate);
  FGlyphs.Alternate->setVisible(FFace == bsImageIndex && FAlternate);
}

QColor TitleButton::TextColor() const { return FText->Color(); }

void TitleButton::SetTextColor(const QColor& color) { FText->SetColor(color); }

void TitleButton::SetSolid(bool solid) {
  if (solid == FSolid) return;
  FSolid = solid;
  ApplyBackground();
}

void TitleButton::SetBackgroundColor(const QColor& color, qreal opacity) {
  FBackgroundColor = color;
  FBackgroundOpacity = opacity;
  ApplyBackground();
}

// A button that is not solid still remembers its colour, so SetSolid(true) brings back the last
// one set.
void TitleButton::ApplyBackground() {
  FBackground->SetFill(FSolid ? FBackgroundColor : QColor(Qt::transparent));
  FBackground->SetOpacity(FBackgroundOpacity);
}

void TitleButton::SetPicture(const QPixmap& picture, bool alternate) {
  // The unscaled source is kept so that a later SetPictureSize scales from it and not from an
  // already reduced copy.
  FPictureSources[alternate] = picture;
  LoadPicture(alternate);
}

// The picture scaled to the picture size of the bar's height.
void TitleButton::LoadPicture(bool alternate) {
  const QPixmap& source = FPictureSources[alternate];
  QLabel* label = alternate ? FPictures.Alternate : FPictures.Normal;
  // The aspect ratio is kept: a 64 x 32 source at size 16 becomes 16 x 8, centred in its label. A
  // null source clears the label.
  label->setPixmap(source.isNull() ? source
                                   : source.scaled(FPictureSize, FPictureSize, Qt::KeepAspectRatio,
                                                   Qt::SmoothTransformation));
}

void TitleButton::SetPictureSize(int edge) {
  if (edge == FPictureSize) return;
  FPictureSize = edge;
  for (bool alternate : {false, true}) {
    LoadPicture(alternate);
    LoadGlyph(alternate);
  }
  ArrangeFaces();
}

void TitleButton::SetImages(ImageList* images) {
  if (images == FImages) return;
  // Drops both connections to the old list, so its changes no longer reload glyphs here.
  if (FImages) disconnect(FImages, nullptr, this, nullptr);
  FImages = images;
  if (FImages) {
    const auto reload = [this] {
      LoadGlyph(false);
      LoadGlyph(true);
    };
    connect(FImages, &ImageList::Changed, this, reload);
    // FImages is already null when destroyed arrives, so the reload clears the glyphs instead of
    // using the dying list.
    connect(FImages, &QObject::destroyed, this, reload);
  }
  LoadGlyph(false);
  LoadGlyph(true);
}

void TitleButton::SetGlyphIndex(int index, bool alternate) {
  if (index == FGlyphIndexes[alternate]) return;
  FGlyphIndexes[alternate] = index;
  LoadGlyph(alternate);
}

void TitleButton::LoadGlyph(bool alternate) {
  QLabel* label = alternate ? FGlyphs.Alternate : FGlyphs.Normal;
  const int index = FGlyphIndexes[alternate];
  // Without a list, or with index -1, the label gets an empty pixmap and shows nothing.
  label->setPixmap(FImages && index >= 0 ? FImages->Bitmap(QSize(FPictureSize, FPictureSize), index)
                                         : QPixmap());
}

// Background inside the padding; faces centred on it.
void TitleButton::ArrangeFaces() {
  // There is no layout, so this must run after every change of size, padding or picture size. A 48
  // x 30 button with padding 1 at top and bottom gets a 48 x 28 background, and a 16-pixel face
  // lands at (16, 7).
  const QRect inner = rect().marginsRemoved(FPadding);
  FBackground->setGeometry(inner);
  FText->Place(inner);
  for (QLabel* label : {FPictures.Normal, FPictures.Alternate, FGlyphs.Normal, FGlyphs.Alternate}) {
    QRect face(0, 0, FPictureSize, FPictureSize);
    face.moveCenter(inner.center());
    label->setGeometry(face);
  }
}

void TitleButton::resizeEvent(QResizeEvent*) { ArrangeFaces(); }

bool TitleButton::eventFilter(QObject* watched, QEvent* event) {
  if (watched != FBackground) return QWidget::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::Enter:
      emit Entered();
      break;
    case QEvent::Leave:
      emit Left();
      break;
    case QEvent::MouseButtonPress:
      emit Pressed(static_cast<QMouseEvent*>(event)->button());
      // The press ends here and does not go on to the bar, where it would count as a press on the
      // title.
      return true;
    case QEvent::MouseButtonDblClick:  // its press came just before it
      return true;
    case QEvent::MouseButtonRelease: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      // The pressed widget receives the release even when the mouse has left it, hence the test of
      // the position. On a 48-pixel background x = 60 gives false. Releases of other buttons are
      // swallowed without a signal.
      if (mouse->button() == Qt::LeftButton)
        emit Released(FBackground->rect().contains(mouse->position().toPoint()));
      return true;
    }
    default:
      break;
  }
  return QWidget::eventFilter(watched, event);
}
