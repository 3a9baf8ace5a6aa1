/*
 * Starts Qt, shows the main window and returns the event loop's exit code.
 */
#include <QApplication>

#include "app/frm_main.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName("P-LINK QV");
    plinkqv::frmMain window;
    window.show();
    return QApplication::exec();
}
