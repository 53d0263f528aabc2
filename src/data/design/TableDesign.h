#pragma once
// A new table as the table designer holds it: the definition of each field,
// the indexes to create with it, the statements built from them and the
// checks run before they are applied.
#include <QList>
#include <QString>
#include <QStringList>

#include "data/Records.h"

class SqlConnection;

// Why the field editor is opened: for a new field, for the selected row, or
// not yet decided (right after construction).
enum class FieldEditType : quint8 { etNone, etAdd, etEdit };

// One field of the table under design. Its lasting form is a row of nine
// cell texts in the designer's field grid; RowCells and ReadRow map between
// the two.
struct FieldDefinition {
  // The field types offered for a SQLite database, in display order.
  static const QStringList& SQLiteFieldTypes();

  // Empty texts, flags off, etNone; FieldTypeArray holds the types of the
  // database kind (SQLite: SQLiteFieldTypes; MS SQL: INTEGER and BLOB;
  // MySQL: none).
  explicit FieldDefinition(DatabaseType databaseType = DatabaseType::dtSQLite);

  // The grid row: name, type, size, key, auto increment, not null, unique,
  // case sensitive, default; the five flags as "True" or "False".
  QStringList RowCells() const;
  // Takes the eight values from a grid row (a missing cell reads as empty);
  // EditType and FieldTypeArray stay as they are. The flag cells are read
  // by CellFlag.
  void ReadRow(const QStringList& cells);
  // A flag cell as a Boolean: "True" or "False" in any letter case, or a
  // number (0 is false, any other true); blanks around it are ignored and
  // any other text is false.
  static bool CellFlag(const QString& cell);

  FieldEditType EditType = FieldEditType::etNone;
  QString FieldName;
  QString FieldType;
  // Written into the statement only for NVARCHAR, and only when it is
  // digits or digits,digits (see SizeText).
  QString FieldSize;
  bool KeyField = false;
  bool AutoIncField = false;
  bool NotNull = false;
  bool OnlyValue = false;
  // The "case sensitive" mark; the statement gives the column COLLATE NOCASE.
  bool CaseSensitivity = false;
  QString DefaultValue;
  QStringList FieldTypeArray;
};

// An index created together with the new table.
struct IndexDefinition {
  QString Name;
  bool Unique = false;
  // Field names in index order.
  QStringList Columns;
};

namespace TableDesign {
// The engine keeps names that start with "sqlite_" (any letter case) for
// its own tables and indexes.
bool IsReservedName(const QString& name);
// Why a new table cannot take the name (blanks around it trimmed): the
// engine keeps it, or the catalogue holds an object of that name in any
// letter case; empty when it can, and for an empty name. Throws the
// engine's error when the catalogue cannot be read.
QString NewTableNameProblem(SqlConnection& connection, const QString& name);
// Whether the type is NVARCHAR (blanks around it and letter case ignored),
// the one type whose size is written into the statement.
bool IsSizedType(const QString& fieldType);
// A size as the statement writes it: "n" or "n,m" (digits only, the blanks
// typed around the parts dropped); empty when the text is not of that form.
QString SizeText(const QString& fieldSize);

// The statement box's lines. Every piece carries its own blanks, so clauses
// stand two blanks apart; names are written by SqlScript::IdentifierText,
// the table name trimmed first, the field names as they are:
//   " CREATE TABLE Person ( "
//   " ID INTEGER NOT NULL  PRIMARY KEY  AUTOINCREMENT , "
//   " NAME NVARCHAR (50)  DEFAULT 'none'  UNIQUE  COLLATE NOCASE "
//   " ); "
// A field line holds, in this order: " name ", the type (for NVARCHAR
// followed by " (size) " when the size is valid), " NOT NULL ",
// " DEFAULT … ", " PRIMARY KEY ", " AUTOINCREMENT ", " UNIQUE ",
// " COLLATE NOCASE ", and ", " unless it is the last line before ");".
// DEFAULT writes CURRENT_TIMESTAMP, CURRENT_DATE, CURRENT_TIME and NULL
// bare (trimmed, as typed); any other value in single quotes with each
// quote inside doubled. With one key field its line carries PRIMARY KEY;
// with several, none does and the last field line is followed by
//   " PRIMARY KEY ( a, b ) "
// With no fields an empty line stands between the head and " ); ".
// Each index adds one line after " ); ":
//   " CREATE UNIQUE INDEX ix_name ON Person ( NAME, ID ); "
// ("UNIQUE " only for a unique index).
// What a changed table keeps as written from its old statement: per field
// its clauses the designer does not model (appended to its line), table
// constraints (a line each before " ); ") and the table options (after
// the closing parenthesis).
struct KeptText {
  QStringList fieldClauses;
  QStringList constraints;
  QString options;
};
QStringList CreateTableLines(const QString& tableName, const QList<FieldDefinition>& fields,
                             const QList<IndexDefinition>& indexes, const KeptText& kept = {});
// The statements to run, in order: the CREATE TABLE (the box's lines up to
// and including " ); ", joined by "\n"), then one CREATE INDEX per index,
// each its own line of the box.
QStringList CreateTableStatements(const QString& tableName, const QList<FieldDefinition>& fields,
                                  const QList<IndexDefinition>& indexes, const KeptText& kept = {});
// What keeps the design from being applied, one message per fault: the
// faults the engine would refuse, and names that are empty or only blanks
// and an NVARCHAR without a size of digits or digits,digits, which the
// engine would take but the designer does not. Table first, then the
// fields, then the indexes, in order; empty when the design can be
// applied. Names are compared as the engine compares them
// (SqlScript::SameName).
QStringList DesignProblems(const QString& tableName, const QList<FieldDefinition>& fields,
                           const QList<IndexDefinition>& indexes);
}  // namespace TableDesign
