#pragma once
// What the program's small modal dialogs share: their title bar, the row of
// two buttons at the bottom right, and how they are placed and dressed
// before they are shown.
#include <QSize>

#include "data/Records.h"

class QDialog;
class QHBoxLayout;
class QVBoxLayout;
class QPushButton;
class QWidget;
class TitleBar;

namespace DialogChrome {
// The layout the field and index editors share: the design size of the
// window, rows of a label and an input, and the buttons at the bottom.
namespace EditorLayout {
constexpr int kDesignWidth = 700;
constexpr int kDesignHeight = 500;
constexpr int kLabelWidth = 140;
constexpr int kRowHeight = 32;
constexpr int kRowGap = 12;
constexpr int kButtonWidth = 120;
constexpr int kButtonHeight = 32;
constexpr int kButtonGap = 9;
}  // namespace EditorLayout

// A small title bar without buttons, the caption centred, corners of radius
// 6, no size grip; dragging it moves the dialog.
TitleBar* AddTitleBar(QDialog& dialog);
// The editors' title bar colours: white caption, white border while the
// dialog is active, dark grey while it is not.
void UseEditorColours(TitleBar& titleBar);
// The layout that holds the dialog's content between the title bar's side
// borders. The dialog keeps the size it is given.
QVBoxLayout* ContentLayout(QDialog& dialog, const TitleBar& titleBar);
// Scales the content by the factor (1 when it is not a positive number)
// and gives the dialog the design size times the factor, which the title
// bar keeps as its smallest size.
void ScaleDialog(QDialog& dialog, TitleBar& titleBar, QWidget& content, QSize designSize, float scale);
// The two buttons at the right end of a row, `gap` apart, each of the size.
// The gap is a widget of fixed width so that it scales with the buttons.
QHBoxLayout* ButtonRow(QWidget* parent, QPushButton* first, QPushButton* second, QSize size, int gap);
// Centres the dialog over the owner window, or on the screen without one.
void CentreOver(QDialog& dialog, QWidget* ownerWindow);
// The parameters' caption and title bar colour (0 keeps the bar's own), and
// their style book, or the owner window's when they name none.
void ApplyParams(QDialog& dialog, TitleBar& titleBar, QWidget* ownerWindow, const CallBackParams& params);
}  // namespace DialogChrome
