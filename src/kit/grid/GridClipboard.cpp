#include "kit/grid/GridClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <utility>
#include <vector>

#include "kit/grid/StringGrid.h"

namespace {
const QChar kTab = QLatin1Char('\t');
const QChar kLf = QLatin1Char('\n');
const QChar kCr = QLatin1Char('\r');
const QChar kQuote = QLatin1Char('"');

// A field that would read back otherwise goes in quotes: one with a
// separator inside, or one that starts with a quote.
QString Field(QString text) {
  if (!text.contains(kTab) && !text.contains(kLf) && !text.contains(kCr) && !text.startsWith(kQuote)) return text;
  text.replace(kQuote, QStringLiteral("\"\""));
  return kQuote + text + kQuote;
}

// Reads a block field by field.
class BlockReader {
 public:
  explicit BlockReader(const QString& text) : FText(text) {}

  QList<QStringList> Rows() {
    QList<QStringList> rows;
    QStringList row;
    while (FAt < FText.size()) {
      row.append(NextField());
      if (FAt >= FText.size()) break;
      if (FText[FAt] == kTab) {
        ++FAt;
        if (FAt == FText.size()) row.append(QString());
        continue;
      }
      FAt += FText[FAt] == kCr ? 2 : 1;  // CRLF or LF
      rows.append(row);
      row.clear();
    }
    if (!row.isEmpty()) rows.append(row);
    return rows;
  }

 private:
  bool AtLineEnd(qsizetype at) const {
    return at >= FText.size() || FText[at] == kLf || (FText[at] == kCr && at + 1 < FText.size() && FText[at + 1] == kLf);
  }
  bool AtFieldEnd(qsizetype at) const { return at >= FText.size() || FText[at] == kTab || AtLineEnd(at); }

  QString NextField() {
    if (FAt < FText.size() && FText[FAt] == kQuote) {
      QString quoted;
      if (ReadQuoted(quoted)) return quoted;
    }
    const qsizetype start = FAt;
    while (!AtFieldEnd(FAt)) ++FAt;
    return FText.mid(start, FAt - start);
  }

  // A quoted field up to its closing quote and what follows it up to the
  // field's end; without a closing quote the field is read as plain text.
  bool ReadQuoted(QString& field) {
    const qsizetype close = ClosingQuote(FAt + 1);
    if (close < 0) return false;
    field = FText.mid(FAt + 1, close - FAt - 1);
    field.replace(QStringLiteral("\"\""), QString(kQuote));
    qsizetype at = close + 1;
    while (!AtFieldEnd(at)) ++at;
    field += FText.mid(close + 1, at - close - 1);
    FAt = at;
    return true;
  }

  // The closing quote met reading quoted text from a position (doubled
  // quotes are read as one), -1 when the text ends first. Worked out once
  // for every position, from the end, so that stray quotes cost no rescans.
  qsizetype ClosingQuote(qsizetype from) {
    if (FClose.empty()) {
      const qsizetype size = FText.size();
      FClose.assign(static_cast<std::size_t>(size) + 2, -1);
      for (qsizetype at = size - 1; at >= 0; --at) {
        if (FText[at] != kQuote)
          FClose[at] = FClose[at + 1];
        else if (at + 1 < size && FText[at + 1] == kQuote)
          FClose[at] = FClose[at + 2];
        else
          FClose[at] = at;
      }
    }
    return FClose[static_cast<std::size_t>(from)];
  }

  const QString& FText;
  qsizetype FAt = 0;
  std::vector<qsizetype> FClose;
};
}  // namespace

namespace GridClipboard {

QString SelectionText(const StringGrid& grid, bool withHeaders) {
  const std::vector<int> columns = grid.SelectedColumns();
  const std::vector<std::pair<int, int>> rows = grid.SelectedRowRanges();
  if (columns.empty() || rows.empty()) return QString();
  QString text;
  auto appendLine = [&](auto cellOf) {
    for (std::size_t i = 0; i < columns.size(); ++i) {
      if (i > 0) text += kTab;
      text += Field(cellOf(columns[i]));
    }
    text += kLf;
  };
  if (withHeaders) appendLine([&](int column) { return grid.Header(column); });
  for (const auto& [first, last] : rows)
    for (int row = first; row <= last; ++row) appendLine([&](int column) { return grid.Cells(column, row); });
  return text;
}

void Copy(StringGrid& grid, bool withHeaders) {
  // Rows not read yet (a large table's far pages) are read first.
  grid.WhenRowsRead(grid.SelectedRowRanges(), [&grid, withHeaders] {
    const QString text = SelectionText(grid, withHeaders);
    if (!text.isEmpty()) QGuiApplication::clipboard()->setText(text);
  });
}

QList<QStringList> ParseBlock(const QString& text) { return BlockReader(text).Rows(); }

}  // namespace GridClipboard
