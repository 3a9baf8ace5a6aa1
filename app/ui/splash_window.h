#pragma once
// The splash window: shown modally at start-up for four seconds, or until a click or a key on
// its picture.
#include <QDialog>
#include <QTimer>

#include "localization/screen_layout.h"
#include "localization/text_service.h"

class QLabel;

namespace plinkqv {

class SplashWindow : public QDialog {
    Q_OBJECT
public:
    // `main_window` shows the hourglass while the splash is up (may be null).
    SplashWindow(const TextService& texts, ScreenMetrics& metrics,
                 const DisplayMetricsSource& display, QWidget* main_window = nullptr,
                 QWidget* parent = nullptr);

    QLabel* TitleLabel;
    QLabel* VersionLabel;
    QLabel* LogoPicture;
    QTimer SplashTimer;  // 4000 ms, started by the load

    // The timer's tick, a click on the picture and a key on it all end the splash.
    void SplashTimer_Timer();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Centred on the screen whatever the main window's place and size.
    void showEvent(QShowEvent* event) override;

private:
    void CloseSplash();

    QWidget* main_window_;
};

}  // namespace plinkqv
