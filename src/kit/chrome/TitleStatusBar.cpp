/*
 * Reserves room on the right for a size grip and moves the grip to the lower right corner at each
 * resize.
 */
#include "kit/chrome/TitleStatusBar.h"

#include <QSizeGrip>

namespace {
constexpr int kGripInset = 3;
}

TitleStatusBar::TitleStatusBar(QWidget* parent) : QWidget(parent), F_SizeGrip(new QSizeGrip(this)) {
  setObjectName(QStringLiteral("StautsBar"));
  F_SizeGrip->setObjectName(QStringLiteral("F_SizeGrip"));
  F_SizeGrip->resize(kGripSize, kGripSize);
  // 16 for the grip and 3 on each side make 22.
  setContentsMargins(0, 0, kGripSize + 2 * kGripInset, 0);
}

void TitleStatusBar::resizeEvent(QResizeEvent*) {
  F_SizeGrip->move(width() - kGripSize - kGripInset, height() - kGripSize - kGripInset);
}
