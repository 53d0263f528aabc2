#pragma once
// Fills a page only when the user can see it: a request made while the page
// is hidden marks it stale, and the page is filled the next time it is
// shown (its tab comes to the front, or the window appears).
#include <QObject>
#include <functional>

class QWidget;

class FillWhenShown : public QObject {
  Q_OBJECT
 public:
  // `fill` answers false when it could not fill the page yet; the page then
  // stays stale until the next Refresh or show.
  FillWhenShown(QWidget& page, std::function<bool()> fill);

  // Marks the page stale and fills it when it is visible.
  void Request();
  // Fills a stale page when it is visible.
  void Refresh();
  bool Stale() const { return FStale; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget& FPage;
  std::function<bool()> FFill;
  bool FStale = false;
};
