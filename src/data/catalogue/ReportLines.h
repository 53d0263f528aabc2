#pragma once
// The information pages build their texts as lists of lines; an item may
// itself hold carriage returns and line feeds (a formatted CREATE statement,
// a separator of blank lines), each of which starts a line of its own.
#include <QString>
#include <QStringList>

namespace ReportLines {
// The rule between sections: 60 "=".
inline const QString kRule = QString(60, QLatin1Char('='));

// The lines as one text with line feeds. Inside an item, CR LF and a lone
// CR count as one break each; items always end at a break of their own.
inline QString Text(QStringList lines) {
  for (QString& line : lines)
    line.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return lines.join(QLatin1Char('\n'));
}
}  // namespace ReportLines
