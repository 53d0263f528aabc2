#pragma once
// Where the kit's controls send their messages (a menu tree refusing a
// change, say). The kit cannot reach the program's prompts (kit never
// includes data), so it has this one hook of its own:
//
//   KitMessages::Show(text)      shows the text; by default a modal
//                                information box with an OK button.
//   KitMessages::SetSink(sink)   sends every later message to `sink`
//                                instead: the program routes them to its
//                                prompts, tests record them. An empty
//                                function brings the information box back.
#include <QString>
#include <functional>

namespace KitMessages {

using MessageSink = std::function<void(const QString& text)>;

void Show(const QString& text);
void SetSink(MessageSink sink);

}  // namespace KitMessages
