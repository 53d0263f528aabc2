#include "kit/QVUtils.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QStandardPaths>
#include <QWidget>

#include "kit/StringGrid.h"

namespace QVUtils {

QString TrimControl(const QString& text) {
  qsizetype begin = 0;
  qsizetype end = text.size();
  while (begin < end && text.at(begin).unicode() <= 32) ++begin;
  while (end > begin && text.at(end - 1).unicode() <= 32) --end;
  return text.mid(begin, end - begin);
}

QString CollapseWhitespace(const QString& text) {
  QString result;
  result.reserve(text.size());
  QChar previous = QLatin1Char('x');  // the first character counts as preceded by a non-blank
  for (QChar c : text) {
    if (c == QChar(13) || c == QChar(10)) c = QLatin1Char(' ');
    if (c != QLatin1Char(' ') || previous != QLatin1Char(' ')) result.append(c);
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
  source.replace(QLatin1Char('['), QLatin1Char(' ')).replace(QLatin1Char(']'), QLatin1Char(' '));
  const QString t = TrimControl(CollapseWhitespace(source));

  QString out(15, QLatin1Char(' '));
  bool seenParenthesis = false;
  for (QChar c : t) {
    if (c == QLatin1Char('(') && !seenParenthesis) {
      out += lineBreak + indent + QLatin1Char('(') + lineBreak + indent;
      seenParenthesis = true;
    } else if (c == QLatin1Char(',')) {
      out += QLatin1Char(',') + lineBreak + indent;
    } else {
      out += c;
    }
  }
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

void DeleteSelectedGridRow(TStringGrid& grid) {
  const int rows = grid.RowCount();
  const int selected = grid.Row();
  if (rows == 0 || selected < 0 || selected >= rows) return;
  grid.RemoveRow(selected);
  grid.SetRow(selected < grid.RowCount() ? selected : grid.RowCount() - 1);
}

void MoveGridRowUp(TStringGrid& grid) {
  const int selected = grid.Row();
  if (selected <= 0 || selected >= grid.RowCount()) return;
  grid.SwapRows(selected, selected - 1);
  grid.SetRow(selected - 1);
}

void MoveGridRowDown(TStringGrid& grid) {
  const int selected = grid.Row();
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
  window.move(area.left() + left, area.top() + top);
}

QString BuildSettingsStorePath(const QString& folderWord) {
  const QString program = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
  const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  const QString folder = QDir(base).filePath(TrimControl(folderWord) + QLatin1Char('/') + program);
  QDir().mkpath(folder);
  return QDir(folder).filePath(program + QStringLiteral(".DAT"));
}

}  // namespace QVUtils
