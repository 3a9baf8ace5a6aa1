#pragma once
// The about box (Help > About), with its hidden credits that Shift and the right mouse button
// reveal over the logo.
#include <QDialog>
#include <QTimer>
#include <functional>

#include "app/about_credits.h"
#include "localization/screen_layout.h"
#include "localization/text_service.h"

class QLabel;
class QPushButton;

namespace plinkqv {

class AboutDialog : public QDialog {
    Q_OBJECT
public:
    // `random01` gives numbers in [0, 1) for the credits' colour changes.
    AboutDialog(const TextService& texts, ScreenMetrics& metrics,
                const DisplayMetricsSource& display, std::function<double()> random01 = {},
                QWidget* parent = nullptr);

    QLabel* TitleLabel;
    QLabel* VersionLabel;
    QLabel* LogoPicture;
    QLabel* CreditsLabel;
    QPushButton* OkButton;
    QTimer CreditsTimer;  // 50 ms

    const CreditsScroller& Credits() const { return credits_; }
    void CreditsTimer_Timer();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ShowCredits();

    CreditsScroller credits_;
    std::function<double()> random01_;
};

}  // namespace plinkqv
