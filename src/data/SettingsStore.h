#pragma once
// The program's own settings store: a private SQLite file with the tables
// DBPath, QueryText, Options, VisibleColumn and StyleFile. Every statement
// runs on the data module's settings connection with bound parameters.
#include <QString>
#include <QVariant>

class TdmFMX;

class TSettingsStore {
 public:
  explicit TSettingsStore(TdmFMX& dm) : FDm(dm) {}

  // Creates or opens the store file and its five tables in one transaction.
  // On failure shows the step's message and answers false. The connection
  // is closed at the end; later statements reopen it on demand.
  bool OpenParamsDB();

  // Get-or-insert of one option: the stored value as a number, or the
  // default, which is then inserted. Throws on a failing statement and on a
  // stored value that is not a number.
  double GetOption(const QString& key, double defaultValue);
  // Update by the window's save-state: key matched trimmed on both sides.
  void UpdateOptionOnSave(const QString& key, int value);
  // Update by the scale setters and font-size bars: key trimmed, lower-cased.
  void UpdateOption(const QString& key, const QVariant& value);

  // Path of the chosen style file; empty when none is stored.
  QString StoredStyleFile();
  void ReplaceStyleFile(const QString& path);

  // A stored option value as a number; throws when it is not one.
  static double ToNumber(const QString& text);

 private:
  TdmFMX& FDm;
};
