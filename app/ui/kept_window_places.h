#pragma once
// The places of the main window and its three child windows, kept before a mode that gives them
// sizes of its own (the print-footer mode, the printout in detail's print look) and put back to
// the pixel after it: their own size rules would derive a slightly different layout from the
// mode's sizes.
#include <vector>

#include <QPointer>
#include <QRect>
#include <QWidget>

namespace plinkqv {

class MainWindow;

class KeptWindowPlaces {
public:
    // The main window's state and place, then the frames of the editor, the error list and the
    // toolbox; what was kept before goes.
    void Keep(MainWindow& main);
    // Everything kept put back (nothing when nothing is kept), then forgotten. Run last on the
    // way out, after the steps that resize windows by their own rules.
    void Restore(MainWindow& main);

private:
    struct KeptPlace {
        QPointer<QWidget> window;
        QRect geometry;
    };

    Qt::WindowStates main_state_;
    // Main window first, then the editor (whose size rules move the error list), the error list
    // and the toolbox.
    std::vector<KeptPlace> kept_;
};

}  // namespace plinkqv
