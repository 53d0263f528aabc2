#pragma once
// Style lookups: named style elements below a control, the colours a style
// book gives buttons and backgrounds, the form a control belongs to and its
// style book, and text measuring.
//
// A form is a window: a QWidget for which isWindow() is true, pop-up
// windows excepted (they belong to the window that opened them). A form
// carries its style book as a child object.
#include <QRgb>
#include <QString>

class QFont;
class QObject;
class QWidget;
class StyleBook;

namespace StyleLookup {

// The first object below `control`, depth first (a child before its own
// children, those before the next sibling), whose objectName, trimmed and in
// lower case, equals the trimmed lower-case name. None without a control.
QObject* FindStyleElement(QObject* control, const QString& name);

// Font colour of the "text" element of the style's "buttonstyle" resource;
// opaque black when there is no book, no style or no such element.
QRgb ButtonTextColorOf(const StyleBook* book);
// Fill of the style's "backgroundstyle" resource when it is a rectangle;
// opaque white otherwise.
QRgb BackgroundColorOf(const StyleBook* book);

// The style book of a form: the first one among the objects it owns (its
// children first, then deeper); for a form without one (a dialog), the book
// of the form that owns it. None without a component or a book.
StyleBook* StyleBookOf(QObject* component);
// The form a component belongs to: itself when it is a form, otherwise the
// nearest form among its parents. Qt has no owner apart from the parent, so
// this stands for the form that owns the control. None when there is none.
QWidget* OwnerFormOf(QObject* component);

// Width the text takes when laid out in the font, without a width limit
// (the widest line of a text with line breaks).
qreal TextWidthOf(const QString& text, const QFont& font);

// Repaints the form's background: its first child widget when that is a
// Rectangle; otherwise nothing happens.
void RepaintFormBackground(QWidget* form);

}  // namespace StyleLookup
