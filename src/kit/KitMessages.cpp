#include "kit/KitMessages.h"

#include <QApplication>
#include <QMessageBox>

namespace KitMessages {
namespace {
MessageSink& Sink() {
  static MessageSink sink;
  return sink;
}

// Messages break lines with a lone carriage return; the box needs "\n".
void ShowInformationBox(const QString& text) {
  QString shown = text;
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
  QMessageBox::information(QApplication::activeWindow(), QApplication::applicationDisplayName(), shown);
}
}  // namespace

void Show(const QString& text) {
  if (Sink()) Sink()(text);
  else ShowInformationBox(text);
}

void SetSink(MessageSink sink) { Sink() = std::move(sink); }

}  // namespace KitMessages
