/*
 * Writes rows as INSERT statements, one after another. SetTable must come before Begin, which
 * builds the statement's fixed head once, so that Row adds only the values. Both can be called
 * again for a further table on the same sink, with Line putting other SQL in between; End closes
 * the file.
 */
#include "data/transfer/InsertWriter.h"

#include "data/sqltext/SqlScript.h"
#include "data/transfer/ColumnBytes.h"
#include "data/transfer/FieldText.h"

InsertWriter::InsertWriter(const QString& path, bool crlf)
    : FSink(path, TextEncoding::Utf8), FLineEnd(crlf ? "\r\n" : "\n") {}

void InsertWriter::Line(std::string_view text) {
  FSink.Out().append(text);
  FSink.Out().append(FLineEnd);
  FSink.RowDone();
}

void InsertWriter::Begin(const std::vector<std::string>& names) {
  FColumns = static_cast<int>(names.size());
  // The table name is filled in before the columns are appended, so a "%1" inside a column name is
  // left alone.
  QString head = QStringLiteral("INSERT INTO %1(").arg(SqlScript::QuotedName(FTable));
  for (int c = 0; c < FColumns; ++c) {
    if (c > 0) head += QLatin1Char(',');
    head += SqlScript::QuotedName(QString::fromStdString(names[c]));
  }
  FHead = (head + QStringLiteral(") VALUES(")).toUtf8().toStdString();
}

void InsertWriter::Row(sqlite3_stmt* stmt) {
  std::string& out = FSink.Out();
  out.append(FHead);
  for (int c = 0; c < FColumns; ++c) {
    if (c > 0) out.push_back(',');
    switch (sqlite3_column_type(stmt, c)) {
      case SQLITE_INTEGER:
        FieldText::AppendInteger(out, sqlite3_column_int64(stmt, c));
        break;
      case SQLITE_FLOAT:
        // The engine reads a literal beyond the doubles' range as infinity.
        FieldText::AppendReal(out, sqlite3_column_double(stmt, c), "1e999");
        break;
      case SQLITE_BLOB: {
        const std::string_view bytes = ColumnBlob(stmt, c);
        // An empty BLOB gives X'', which is still a BLOB and not NULL.
        out.append("X'");
        FieldText::AppendHex(out, bytes.data(), static_cast<int>(bytes.size()));
        out.push_back('\'');
        break;
      }
      case SQLITE_NULL:
        out.append("NULL");
        break;
      default:
        FieldText::AppendSqlText(out, ColumnText(stmt, c));
    }
  }
  out.append(");");
  out.append(FLineEnd);
  FSink.RowDone();
}

void InsertWriter::End() { FSink.Close(); }
