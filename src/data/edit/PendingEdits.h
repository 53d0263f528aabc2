#pragma once
// Changes made in the records grid and not yet written: work that would
// leave them (another selection, a refresh, SQL or a maintenance command
// on the same database, closing the window) settles them first.
#include <functional>

class SqlConnection;

class IPendingEdits {
 public:
  virtual ~IPendingEdits() = default;
  // True when nothing is pending on `connection` (on any connection when
  // null): the caller goes on, and neither callback runs. Otherwise asks
  // whether to write, drop or keep the changes and answers false:
  // `proceed` runs after a successful write or once they are dropped,
  // `cancelled` when the user keeps them or the write fails.
  virtual bool Settle(SqlConnection* connection, std::function<void()> proceed, std::function<void()> cancelled) = 0;
};
