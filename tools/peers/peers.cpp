#include "peers/peers.h"

#include <algorithm>
#include <iostream>

#include "common/station/folders.h"
#include "data/tables/config.h"
#include "data/tables/filial.h"
#include "data/tables/pastatr.h"
#include "peers/components.h"
#include "peers/folder_sender.h"
#include "peers/monitor.h"
#include "peers/tef_client.h"
#include "platform/base/attempt.h"
#include "platform/base/text.h"
#include "platform/tables/table_file.h"

namespace orvak::peers {
namespace {

/// After this long without news the folders are looked at anyway, in case one was removed and made anew.
constexpr std::chrono::milliseconds idleLook{1000};

std::optional<tables::Row> firstRow(const os::FileSystem& files, const os::Path& folder,
                                    const tables::TableDef& table) {
    const Result<tables::Table> opened = tables::TableFile{files, folder, table}.tryOpen();
    return opened ? opened->rows().first() : std::nullopt;
}

/// Unlike the product's own list, it makes no table where there is none.
std::vector<common::Company> companiesOf(const os::FileSystem& files) {
    namespace pastatr = data::pastatr;
    std::vector<common::Company> companies;
    const Result<tables::Table> list = tables::TableFile{files, files.home(), pastatr::table}.tryOpen();
    if (!list) return companies;
    for (const tables::Row& row : list->rows()) {
        companies.push_back({row[pastatr::nomeemp], row[pastatr::pasta], row[pastatr::rede]});
    }
    return companies;
}

bool sendsThroughMonitor(const os::FileSystem& files, const common::Company& company) {
    const auto settings = firstRow(files, company.folder, data::config::table);
    return settings && (*settings)[data::config::tipoint] == "A";
}

void complainOf(const Result<void>& outcome) {
    if (!outcome) std::cerr << "peers: " << outcome.error().message() << '\n';
}

}  // namespace

std::string defaultSchemaFolder() {
    return ORVAK_SCHEMA_FOLDER;
}

Peers::Peers(const os::FileSystem& files, const Clock& clock, std::string schemaFolder)
    : world_{os::FileSystem{files.root(), files.home()}, clock, std::move(schemaFolder)} {
    install();
    duty_ = os::SingleInstance::claim(os::FileSystem{files.root(), homeFolder}, "peers");
    if (!duty_) return;
    if (!world_.is(Mode::normal)) setMode(Mode::normal);
    thread_ = std::thread{[this] { serve(); }};
}

Peers::~Peers() {
    world_.closing = true;
    doorbell_.ringForGood();
    if (thread_.joinable()) thread_.join();
}

Result<std::shared_ptr<os::Component>> Peers::create(std::string_view progId) {
    if (equalIgnoringCase(progId, "NFeX.spdNFeX")) return nfeComponent(world_, state_);
    if (equalIgnoringCase(progId, "NFCeX.spdNFCeX")) return nfceComponent(world_, state_);
    if (equalIgnoringCase(progId, "NFe_util_2G.util")) return batchLibrary(world_);
    if (equalIgnoringCase(progId, "BoletoX.spdBoletoX")) return slipBank_.component();
    return os::componentNotInstalled(progId);
}

int Peers::play(const os::Command& command) const {
    if (!equalIgnoringCase(command.program.name(), danfePrinterName)) return 0;
    const Result<void> printed = attempt([&] { runDanfePrinter(world_, command.arguments); });
    complainOf(printed);
    return printed ? 0 : 1;
}

void Peers::install() {
    namespace config = data::config;
    std::vector<os::Path> monitors{common::defaultMonitorFolder};
    for (const common::Company& company : companiesOf(world_.files)) {
        const auto settings = firstRow(world_.files, company.folder, config::table);
        const auto emitter =
            firstRow(world_.files, company.network.empty() ? company.folder : company.network, data::filial::table);
        if (!settings || !emitter) continue;
        if (state_.empty()) state_ = left((*emitter)[data::filial::cod_mun], 2);
        world_.firms.try_emplace(format("{:0>14}", digitsOnly((*emitter)[data::filial::cgc])), company.folder);

        const os::Path monitor = (*settings)[config::monitor];
        if (!monitor.empty() && std::ranges::count(monitors, monitor) == 0) monitors.push_back(monitor);
        const SenderFolders folders{digitsOnly((*emitter)[data::filial::cgc]), (*settings)[config::enviorp],
                                    (*settings)[config::retornorp], (*settings)[config::assinado],
                                    [this, company] { return !sendsThroughMonitor(world_.files, company); }};
        if (!folders.outbox.empty()) watchers_.push_back(folderSenderFor(world_, folders));
    }
    world_.authority.serve(state_);
    world_.transport.serve(state_);
    for (const os::Path& folder : monitors) {
        Result<std::unique_ptr<Watcher>> monitor = attempt([&] { return monitorIn(world_, folder, state_); });
        if (!monitor) {
            complainOf(monitor.error());
            continue;
        }
        watchers_.push_back(std::move(*monitor));
    }
    watchers_.push_back(tefClient(world_));
    for (const auto& watcher : watchers_) {
        for (const os::Path& folder : watcher->folders()) world_.files.makeFolder(folder);
    }
}

void Peers::serve() {
    world_.schemas.prepare(noteSchema);
    while (!world_.closing) {
        for (const auto& watcher : watchers_) {
            for (const os::Path& folder : watcher->folders()) doorbell_.watch(world_.files.nativePath(folder));
            complainOf(attempt([&] { watcher->serve(); }));
        }
        doorbell_.wait(idleLook);
    }
}

}  // namespace orvak::peers
