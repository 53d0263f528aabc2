/*
 * Builds a splitter with a two-column grid on the left and a read-only text on the right, and
 * fills the grid from "name=value" entries. The constructor creates all widgets first and applies
 * the border last; from then on the base class calls ApplyBorder whenever the colour or opacity
 * changes. The text on the right is only created and framed here, while its content is set through
 * the public pointer.
 */
#include "views/DatabaseParamsView.h"

#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QVBoxLayout>

#include "kit/grid/GridUtils.h"
#include "kit/grid/StringGrid.h"
#include "kit/grid/StripedRows.h"
#include "kit/style/StylePatches.h"

namespace {
QLabel* Caption(const QString& name, const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  label->setAlignment(Qt::AlignCenter);
  label->setFixedHeight(29);
  return label;
}
}  // namespace

DatabaseParamsView::DatabaseParamsView(QObject* owner) : ContentView(owner, QStringLiteral("layDBParamsRoot")) {
  setObjectName(QStringLiteral("TfrmDBParams"));
  splDBparams = new QSplitter(Qt::Horizontal, Root());
  splDBparams->setObjectName(QStringLiteral("splDBparams"));
  // With collapsing off, dragging the handle stops at the panes' minimum widths, 400 on the left
  // and 150 on the right.
  splDBparams->setChildrenCollapsible(false);
  Root()->layout()->addWidget(splDBparams);

  auto* layParams = new QWidget(splDBparams);
  layParams->setObjectName(QStringLiteral("layParams"));
  layParams->setMinimumWidth(400);
  auto* paramsLayout = new QVBoxLayout(layParams);
  paramsLayout->setContentsMargins(0, 0, 0, 0);
  paramsLayout->setSpacing(0);
  paramsLayout->addWidget(Caption(QStringLiteral("lblParamsHeader"), QStringLiteral("连接参数"), layParams));
  strgParams = new StringGrid(layParams);
  strgParams->setObjectName(QStringLiteral("strgParams"));
  strgParams->SetBaseRowHeight(29);
  strgParams->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // ApplyBorder casts the grid's delegate to this type without a check, so the two places must
  // change together.
  strgParams->setItemDelegate(new StripedRowDelegate(strgParams));
  strgParams->AddColumn(QStringLiteral("参数"), 150);
  strgParams->AddColumn(QStringLiteral("值"), 250);
  strgParams->horizontalHeader()->setStretchLastSection(true);
  strgParams->horizontalHeader()->setMinimumSectionSize(100);
  paramsLayout->addWidget(strgParams);

  auto* layOther = new QWidget(splDBparams);
  layOther->setMinimumWidth(150);
  auto* otherLayout = new QVBoxLayout(layOther);
  otherLayout->setContentsMargins(0, 0, 0, 0);
  otherLayout->setSpacing(0);
  otherLayout->addWidget(
      Caption(QStringLiteral("lblOtherParamsHeader"), QStringLiteral("其它参数和数据库结构等信息"), layOther));
  mmoOtherParams = new QPlainTextEdit(layOther);
  mmoOtherParams->setObjectName(QStringLiteral("mmoOtherParams"));
  mmoOtherParams->setReadOnly(true);
  // Shown only, never edited; but it can be selected and copied.
  mmoOtherParams->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  mmoOtherParams->setContextMenuPolicy(Qt::NoContextMenu);
  mmoOtherParams->setLineWrapMode(QPlainTextEdit::NoWrap);
  otherLayout->addWidget(mmoOtherParams);
  // Index 1 is the right pane; the left one keeps the default factor 0, so extra width goes to the
  // text.
  splDBparams->setStretchFactor(1, 1);
  StylePatches::PatchGridStyle(*strgParams, true);
  StylePatches::AddBorderRectangle(*mmoOtherParams, true);
  // ApplyBorder dereferences the grid, the text and the splitter, so it can run only once all
  // three exist.
  ApplyBorder();
}

// The frames take the border colour; the splitter is tinted with it.
void DatabaseParamsView::ShowParams(const QStringList& params) {
  StringGrid& grid = *strgParams;
  // Clearing comes before the test for an empty list, so that no rows of an earlier call remain.
  GridUtils::ClearGridRows(grid);
  if (params.isEmpty()) return;
  grid.BeginUpdate();
  grid.SetRowCount(params.size());
  for (int row = 0; row < params.size(); ++row) {
    const QString& entry = params.at(row);
    // Only the first "=" separates, so a value may contain more of them: "a=b=c" gives the name
    // "a" and the value "b=c".
    const qsizetype equals = entry.indexOf(QLatin1Char('='));
    // Without an "=" the index is -1, for which left() returns the whole entry.
    grid.SetCells(0, row, entry.left(equals));
    grid.SetCells(1, row, equals < 0 ? QString() : entry.mid(equals + 1));
  }
  grid.EndUpdate();
}

void DatabaseParamsView::ApplyBorder() {
  for (QWidget* framed : {static_cast<QWidget*>(strgParams), static_cast<QWidget*>(mmoOtherParams)}) {
    // The frame is used without a null check, so both widgets must get one back here.
    BorderFrame* frame = StylePatches::AddBorderRectangle(*framed, false);
    frame->SetStroke(BorderColor());
    frame->SetStrokeOpacity(BorderOpacity());
  }
  StylePatches::AddSplitterTint(*splDBparams, BorderColor(), StylePatches::kSplitterTintOpacity);
  GridUtils::StyleGridHeader(*strgParams, Qt::AlignCenter, 0xFFFFFFFF, 29, 0.4f);
  static_cast<StripedRowDelegate*>(strgParams->itemDelegate())->SetBorderColor(BorderColor());
  // The delegate's colour becomes visible only when the rows are painted again.
  strgParams->viewport()->update();
}
