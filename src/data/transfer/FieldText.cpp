/*
 * Appends one value at a time to the caller's buffer, in the spelling an export format needs. The
 * functions keep no state and leave what the buffer already holds untouched; separators between
 * values are the caller's work. AppendSqlText falls back on AppendHex for texts a plain literal
 * cannot carry.
 */
#include "data/transfer/FieldText.h"

#include <QByteArray>
#include <charconv>
#include <cmath>
#include <cstring>

namespace FieldText {
void AppendInteger(std::string& out, std::int64_t value) {
  // The longest value, -9223372036854775808, takes 20 characters, so to_chars cannot run out of
  // room and its error code is not looked at.
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  out.append(digits, end);
}

void AppendReal(std::string& out, double value, std::string_view infinity) {
  if (std::isinf(value)) {
    if (value < 0) out.push_back('-');
    out.append(infinity);
    return;
  }
  char digits[32];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  out.append(digits, end);
  // to_chars writes 5.0 as "5", which gets its ".0" here; 1e+20 already has an "e" and stays as it
  // is.
  if (std::memchr(digits, '.', end - digits) == nullptr && std::memchr(digits, 'e', end - digits) == nullptr)
    out.append(".0");
}

void AppendHex(std::string& out, const void* data, int bytes) {
  static const char kHex[] = "0123456789ABCDEF";
  const auto* p = static_cast<const unsigned char*>(data);
  const std::size_t start = out.size();
  // Grows the buffer once, then fills it through a pointer: the bytes 0x0A 0xFF give 0AFF.
  out.resize(start + 2 * static_cast<std::size_t>(bytes));
  char* d = out.data() + start;
  for (int i = 0; i < bytes; ++i) {
    *d++ = kHex[p[i] >> 4];
    *d++ = kHex[p[i] & 15];
  }
}

void AppendBase64(std::string& out, const void* data, int bytes) {
  // fromRawData wraps the bytes without copying them; they need to live only until toBase64
  // returns.
  const QByteArray encoded = QByteArray::fromRawData(static_cast<const char*>(data), bytes).toBase64();
  out.append(encoded.constData(), static_cast<std::size_t>(encoded.size()));
}

void AppendDelimited(std::string& out, std::string_view text, std::string_view delimiter) {
  bool quote = !text.empty() && (text.front() == ' ' || text.front() == '\t' || text.back() == ' ' ||
                                 text.back() == '\t');
  if (!quote) {
    // The delimiter must not be empty. It can be several bytes of UTF-8, so a match on its first
    // byte is followed by a comparison of the whole.
    const char first = delimiter.front();
    for (std::size_t i = 0; i < text.size() && !quote; ++i) {
      const char c = text[i];
      quote = c == '"' || c == '\n' || c == '\r' ||
              (c == first && (delimiter.size() == 1 || text.substr(i, delimiter.size()) == delimiter));
    }
  }
  if (!quote) {
    out.append(text);
    return;
  }
  out.push_back('"');
  for (const char c : text) {
    if (c == '"') out.push_back('"');
    out.push_back(c);
  }
  out.push_back('"');
}

void AppendJsonString(std::string& out, std::string_view text) {
  static const char kHex[] = "0123456789abcdef";
  out.push_back('"');
  for (const char c : text) {
    // Where char is signed, UTF-8 bytes from 0x80 up would be negative and pass for control
    // characters without this cast.
    const auto u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out.push_back('\\');
      out.push_back(c);
    } else if (c == '\n') {
      out.append("\\n");
    } else if (c == '\r') {
      out.append("\\r");
    } else if (c == '\t') {
      out.append("\\t");
    } else if (u < 0x20) {
      out.append("\\u00");
      out.push_back(kHex[u >> 4]);
      out.push_back(kHex[u & 15]);
    } else {
      out.push_back(c);
    }
  }
  out.push_back('"');
}

void AppendSqlText(std::string& out, std::string_view text) {
  if (text.find('\0') != std::string_view::npos) {
    // The letters a and b with a NUL between them become CAST(X'610062' AS TEXT).
    out.append("CAST(X'");
    AppendHex(out, text.data(), static_cast<int>(text.size()));
    out.append("' AS TEXT)");
    return;
  }
  out.push_back('\'');
  for (const char c : text) {
    if (c == '\'') out.push_back('\'');
    out.push_back(c);
  }
  out.push_back('\'');
}
}  // namespace FieldText
