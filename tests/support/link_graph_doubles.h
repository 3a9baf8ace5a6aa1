#pragma once
// What the link's graph needs beside the link, for the rigs of the master's requests that do not
// look at the guards' side: the texts, a scripted port settings dialog, a pointer recorder, an
// empty program with its error list, a recorded session view and a scripted password prompt.
#include "checker/compiled_network.h"
#include "checker/error_list.h"
#include "document/ladder_program.h"
#include "link/link_graph.h"
#include "localization/text_service.h"
#include "tests/support/device_request_doubles.h"
#include "tests/support/port_doubles.h"
#include "tests/support/session_guard_doubles.h"
#include "tests/support/test_support.h"

namespace plinkqv::test {

struct LinkGraphDoubles {
    TextService texts;
    ScriptedPortSettings port_settings;
    RecordingScreenPointer pointer;
    ScratchFolder scratch;
    LadderProgram program;
    CompiledNetwork network;
    ErrorList errors{texts};
    RecordingSessionView view;
    ScriptedPasswordPrompt prompt;

    // The graph over the link's services (its timing too) and these doubles.
    LinkGraph Graph(const LinkServices& link, LocaleFormats locale = {}) {
        return BuildLinkGraph({.port = link.port,
                               .clock = link.clock,
                               .settings = link.settings,
                               .session = link.session,
                               .state = link.state,
                               .messages = link.messages,
                               .windows = link.windows,
                               .texts = texts,
                               .pointer = pointer,
                               .port_settings = port_settings,
                               .sys_root = "",
                               .locale = std::move(locale),
                               .program = program,
                               .network = network,
                               .errors = errors,
                               .dump_folder = scratch.path(),
                               .view = view,
                               .password_prompt = prompt,
                               .timing = link.timing});
    }
};

}  // namespace plinkqv::test
