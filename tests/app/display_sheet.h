#pragma once
// A window as a display shows it, held against the same window on a display at 96 DPI: its place
// and size in device pixels, the device rectangle of every widget inside it, and for the windows
// that ask for it a grab in device pixels. The run on the 96-DPI display writes the sheets into a
// folder; the runs on the other displays read them back and list every difference.
#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

namespace plinkqv::test {

// A grab differs in an 8 x 8-pixel block when the block's mean colour is more than 16 % of the
// full range away from the other's in any channel. Grabs of different sizes differ everywhere.
struct BlockDifference {
    int differing = 0;
    int blocks = 0;
};
BlockDifference CompareBlocks(const QImage& a, const QImage& b);

// A rectangle in device pixels on the widget's screen.
QRect DeviceRect(const QRect& logical, double ratio);

class DisplaySheets {
public:
    // `folder` holds the 96-DPI sheets; `reference` says this run writes them.
    DisplaySheets(QString folder, bool reference);
    // From PLINKQV_DISPLAY_SHEETS (the folder) and PLINKQV_DISPLAY_REFERENCE=1; none when the
    // run names no folder.
    static std::optional<DisplaySheets> FromEnvironment();

    bool Reference() const { return reference_; }
    // Records or holds against its sheet the window (under `name`), with its grab when `grab`.
    void Measure(const QWidget* window, const QString& name, bool grab);
    // "name: ..." for every difference found so far.
    const QStringList& Differences() const { return differences_; }

private:
    QString folder_;
    bool reference_;
    QStringList differences_;
};

}  // namespace plinkqv::test
