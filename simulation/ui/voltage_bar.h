#pragma once
// A voltage bar of the device simulator: a vertical scroll bar the size of an input switch, on
// the simulator's white drawing. At that size the platform's bar fills its track with its thumb
// and draws in the window's white; this one keeps short arrow buttons and a short thumb, so
// that its track takes clicks, and draws a grey track, a dark thumb and black arrows in its own
// palette, set once.
#include <QScrollBar>
#include <memory>

namespace plinkqv {

class VoltageBarStyle;

class VoltageBar : public QScrollBar {
public:
    explicit VoltageBar(QWidget* parent);
    ~VoltageBar() override;

private:
    std::unique_ptr<VoltageBarStyle> style_;
};

}  // namespace plinkqv
