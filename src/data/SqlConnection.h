#pragma once
// A connection to one SQLite database file, configured by a name=value
// parameter list (see ConfigureConnection in the data module). Opening
// reads the file header, so a file that is not a database fails at once.
#include <QString>
#include <QStringList>

struct sqlite3;

class SqlConnection {
 public:
  SqlConnection() = default;
  ~SqlConnection();
  SqlConnection(const SqlConnection&) = delete;
  SqlConnection& operator=(const SqlConnection&) = delete;

  const QStringList& Params() const { return FParams; }
  void SetParams(const QStringList& params) { FParams = params; }
  // Value of the entry "name=value"; empty when the entry is missing.
  QString ParamValue(const QString& name) const;
  // Replaces the value of an existing entry in place, or appends the entry.
  void SetParamValue(const QString& name, const QString& value);

  QString Database() const;
  void SetDatabase(const QString& path);

  // Opens the file and applies the parameters; throws SqlError.
  void Open();
  void Close();
  bool IsOpen() const { return FHandle != nullptr; }
  // Opens on demand: the first statement on a closed connection opens it.
  sqlite3* Handle();

  // True while an explicit transaction is open on the connection.
  bool InTransaction() const;
  // Runs statements without results (pragmas, DDL); throws SqlError.
  void ExecuteDirect(const QString& sql);

 private:
  void ApplyParameters(bool createdFile);

  QStringList FParams;
  sqlite3* FHandle = nullptr;
};
