/*
 * Points the kit's message sink at a list; the sink captures this, so the destructor must take it
 * out again.
 */
#include "support/KitMessageRecorder.h"

#include "kit/KitMessages.h"

KitMessageRecorder::KitMessageRecorder() {
  KitMessages::SetSink([this](const QString& text) { messages.append(text); });
}

KitMessageRecorder::~KitMessageRecorder() { KitMessages::SetSink(nullptr); }
