/*
 * Builds a read-only text box that wraps long lines and lets its text be selected by mouse or
 * keyboard, then frames it in the border colour and opacity the base view holds.
 */
#include "views/SchemaView.h"

#include <QLayout>
#include <QPlainTextEdit>

#include "kit/style/StylePatches.h"

SchemaView::SchemaView(QObject* owner) : ContentView(owner, QStringLiteral("layDBSchemaRoot")) {
  setObjectName(QStringLiteral("TfrmDBSchema"));
  mmoDBSchema = new QPlainTextEdit(Root());
  mmoDBSchema->setObjectName(QStringLiteral("mmoDBSchema"));
  mmoDBSchema->setReadOnly(true);
  mmoDBSchema->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  mmoDBSchema->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  mmoDBSchema->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  mmoDBSchema->setContextMenuPolicy(Qt::NoContextMenu);
  // The selection stays marked while another control has the focus.
  QPalette palette = mmoDBSchema->palette();
  for (const QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
    palette.setColor(QPalette::Inactive, role, palette.color(QPalette::Active, role));
  mmoDBSchema->setPalette(palette);
  Root()->layout()->addWidget(mmoDBSchema);
  BorderFrame* frame = StylePatches::AddBorderRectangle(*mmoDBSchema, true);
  frame->SetFrameMargins(QMargins(1, 1, 1, 1));
  // Inside a constructor this virtual call reaches SchemaView's own override, which uses the text
  // box, so the box must exist by now.
  ApplyBorder();
}

// The frame is asked for again on each call; no pointer to it is kept.
void SchemaView::ApplyBorder() {
  BorderFrame* frame = StylePatches::AddBorderRectangle(*mmoDBSchema, false);
  frame->SetStroke(BorderColor());
  frame->SetStrokeOpacity(BorderOpacity());
}
