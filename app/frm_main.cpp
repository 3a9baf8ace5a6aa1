/*
 * Gives the main window its caption and its 1000 by 700 starting size.
 */
#include "app/frm_main.h"

#include "platform/message_service.h"

namespace plinkqv {

frmMain::frmMain(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle(kProgramTitle);
    resize(1000, 700);
}

}  // namespace plinkqv
