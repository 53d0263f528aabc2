/*
 * Trims text, collapses its blanks and finds the word behind a keyword, each time answering a new
 * string.
 */
#include "base/TextUtils.h"

namespace TextUtils {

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
    // Compares characters after conversion, so a line break counts as part of a run: "a", CR, LF,
    // "b" gives "a b".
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
    // Only the first match counts; a later repeat of the keyword is not tried.
    return QString();
  }
  return QString();
}

}  // namespace TextUtils
