/*
 * Creates, configures and releases the connections, queries and helpers that the program reaches
 * through one shared object, which also owns the prompts. Queries and the transaction are built on
 * a pointer to their connection, so creation makes each connection before its users and release
 * goes the other way round. The accessors dereference these components unchecked and may be used
 * only between the two calls.
 */
#include "data/DataModule.h"

#include <QCoreApplication>
#include <QFileInfo>

#include "data/engine/SqlConnection.h"
#include "data/engine/SqlJob.h"
#include "data/engine/SqlQuery.h"
#include "data/engine/SqlTransaction.h"
#include "data/store/SettingsStore.h"

namespace {
// Until the program installs its dialogs, messages go to the debug output.
class DebugPrompts : public IUiPrompts {
 public:
  void ShowMessage(const QString& text) override { qWarning("%s", qPrintable(text)); }
  // The callback is dropped, so an action that needs confirming does not run.
  void Confirm(const QString& text, const std::function<void()>&) override { qWarning("%s", qPrintable(text)); }
  int Choose(const QString& text, const QStringList& answers) override {
    qWarning("%s", qPrintable(text));
    // Picks the last answer, or -1 when the list is empty.
    return static_cast<int>(answers.size()) - 1;
  }
  QString OpenFileName(const QString&, const QString&, const QString&) override { return {}; }
  QString SaveFileName(const QString&, const QString&, const QString&) override { return {}; }
};
}  // namespace

// Prompts are there from the start, so ShowMessage can use them without a null test; SetPrompts
// keeps this true by ignoring null.
DataModule::DataModule() : FPrompts(std::make_unique<DebugPrompts>()) {}

DataModule::~DataModule() { ReleaseDataComponents(); }

const QStringList& DataModule::StandardParams() {
  // The rollback journal stays on disk: an in-memory journal would leave the
  // file corrupt when the program or the machine stops in the middle of a write.
  static const QStringList params{
      QStringLiteral("DriverID=SQLite"),          QStringLiteral("BusyTimeout=10000"),
      QStringLiteral("CacheSize=10000"),          QStringLiteral("Database=''"),
      QStringLiteral("DateTimeFormat=dtfString"), QStringLiteral("Encrypt=enNo"),
      QStringLiteral("Extensions="),              QStringLiteral("ForeignKeys=fkOn"),
      QStringLiteral("GUIDFormat=guiString"),     QStringLiteral("JournalMode=jmDelete"),
      QStringLiteral("LockingMode=lmNormal"),     QStringLiteral("MetaCurCatalog="),
      QStringLiteral("MetaDefCatalog="),          QStringLiteral("MonitorBy=mbNone"),
      QStringLiteral("MonitorByInitial=False"),   QStringLiteral("OpenMode=omCreateUTF8"),
      QStringLiteral("Password="),                QStringLiteral("PoolCleanupTimeout=30000"),
      QStringLiteral("Pooled=False"),             QStringLiteral("PoolExpireTimeout=90000"),
      QStringLiteral("PoolMaximumItems=50"),      QStringLiteral("SharedCache=True"),
      QStringLiteral("SQLiteAdvanced=auto_vacuum=1;page_size=4096"),
      QStringLiteral("StringFormat=sfUnicode"),   QStringLiteral("Synchronous=snON"),
      QStringLiteral("UserName=''")};
  return params;
}

void DataModule::ConfigureConnection(SqlConnection* connection, bool fetchOptionsOnly) {
  if (!connection || fetchOptionsOnly) return;
  connection->SetParams(StandardParams());
}

void DataModule::CreateDataComponents() {
  // The first connection stands for the whole set. Building again would replace connections that
  // existing queries still point to.
  if (FCreationConnection) return;
  FCreationConnection = std::make_unique<SqlConnection>();
  FSettingsConnection = std::make_unique<SqlConnection>();
  FSettingsQuery = std::make_unique<SqlQuery>(FSettingsConnection.get());
  // Shared by the transaction and the records query, so both work on the same database session.
  FSpareConnection = std::make_unique<SqlConnection>();
  FSharedTransaction = std::make_unique<SqlTransaction>(FSpareConnection.get());
  FRecordsQuery = std::make_unique<SqlQuery>(FSpareConnection.get());
  FRecordsJob = std::make_unique<SqlJob>();
  FSchemaQuery = std::make_unique<SqlQuery>(FCreationConnection.get());
  // Receives the whole module, which by now holds its connections and queries.
  FSettings = std::make_unique<SettingsStore>(*this);
  ConfigureConnection(FCreationConnection.get(), false);
  ConfigureConnection(FSettingsConnection.get(), false);
  ConfigureConnection(FSpareConnection.get(), false);
}

void DataModule::ReleaseDataComponents() {
  FRecordsJob.reset();  // stops the work before its connection goes
  FSettings.reset();
  FSharedTransaction.reset();
  // From here on DataComponentsCreated answers false, as it tests this pointer.
  FRecordsQuery.reset();
  FSchemaQuery.reset();
  FSettingsQuery.reset();
  FCreationConnection.reset();
  FSpareConnection.reset();
  FSettingsConnection.reset();
}

// The previous prompts are destroyed here, so a reference obtained from Prompts must not be kept
// across this call.
void DataModule::SetPrompts(std::unique_ptr<IUiPrompts> prompts) {
  if (prompts) FPrompts = std::move(prompts);
}

// Needs the application object to exist, as do the three methods below.
QString DataModule::PathAndExeName() const { return QCoreApplication::applicationFilePath(); }
QString DataModule::PathName() const { return QCoreApplication::applicationDirPath(); }
QString DataModule::ExeName() const { return QFileInfo(PathAndExeName()).fileName(); }
// Cuts only the last suffix: "tool.v2.exe" gives "tool.v2".
QString DataModule::ExeName_NoExt() const { return QFileInfo(PathAndExeName()).completeBaseName(); }
