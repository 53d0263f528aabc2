#pragma once
// The scale dialog: two sliders, the menu and status bar scale and the
// content scale, in percent. Every movement is reported at once; there is
// no OK or Cancel, the last values stay when the dialog is closed.
#include <QDialog>
#include <functional>

class TQVTitleBar;
class TQVTrackBar;

// Receives (content scale, menu-bar scale) as factors, 1.0 being 100 %.
using TScaleSetCallBack = std::function<void(float contentScale, float menuBarScale)>;

class TfrmScaleSet : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmScaleSet(QWidget* owner);

  TQVTitleBar* tbScale = nullptr;
  QWidget* layScale = nullptr;
  TQVTrackBar* trabMenuScale = nullptr;
  TQVTrackBar* trabScale = nullptr;

  void SetCallBack(TScaleSetCallBack callBack) { FCallBack = std::move(callBack); }

 private:
  void Report();
  TScaleSetCallBack FCallBack;
};

// Opens the dialog over the owner window and returns when it has closed.
void ShowScaleDialog(QWidget* owner, const QString& caption, const TScaleSetCallBack& callBack, float contentScale,
                     float menuBarScale);
