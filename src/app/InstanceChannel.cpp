#include "app/InstanceChannel.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QLocalServer>
#include <QLocalSocket>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {
constexpr QDataStream::Version kStreamVersion = QDataStream::Qt_6_0;
// How long a later start waits for the running program's channel.
constexpr int kWaitMs = 3000;

QString UserId() {
#ifdef Q_OS_UNIX
  return QString::number(::getuid());
#else
  return qEnvironmentVariable("USERNAME");
#endif
}
}  // namespace

InstanceChannel::InstanceChannel(const QString& serverName, QObject* parent)
    : QObject(parent), FServerName(serverName) {}

QString InstanceChannel::ServerNameFor(const QString& settingsStorePath) {
  const QByteArray store = QCryptographicHash::hash(settingsStorePath.toUtf8(), QCryptographicHash::Sha1).toHex();
  return QStringLiteral("tabulon-%1-%2").arg(UserId(), QString::fromLatin1(store.left(16)));
}

bool InstanceChannel::HandOver(const QStringList& files) {
  QLocalSocket socket;
  socket.connectToServer(FServerName);
  if (!socket.waitForConnected(kWaitMs)) return false;
  QByteArray block;
  QDataStream out(&block, QIODevice::WriteOnly);
  out.setVersion(kStreamVersion);
  out << files;
  socket.write(block);
  // Leaving waits until everything written has gone to the running program.
  socket.disconnectFromServer();
  if (socket.state() != QLocalSocket::UnconnectedState) socket.waitForDisconnected(kWaitMs);
  return true;
}

bool InstanceChannel::Listen() {
  FServer = new QLocalServer(this);
  // Only the same user may hand files over.
  FServer->setSocketOptions(QLocalServer::UserAccessOption);
  connect(FServer, &QLocalServer::newConnection, this, &InstanceChannel::Accept);
  if (FServer->listen(FServerName)) return true;
  // Nobody answered under the name (HandOver came first), so it is a
  // leftover of a program that did not end normally.
  if (FServer->serverError() != QAbstractSocket::AddressInUseError) return false;
  QLocalServer::removeServer(FServerName);
  return FServer->listen(FServerName);
}

void InstanceChannel::Accept() {
  while (QLocalSocket* socket = FServer->nextPendingConnection()) {
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] { Read(socket); });
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    // Data that came with the connection is there already.
    if (socket->bytesAvailable() > 0) Read(socket);
  }
}

// The list may come in pieces: it is read when it is whole.
void InstanceChannel::Read(QLocalSocket* socket) {
  QDataStream in(socket);
  in.setVersion(kStreamVersion);
  in.startTransaction();
  QStringList files;
  in >> files;
  if (!in.commitTransaction()) return;
  socket->disconnectFromServer();
  emit FilesHandedOver(files);
}
