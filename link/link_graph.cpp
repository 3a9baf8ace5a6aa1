/*
 * Builds the link's parts in dependency order and hands them over as one owning graph. The master
 * comes first because the others are given it or its line settings; the area requests then need
 * the port check, and the guards need the area requests. The parts share one set of services, so
 * settings, session and messages are the same objects throughout.
 */
#include "link/link_graph.h"

namespace plinkqv {

LinkGraph BuildLinkGraph(const LinkGraphParts& p) {
    const LinkServices& services = p.link;
    // On the heap from the start, so the references handed out below stay good when the owning
    // pointer moves.
    auto master = std::make_unique<ModbusMaster>(services);
    auto probe = std::make_unique<ModbusIdProbe>(*master, services, p.pointer);
    // Takes the master's line settings rather than the master itself, so it must be built after
    // the master. The named fields here and below have to follow the order in which their struct
    // declares them, or the code won't compile.
    auto port_check =
        std::make_unique<PortReadiness>(PortReadinessServices{.settings = services.settings,
                                                              .port = services.port,
                                                              .line = master->LineSettings(),
                                                              .messages = services.messages,
                                                              .texts = p.texts,
                                                              .port_settings = p.port_settings,
                                                              .sys_root = p.sys_root});
    // Receives the port check by reference, which fixes its place after port_check and before the
    // guards.
    auto areas = std::make_unique<AreaRequests>(AreaRequestServices{.master = *master,
                                                                    .settings = services.settings,
                                                                    .session = services.session,
                                                                    .messages = services.messages,
                                                                    .texts = p.texts,
                                                                    .port_check = *port_check,
                                                                    .pointer = p.pointer,
                                                                    .locale = p.locale});
    auto guards =
        std::make_unique<SessionGuards>(SessionGuardServices{.master = *master,
                                                             .areas = *areas,
                                                             .clock = services.clock,
                                                             .session = services.session,
                                                             .messages = services.messages,
                                                             .texts = p.texts,
                                                             .program = p.program,
                                                             .network = p.network,
                                                             .errors = p.errors,
                                                             .dump_folder = p.dump_folder,
                                                             .view = p.view,
                                                             .password_prompt = p.password_prompt});
    auto requests =
        std::make_unique<StandardRequests>(StandardRequestServices{.master = *master,
                                                                   .settings = services.settings,
                                                                   .messages = services.messages,
                                                                   .texts = p.texts});
    // Moving the pointers transfers ownership without relocating the parts. LinkGraph declares the
    // master first and members are destroyed in reverse, so the parts that refer to the master,
    // the port check or the area requests go before them; keep that order when adding a part.
    return {.master = std::move(master),
            .probe = std::move(probe),
            .port_check = std::move(port_check),
            .areas = std::move(areas),
            .guards = std::move(guards),
            .requests = std::move(requests)};
}

}  // namespace plinkqv
