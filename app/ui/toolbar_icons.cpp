/*
 * Finds the picture for a toolbar image key in a fixed table and wraps it in an icon. The pictures
 * are XPM arrays included into the unnamed namespace, so their names stay local to this
 * translation unit.
 */
#include "app/ui/toolbar_icons.h"

#include <QPixmap>

namespace {

// The pictures, drawn by tools/make-icons.
#include "resources/icons/clock_transfer.xpm"
#include "resources/icons/copy.xpm"
#include "resources/icons/cut.xpm"
#include "resources/icons/end.xpm"
#include "resources/icons/find.xpm"
#include "resources/icons/help.xpm"
#include "resources/icons/new.xpm"
#include "resources/icons/open.xpm"
#include "resources/icons/parameters.xpm"
#include "resources/icons/paste.xpm"
#include "resources/icons/plinkqv.xpm"
#include "resources/icons/print.xpm"
#include "resources/icons/redo.xpm"
#include "resources/icons/save.xpm"
#include "resources/icons/simulation_with_pc.xpm"
#include "resources/icons/simulation_with_plc.xpm"
#include "resources/icons/transfer.xpm"
#include "resources/icons/undo.xpm"

// One row pairs a key with a pointer to an included array; no picture data is copied into the
// table.
struct ImageEntry {
    const char* key;
    const char* const* xpm;
};

constexpr ImageEntry kImages[] = {
    {"New", new_xpm},
    {"Open", open_xpm},
    {"Save", save_xpm},
    {"Print", print_xpm},
    {"Cut", cut_xpm},
    {"Copy", copy_xpm},
    {"Paste", paste_xpm},
    {"Undo", undo_xpm},
    {"Redo", redo_xpm},
    {"Find", find_xpm},
    {"SimulationWithPC", simulation_with_pc_xpm},
    {"SimulationWithPLC", simulation_with_plc_xpm},
    {"End", end_xpm},
    {"Parameters", parameters_xpm},
    {"Transfer", transfer_xpm},
    {"ClockTransfer", clock_transfer_xpm},
    {"Help", help_xpm},
    {"PlinkQv", plinkqv_xpm},
};

}  // namespace

namespace plinkqv {

// Keys are compared whole and with case, so "open" finds nothing while "Open" does. The pixmap is
// built on every call, which needs the Qt GUI application to exist already.
QIcon ToolbarIcon(const std::string& key) {
    for (const ImageEntry& entry : kImages)
        if (key == entry.key) return QIcon(QPixmap(entry.xpm));
    return QIcon();
}

}  // namespace plinkqv
