/*
 * Parses a JSON style document strictly: an unknown key, a wrong type or a bad colour ends the
 * read instead of being skipped. Read checks the header first, then builds the resource tree, the
 * palette and the style sheet. The helpers report a problem by throwing through Fail, mostly with
 * the dotted path of the value, so they return plain results. Read catches that error and then
 * returns no style at all.
 */
#include "kit/style/StyleFormat.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace StyleFormat {
namespace {

// Thrown inside the reader only; Read() turns it into the error text.
struct StyleError {
  QString Reason;
};

// The noreturn mark lets RoleNamed end in a call to Fail without returning a role.
[[noreturn]] void Fail(const QString& reason) { throw StyleError{reason}; }

QString Key(const QString& name) { return name.trimmed().toLower(); }

QRgb ReadColour(const QJsonValue& value, const QString& path) {
  static const QRegularExpression kColour(QStringLiteral("^#([0-9A-Fa-f]{6}|[0-9A-Fa-f]{8})$"));
  const QString text = value.toString();
  // toString() gives an empty text for a number or an object, so the type is tested too; the
  // message can then tell a wrong type from a wrong spelling.
  if (!value.isString() || !kColour.match(text).hasMatch()) {
    const QString shown = value.isString() ? QLatin1Char('"') + text + QLatin1Char('"') : QStringLiteral("(不是文本)");
    Fail(QStringLiteral("\"%1\" 的颜色值 %2 无效, 应为 \"#AARRGGBB\"").arg(path, shown));
  }
  const QRgb rgb = text.mid(1).toUInt(nullptr, 16);
  // The size includes the "#": "#336699" has 7 characters and becomes the opaque 0xFF336699, while
  // "#80336699" brings its own alpha and stays 0x80336699.
  return text.size() == 7 ? (0xFF000000u | rgb) : rgb;
}

QJsonObject RequireObject(const QJsonValue& value, const QString& path) {
  if (!value.isObject()) Fail(QStringLiteral("\"%1\" 必须是一个对象").arg(path));
  return value.toObject();
}

// One resource element and, below it, its child elements.
StyleObject* ReadElement(const QString& name, const QJsonObject& json, const QString& path,
                          QObject* parent) {
  // The keys present choose the class: fill makes a StyleRectangle, fontcolor a StyleText, neither
  // a plain container. An element has one class, so both together are refused.
  const bool hasFill = json.contains(QLatin1String("fill"));
  const bool hasFontColour = json.contains(QLatin1String("fontcolor"));
  if (hasFill && hasFontColour) Fail(QStringLiteral("\"%1\" 不能同时有 fill 和 fontcolor").arg(path));

  StyleObject* element;
  if (hasFill)
    element = new StyleRectangle(name, ReadColour(json.value(QLatin1String("fill")), path + QStringLiteral(".fill")), parent);
  else if (hasFontColour)
    element = new StyleText(name, ReadColour(json.value(QLatin1String("fontcolor")), path + QStringLiteral(".fontcolor")), parent);
  else
    element = new StyleObject(name, parent);

  for (auto it = json.begin(); it != json.end(); ++it) {
    // The colours were read above. Any other key must hold an object and becomes a child element
    // under that name, so a misspelt colour key with a text value is reported as an unknown
    // property.
    if (it.key() == QLatin1String("fill") || it.key() == QLatin1String("fontcolor")) continue;
    const QString childPath = path + QLatin1Char('.') + it.key();
    if (!it.value().isObject()) Fail(QStringLiteral("未知的属性 \"%1\"").arg(childPath));
    // The result can be dropped because the new child already belongs to `element`.
    ReadElement(it.key(), it.value().toObject(), childPath, element);
  }
  return element;
}

std::unique_ptr<StyleObject> ReadResources(const QJsonValue& value) {
  // The smart pointer owns the whole tree while it grows: when an element further down throws,
  // everything built so far is deleted with the root.
  auto root = std::make_unique<StyleObject>(QStringLiteral("resources"));
  // Without a "resources" key the result is an empty root, not null, so StyleBook::Resource can
  // list its children without a test.
  if (value.isUndefined()) return root;
  const QJsonObject resources = RequireObject(value, QStringLiteral("resources"));
  for (auto it = resources.begin(); it != resources.end(); ++it) {
    const QString path = QStringLiteral("resources.") + it.key();
    ReadElement(it.key(), RequireObject(it.value(), path), path, root.get());
  }
  return root;
}

QPalette::ColorRole RoleNamed(const QString& name, const QString& path) {
  static const struct {
    const char* name;
    QPalette::ColorRole role;
  } kRoles[] = {
      {"window", QPalette::Window},           {"windowtext", QPalette::WindowText},
      {"base", QPalette::Base},               {"alternatebase", QPalette::AlternateBase},
      {"tooltipbase", QPalette::ToolTipBase}, {"tooltiptext", QPalette::ToolTipText},
      {"placeholdertext", QPalette::PlaceholderText},
      {"text", QPalette::Text},               {"button", QPalette::Button},
      {"buttontext", QPalette::ButtonText},   {"brighttext", QPalette::BrightText},
      {"light", QPalette::Light},             {"midlight", QPalette::Midlight},
      {"dark", QPalette::Dark},               {"mid", QPalette::Mid},
      {"shadow", QPalette::Shadow},           {"highlight", QPalette::Highlight},
      {"highlightedtext", QPalette::HighlightedText},
      {"link", QPalette::Link},               {"linkvisited", QPalette::LinkVisited},
  };
  // Role names ignore case and outer blanks: "WindowText" is looked up as "windowtext".
  const QString key = Key(name);
  for (const auto& entry : kRoles)
    if (key == QLatin1String(entry.name)) return entry.role;
  Fail(QStringLiteral("\"%1\" 不是调色板的颜色角色").arg(path));
}

// Roles of one colour group; "disabled" may hold the roles of disabled controls.
void ReadPaletteGroup(const QJsonObject& json, QPalette::ColorGroup group, const QString& path,
                      QPalette& palette) {
  for (auto it = json.begin(); it != json.end(); ++it) {
    const QString rolePath = path + QLatin1Char('.') + it.key();
    // The group test allows one level of nesting: inside "disabled" the same word is looked up as
    // a role and refused.
    if (group == QPalette::All && Key(it.key()) == QLatin1String("disabled")) {
      ReadPaletteGroup(RequireObject(it.value(), rolePath), QPalette::Disabled, rolePath, palette);
      continue;
    }
    palette.setColor(group, RoleNamed(it.key(), rolePath), QColor::fromRgba(ReadColour(it.value(), rolePath)));
  }
}

QPalette ReadPalette(const QJsonValue& value) {
  QPalette palette;
  if (!value.isUndefined())
    ReadPaletteGroup(RequireObject(value, QStringLiteral("palette")), QPalette::All,
                     QStringLiteral("palette"), palette);
  return palette;
}

QString ReadStyleSheet(const QJsonValue& value) {
  // An absent sheet gives an empty text here, since toString() of an undefined value is empty.
  if (value.isUndefined() || value.isString()) return value.toString();
  const QString wrongType = QStringLiteral("\"stylesheet\" 必须是文本或者文本的列表");
  if (!value.isArray()) Fail(wrongType);
  QStringList lines;
  for (const QJsonValue& line : value.toArray()) {
    if (!line.isString()) Fail(wrongType);
    lines << line.toString();
  }
  // JSON texts cannot contain raw line breaks, so a long sheet may be given as a list: "QLabel {"
  // and "}" are joined to two lines.
  return lines.join(QLatin1Char('\n'));
}

void CheckHeader(const QJsonObject& json) {
  if (json.value(QLatin1String("format")).toString() != QLatin1String(kFormatName))
    Fail(QStringLiteral("缺少 \"format\": \"%1\", 这不是本程序的样式文件").arg(QLatin1String(kFormatName)));
  const QJsonValue version = json.value(QLatin1String("version"));
  // JSON numbers are read as doubles and toInt() gives 0 for one that is not whole: 1.5 is
  // compared with 0 and refused, while 2.0 counts as the integer 2.
  if (!version.isDouble() || version.toDouble() != version.toInt())
    Fail(QStringLiteral("缺少整数 \"version\""));
  if (version.toInt() != kVersion)
    Fail(QStringLiteral("不支持的版本 %1 (本程序读取版本 %2)").arg(version.toInt()).arg(kVersion));
  // Unlike palette roles, these keys must match exactly, case included; a misspelt "pallete" is
  // reported instead of leaving the style without its colours.
  static const QStringList kKeys{QStringLiteral("format"),    QStringLiteral("version"),
                                 QStringLiteral("name"),      QStringLiteral("resources"),
                                 QStringLiteral("palette"),   QStringLiteral("stylesheet")};
  for (const QString& key : json.keys())
    if (!kKeys.contains(key)) Fail(QStringLiteral("未知的键 \"%1\"").arg(key));
  const QJsonValue name = json.value(QLatin1String("name"));
  if (!name.isUndefined() && !name.isString()) Fail(QStringLiteral("\"name\" 必须是文本"));
}

}  // namespace

std::optional<StyleData> Read(const QByteArray& document, QString* error) {
  try {
    // Tested before parsing, so that a blank file gets a plain message rather than a JSON error.
    if (document.trimmed().isEmpty()) Fail(QStringLiteral("文件是空的"));
    QJsonParseError parseError;
    const QJsonDocument json = QJsonDocument::fromJson(document, &parseError);
    if (parseError.error != QJsonParseError::NoError)
      Fail(QStringLiteral("不是有效的 JSON: %1 (第 %2 字节)").arg(parseError.errorString()).arg(parseError.offset));
    if (!json.isObject()) Fail(QStringLiteral("JSON 的顶层不是对象, 不是本程序的样式文件"));
    const QJsonObject root = json.object();
    // The header comes before the contents, so a foreign file or another version is named as such
    // and not by the first resource that fails to read.
    CheckHeader(root);

    StyleData style;
    style.Name = root.value(QLatin1String("name")).toString();
    style.Resources = ReadResources(root.value(QLatin1String("resources")));
    style.Palette = ReadPalette(root.value(QLatin1String("palette")));
    style.StyleSheet = ReadStyleSheet(root.value(QLatin1String("stylesheet")));
    return style;
  } catch (const StyleError& failure) {
    // The caller's text is written on failure only; after a success it still holds whatever it
    // held before.
    if (error) *error = failure.Reason;
    return std::nullopt;
  }
}

}  // namespace StyleFormat
