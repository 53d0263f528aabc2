#include "kit/HexDump.h"

#include <QByteArray>
#include <algorithm>
#include <string>

namespace {
constexpr qsizetype kBytesPerLine = 16;
constexpr char kHexDigits[] = "0123456789ABCDEF";
// Sixteen pairs, the blanks between them and the extra one in the middle.
constexpr int kPairsWidth = kBytesPerLine * 3;
// The two blanks after the offset and the two before the bars.
constexpr int kGap = 2;

// Eight digits, or as many as the largest offset needs.
int OffsetDigits(qsizetype largestOffset) {
  int digits = 8;
  while (digits < 16 && (static_cast<quint64>(largestOffset) >> (4 * digits)) != 0) ++digits;
  return digits;
}
}  // namespace

namespace QVUtils {

QString HexDump(const QByteArray& bytes) {
  if (bytes.isEmpty()) return {};
  const int digits = OffsetDigits(bytes.size() - 1);
  const int firstPair = digits + kGap;
  const int bar = firstPair + kPairsWidth + kGap;
  const qsizetype lines = (bytes.size() + kBytesPerLine - 1) / kBytesPerLine;
  QString dump;
  dump.reserve(lines * (bar + kBytesPerLine + 3));
  std::string line;
  for (qsizetype offset = 0; offset < bytes.size(); offset += kBytesPerLine) {
    const qsizetype count = std::min(kBytesPerLine, bytes.size() - offset);
    line.assign(bar + count + 2, ' ');
    for (int d = 0; d < digits; ++d) line[digits - 1 - d] = kHexDigits[(offset >> (4 * d)) & 15];
    line[bar] = '|';
    for (qsizetype k = 0; k < count; ++k) {
      const auto byte = static_cast<unsigned char>(bytes[offset + k]);
      const qsizetype pair = firstPair + 3 * k + (k >= kBytesPerLine / 2 ? 1 : 0);
      line[pair] = kHexDigits[byte >> 4];
      line[pair + 1] = kHexDigits[byte & 15];
      line[bar + 1 + k] = byte >= 0x20 && byte <= 0x7E ? static_cast<char>(byte) : '.';
    }
    line[bar + 1 + count] = '|';
    if (offset > 0) dump.append(u'\n');
    dump.append(QLatin1String(line.data(), static_cast<qsizetype>(line.size())));
  }
  return dump;
}

}  // namespace QVUtils
