#pragma once
// The program transfer over a real serial line: its own link parts on COM 7 (a PtyLink's end B),
// a master with `link_timing` and the transfer rig with `transfer_timing`. One per transfer, so
// each records only its own messages. Needs a QCoreApplication for as long as it lives.
#include "tests/support/pty_link.h"
#include "tests/support/transfer_rig.h"

namespace plinkqv::test {

struct SerialTransferRig : SerialLinkParts {
    explicit SerialTransferRig(LinkTiming link_timing = {}, TransferTiming transfer_timing = {})
        : master(Services(link_timing)),
          rig({.port = port,
               .clock = clock,
               .master = master,
               .settings = settings,
               .session = session,
               .state = state,
               .messages = messages,
               .windows = windows},
              transfer_timing) {}

    ModbusMaster master;
    TransferRig rig;
};

}  // namespace plinkqv::test
