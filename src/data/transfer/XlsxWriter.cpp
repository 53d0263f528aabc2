/*
 * Builds a workbook row by row through libxlsxwriter. Begin keeps the column names and opens the
 * first sheet; Row places each value by its storage class and calls AddSheet when the current
 * sheet is full, which repeats the header there. Values a number cell cannot hold go through
 * WriteText as text. FRow is the position in the current sheet, while FRowsWritten counts over all
 * sheets. The file is complete only after End has closed the workbook.
 */
#include "data/transfer/XlsxWriter.h"

#include <sqlite3.h>
#include <xlsxwriter.h>

#include <QFile>
#include <cmath>

#include "data/engine/SqlError.h"
#include "data/transfer/ColumnBytes.h"
#include "data/transfer/FieldText.h"
#include "data/transfer/PartialFile.h"

namespace {
// Integers a double holds exactly: larger ones are written as text so that
// every digit stays.
constexpr std::int64_t kExactInteger = std::int64_t(1) << 53;
constexpr int kMaxSheetName = 31;

// ASCII is valid UTF-8 as it stands, so WriteText can skip the conversion to UTF-16 and back.
bool IsAscii(std::string_view text) {
  for (const char c : text)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}
}  // namespace

// The characters are replaced and the quotes stripped first, since that can leave the name blank
// and in need of the fallback; the length is cut last.
QString XlsxWriter::SheetName(const QString& name, int number) {
  QString base;
  for (const QChar c : name) base += QStringLiteral("[]:*?/\\").contains(c) ? QChar(u'_') : c;
  while (base.startsWith(QLatin1Char('\''))) base.remove(0, 1);
  while (base.endsWith(QLatin1Char('\''))) base.chop(1);
  if (base.trimmed().isEmpty()) base = QStringLiteral("Sheet");
  const QString suffix = number > 1 ? QStringLiteral(" (%1)").arg(number) : QString();
  // Cutting by code points keeps a surrogate pair whole. For a name of 40 letters and sheet 2, the
  // suffix " (2)" takes 4 characters, so 27 letters stay and the result has 31. The cut can bring
  // a quote to the end, hence the second chop.
  const QList<uint> chars = base.toUcs4();
  if (chars.size() + suffix.size() > kMaxSheetName) {
    base = QString::fromUcs4(reinterpret_cast<const char32_t*>(chars.constData()), kMaxSheetName - suffix.size());
    while (base.endsWith(QLatin1Char('\''))) base.chop(1);
  }
  return base + suffix;
}

XlsxWriter::XlsxWriter(const QString& path, const QString& name, bool header)
    : FPath(path), FName(name), FHeader(header) {
  lxw_workbook_options options = {};
  // In this mode a row is written out once a later one begins, so cells must be written in row
  // order.
  options.constant_memory = LXW_TRUE;
  // Lets the parts of the zip container grow past 4 GB.
  options.use_zip64 = LXW_TRUE;
  const QByteArray file = QFile::encodeName(path);
  FBook = workbook_new_opt(file.constData(), &options);
  if (!FBook) ThrowFileError(path, QStringLiteral("libxlsxwriter"));
  FBold = workbook_add_format(FBook);
  format_set_bold(FBold);
}

XlsxWriter::~XlsxWriter() {
  // FBook is still set only when End was not reached; the workbook is then freed without being
  // assembled.
  if (FBook) lxw_workbook_free(FBook);
}

void XlsxWriter::AddSheet() {
  // Counted before the name is made, so the first sheet is number 1 and gets no suffix.
  ++FSheets;
  const QByteArray name = SheetName(FName, FSheets).toUtf8();
  FSheet = workbook_add_worksheet(FBook, name.constData());
  if (!FSheet) ThrowFileError(FPath, QStringLiteral("工作表 %1").arg(QString::fromUtf8(name)));
  FRow = 0;
  if (!FHeader) return;
  for (std::size_t c = 0; c < FNames.size(); ++c) {
    // The round trip through QString replaces invalid UTF-8, as WriteText does for the cells.
    const QByteArray text = QString::fromUtf8(FNames[c].data(), static_cast<qsizetype>(FNames[c].size())).toUtf8();
    worksheet_write_string(FSheet, 0, static_cast<lxw_col_t>(c), text.constData(), FBold);
  }
  FRow = 1;
}

void XlsxWriter::Begin(const std::vector<std::string>& names) {
  FNames = names;
  AddSheet();
}

void XlsxWriter::WriteText(int column, std::string_view text) {
  // Excel reads UTF-8 only: bytes that are not valid UTF-8 become U+FFFD.
  std::string valid;
  if (!IsAscii(text))
    valid = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toUtf8().toStdString();
  else
    valid.assign(text);
  const lxw_error error = worksheet_write_string(FSheet, static_cast<lxw_row_t>(FRow),
                                                 static_cast<lxw_col_t>(column), valid.c_str(), nullptr);
  // The row in the message is counted from 1 over all sheets, without headers; FRowsWritten does
  // not yet include the current row.
  if (error == LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED)
    throw SqlError(SQLITE_TOOBIG, QStringLiteral("第 %1 行的字段 %2 超过 Excel 单元格的 32767 个字符上限")
                                      .arg(FRowsWritten + 1)
                                      .arg(QString::fromStdString(FNames[column])));
  if (error != LXW_NO_ERROR) ThrowFileError(FPath, QString::fromUtf8(lxw_strerror(error)));
}

void XlsxWriter::Row(sqlite3_stmt* stmt) {
  // Checked before writing, so a result of exactly 1048575 rows does not open an empty second
  // sheet. The header's row is taken off because FRow counts it.
  if (FRow - (FHeader ? 1 : 0) >= kSheetRows) AddSheet();
  std::string digits;
  for (int c = 0; c < static_cast<int>(FNames.size()); ++c) {
    switch (sqlite3_column_type(stmt, c)) {
      case SQLITE_INTEGER: {
        const std::int64_t value = sqlite3_column_int64(stmt, c);
        // Both bounds are exclusive: 9007199254740991 is written as a number, 9007199254740992 as
        // text, because 9007199254740993 would round to the same double.
        if (value > -kExactInteger && value < kExactInteger) {
          worksheet_write_number(FSheet, static_cast<lxw_row_t>(FRow), static_cast<lxw_col_t>(c),
                                 static_cast<double>(value), nullptr);
        } else {
          digits.clear();
          FieldText::AppendInteger(digits, value);
          WriteText(c, digits);
        }
        break;
      }
      case SQLITE_FLOAT: {
        const double value = sqlite3_column_double(stmt, c);
        if (std::isfinite(value)) {
          worksheet_write_number(FSheet, static_cast<lxw_row_t>(FRow), static_cast<lxw_col_t>(c), value, nullptr);
        } else {
          digits.clear();
          FieldText::AppendReal(digits, value, "Inf");
          WriteText(c, digits);
        }
        break;
      }
      case SQLITE_BLOB: {
        const std::string_view bytes = ColumnBlob(stmt, c);
        digits.clear();
        // Two digits a byte: a BLOB of 16383 bytes still fits a cell, and one of 16384 makes
        // WriteText throw.
        FieldText::AppendHex(digits, bytes.data(), static_cast<int>(bytes.size()));
        WriteText(c, digits);
        break;
      }
      case SQLITE_NULL:
        // The cell stays empty; the others keep their places because each is written by its column
        // index.
        break;
      default:
        WriteText(c, ColumnText(stmt, c));
    }
  }
  ++FRow;
  ++FRowsWritten;
}

void XlsxWriter::End() {
  lxw_workbook* book = FBook;
  FBook = nullptr;  // workbook_close frees it, whatever it answers
  // The sheets are packed into the file at this point, so a write failure such as a full disk can
  // first show up here.
  const lxw_error error = workbook_close(book);
  if (error != LXW_NO_ERROR) ThrowFileError(FPath, QString::fromUtf8(lxw_strerror(error)));
}
