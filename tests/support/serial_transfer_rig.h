#pragma once
// The program transfer over a real serial line: its own link parts on COM 7 (a PtyLink's end B)
// and the transfer rig with `link_timing` and `transfer_timing`. One per transfer, so
// each records only its own messages. Needs a QCoreApplication for as long as it lives.
#include "tests/support/pty_link.h"
#include "tests/support/transfer_rig.h"

namespace plinkqv::test {

struct SerialTransferRig : SerialLinkParts {
    explicit SerialTransferRig(LinkTiming link_timing = {}, TransferTiming transfer_timing = {})
        : rig({.port = port,
               .clock = clock,
               .settings = settings,
               .session = session,
               .state = state,
               .messages = messages,
               .windows = windows,
               .timing = link_timing},
              transfer_timing) {}

    TransferRig rig;
};

}  // namespace plinkqv::test
