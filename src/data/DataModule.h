#pragma once
// The shared data module: the connections and queries every view uses, the
// standard connection configuration, values carried from start-up to the
// main window, and the shared error state behind the program's one way of
// reporting failures (Error_Str + Error_ID, shown through the prompts).
#include <QString>
#include <functional>
#include <memory>

#include "data/IUiPrompts.h"
#include "data/edit/PendingEdits.h"

class SqlConnection;
class SqlJob;
class SqlQuery;
class SqlTransaction;
class SettingsStore;

using ProgressCallBack = void (*)(float percent);

class DataModule {
 public:
  DataModule();
  ~DataModule();
  DataModule(const DataModule&) = delete;
  DataModule& operator=(const DataModule&) = delete;

  // The 26 name=value entries every connection of the program receives.
  static const QStringList& StandardParams();
  // Gives the connection the standard configuration; a null one is ignored.
  // (All fetches are complete in this layer, so fetchOptionsOnly leaves the
  // parameters as they are.)
  static void ConfigureConnection(SqlConnection* connection, bool fetchOptionsOnly);

  void CreateDataComponents();
  void ReleaseDataComponents();
  bool DataComponentsCreated() const { return FRecordsQuery != nullptr; }

  // Error convention.
  int Error_ID() const { return FError_ID; }
  void SetError_ID(int id) { FError_ID = id; }
  const QString& Error_Str() const { return FError_Str; }
  void SetError_Str(const QString& label) { FError_Str = label; }

  // Prompts seam; the data module owns the installed implementation.
  void SetPrompts(std::unique_ptr<IUiPrompts> prompts);
  IUiPrompts& Prompts() const { return *FPrompts; }
  // Where changes not yet written are kept (not owned; none by default).
  void SetPendingEdits(IPendingEdits* edits) { FPendingEdits = edits; }
  // True when no change waits to be written on `connection` (any when
  // null); otherwise settles them and runs `proceed` or `cancelled` when
  // settled (see IPendingEdits).
  bool SettleEdits(SqlConnection* connection, std::function<void()> proceed, std::function<void()> cancelled = {}) {
    return !FPendingEdits || FPendingEdits->Settle(connection, std::move(proceed), std::move(cancelled));
  }
  void ShowMessage(const QString& text) const { FPrompts->ShowMessage(text); }

  // Values read from the settings store at start-up.
  int FormWidth() const { return FFormWidth; }
  void SetFormWidth(int width) { FFormWidth = width; }
  int FormHeight() const { return FFormHeight; }
  void SetFormHeight(int height) { FFormHeight = height; }
  float FormOpacity() const { return FFormOpacity; }
  void SetFormOpacity(float opacity) { FFormOpacity = opacity; }

  bool IsFillDBStructured() const { return FIsFillDBStructured; }
  void SetIsFillDBStructured(bool filling) { FIsFillDBStructured = filling; }

  // Progress callback kept by the record grid fill.
  ProgressCallBack FCallBackTableRecordUpdateProgressBar = nullptr;
  // Enables or disables the structure tree around long loops; set by the
  // main window, which owns the tree.
  std::function<void(bool)> OnStructureTreeEnabled;

  QString PathAndExeName() const;
  QString PathName() const;
  QString ExeName() const;
  QString ExeName_NoExt() const;

  // Run-time components (valid between CreateDataComponents and release).
  SqlConnection& CreationConnection() const { return *FCreationConnection; }
  SqlConnection& SettingsConnection() const { return *FSettingsConnection; }
  SqlQuery& SettingsQuery() const { return *FSettingsQuery; }
  SqlConnection& SpareConnection() const { return *FSpareConnection; }
  SqlTransaction& SharedTransaction() const { return *FSharedTransaction; }
  SqlQuery& RecordsQuery() const { return *FRecordsQuery; }
  // The long work on the records query's database (a table's records, a
  // SQL text): whatever uses that connection stops it first.
  SqlJob& RecordsJob() const { return *FRecordsJob; }
  SqlQuery& SchemaQuery() const { return *FSchemaQuery; }
  SettingsStore& Settings() const { return *FSettings; }

 private:
  int FError_ID = 0;
  QString FError_Str;
  int FFormWidth = 1360;
  int FFormHeight = 768;
  float FFormOpacity = 1.0f;
  bool FIsFillDBStructured = false;
  std::unique_ptr<IUiPrompts> FPrompts;
  IPendingEdits* FPendingEdits = nullptr;

  std::unique_ptr<SqlConnection> FCreationConnection;
  std::unique_ptr<SqlConnection> FSettingsConnection;
  std::unique_ptr<SqlQuery> FSettingsQuery;
  std::unique_ptr<SqlConnection> FSpareConnection;
  std::unique_ptr<SqlTransaction> FSharedTransaction;
  std::unique_ptr<SqlQuery> FRecordsQuery;
  std::unique_ptr<SqlJob> FRecordsJob;
  std::unique_ptr<SqlQuery> FSchemaQuery;
  std::unique_ptr<SettingsStore> FSettings;
};
