#include <QAction>

#include "app/device_session.h"
#include "app/frm_main.h"
#include "app/menu_commands.h"

namespace plinkqv {

// The toolbar's "Transfer" runs Transfer > Program.
void WireTransferCommands(frmMain& main, CommandContext& c) {
    QObject::connect(main.mnuTransferProg, &QAction::triggered, &main, [&c] {
        if (c.device) c.device->ShowTransferForm();
    });
}

}  // namespace plinkqv
