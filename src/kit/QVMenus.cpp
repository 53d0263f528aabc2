/*
 * Creates named menu entries and menu bars under the bar or form passed in.
 */
#include "kit/QVMenus.h"

namespace QVMenus {

TQVMenuButton* AddEntry(TQVMenuBar* bar, const char* name, const QString& text) {
  auto* entry = new TQVMenuButton(bar);
  entry->setObjectName(QLatin1String(name));
  entry->SetButtonText(text);
  return entry;
}

TQVMenuBar* AddMenu(QWidget* form, const char* name, TQVMenuButton* target) {
  auto* bar = new TQVMenuBar(form);
  bar->setObjectName(QLatin1String(name));
  // The name is set first, since SetTargetButton compares bars through MenuTree::SameName.
  bar->SetTargetButton(target);
  return bar;
}

}  // namespace QVMenus
