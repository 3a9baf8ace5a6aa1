#pragma once
// The I/O panel window, "Simulate IO": the simulated wiring of the device during a session. A row
// per unit (base, extensions A, B, C) with its eight input boxes, its two analog bars with their
// value labels and its four output lamps. The window shows its IoPanel and hands the user's clicks
// and drags to it; the panel's rules pair the boxes and bars, and the window shows what they
// changed at once. It exists only during a session, which creates (loads) and deletes (unloads) it;
// the window system cannot close it.
#include <QColor>
#include <QWidget>
#include <array>
#include <functional>

#include "document/ladder_program.h"
#include "document/session_flags.h"
#include "localization/screen_layout.h"
#include "localization/text_service.h"
#include "simulation/io_panel.h"

class QCheckBox;
class QKeyEvent;
class QLabel;
class QScrollBar;

namespace plinkqv {

inline constexpr int kIoPanelHelpContext = 250;

// An output lamp (one of OutputLampShapes): a small circle filled in the lamp's colour.
class LampShape : public QWidget {
public:
    explicit LampShape(QWidget* parent);
    QColor FillColor() const { return fill_; }
    void SetFillColor(const QColor& colour);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor fill_;
};

struct IoPanelWindowParts {
    IoPanel& panel;
    const LadderProgram& program;  // the model and the extension modules of the row rules
    const SessionFlags& session;   // simulation_with_device
    const TextService& texts;
    ScreenMetrics& metrics;
    // The main window's height and status_bar_offset, in twips, read at the first activation.
    std::function<int()> main_height;
    std::function<int()> status_bar_offset;
    // Simulation > Stop, for Shift+F5 in this window.
    std::function<void()> stop;
};

class IoPanelWindow : public QWidget, public IoPanelView {
    Q_OBJECT
public:
    // The load: the panel loaded from the program and the device flag, the window localised,
    // scaled and showing the panel. `parent` is the main window, which owns the panel window.
    IoPanelWindow(IoPanelWindowParts parts, QWidget* parent);
    ~IoPanelWindow() override;

    QWidget* RowsPicture;                             // the rows' container
    std::array<QWidget*, kPanelUnits> RowPictures{};  // the row of each unit
    std::array<QCheckBox*, kPanelInputCount> InputChecks{};
    std::array<QScrollBar*, kAnalogBarCount> AnalogScrollBars{};
    std::array<QLabel*, kAnalogBarCount> AnalogValueLabels{};  // the bars' value texts
    std::array<LampShape*, kOutputLampCount> OutputLampShapes{};
    std::array<QLabel*, kOutputLampCount> OutputLampLabels{};  // the lamps' captions

    void ShowInputCheck(int index, bool ticked) override;
    void ShowAnalogScroll(int index, int value) override;
    void ShowValueLabel(int index, std::string_view text) override;
    void ShowLampColor(int lamp, uint32_t rgb) override;
    void ShowRowEnabled(int unit, bool enabled) override;
    void ShowRowVisible(int unit, bool visible) override;
    void ShowAnalogControls(bool visible) override;

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Every activation: placed at the first one after the load, then the row rules applied.
    void Form_Activate();
    void InputChecks_Click(int index, bool ticked);
    void AnalogScrollBars_Change(int index, int value);
    // Shift+F5 stops the session; true when the key was that.
    bool HandleKey(const QKeyEvent& key);

    IoPanelWindowParts parts_;
    bool activated_ = false;  // the first activation after the load is done
};

}  // namespace plinkqv
