/*
 * Holds at most one parsed style and replaces it only once a whole document has been read.
 * LoadDefault goes through LoadFromFile and that through LoadFromData, where StyleFormat does the
 * parsing and StyleChanged is sent. Loading does not touch any widget: ApplyTo or
 * ApplyToApplication must be called to show the new style.
 */
#include "kit/style/StyleBook.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QWidget>

#include "base/TextUtils.h"

const QString StyleBook::kDefaultStyleFile = QStringLiteral(":/styles/light.style");

StyleBook::StyleBook(QObject* parent) : QObject(parent) {}

bool StyleBook::LoadFromFile(const QString& path, QString* error) {
  auto fail = [&](const QString& reason) {
    if (error) *error = QStringLiteral("样式文件 \"%1\": %2").arg(path, reason);
    return false;
  };
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return fail(QStringLiteral("无法打开: %1").arg(file.errorString()));
  const QString tooLarge = QStringLiteral("文件太大, 样式文件最大 %1 MiB").arg(kMaxFileSize / (1024 * 1024));
  if (file.size() > kMaxFileSize) return fail(tooLarge);
  // Read one byte past the limit: devices and pipes report no size.
  const QByteArray document = file.read(kMaxFileSize + 1);
  // A document of exactly 4194304 bytes passes; one byte more is refused.
  if (document.size() > kMaxFileSize) return fail(tooLarge);
  QString reason;
  if (!LoadFromData(document, &reason)) return fail(reason);
  return true;
}

bool StyleBook::LoadFromData(const QByteArray& document, QString* error) {
  std::optional<StyleData> style = StyleFormat::Read(document, error);
  if (!style) return false;
  // The former style's resource tree is destroyed here, so pointers obtained from Resource() must
  // not be kept across a load or Clear. The signal follows the assignment, so that its receivers
  // already read the new style.
  FStyle = std::move(style);
  emit StyleChanged();
  return true;
}

bool StyleBook::LoadDefault(QString* error) { return LoadFromFile(kDefaultStyleFile, error); }

void StyleBook::Clear() {
  // Clearing an empty book sends no signal.
  if (!FStyle) return;
  FStyle.reset();
  emit StyleChanged();
}

QString StyleBook::Name() const { return FStyle ? FStyle->Name : QString(); }

QPalette StyleBook::Palette() const { return FStyle ? FStyle->Palette : QPalette(); }

QString StyleBook::StyleSheet() const { return FStyle ? FStyle->StyleSheet : QString(); }

QObject* StyleBook::Resource(const QString& name) const {
  if (!FStyle) return nullptr;
  // Both sides are trimmed and lower-cased, so " Button " finds "button". Only direct children are
  // compared, and the first match wins.
  const QString wanted = TextUtils::TrimControl(name).toLower();
  for (QObject* resource : FStyle->Resources->children())
    if (TextUtils::TrimControl(resource->objectName()).toLower() == wanted) return resource;
  return nullptr;
}

void StyleBook::ApplyToApplication() const {
  QCoreApplication::setAttribute(Qt::AA_UseStyleSheetPropagationInWidgetStyles);
  QApplication::setPalette(Palette());
  qApp->setStyleSheet(StyleSheet());
}

void StyleBook::ApplyTo(QWidget& window) const {
  // Qt keeps a window's palette from the widgets a style sheet touches
  // unless it is told to let both work together; a style needs both.
  QCoreApplication::setAttribute(Qt::AA_UseStyleSheetPropagationInWidgetStyles);
  window.setPalette(Palette());
  window.setStyleSheet(StyleSheet());
}
