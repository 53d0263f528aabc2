#pragma once
// How a CSV field reads as a number, judged the way the import types its
// columns: a whole number has no leading zeros and fits in 64 bits, so
// that codes such as "00123" and long ID numbers stay text.
#include <QtGlobal>

namespace CsvValues {
// An optional minus and digits, no leading zero (except "0" itself), within
// 64 bits; the value is stored in `value` when given.
bool ReadWhole(const char* text, qsizetype size, qint64* value = nullptr);
// A decimal number: an optional minus, a whole part without leading zeros
// (or none before the point), a fraction, an exponent; a string of digits
// only counts when it is a whole number as above.
bool ReadNumber(const char* text, qsizetype size, double* value = nullptr);
}  // namespace CsvValues
