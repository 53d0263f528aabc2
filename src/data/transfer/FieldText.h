#pragma once
// A value's text in the export formats, appended to an output buffer.
#include <cstdint>
#include <string>
#include <string_view>

namespace FieldText {
// Whole digits with a sign.
void AppendInteger(std::string& out, std::int64_t value);
// The shortest text that reads back as the same double, with ".0" when it
// would read as an integer; `infinity` stands for ±∞ (after a "-").
void AppendReal(std::string& out, double value, std::string_view infinity);
// Upper-case hexadecimal digits, two per byte.
void AppendHex(std::string& out, const void* data, int bytes);
void AppendBase64(std::string& out, const void* data, int bytes);
// A field as RFC 4180 writes it: quoted, quotes doubled, when it holds the
// delimiter, a quote, CR or LF, or starts or ends with a blank or a tab.
void AppendDelimited(std::string& out, std::string_view text, std::string_view delimiter);
// A JSON string: quotes, backslashes and control characters escaped, the
// other bytes as they are.
void AppendJsonString(std::string& out, std::string_view text);
// An SQL string literal ('…', quotes doubled); a text holding a NUL byte,
// which a literal cannot carry, as CAST(X'…' AS TEXT).
void AppendSqlText(std::string& out, std::string_view text);
}  // namespace FieldText
