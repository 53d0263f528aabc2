#pragma once
// The scale dialog: two sliders, the menu and status bar scale and the
// content scale, in percent. Every movement is reported at once; there is
// no OK or Cancel, the last values stay when the dialog is closed.
#include <QDialog>
#include <functional>

class TitleBar;
class TrackBar;

// Receives (content scale, menu-bar scale) as factors, 1.0 being 100 %.
using ScaleCallBack = std::function<void(float contentScale, float menuBarScale)>;

class ScaleDialog : public QDialog {
  Q_OBJECT
 public:
  explicit ScaleDialog(QWidget* owner);

  TitleBar* tbScale = nullptr;
  QWidget* layScale = nullptr;
  TrackBar* trabMenuScale = nullptr;
  TrackBar* trabScale = nullptr;

  void SetCallBack(ScaleCallBack callBack) { FCallBack = std::move(callBack); }

 private:
  void Report();
  ScaleCallBack FCallBack;
};

// Opens the dialog over the owner window and returns when it has closed.
void ShowScaleDialog(QWidget* owner, const QString& caption, const ScaleCallBack& callBack, float contentScale,
                     float menuBarScale);
