/*
 * Decides by hand-written grammar whether the bytes of a field form a number, and leaves the
 * conversion to std::from_chars, which does not depend on the locale. ReadNumber hands plain
 * digits to ReadWhole, so both agree on them.
 */
#include "data/transfer/CsvValues.h"

#include <charconv>

namespace CsvValues {

bool ReadWhole(const char* text, qsizetype size, qint64* value) {
  const char* digits = text;
  qsizetype count = size;
  if (count > 0 && *digits == '-') {
    ++digits;
    --count;
  }
  // The largest 64-bit value has 19 digits. A 19-digit number can still be too large, as
  // 9223372036854775808 is, and is then refused by the conversion below.
  if (count == 0 || count > 19 || (count > 1 && *digits == '0')) return false;
  for (qsizetype i = 0; i < count; ++i)
    if (digits[i] < '0' || digits[i] > '9') return false;
  qint64 parsed = 0;
  const auto result = std::from_chars(text, text + size, parsed);
  if (result.ec != std::errc() || result.ptr != text + size) return false;
  if (value) *value = parsed;
  return true;
}

bool ReadNumber(const char* text, qsizetype size, double* value) {
  qsizetype i = 0;
  if (i < size && text[i] == '-') ++i;
  const qsizetype wholeStart = i;
  while (i < size && text[i] >= '0' && text[i] <= '9') ++i;
  const qsizetype whole = i - wholeStart;
  // Refuses "007" and "-01.5" but lets "0.5" through, whose whole part is a single zero.
  if (whole > 1 && text[wholeStart] == '0') return false;
  qsizetype fraction = 0;
  bool point = false;
  if (i < size && text[i] == '.') {
    point = true;
    ++i;
    const qsizetype fractionStart = i;
    while (i < size && text[i] >= '0' && text[i] <= '9') ++i;
    fraction = i - fractionStart;
  }
  // Either side of the point may be empty, as in "5." or ".5", but not both.
  if (whole + fraction == 0) return false;
  bool exponent = false;
  if (i < size && (text[i] == 'e' || text[i] == 'E')) {
    exponent = true;
    ++i;
    if (i < size && (text[i] == '+' || text[i] == '-')) ++i;
    const qsizetype exponentStart = i;
    while (i < size && text[i] >= '0' && text[i] <= '9') ++i;
    if (i == exponentStart) return false;
  }
  // Anything left over, even a trailing blank, makes the field text.
  if (i != size) return false;
  // Digits alone are a whole number or no number at all.
  if (!point && !exponent && !ReadWhole(text, size)) return false;
  if (value) {
    const auto result = std::from_chars(text, text + size, *value);
    if (result.ec != std::errc()) return false;
  }
  return true;
}

}  // namespace CsvValues
