#include "data/catalogue/ParamsReport.h"

#include <exception>

#include "data/catalogue/CatalogueSnapshot.h"
#include "data/catalogue/ReportLines.h"
#include "data/catalogue/SqlCatalogue.h"
#include "data/catalogue/SqlDiagnostics.h"

namespace {
QString Carriage() { return QString(QChar(13)); }
}  // namespace

QStringList GenerateFieldType(const QList<ColumnEntry>& columns) {
  QStringList lines;
  lines.reserve(columns.size());
  for (const ColumnEntry& column : columns)
    lines.append(column.name + QStringLiteral(" : ") + QString(5, QLatin1Char(' ')) + column.declaredType);
  return lines;
}

void ParamsReport::Fail(const QString& step, const std::exception& error) {
  FFailures.append(step + Carriage() + QString::fromUtf8(error.what()));
}

void ParamsReport::AddSection(const QString& head, const QStringList& names) {
  if (names.isEmpty()) return;
  FLines << ReportLines::kRule << head << ReportLines::kRule << names << QStringLiteral("\r\n");
}

// The first part without its fourth and fifth lines (build details) and
// two empty lines after it; every other part followed by a line break. Any
// line drawn as a rule of "=" becomes the report's own rule.
void ParamsReport::AddDiagnostics(SqlConnection& connection) {
  const DiagnosticPart parts[] = {DiagnosticPart::AccessLayer,  DiagnosticPart::ClientLog,
                                  DiagnosticPart::Client,       DiagnosticPart::SessionHints,
                                  DiagnosticPart::Session,      DiagnosticPart::TryConnect,
                                  DiagnosticPart::KeepConnected};
  QStringList lines;
  for (const DiagnosticPart part : parts) {
    try {
      QStringList delivered = DiagnosticReport(connection, part);
      if (delivered.isEmpty()) continue;
      if (part == DiagnosticPart::AccessLayer) {
        for (const int dropped : {4, 3})
          if (dropped < delivered.size()) delivered.removeAt(dropped);
        lines << delivered << QString() << QString();
      } else {
        lines << delivered << QStringLiteral("\r\n");
      }
    } catch (const std::exception& error) {
      Fail(QStringLiteral("例程中, 获取数据库连接的诊断信息时发生错误! "), error);
    }
  }
  for (QString& line : lines)
    if (line.startsWith(QLatin1Char('=')) && line.endsWith(QLatin1Char('='))) line = ReportLines::kRule;
  FLines << lines;
}

void ParamsReport::AddDatabaseSections(SqlConnection& connection, const QString& db) {
  AddDiagnostics(connection);
  const QString head = QStringLiteral("获取 <") + db + QStringLiteral("> 数据库中所有");
  const struct {
    const char* head;
    QStringList (*names)(SqlConnection&);
  } sections[] = {{" CatalogNames:", SqlCatalogue::CatalogNames},
                  {" SchemaNames:", SqlCatalogue::SchemaNames},
                  {"的客户表名:", SqlCatalogue::UserTableNames},
                  {"的系统表名:", SqlCatalogue::SystemTableNames},
                  {"的<视图>查询名:", SqlCatalogue::ViewNames}};
  for (const auto& section : sections) {
    try {
      AddSection(head + QString::fromUtf8(section.head), section.names(connection));
    } catch (const std::exception& error) {
      Fail(QStringLiteral("例程中, 获取数据库的对象名称时发生错误! "), error);
    }
  }
}

// SQLite has no packages, generators or stored procedures: of the six
// sections of a table those three are always empty and so left out.
void ParamsReport::AddTableReport(const QString& table, const QString& db, const CatalogueSnapshot& snapshot) {
  const TableDetails details = snapshot.DetailsOf(table);
  const QString prefix = QStringLiteral("获取 <") + db + QStringLiteral("> 数据库的 <") + table;
  // A table or view the engine cannot read (a view over a dropped table)
  // says so in its own section; the report goes on with the next one.
  if (!details.failure.isEmpty()) {
    AddSection(prefix + QStringLiteral("> 表中所有 [字段名]:"),
               {QStringLiteral("无法读取 <") + table + QStringLiteral("> 的字段和索引: ") + details.failure});
    return;
  }
  // A view declares no types of its own: its fields are listed by name.
  QStringList fields;
  if (snapshot.EntriesOf(QStringLiteral("view"), table).isEmpty()) {
    fields = GenerateFieldType(details.columns);
  } else {
    for (const ColumnEntry& column : details.columns) fields.append(column.name);
  }
  AddSection(prefix + QStringLiteral("> 表中所有 [字段名]:"), fields);
  AddSection(prefix + QStringLiteral("> 表中所有 <索引名>"), details.indexNames);
  AddSection(prefix + QStringLiteral("> 表中所有 <关键字段名>"), details.KeyFieldNames());
}

QString ParamsReport::Text() const { return ReportLines::Text(FLines); }
