/*
 * Offers stateless helpers for SQL text, string grids, window placement and style colours. Names
 * and words are compared after TrimControl and without regard to letter case, so stray blanks and
 * capitals do not matter. The style lookups form a chain: OwnerFormOf finds the window,
 * StyleBookOf its book, and the colour functions read a resource of that book. Each link accepts
 * null, so a missing part ends in a default colour. The grid helpers work through TStringGrid's
 * own methods and rely on its batching and its row selection.
 */
#include "kit/QVUtils.h"

#include <cmath>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QStandardPaths>
#include <QWidget>

#include "kit/Rectangle.h"
#include "kit/StringGrid.h"
#include "kit/StyleBook.h"
#include "kit/StyleElements.h"

namespace QVUtils {

QString TrimControl(const QString& text) {
  qsizetype begin = 0;
  qsizetype end = text.size();
  while (begin < end && text.at(begin).unicode() <= 32) ++begin;
  while (end > begin && text.at(end - 1).unicode() <= 32) --end;
  // For a text of blanks only, begin meets end and the result is empty.
  return text.mid(begin, end - begin);
}

QString CollapseWhitespace(const QString& text) {
  QString result;
  result.reserve(text.size());
  QChar previous = QLatin1Char('x');  // the first character counts as preceded by a non-blank
  for (QChar c : text) {
    if (c == QChar(13) || c == QChar(10)) c = QLatin1Char(' ');
    if (c != QLatin1Char(' ') || previous != QLatin1Char(' ')) result.append(c);
    // Remembers the converted character, so a CR LF pair counts as two blanks and leaves one: a,
    // CR, LF, b becomes "a b".
    previous = c;
  }
  return result;
}

QString WordAfterKeyword(const QString& keyword, const QStringList& words) {
  const QString wanted = TrimControl(keyword).toUpper();
  for (qsizetype i = 0; i < words.size(); ++i) {
    if (TrimControl(words.at(i)).toUpper() != wanted) continue;
    for (qsizetype j = i + 1; j < words.size(); ++j) {
      const QString word = TrimControl(words.at(j));
      if (!word.isEmpty()) return word;
    }
    return QString();
  }
  return QString();
}

QString TableNameFromSQL(const QString& statement) {
  static const struct {
    const char* start;
    const char* keyword;
  } kKeywords[] = {{"SELECT", "FROM"},   {"DELETE", "FROM"},  {"INSERT", "INTO"},
                   {"UPDATE", "UPDATE"}, {"CREATE", "TABLE"}, {"ALTER", "TABLE"},
                   {"DROP", "TABLE"}};
  // Collapsing turns line breaks into blanks, so the split sees them as word ends: "select *
  // from", a line break and "Orders where id = 1" yield Orders. For UPDATE the opening word is
  // itself the keyword, and a CREATE INDEX without the word TABLE gives an empty result.
  const QString s = TrimControl(CollapseWhitespace(statement));
  for (const auto& entry : kKeywords) {
    if (s.startsWith(QLatin1String(entry.start), Qt::CaseInsensitive))
      return WordAfterKeyword(QLatin1String(entry.keyword), s.split(QLatin1Char(' ')));
  }
  return QString();
}

QString FormatCreateTableText(const QString& statement) {
  const QString indent(30, QLatin1Char(' '));
  const QChar lineBreak(13);
  QString source = statement;
  // Brackets become blanks before the collapsing, so the extra blanks they leave are merged away.
  source.replace(QLatin1Char('['), QLatin1Char(' ')).replace(QLatin1Char(']'), QLatin1Char(' '));
  const QString t = TrimControl(CollapseWhitespace(source));

  QString out(15, QLatin1Char(' '));
  bool seenParenthesis = false;
  for (QChar c : t) {
    // Only the first parenthesis opens the column block; a later one, as in varchar(20), is copied
    // in place.
    if (c == QLatin1Char('(') && !seenParenthesis) {
      out += lineBreak + indent + QLatin1Char('(') + lineBreak + indent;
      seenParenthesis = true;
    } else if (c == QLatin1Char(',')) {
      // A blank that follows the comma in the source is copied next, so such a column line starts
      // with 31 blanks.
      out += QLatin1Char(',') + lineBreak + indent;
    } else {
      out += c;
    }
  }
  // Takes the last character to be the closing parenthesis and sets one on a line of its own; the
  // statement must therefore end with it, without a semicolon.
  out.chop(1);
  out += lineBreak + indent + QLatin1Char(')');
  return out;
}

void ClearGridRows(TStringGrid& grid) {
  grid.BeginUpdate();
  grid.SetRowCount(0);
  grid.EndUpdate();
}

void ClearGridColumns(TStringGrid& grid) { grid.ClearColumns(); }

void ShowChosenColumns(TStringGrid& grid, const QStringList& chosen) {
  // Inside the batch the setters only store visibility and width; EndUpdate applies them to the
  // view in one go.
  grid.BeginUpdate();
  for (int column = 0; column < grid.ColumnCount(); ++column) grid.SetColumnVisible(column, false);
  // Four names in a viewport 600 wide get 150 each. A name that matches no column still counts, so
  // its share stays empty. The empty list is handled apart to avoid dividing by zero and leaves
  // every column hidden.
  const float width = chosen.isEmpty() ? 0 : static_cast<float>(grid.viewport()->width()) / chosen.size();
  for (const QString& name : chosen) {
    for (int column = 0; column < grid.ColumnCount(); ++column) {
      if (TrimControl(grid.Header(column)).toLower() != TrimControl(name).toLower()) continue;
      grid.SetColumnVisible(column, true);
      grid.SetColumnWidth(column, width);
      break;
    }
  }
  grid.EndUpdate();
}

void DeleteSelectedGridRow(TStringGrid& grid) {
  const int rows = grid.RowCount();
  // Read before RemoveRow, whose model reset clears the current index.
  const int selected = grid.Row();
  if (rows == 0 || selected < 0 || selected >= rows) return;
  grid.RemoveRow(selected);
  // Of 5 rows with row 4 deleted, 4 remain, 4 < 4 fails and row 3 is selected. Deleting the only
  // row passes -1, which SetRow takes as no selection.
  grid.SetRow(selected < grid.RowCount() ? selected : grid.RowCount() - 1);
}

void MoveGridRowUp(TStringGrid& grid) {
  const int selected = grid.Row();
  if (selected <= 0 || selected >= grid.RowCount()) return;
  grid.SwapRows(selected, selected - 1);
  // SwapRows exchanges cell contents and leaves the current index where it was, so the selection
  // has to follow the moved row.
  grid.SetRow(selected - 1);
}

void MoveGridRowDown(TStringGrid& grid) {
  const int selected = grid.Row();
  // Row() is -1 without a selection, and the last row has no neighbour below.
  if (selected < 0 || selected >= grid.RowCount() - 1) return;
  grid.SwapRows(selected, selected + 1);
  grid.SetRow(selected + 1);
}

void CentreOnScreen(QWidget& window) {
  QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect area = screen->geometry();
  const int left = (area.width() - window.width()) / 2;
  const int top = (area.height() - window.height()) / 2;
  // The offsets are relative to the screen, so its origin is added: a window 800 wide on a screen
  // 1920 wide that starts at x = 1920 lands at 560 + 1920 = 2480.
  window.move(area.left() + left, area.top() + top);
}

QString BuildSettingsStorePath(const QString& folderWord) {
  // completeBaseName cuts only the last suffix: tool.v2.exe gives tool.v2.
  const QString program = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
  const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  const QString folder = QDir(base).filePath(TrimControl(folderWord) + QLatin1Char('/') + program);
  QDir().mkpath(folder);
  return QDir(folder).filePath(program + QStringLiteral(".DAT"));
}

namespace {
// Expects wanted already trimmed and in lower case, as FindStyleElement passes it; the parent
// itself is not compared.
QObject* FindNamed(QObject* parent, const QString& wanted) {
  for (QObject* child : parent->children()) {
    if (TrimControl(child->objectName()).toLower() == wanted) return child;
    if (QObject* found = FindNamed(child, wanted)) return found;
  }
  return nullptr;
}

QString SheetColour(const QColor& colour) {
  return QStringLiteral("rgba(%1, %2, %3, %4)")
      .arg(colour.red())
      .arg(colour.green())
      .arg(colour.blue())
      .arg(colour.alpha());
}
}  // namespace

QObject* FindStyleElement(QObject* control, const QString& name) {
  if (!control) return nullptr;
  return FindNamed(control, TrimControl(name).toLower());
}

QRgb ButtonTextColorOf(const StyleBook* book) {
  constexpr QRgb kBlack = 0xFF000000;
  if (!book || !book->HasStyle()) return kBlack;
  // The search stops at the first element with the name; if that is not a TStyleText, the cast
  // gives null, the result is black and no later element is tried.
  const auto* text = qobject_cast<TStyleText*>(
      FindStyleElement(book->Resource(QStringLiteral("buttonstyle")), QStringLiteral("text")));
  return text ? text->FontColor() : kBlack;
}

QRgb BackgroundColorOf(const StyleBook* book) {
  constexpr QRgb kWhite = 0xFFFFFFFF;
  if (!book || !book->HasStyle()) return kWhite;
  const auto* fill = qobject_cast<TStyleRectangle*>(book->Resource(QStringLiteral("backgroundstyle")));
  return fill ? fill->Fill() : kWhite;
}

StyleBook* StyleBookOf(QObject* component) {
  return component ? component->findChild<StyleBook*>() : nullptr;
}

QWidget* OwnerFormOf(QObject* component) {
  for (QObject* object = component; object; object = object->parent()) {
    // Objects that are not widgets give null and are stepped over, as are pop-ups, so a control in
    // a pop-up reaches the window above it in the parent chain.
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget && widget->isWindow() && widget->windowType() != Qt::Popup) return widget;
  }
  return nullptr;
}

qreal TextWidthOf(const QString& text, const QFont& font) {
  constexpr qreal kUnlimited = 1e9;
  return QFontMetricsF(font)
      .boundingRect(QRectF(0, 0, kUnlimited, kUnlimited), Qt::AlignLeft | Qt::AlignTop | Qt::TextExpandTabs, text)
      .width();
}

void RepaintFormBackground(QWidget* form) {
  if (!form) return;
  QWidget* first = form->findChild<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
  if (auto* background = qobject_cast<TRectangle*>(first)) background->update();
}

void StyleGridHeader(TStringGrid& grid, Qt::Alignment alignment, QRgb textColor, int height,
                     float opacity) {
  QHeaderView* header = grid.horizontalHeader();
  header->setFixedHeight(height);
  header->setDefaultAlignment(alignment);
  // The section background is a shade laid over the grid's base: the
  // header's button colour when the titles stand out against it, otherwise
  // black under light titles and white under dark ones, and never so faint
  // that the titles could not be read.
  const QColor base = grid.palette().color(QPalette::Base);
  const QColor text = QColor::fromRgba(textColor);
  QColor button = header->palette().color(QPalette::Button);
  qreal a = qBound(0.0, qreal(opacity), 1.0);
  // White titles (lightness 1.0) on a button of lightness 0.9 differ by only 0.1, so black
  // replaces the button colour and an opacity of 0.2 is raised to 0.55.
  if (std::abs(button.lightnessF() - text.lightnessF()) < 0.5) {
    button = text.lightnessF() > 0.5 ? QColor(Qt::black) : QColor(Qt::white);
    a = std::max(a, 0.55);
  }
  // Mixed by hand so that the section gets an opaque colour: over a white base, black at a = 0.55
  // leaves 0.45 in each channel.
  const QColor background = QColor::fromRgbF(base.redF() * (1 - a) + button.redF() * a,
                                             base.greenF() * (1 - a) + button.greenF() * a,
                                             base.blueF() * (1 - a) + button.blueF() * a);
  // A complete section look, so that no native gradient is mixed in.
  const QString sheet =
      QStringLiteral("QHeaderView::section { color: %1; background-color: %2; padding: 0 6px; border: none;"
                     " border-right: 1px solid %3; border-bottom: 1px solid %3; }")
          .arg(SheetColour(QColor::fromRgba(textColor)), SheetColour(background),
               SheetColour(header->palette().color(QPalette::Mid)));
  // Setting a style sheet makes Qt restyle the header, so an unchanged one is not set again.
  if (header->styleSheet() != sheet) header->setStyleSheet(sheet);
}

}  // namespace QVUtils
