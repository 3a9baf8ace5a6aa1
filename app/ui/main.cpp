/*
 * Sets up display scaling before QApplication exists, starts the program, and returns 1 without
 * entering the event loop if the start fails.
 */
#include <QApplication>

#include "app/ui/startup.h"
#include "localization/desktop_scale.h"
#include "localization/ui/window_font.h"

int main(int argc, char** argv) {
    plinkqv::UnscaledDisplayStart display;
    QApplication application(argc, argv);
    display.GiveBackDesktopScale();
    QApplication::setApplicationName("P-LINK QV");
    plinkqv::UseWindowFont();
    plinkqv::Application program;
    if (!program.Main(argc, argv)) return 1;
    return QApplication::exec();
}
