/*
 * Keeps the main window's state and geometry as the first entry and the child frames after it, an
 * order that Restore relies on when it treats the front entry apart.
 */
#include "app/ui/kept_window_places.h"

#include "app/ui/main_window.h"

namespace plinkqv {

void KeptWindowPlaces::Keep(MainWindow& main) {
    main_state_ = main.windowState();
    kept_.clear();
    kept_.push_back({&main, main.geometry()});
    for (QWidget* child : {main.editor_window, main.error_list_window, main.toolbox_window})
        if (QWidget* frame = main.FrameOf(child)) kept_.push_back({frame, frame->geometry()});
}

void KeptWindowPlaces::Restore(MainWindow& main) {
    if (kept_.empty()) return;
    // The state goes back before the geometry, so that the size is applied to a window that has
    // already left the mode's state.
    if (main.windowState() != main_state_) main.setWindowState(main_state_);
    // A maximised window's place is the screen's; a window of its own size gets it back.
    constexpr Qt::WindowStates kScreenPlaced =
        Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized;
    if (!(main_state_ & kScreenPlaced) && main.geometry() != kept_.front().geometry)
        main.setGeometry(kept_.front().geometry);
    // A frame destroyed in the meantime has a null pointer and is passed over.
    for (size_t i = 1; i < kept_.size(); ++i)
        if (kept_[i].window && kept_[i].window->geometry() != kept_[i].geometry)
            kept_[i].window->setGeometry(kept_[i].geometry);
    kept_.clear();
}

}  // namespace plinkqv
