#pragma once
// Bytes shown as text, for values that are not text (BLOBs).
#include <QString>

class QByteArray;

namespace Hex {

constexpr qsizetype kHexDumpBytesPerLine = 16;

// The classic dump, 16 bytes a line:
//   00000010  48 65 6C 6C 6F 2C 20 77  6F 72 6C 64 21 0A 00 FF  |Hello, world!...|
// the offset in upper-case hexadecimal (eight digits, more only past 4 GiB),
// two blanks, the bytes as upper-case pairs with one blank between them and
// two between the 8th and 9th, two blanks, then the bytes 0x20 to 0x7E as
// they are and every other byte as '.', between bars. The pairs of a short
// last line are padded with blanks so that its bars line up with the others.
// Lines are joined by "\n" without one at the end; no bytes give "".
QString HexDump(const QByteArray& bytes);

// How many lines the dump of the bytes has.
qsizetype HexDumpLineCount(const QByteArray& bytes);
// The line of the dump that starts at byte 16 × line (0 ≤ line <
// HexDumpLineCount), as HexDump writes it: the offset has as many digits as
// the whole dump's largest offset needs.
QString HexDumpLine(const QByteArray& bytes, qsizetype line);

}  // namespace Hex
