#pragma once
// An existing table as the designer's modify mode shows it: its fields in
// the designer's terms (read from the engine's table information), with
// what the designer does not model kept as written (CHECK, REFERENCES,
// GENERATED, other collations, defaults that are expressions, clauses with
// ON CONFLICT; table constraints other than a plain PRIMARY KEY; WITHOUT
// ROWID and STRICT), and its own indexes.
#include <QList>
#include <QString>
#include <QStringList>

#include "data/design/TableDesign.h"

class SqlConnection;

struct ExistingField {
  FieldDefinition definition;
  // The column's clauses the designer does not model, as written, joined
  // by a blank; empty when none.
  QString kept;
  // A generated column: its value is computed, never copied.
  bool generated = false;
};

struct TableStructure {
  QString name;
  QString createSql;
  QList<ExistingField> fields;
  // Table constraints kept as written (CHECK, FOREIGN KEY, UNIQUE of
  // several columns, a PRIMARY KEY the designer cannot show).
  QStringList tableConstraints;
  // WITHOUT ROWID, STRICT.
  QString options;
  // The indexes made by CREATE INDEX, with their statements as stored.
  QList<IndexDefinition> indexes;
  QStringList indexStatements;
  // Indexes on expressions or with a WHERE, which the designer does not
  // model: made again as written.
  QStringList keptIndexStatements;
  bool WithoutRowid() const;
  bool Strict() const;
};

// Throws the engine's error when the table cannot be read.
TableStructure ReadTableStructure(SqlConnection& connection, const QString& table);
