#pragma once
// A window's style: the named style resources the program's own controls
// read (button text colour, window background ...), a palette and a style
// sheet, loaded from a ".style" file (see StyleFormat.h). A form carries its
// style book as a child object; StyleLookup::StyleBookOf finds it there.
#include <QObject>
#include <QPalette>
#include <optional>

#include "kit/style/StyleFormat.h"

class QWidget;

class StyleBook : public QObject {
  Q_OBJECT
 public:
  // Larger files are refused unread: a style is a few kilobytes.
  static constexpr qint64 kMaxFileSize = 4 * 1024 * 1024;
  // The built-in light style, compiled into the program.
  static const QString kDefaultStyleFile;

  // A new book holds no style.
  explicit StyleBook(QObject* parent = nullptr);

  // Replace the held style by the one in a file or a document. On failure
  // the book keeps what it held and `error` says why.
  bool LoadFromFile(const QString& path, QString* error = nullptr);
  bool LoadFromData(const QByteArray& document, QString* error = nullptr);
  // The built-in light style, the program's look when no style was chosen.
  bool LoadDefault(QString* error = nullptr);
  // Drops the held style.
  void Clear();

  bool HasStyle() const { return FStyle.has_value(); }
  QString Name() const;
  // Only the roles the style names are set; the others come from the application.
  QPalette Palette() const;
  QString StyleSheet() const;
  // A top-level resource by its style name (trimmed, lower case); none when
  // the book holds no style or the style has no such resource.
  QObject* Resource(const QString& name) const;

  // Gives the window the palette and the style sheet of the held style, or
  // the application's defaults when the book holds none.
  void ApplyTo(QWidget& window) const;
  // Makes the held style the look of every window of the program, dialogs
  // and drop-downs included, and of widgets created later.
  void ApplyToApplication() const;

 signals:
  // The held style was replaced or dropped.
  void StyleChanged();

 private:
  std::optional<StyleData> FStyle;
};
