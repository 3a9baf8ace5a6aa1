#pragma once
// What the link's graph needs beside the link, and the one way the rigs fill its parts: from a
// link's services and a rig's doubles, with what differs between rigs named.
#include <string>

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

// What differs between the rigs' graphs: the guards' view, where the compile writes its dump, the
// device date and time formats and the link's timing.
struct RigGraphOptions {
    DeviceSessionView& view;
    std::string dump_folder;
    LocaleFormats locale{};
    LinkTiming timing{};
};

// The graph's parts over `link` (anything with the link's port, clock, settings, session, state,
// messages and windows) and the doubles a rig owns under the names of the graph's parts: texts,
// pointer, port_settings, program, network, errors and prompt. The port check reads no sysfs.
template <typename Link, typename Doubles>
LinkGraphParts RigGraphParts(Link& link, Doubles& doubles, RigGraphOptions options) {
    return {.link = {.port = link.port,
                     .clock = link.clock,
                     .settings = link.settings,
                     .session = link.session,
                     .state = link.state,
                     .messages = link.messages,
                     .windows = link.windows,
                     .timing = options.timing},
            .texts = doubles.texts,
            .pointer = doubles.pointer,
            .port_settings = doubles.port_settings,
            .sys_root = "",
            .locale = std::move(options.locale),
            .program = doubles.program,
            .network = doubles.network,
            .errors = doubles.errors,
            .dump_folder = std::move(options.dump_folder),
            .view = options.view,
            .password_prompt = doubles.prompt};
}

// The doubles of the rigs of the master's requests that do not look at the guards' side: the
// texts, a scripted port settings dialog, a pointer recorder, an empty program with its error
// list, a recorded session view and a scripted password prompt.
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
        return BuildLinkGraph(RigGraphParts(link, *this,
                                            {.view = view,
                                             .dump_folder = scratch.path(),
                                             .locale = std::move(locale),
                                             .timing = link.timing}));
    }
};

}  // namespace plinkqv::test
