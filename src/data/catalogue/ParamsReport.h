#pragma once
// The text of the "其它参数和数据库结构等信息" pane: the connection's diagnostic
// report in seven parts, the database's names by kind, and per table or view
// its fields with their declared types, its indexes and its key fields.
// Nothing here throws: a part that fails is left out, its failure noted,
// and the report goes on.
#include <QList>
#include <QStringList>
#include <exception>

class CatalogueSnapshot;
class SqlConnection;
struct ColumnEntry;

class ParamsReport {
 public:
  // The part shown for a database or group node: the diagnostic report and
  // the sections of catalogue, schema, table, system table and view names
  // of the database `db`.
  void AddDatabaseSections(SqlConnection& connection, const QString& db);
  // The sections of one table or view, from the snapshot's details of it;
  // details that could not be read give one section saying so and why.
  void AddTableReport(const QString& table, const QString& db, const CatalogueSnapshot& snapshot);
  // Each failure as a step text, a carriage return and the engine's message.
  const QStringList& Failures() const { return FFailures; }
  QString Text() const;

 private:
  // A rule, the head, a rule, the names one a line and a blank separator;
  // nothing when there are no names.
  void AddSection(const QString& head, const QStringList& names);
  void AddDiagnostics(SqlConnection& connection);
  void Fail(const QString& step, const std::exception& error);

  QStringList FLines;
  QStringList FFailures;
};

// Each column as its name, " : ", five blanks and its declared type whole.
QStringList GenerateFieldType(const QList<ColumnEntry>& columns);
