#pragma once
// The choices last made in the export and import dialogs, kept in a table
// of their own in the settings store (TransferChoice: a name and a value),
// made when first written, so that stores of older versions open as before.
// Every statement runs on the data module's settings query and throws on
// failure; the caller reports it.
#include <QMap>
#include <QString>

class DataModule;

class TransferChoices {
 public:
  explicit TransferChoices(DataModule& dm) : FDm(dm) {}

  // Every stored choice by name; none when nothing was stored yet.
  QMap<QString, QString> Load();
  // Stores the choices, replacing those of the same names.
  void Save(const QMap<QString, QString>& choices);

 private:
  DataModule& FDm;
};
