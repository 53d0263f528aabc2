#pragma once
// Plain text routines shared by every layer.
#include <QString>
#include <QStringList>

namespace TextUtils {

// Removes every leading and trailing character whose code is 32 or less.
QString TrimControl(const QString& text);

// Line breaks become blanks and every run of blanks becomes one blank.
// Nothing is trimmed; tabs stay as they are.
QString CollapseWhitespace(const QString& text);

// The first non-empty word after the first word equal to the keyword
// (both trimmed, compared upper-cased); empty when there is none.
QString WordAfterKeyword(const QString& keyword, const QStringList& words);

}  // namespace TextUtils
