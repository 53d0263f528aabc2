#pragma once
// An explicit transaction on one connection: StartTransaction, Commit,
// Rollback. Destroying it while active rolls back, so an early return or an
// exception never leaves a transaction open.
class SqlConnection;

class SqlTransaction {
 public:
  explicit SqlTransaction(SqlConnection* connection = nullptr) : FConnection(connection) {}
  ~SqlTransaction();
  SqlTransaction(const SqlTransaction&) = delete;
  SqlTransaction& operator=(const SqlTransaction&) = delete;

  void SetConnection(SqlConnection* connection) { FConnection = connection; }
  void StartTransaction();
  void Commit();
  void Rollback();
  // "Inside a transaction": the connection has an explicit transaction open.
  bool Active() const;

 private:
  SqlConnection* FConnection;
};
