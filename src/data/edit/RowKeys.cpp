#include "data/edit/RowKeys.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QVariant>
#include <iterator>
#include <string_view>

#include "data/catalogue/SqlCatalogue.h"
#include "data/engine/SqlConnection.h"
#include "data/engine/SqlError.h"
#include "data/engine/SqlQuery.h"
#include "data/sqltext/SqlScript.h"

namespace {
// The value of an SQL literal as quote() writes it: 'text' with doubled
// quotes, X'hex', an integer or a real (written so that it reads back
// exactly), NULL.
QVariant LiteralValue(std::string_view literal) {
  const QString text = QString::fromUtf8(literal.data(), static_cast<qsizetype>(literal.size()));
  if (text.size() >= 2 && text.startsWith(QLatin1Char('\'')))
    return text.mid(1, text.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'"));
  if (text.size() >= 3 && (text.startsWith(QLatin1String("X'")) || text.startsWith(QLatin1String("x'"))))
    return QByteArray::fromHex(text.mid(2, text.size() - 3).toLatin1());
  if (text.isEmpty() || text.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0) return QVariant();
  bool whole = false;
  const qlonglong integer = text.toLongLong(&whole);
  if (whole) return integer;
  return text.toDouble();
}

// The engine takes a limited number of arguments to a function: a wide
// table's columns are fingerprinted in groups, and the groups together.
QString Fingerprint(const QStringList& columns) {
  constexpr qsizetype kGroup = 100;
  if (columns.size() <= kGroup) return QStringLiteral("ROW_DIGEST(%1)").arg(columns.join(QStringLiteral(", ")));
  QStringList groups;
  for (qsizetype first = 0; first < columns.size(); first += kGroup) groups.append(Fingerprint(columns.mid(first, kGroup)));
  return Fingerprint(groups);
}
}  // namespace

RowKeys RowKeys::Of(SqlConnection& connection, const QString& table) {
  RowKeys keys;
  bool withoutRowId = false;
  try {
    SqlQuery query(&connection);
    query.Prepare(QStringLiteral("SELECT type, wr FROM pragma_table_list WHERE name = :T AND schema = 'main'"),
                  {{":T", table}});
    query.Open();
    keys.FView = query.RecordCount() > 0 && query.Value(0, 0) == QLatin1String("view");
    withoutRowId = query.RecordCount() > 0 && query.Value(0, 1) == QLatin1String("1");
  } catch (const SqlError&) {
    // A stopped read ends here; any other failure (a lock that did not
    // go) the records statement reports itself.
    if (connection.Interrupted()) throw;
  }
  if (keys.FView) return keys;
  if (withoutRowId) {
    for (const QString& name : SqlCatalogue::PrimaryKeyFieldNames(connection, table))
      keys.FKeys.append(SqlScript::QuotedName(name));
  } else {
    // A column may take any of the row id's three names for itself; the
    // row id is then read by one of the others.
    const QString rowId = SqlCatalogue::RowIdName(SqlCatalogue::FieldNames(connection, table));
    if (!rowId.isEmpty()) {
      keys.FKeys.append(rowId);
      keys.FRowId = true;
    }
  }
  // The stored columns make the fingerprint; generated ones follow from them.
  QStringList stored;
  for (const QString& name : SqlCatalogue::StoredFieldNames(connection, table)) stored.append(SqlScript::QuotedName(name));
  if (!stored.isEmpty()) keys.FDigest = Fingerprint(stored);
  return keys;
}

QString RowKeys::SelectedKeys() const {
  // A row id is an integer and reads back from its text; a primary key may
  // hold any value, so it is read as the literal that writes it exactly.
  if (FKeys.isEmpty()) return QString();
  QString selected;
  for (const QString& key : FKeys)
    selected += FRowId ? QStringLiteral(", ") + key : QStringLiteral(", quote(%1)").arg(key);
  return selected + QStringLiteral(", ") + (FDigest.isEmpty() ? QStringLiteral("0") : FDigest);
}

void RowKeys::TakeFrom(SqlResult& result) {
  FRows.clear();
  const auto count = static_cast<std::size_t>(FKeys.size());
  if (count == 0 || result.columns.size() < count + 1) return;
  const std::size_t first = result.columns.size() - count - 1;
  for (int row = 0; row < result.rowCount; ++row) SetRow(row, result, row);
  result.columns.resize(first);
  result.hasUntrimmed.resize(first);
  result.hasBlob.resize(first);
  result.fieldNames = result.fieldNames.mid(0, static_cast<qsizetype>(first));
}

QVariant RowKeys::KeyValue(const QByteArray& text) const {
  return FRowId ? QVariant(text.toLongLong()) : LiteralValue(std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
}

std::vector<QVariant> RowKeys::KeyOf(int row) const {
  std::vector<QVariant> values;
  const auto stored = FRows.find(row);
  if (stored == FRows.end()) return values;
  for (const QByteArray& part : stored->second.key) values.push_back(KeyValue(part));
  return values;
}

std::vector<QVariant> RowKeys::KeyIn(const SqlResult& result, int row) const {
  std::vector<QVariant> values;
  for (int key = 0; key < FKeys.size() && key < static_cast<int>(result.columns.size()); ++key) {
    const std::string_view text = result.columns[static_cast<std::size_t>(key)].Utf8(row);
    values.push_back(KeyValue(QByteArray(text.data(), static_cast<qsizetype>(text.size()))));
  }
  return values;
}

QString RowKeys::ReturnedKeys() const {
  QStringList returned;
  for (const QString& key : FKeys) returned.append(FRowId ? key : QStringLiteral("quote(%1)").arg(key));
  return returned.join(QStringLiteral(", "));
}

QString RowKeys::IdentitiesOf(const std::vector<int>& rows) const {
  QJsonArray identities;
  for (const int row : rows) {
    const auto stored = FRows.find(row);
    if (stored == FRows.end()) continue;
    if (FRowId) {
      identities.append(stored->second.key.front().toLongLong());
      continue;
    }
    QStringList parts;
    for (const QByteArray& part : stored->second.key) parts.append(QString::fromUtf8(part));
    identities.append(parts.join(QLatin1Char(',')));
  }
  return QString::fromUtf8(QJsonDocument(identities).toJson(QJsonDocument::Compact));
}

QString RowKeys::KeyCondition(int first) const {
  QStringList terms;
  for (int key = 0; key < FKeys.size(); ++key) terms.append(QStringLiteral("%1 = ?%2").arg(FKeys[key]).arg(first + key));
  return terms.join(QStringLiteral(" AND "));
}

qint64 RowKeys::DigestOf(int row) const {
  const auto stored = FRows.find(row);
  return stored == FRows.end() ? 0 : stored->second.digest.toLongLong();
}

void RowKeys::SetRow(int row, const SqlResult& read, int readRow) {
  const auto count = static_cast<std::size_t>(FKeys.size());
  if (count == 0 || read.columns.size() < count + 1) return;
  const std::size_t first = read.columns.size() - count - 1;
  auto bytes = [readRow](const CellColumn& column) {
    const std::string_view text = column.Utf8(readRow);
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
  };
  Stored stored;
  for (std::size_t key = 0; key < count; ++key) stored.key.push_back(bytes(read.columns[first + key]));
  stored.digest = bytes(read.columns.back());
  FRows[row] = std::move(stored);
}

void RowKeys::CopyRow(int row, const RowKeys& from, int fromRow) {
  const auto stored = from.FRows.find(fromRow);
  if (stored != from.FRows.end()) FRows[row] = stored->second;
}

RowKeys RowKeys::Shape() const {
  RowKeys shape;
  shape.FKeys = FKeys;
  shape.FDigest = FDigest;
  shape.FRowId = FRowId;
  shape.FView = FView;
  return shape;
}

bool RowKeys::ReadField(SqlConnection* connection, const QString& table, const QString& field, int row,
                        SqlValue& value) const {
  if (!Holds(row)) return false;
  QStringList terms;
  for (int key = 0; key < FKeys.size(); ++key) terms.append(QStringLiteral("%1 = :K%2").arg(FKeys[key]).arg(key));
  const QString where =
      QStringLiteral(" FROM %1 WHERE %2").arg(SqlScript::QuotedName(table), terms.join(QStringLiteral(" AND ")));
  SqlQuery query(connection);
  const std::vector<QVariant> key = KeyOf(row);
  auto bindKeys = [&query, &key] {
    for (std::size_t part = 0; part < key.size(); ++part) query.BindValue(QStringLiteral(":K%1").arg(part), key[part]);
  };
  query.SetSQL(QStringLiteral("SELECT ") + SqlScript::QuotedName(field) + where);
  bindKeys();
  value = query.FirstRowValue(0);
  if (!value.isNull) return true;
  // A NULL reads like a row that is gone: ask whether the row is there.
  query.SetSQL(QStringLiteral("SELECT 1") + where);
  bindKeys();
  return !query.FirstRowValue(0).isNull;
}
