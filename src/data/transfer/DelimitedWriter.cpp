/*
 * Turns a query's result into lines of delimited text. Begin sets the column count and may write a
 * header; Row then formats each column by its SQLite storage class and EndLine closes the line, so
 * Begin must come first. Text gathers in the sink's buffer, and End writes out what is left.
 */
#include "data/transfer/DelimitedWriter.h"

#include "data/transfer/ColumnBytes.h"
#include "data/transfer/FieldText.h"

DelimitedWriter::DelimitedWriter(const QString& path, const ExportOptions& options)
    : FSink(path, options.encoding),
      FHeader(options.header),
      FDelimiter(options.format == ExportFormat::Tsv ? std::string("\t")
                                                     : QString(options.delimiter).toUtf8().toStdString()),
      FNull(options.nullText.toUtf8().toStdString()),
      FLineEnd(options.crlf ? "\r\n" : "\n") {}

void DelimitedWriter::Begin(const std::vector<std::string>& names) {
  FColumns = static_cast<int>(names.size());
  // The column count is set above even when no header is wanted, since Row loops over it.
  if (!FHeader) return;
  std::string& out = FSink.Out();
  for (int c = 0; c < FColumns; ++c) {
    if (c > 0) out.append(FDelimiter);
    FieldText::AppendDelimited(out, names[c], FDelimiter);
  }
  EndLine();
}

void DelimitedWriter::Row(sqlite3_stmt* stmt) {
  std::string& out = FSink.Out();
  for (int c = 0; c < FColumns; ++c) {
    if (c > 0) out.append(FDelimiter);
    switch (sqlite3_column_type(stmt, c)) {
      case SQLITE_INTEGER:
        FieldText::AppendInteger(out, sqlite3_column_int64(stmt, c));
        break;
      case SQLITE_FLOAT:
        FieldText::AppendReal(out, sqlite3_column_double(stmt, c), "Inf");
        break;
      case SQLITE_BLOB: {
        const std::string_view bytes = ColumnBlob(stmt, c);
        FieldText::AppendHex(out, bytes.data(), static_cast<int>(bytes.size()));
        break;
      }
      case SQLITE_NULL:
        // The NULL text is quoted like a field: with a comma as delimiter, a chosen text of n,a
        // comes out as "n,a".
        FieldText::AppendDelimited(out, FNull, FDelimiter);
        break;
      default:
        FieldText::AppendDelimited(out, ColumnText(stmt, c), FDelimiter);
    }
  }
  EndLine();
}

void DelimitedWriter::EndLine() {
  FSink.Out().append(FLineEnd);
  // A full buffer is flushed here, after a whole line.
  FSink.RowDone();
}

void DelimitedWriter::End() { FSink.Close(); }
