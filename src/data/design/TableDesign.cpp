/*
 * Turns a table design into SQL and checks it beforehand. Field definitions travel to and from
 * grid rows through RowCells and ReadRow; CreateTableLines writes them as the lines of the
 * statement box, and CreateTableStatements regroups the same lines into runnable statements.
 * Building does not validate: an unusable size is silently left out, so DesignProblems should be
 * consulted before the statements are run. It sees the design alone, while a clash with existing
 * objects is found by NewTableNameProblem, which needs the connection.
 */
#include "data/design/TableDesign.h"

#include "data/catalogue/SqlCatalogue.h"
#include "data/sqltext/SqlScript.h"

using SqlScript::IdentifierText;
using SqlScript::SameName;

namespace TableDesign {
bool IsReservedName(const QString& name) { return name.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive); }

QString NewTableNameProblem(SqlConnection& connection, const QString& name) {
  // CreateTableLines trims the table name as well, so the check and the statement speak of the
  // same name.
  const QString trimmed = name.trimmed();
  if (trimmed.isEmpty()) return QString();
  // Tested before the catalogue is asked, so a reserved name gets its own message and costs no
  // query.
  if (IsReservedName(trimmed)) return QStringLiteral(" 以 sqlite_ 开头的名称由数据库引擎保留, 请换一个数据表名称 ");
  if (SqlCatalogue::ObjectNamed(connection, trimmed).isEmpty()) return QString();
  return QStringLiteral(" 输入的<数据表名称 ") + trimmed + QStringLiteral(" >已经存在! ");
}
}  // namespace TableDesign

namespace {
QString FlagText(bool on) { return on ? QStringLiteral("True") : QStringLiteral("False"); }

// Defaults the engine takes as values of their own: written bare, since in
// quotes they would be the plain texts "NULL" or "CURRENT_TIME".
bool IsBareDefault(const QString& value) {
  // The whole trimmed text has to match: " null " is written bare, while "NULL value" is an
  // ordinary text and gets quotes.
  const QString word = value.trimmed();
  for (const char* keyword : {"CURRENT_TIMESTAMP", "CURRENT_DATE", "CURRENT_TIME", "NULL"})
    if (word.compare(QLatin1String(keyword), Qt::CaseInsensitive) == 0) return true;
  return false;
}

// Numbers are quoted too: 5 gives DEFAULT '5', and O'Brien gives DEFAULT 'O''Brien'. Without the
// doubling, a quote inside the value would end the literal early. Blanks around a quoted value are
// kept, since they may be part of it.
QString DefaultClause(const QString& value) {
  if (IsBareDefault(value)) return QStringLiteral(" DEFAULT ") + value.trimmed() + QLatin1Char(' ');
  return QStringLiteral(" DEFAULT '") + QString(value).replace(QLatin1Char('\''), QStringLiteral("''")) +
         QStringLiteral("' ");
}

// Names as a column list: "a, b, c".
QString NameList(const QStringList& names) {
  QStringList written;
  for (const QString& name : names) written.append(IdentifierText(name));
  return written.join(QStringLiteral(", "));
}

// Key order is field order, which therefore decides the column order of a PRIMARY KEY ( a, b )
// constraint.
QStringList KeyFieldNames(const QList<FieldDefinition>& fields) {
  QStringList names;
  for (const FieldDefinition& field : fields)
    if (field.KeyField) names.append(field.FieldName);
  return names;
}

using TableDesign::IsReservedName;

// Whether an earlier entry of the list has the same name: true only for the
// first repeat of a name, so that a name given three times is reported once.
bool FirstRepeat(const QStringList& names, int at) {
  // For the names a, b, a, a the count is 1 at position 2, which is reported, and 2 at position 3,
  // which is not.
  int earlier = 0;
  for (int i = 0; i < at; ++i)
    if (SameName(names.at(i), names.at(at))) ++earlier;
  return earlier == 1;
}

// How a message names a field or an index: by its name, or by its position
// when it has none.
QString FieldLabel(const FieldDefinition& field, int at) {
  // Positions are counted from 0 in the code and from 1 in messages, so an unnamed field at index
  // 0 is called field 1.
  return field.FieldName.trimmed().isEmpty() ? QStringLiteral("第 %1 个字段").arg(at + 1)
                                             : QStringLiteral("字段 <%1>").arg(field.FieldName);
}

QString IndexLabel(const IndexDefinition& index, int at) {
  return index.Name.trimmed().isEmpty() ? QStringLiteral("第 %1 个索引").arg(at + 1)
                                        : QStringLiteral("索引 <%1>").arg(index.Name);
}

// The name, auto increment and size checks are independent, so one field can add up to three
// messages. The names are gathered first because FirstRepeat compares by position in the whole
// list.
void FieldProblems(const QList<FieldDefinition>& fields, QStringList& problems) {
  QStringList names;
  for (const FieldDefinition& field : fields) names.append(field.FieldName);
  const int keyCount = KeyFieldNames(fields).size();
  for (int i = 0; i < fields.size(); ++i) {
    const FieldDefinition& field = fields.at(i);
    const QString label = FieldLabel(field, i);
    if (field.FieldName.trimmed().isEmpty())
      problems.append(QStringLiteral(" %1 的字段名称不能为空 ").arg(label));
    else if (FirstRepeat(names, i))
      problems.append(QStringLiteral(" 字段名称 <%1> 重复 ").arg(field.FieldName));
    // SQLite accepts AUTOINCREMENT only on a column declared exactly INTEGER PRIMARY KEY. The type
    // INT fails this test, and so does an INTEGER field that shares the key with another, since
    // the key then moves into a table constraint.
    const bool integerKey = field.KeyField && keyCount == 1 &&
                            field.FieldType.trimmed().compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0;
    if (field.AutoIncField && !integerKey)
      problems.append(
          QStringLiteral(" %1 不能自动递增: 只有类型为 INTEGER 的唯一主键字段才能自动递增 ").arg(label));
    if (TableDesign::IsSizedType(field.FieldType)) {
      // A missing size is told apart from a malformed one such as "10,x", because SizeText answers
      // both with an empty text.
      if (field.FieldSize.trimmed().isEmpty())
        problems.append(QStringLiteral(" %1 的类型为 NVARCHAR, 必须输入字段大小 ").arg(label));
      else if (TableDesign::SizeText(field.FieldSize).isEmpty())
        problems.append(QStringLiteral(" %1 的字段大小 <%2> 无效, 应为一个数字或以逗号分开的两个数字 ")
                            .arg(label, field.FieldSize));
    }
  }
}

// Expects the table name already trimmed, as DesignProblems passes it. The name tests form one
// chain, so an index gets at most one message about its name, while missing or unknown columns are
// reported in addition.
void IndexProblems(const QString& tableName, const QList<FieldDefinition>& fields,
                   const QList<IndexDefinition>& indexes, QStringList& problems) {
  QStringList names;
  for (const IndexDefinition& index : indexes) names.append(index.Name);
  for (int i = 0; i < indexes.size(); ++i) {
    const IndexDefinition& index = indexes.at(i);
    const QString label = IndexLabel(index, i);
    if (index.Name.trimmed().isEmpty())
      problems.append(QStringLiteral(" %1 的索引名称不能为空 ").arg(label));
    else if (IsReservedName(index.Name))
      problems.append(QStringLiteral(" 索引名称 <%1> 以 sqlite_ 开头, 这样的名称由数据库引擎保留 ").arg(index.Name));
    else if (SameName(index.Name, tableName))
      problems.append(QStringLiteral(" 索引名称 <%1> 与数据表名称相同 ").arg(index.Name));
    else if (FirstRepeat(names, i))
      problems.append(QStringLiteral(" 索引名称 <%1> 重复 ").arg(index.Name));
    if (index.Columns.isEmpty()) problems.append(QStringLiteral(" %1 没有索引字段 ").arg(label));
    for (const QString& column : index.Columns) {
      bool known = false;
      for (const FieldDefinition& field : fields) known = known || SameName(field.FieldName, column);
      if (!known) problems.append(QStringLiteral(" %1 的字段 <%2> 不是数据表的字段 ").arg(label, column));
    }
  }
}
}  // namespace

const QStringList& FieldDefinition::SQLiteFieldTypes() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid.
  static const QStringList types{QStringLiteral("INTEGER"), QStringLiteral("NVARCHAR"), QStringLiteral("TEXT"),
                                 QStringLiteral("BLOB"),    QStringLiteral("REAL"),     QStringLiteral("NUMERIC")};
  return types;
}

FieldDefinition::FieldDefinition(DatabaseType databaseType) {
  switch (databaseType) {
    case DatabaseType::dtSQLite:
      FieldTypeArray = SQLiteFieldTypes();
      break;
    case DatabaseType::dtMSSQL:
      FieldTypeArray = {QStringLiteral("INTEGER"), QStringLiteral("BLOB")};
      break;
    case DatabaseType::dtMYSql:
      break;
  }
}

// The order of the cells is shared with ReadRow, which reads them back by number (3 is KeyField, 8
// is DefaultValue); a change to one has to be made in the other.
QStringList FieldDefinition::RowCells() const {
  return {FieldName,
          FieldType,
          FieldSize,
          FlagText(KeyField),
          FlagText(AutoIncField),
          FlagText(NotNull),
          FlagText(OnlyValue),
          FlagText(CaseSensitivity),
          DefaultValue};
}

void FieldDefinition::ReadRow(const QStringList& cells) {
  // value() answers an empty text beyond the end of the list, where at() would be an error; a
  // short row therefore gives empty texts and flags that are off.
  FieldName = cells.value(0);
  FieldType = cells.value(1);
  FieldSize = cells.value(2);
  KeyField = CellFlag(cells.value(3));
  AutoIncField = CellFlag(cells.value(4));
  NotNull = CellFlag(cells.value(5));
  OnlyValue = CellFlag(cells.value(6));
  CaseSensitivity = CellFlag(cells.value(7));
  DefaultValue = cells.value(8);
}

bool FieldDefinition::CellFlag(const QString& cell) {
  const QString text = cell.trimmed();
  if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) return true;
  bool number = false;
  // "1" and "0.5" are true, "0" and "0.0" false. An empty or other text fails the conversion,
  // which number records, and is false too.
  const double value = text.toDouble(&number);
  return number && value != 0;
}

namespace TableDesign {

bool IsSizedType(const QString& fieldType) {
  return fieldType.trimmed().compare(QLatin1String("NVARCHAR"), Qt::CaseInsensitive) == 0;
}

QString SizeText(const QString& fieldSize) {
  // " 10 , 2 " gives "10,2". An empty text splits into one empty part and "10," into two with the
  // second empty, so the loop refuses both; "1,2,3" has too many parts.
  const QStringList parts = fieldSize.split(QLatin1Char(','));
  if (parts.size() > 2) return QString();
  QStringList digits;
  for (const QString& part : parts) {
    const QString number = part.trimmed();
    if (number.isEmpty()) return QString();
    // Compares with the ASCII range because QChar::isDigit would also accept the digits of other
    // scripts, which do not belong in the statement.
    for (const QChar c : number)
      if (c < u'0' || c > u'9') return QString();
    digits.append(number);
  }
  return digits.join(QLatin1Char(','));
}

QStringList CreateTableLines(const QString& tableName, const QList<FieldDefinition>& fields,
                             const QList<IndexDefinition>& indexes, const KeptText& kept) {
  const QString table = IdentifierText(tableName.trimmed());
  const QStringList keys = KeyFieldNames(fields);
  // A key of several fields can only be a table constraint.
  const bool tableKey = keys.size() > 1;
  // Decides whether the last field line needs a comma: it does when a key or kept constraint
  // follows it inside the parentheses.
  const bool constraints = tableKey || !kept.constraints.isEmpty();
  QStringList lines{QStringLiteral(" CREATE TABLE ") + table + QStringLiteral(" ( ")};
  for (int i = 0; i < fields.size(); ++i) {
    const FieldDefinition& field = fields.at(i);
    QString line = QLatin1Char(' ') + IdentifierText(field.FieldName) + QLatin1Char(' ') + field.FieldType;
    // A size that SizeText refuses is dropped here without a message; DesignProblems is what
    // reports it.
    const QString size = IsSizedType(field.FieldType) ? SizeText(field.FieldSize) : QString();
    if (!size.isEmpty()) line += QStringLiteral(" (") + size + QStringLiteral(") ");
    if (field.NotNull) line += QStringLiteral(" NOT NULL ");
    if (!field.DefaultValue.isEmpty()) line += DefaultClause(field.DefaultValue);
    // The order of these two lines matters: SQLite's grammar wants AUTOINCREMENT after PRIMARY
    // KEY. With a key of several fields the first is not written, which is why FieldProblems
    // refuses auto increment in that case.
    if (field.KeyField && !tableKey) line += QStringLiteral(" PRIMARY KEY ");
    if (field.AutoIncField) line += QStringLiteral(" AUTOINCREMENT ");
    if (field.OnlyValue) line += QStringLiteral(" UNIQUE ");
    if (field.CaseSensitivity) line += QStringLiteral(" COLLATE NOCASE ");
    // Kept clauses are matched to fields by position, so both lists have to be in the same order.
    // A list that is shorter, or empty as in the default KeptText, adds nothing.
    const QString clauses = kept.fieldClauses.value(i);
    if (!clauses.isEmpty()) line += QLatin1Char(' ') + clauses + QLatin1Char(' ');
    if (i < fields.size() - 1 || constraints) line += QStringLiteral(", ");
    lines.append(line);
  }
  QStringList tail;
  if (tableKey) tail.append(QStringLiteral(" PRIMARY KEY ( ") + NameList(keys) + QStringLiteral(" ) "));
  for (const QString& constraint : kept.constraints) tail.append(QLatin1Char(' ') + constraint + QLatin1Char(' '));
  // Every tail line but the last takes a comma: a table key with two kept constraints makes three
  // lines, of which the first two get one.
  for (int i = 0; i + 1 < tail.size(); ++i) tail[i] += QStringLiteral(", ");
  lines += tail;
  if (fields.isEmpty()) lines.append(QString());
  lines.append(kept.options.isEmpty() ? QStringLiteral(" ); ")
                                      : QStringLiteral(" ) ") + kept.options + QStringLiteral("; "));
  // Each index has to stay exactly one list entry after the closing line, because
  // CreateTableStatements finds the boundary by counting indexes.
  for (const IndexDefinition& index : indexes)
    lines.append(QStringLiteral(" CREATE ") + (index.Unique ? QStringLiteral("UNIQUE ") : QString()) +
                 QStringLiteral("INDEX ") + IdentifierText(index.Name) + QStringLiteral(" ON ") + table +
                 QStringLiteral(" ( ") + NameList(index.Columns) + QStringLiteral(" ); "));
  return lines;
}

QStringList CreateTableStatements(const QString& tableName, const QList<FieldDefinition>& fields,
                                  const QList<IndexDefinition>& indexes, const KeptText& kept) {
  const QStringList lines = CreateTableLines(tableName, fields, indexes, kept);
  // Two fields, a single key and one index give five lines: head, two fields, closing line and
  // index. Then 5 - 1 = 4 lines are joined into the CREATE TABLE, and the fifth is a statement of
  // its own.
  const qsizetype tableLines = lines.size() - indexes.size();
  return QStringList{lines.mid(0, tableLines).join(QLatin1Char('\n'))} + lines.mid(tableLines);
}

// Gathers all messages instead of stopping at the first, so the whole design can be corrected in
// one go. The trimmed table name is passed on so that an index name is compared with the name the
// statement will use.
QStringList DesignProblems(const QString& tableName, const QList<FieldDefinition>& fields,
                           const QList<IndexDefinition>& indexes) {
  QStringList problems;
  const QString table = tableName.trimmed();
  if (table.isEmpty())
    problems.append(QStringLiteral(" 数据表名称不能为空 "));
  else if (IsReservedName(table))
    problems.append(QStringLiteral(" 数据表名称 <%1> 以 sqlite_ 开头, 这样的名称由数据库引擎保留 ").arg(table));
  if (fields.isEmpty()) problems.append(QStringLiteral(" 数据表至少要有一个字段 "));
  FieldProblems(fields, problems);
  IndexProblems(table, fields, indexes, problems);
  return problems;
}

}  // namespace TableDesign
