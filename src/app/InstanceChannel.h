#pragma once
// One running program per user and settings store: the first start listens
// under a name of its own; a later start hands the files named on its
// command line to the running program and ends instead of opening a second
// window on the same store.
#include <QObject>
#include <QStringList>

class QLocalServer;
class QLocalSocket;

class InstanceChannel : public QObject {
  Q_OBJECT
 public:
  explicit InstanceChannel(const QString& serverName, QObject* parent = nullptr);

  // The name for the current user and this settings store.
  static QString ServerNameFor(const QString& settingsStorePath);

  // Hands the files to a program listening under the name; false when no
  // program listens there.
  bool HandOver(const QStringList& files);
  // Listens for later starts; a name left behind by a program that ended
  // without closing it is taken over. False when the name cannot be taken.
  bool Listen();

 signals:
  // A later start handed over these files (none when it named none).
  void FilesHandedOver(const QStringList& files);

 private:
  void Accept();
  void Read(QLocalSocket* socket);

  QString FServerName;
  QLocalServer* FServer = nullptr;
};
