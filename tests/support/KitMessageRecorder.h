#pragma once
// Records the messages of the kit's controls (KitMessages) while it lives;
// the information box comes back when it goes.
#include <QStringList>

class KitMessageRecorder {
 public:
  KitMessageRecorder();
  ~KitMessageRecorder();
  KitMessageRecorder(const KitMessageRecorder&) = delete;
  KitMessageRecorder& operator=(const KitMessageRecorder&) = delete;

  QStringList messages;
};
