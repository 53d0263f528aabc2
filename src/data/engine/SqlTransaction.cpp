#include "data/engine/SqlTransaction.h"

#include "data/engine/SqlConnection.h"

SqlTransaction::~SqlTransaction() {
  if (!Active()) return;
  try {
    Rollback();
  } catch (...) {
    // Nothing more can be done from a destructor; the connection's own
    // close rolls back whatever is still open.
  }
}

void SqlTransaction::StartTransaction() { FConnection->ExecuteDirect(QStringLiteral("BEGIN")); }

// A statement may have ended the transaction itself (a failed statement
// rolls back, some commit): then there is nothing left to commit.
void SqlTransaction::Commit() {
  if (Active()) FConnection->ExecuteDirect(QStringLiteral("COMMIT"));
}

void SqlTransaction::Rollback() {
  if (Active()) FConnection->ExecuteDirect(QStringLiteral("ROLLBACK"));
}

bool SqlTransaction::Active() const { return FConnection && FConnection->InTransaction(); }
