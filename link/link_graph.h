#pragma once
// The link's service graph: the master on the main port, the device-address probe, the port
// check, the area requests, the session guards and the standard requests, wired once here over
// what the program (or a test) gives them. The program and every test rig build it with
// BuildLinkGraph; each part lives on the heap, so the graph may move while its parts keep
// pointing at each other.
#include <memory>
#include <string>

#include "checker/compiled_network.h"
#include "checker/error_list.h"
#include "document/ladder_program.h"
#include "document/session_flags.h"
#include "link/area_requests.h"
#include "link/link_settings.h"
#include "link/link_state.h"
#include "link/link_timing.h"
#include "link/link_windows.h"
#include "link/modbus_id_probe.h"
#include "link/modbus_master.h"
#include "link/port_readiness.h"
#include "link/session_guards.h"
#include "link/standard_requests.h"
#include "localization/text_service.h"
#include "platform/link_clock.h"
#include "platform/locale_formats.h"
#include "platform/message_service.h"
#include "platform/screen_pointer.h"
#include "platform/serial_transport.h"

namespace plinkqv {

// What the graph runs on: the parts keep references to these, copies of the folders and formats.
struct LinkGraphParts {
    // The master's services (its timing too), which the other parts share.
    LinkServices link;
    const TextService& texts;
    ScreenPointer& pointer;
    // The port check's: the port settings dialog it opens, where sysfs lies.
    PortSettingsView& port_settings;
    std::string sys_root;
    LocaleFormats locale;  // the device date and time in the system's formats
    // The guards': the program they check and compile, the error list, where the compile writes
    // its dump, the main window's steps and the password prompt.
    const LadderProgram& program;
    CompiledNetwork& network;
    const ErrorList& errors;
    std::string dump_folder;
    DeviceSessionView& view;
    PasswordPrompt& password_prompt;
};

struct LinkGraph {
    std::unique_ptr<ModbusMaster> master;
    std::unique_ptr<ModbusIdProbe> probe;
    std::unique_ptr<PortReadiness> port_check;  // reads the master's line settings
    std::unique_ptr<AreaRequests> areas;
    std::unique_ptr<SessionGuards> guards;
    std::unique_ptr<StandardRequests> requests;
};

LinkGraph BuildLinkGraph(const LinkGraphParts& parts);

}  // namespace plinkqv
