#include "base/HexDump.h"

#include <QByteArray>
#include <algorithm>
#include <array>

namespace {
using Hex::kHexDumpBytesPerLine;
constexpr char kHexDigits[] = "0123456789ABCDEF";
constexpr int kMaxOffsetDigits = 16;
// Sixteen pairs, the blanks between them and the extra one in the middle.
constexpr int kPairsWidth = kHexDumpBytesPerLine * 3;
// The two blanks after the offset and the two before the bars.
constexpr int kGap = 2;
// The longest line: the widest offset, the pairs, and a full line of
// characters between bars.
constexpr int kMaxLineLength = kMaxOffsetDigits + kGap + kPairsWidth + kGap + kHexDumpBytesPerLine + 2;

// Eight digits, or as many as the largest offset needs.
int OffsetDigits(qsizetype largestOffset) {
  int digits = 8;
  while (digits < kMaxOffsetDigits && (static_cast<quint64>(largestOffset) >> (4 * digits)) != 0) ++digits;
  return digits;
}

// One line of the dump, written in a buffer of its own; `digits` is the
// offset width of the whole dump.
class DumpLine {
 public:
  DumpLine(const QByteArray& bytes, qsizetype offset, int digits) {
    const qsizetype count = std::min(kHexDumpBytesPerLine, bytes.size() - offset);
    const int firstPair = digits + kGap;
    const int bar = firstPair + kPairsWidth + kGap;
    FLength = bar + static_cast<int>(count) + 2;
    std::fill_n(FText.begin(), FLength, ' ');
    for (int d = 0; d < digits; ++d) FText[digits - 1 - d] = kHexDigits[(offset >> (4 * d)) & 15];
    FText[bar] = '|';
    for (qsizetype k = 0; k < count; ++k) {
      const auto byte = static_cast<unsigned char>(bytes[offset + k]);
      const qsizetype pair = firstPair + 3 * k + (k >= kHexDumpBytesPerLine / 2 ? 1 : 0);
      FText[pair] = kHexDigits[byte >> 4];
      FText[pair + 1] = kHexDigits[byte & 15];
      FText[bar + 1 + k] = byte >= 0x20 && byte <= 0x7E ? static_cast<char>(byte) : '.';
    }
    FText[bar + 1 + count] = '|';
  }
  QLatin1String Text() const { return QLatin1String(FText.data(), FLength); }

 private:
  std::array<char, kMaxLineLength> FText;
  int FLength;
};
}  // namespace

namespace Hex {

qsizetype HexDumpLineCount(const QByteArray& bytes) {
  return (bytes.size() + kHexDumpBytesPerLine - 1) / kHexDumpBytesPerLine;
}

QString HexDumpLine(const QByteArray& bytes, qsizetype line) {
  return DumpLine(bytes, line * kHexDumpBytesPerLine, OffsetDigits(bytes.size() - 1)).Text();
}

QString HexDump(const QByteArray& bytes) {
  if (bytes.isEmpty()) return {};
  const int digits = OffsetDigits(bytes.size() - 1);
  QString dump;
  dump.reserve(HexDumpLineCount(bytes) * (DumpLine(bytes, 0, digits).Text().size() + 1));
  for (qsizetype offset = 0; offset < bytes.size(); offset += kHexDumpBytesPerLine) {
    if (offset > 0) dump.append(u'\n');
    dump.append(DumpLine(bytes, offset, digits).Text());
  }
  return dump;
}

}  // namespace Hex
