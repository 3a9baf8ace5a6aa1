#include "link/link_graph.h"

namespace plinkqv {

LinkGraph BuildLinkGraph(const LinkGraphParts& p) {
    const LinkServices services{.port = p.port,
                                .clock = p.clock,
                                .settings = p.settings,
                                .session = p.session,
                                .state = p.state,
                                .messages = p.messages,
                                .windows = p.windows,
                                .timing = p.timing};
    auto master = std::make_unique<ModbusMaster>(services);
    auto probe = std::make_unique<ModbusIdProbe>(*master, services, p.pointer);
    auto port_check =
        std::make_unique<PortReadiness>(PortReadinessServices{.settings = p.settings,
                                                              .port = p.port,
                                                              .line = master->LineSettings(),
                                                              .messages = p.messages,
                                                              .texts = p.texts,
                                                              .port_settings = p.port_settings,
                                                              .sys_root = p.sys_root});
    auto areas = std::make_unique<AreaRequests>(AreaRequestServices{.master = *master,
                                                                    .settings = p.settings,
                                                                    .session = p.session,
                                                                    .messages = p.messages,
                                                                    .texts = p.texts,
                                                                    .port_check = *port_check,
                                                                    .pointer = p.pointer,
                                                                    .locale = p.locale});
    auto guards =
        std::make_unique<SessionGuards>(SessionGuardServices{.master = *master,
                                                             .areas = *areas,
                                                             .clock = p.clock,
                                                             .session = p.session,
                                                             .messages = p.messages,
                                                             .texts = p.texts,
                                                             .program = p.program,
                                                             .network = p.network,
                                                             .errors = p.errors,
                                                             .dump_folder = p.dump_folder,
                                                             .view = p.view,
                                                             .password_prompt = p.password_prompt});
    auto requests = std::make_unique<StandardRequests>(StandardRequestServices{
        .master = *master, .settings = p.settings, .messages = p.messages, .texts = p.texts});
    return {.master = std::move(master),
            .probe = std::move(probe),
            .port_check = std::move(port_check),
            .areas = std::move(areas),
            .guards = std::move(guards),
            .requests = std::move(requests)};
}

}  // namespace plinkqv
