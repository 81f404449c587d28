// The kinds of the names family whose folder belongs to someone else: the peers' folders that our side sweeps, and
// another company's tables that the transfers write, each leading back into ours by a link or as another name.

#include <filesystem>

#include "common/installation/company_list.h"
#include "common/settings/installation_settings.h"
#include "data/tables/apagar.h"
#include "data/tables/cliente.h"
#include "data/tables/config.h"
#include "data/tables/endpasta.h"
#include "data/tables/entra.h"
#include "data/tables/estoque.h"
#include "data/tables/forneced.h"
#include "data/tables/nfiscal.h"
#include "data/tables/notasaid.h"
#include "data/tables/receber.h"
#include "data/tables/saida.h"
#include "exchange/transfers/branch_products.h"
#include "exchange/transfers/order_transfer.h"
#include "fiscal/senders/acbr/channel.h"
#include "fiscal/senders/exchange/job.h"
#include "fiscal/senders/uninfe/printing.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "sales/tef/exchange.h"
#include "soak/impatient_attendant.h"
#include "soak/inspection.h"
#include "soak/name_tries.h"
#include "stock/entries/note_transfer.h"

namespace orvak::soak::names {
namespace {

namespace fs = std::filesystem;
namespace d = data;

/// As prepareSetNames leaves them: another company's folder, the pre-sale order and the purchase note with its
/// supplier.
const os::Path otherCompany{"C:\\OUTRA"};
constexpr char order[] = "0300001";
constexpr char note[] = "000123";
constexpr char noteSupplier[] = "01002";

/// Makes `name` a symbolic link to `target`, or another name of it, in place of whatever was there.
void leadTo(const os::FileSystem& files, const os::Path& name, const os::Path& target, bool hard) {
    const fs::path place = files.nativePath(name);
    fs::remove_all(place);
    fs::create_directories(place.parent_path());
    if (hard) {
        fs::create_hard_link(files.nativePath(target), place);
    } else {
        fs::create_symlink(files.nativePath(target), place);
    }
}

std::vector<os::Path> filesOf(const os::FileSystem& files, const os::Path& folder) {
    std::vector<os::Path> found = files.list(folder / "*");
    std::ranges::sort(found, {}, [](const os::Path& path) { return path.text(); });
    return found;
}

// ---- A peer's folder.

/// A folder that one of our sides sweeps, and how: by pattern or one named file at a time.
struct Peer {
    const char* name;
    std::function<os::Path(senders::Job&)> folder;
    /// Files that the peer leaves there, which the sweep takes.
    std::vector<std::string> leftovers;
    std::function<void(senders::Job&)> sweep;
};

const std::array peers{
    Peer{"uninfe.erro",
         [](senders::Job& job) { return senders::uninfe::foldersOf(job).setAside(); },
         {"a-nfe.xml", "b.err"},
         [](senders::Job& job) { senders::uninfe::channelFor(job).clearErrors(); }},
    Peer{"uninfe.retorno",
         [](senders::Job& job) { return senders::uninfe::foldersOf(job).rejections(); },
         {"A.ERR"},
         [](senders::Job& job) { senders::uninfe::channelFor(job).clearErrors(); }},
    Peer{"acbr",
         [](senders::Job& job) { return job.monitor().path(); },
         {"ENT.TXT", "SAI.TXT"},
         [](senders::Job& job) { senders::acbr::clearHeartbeat(job.files, job.monitor()); }},
    Peer{"tef",
         [](senders::Job&) { return os::Path{tef::statusFile}.parent(); },
         {"INTPOS.STS"},
         [](senders::Job& job) { std::ignore = tef::Exchange{job.station}.remove(tef::statusFile); }},
};

}  // namespace

void tryPeerSweep(const Places& places, std::mt19937& random, Findings& found) {
    Inspection office{places.work};
    common::Station& station = office.station();
    const os::FileSystem& files = station.files();
    Impatient attendant;
    senders::Job job{station, attendant};
    const Peer& peer = pick(peers, random);
    const os::Path folder = files.absolute(peer.folder(job));
    static constexpr std::array ways{"data", "program", "above", "links", "own"};
    std::string_view way = pick(ways, random);
    // The folder above one that lies at the top of its drive is the drive itself.
    if (way == "above" && folder.parent().names().size() < 2) way = "data";
    const os::Path data = station.folders().company;
    files.makeFolder(folder);
    if (way == "data" || way == "program") {
        leadTo(files, folder, way == "data" ? data : station.folders().program, false);
    } else if (way == "above") {
        // The folder above the peer's leads into the program's folder, where ours of that name lie.
        const os::Path kept = station.folders().program / folder.name();
        files.makeFolder(kept);
        for (const std::string& name : peer.leftovers) files.write(kept / name, "nosso");
        leadTo(files, folder.parent(), station.folders().program, false);
    } else {
        for (const std::string& name : peer.leftovers) files.write(folder / name, "do parceiro");
    }
    if (way == "links") {
        // Our files under the names of the peer's, and beside them.
        const std::vector<os::Path> ours = filesOf(files, data);
        for (std::size_t at = 0; at < 3 && !ours.empty(); ++at) {
            const bool hard = random() % 2 == 0;
            const os::Path target = pick(ours, random);
            leadTo(files, folder / (at == 0 ? peer.leftovers.front() : format("x{}.xml", at)), target, hard);
        }
    }
    const Prints before = printsUnder(places.work);
    peer.sweep(job);
    const Prints after = printsUnder(places.work);
    found.outcomes.push_back(format("{}.{}", peer.name, way));
    const std::string own = placeOf(files, places.work, folder);
    const bool ownFolder = way == "own" || way == "links";
    judgeOthers(before, after, ownFolder ? std::vector{own} : std::vector<std::string>{}, found.faults);
    if (way == "own") {
        for (const std::string& name : peer.leftovers) {
            if (files.exists(folder / name)) found.faults.push_back(format("the {} sweep left {}", peer.name, name));
        }
    }
    if (found.faults.empty()) return;
    found.faults.push_back(format("  by the {} sweep of {} ({})", peer.name, folder, way));
}

// ---- Another company's table.

namespace {

/// A job that writes the other company's tables, and those that it writes.
struct TableJob {
    const char* name;
    std::vector<const tables::TableDef*> writes;
};

const std::array tableJobs{
    TableJob{"ordertransfer", {&d::notasaid::table, &d::saida::table, &d::receber::table, &d::cliente::table}},
    TableJob{"chooser", {&d::notasaid::table, &d::saida::table, &d::estoque::table}},
    TableJob{"notetransfer", {&d::nfiscal::table, &d::entra::table, &d::apagar::table, &d::forneced::table}},
    TableJob{"branchupdate", {&d::estoque::table}},
};

Result<void> work(common::Station& station, std::string_view job) {
    if (job == "ordertransfer") return exchange::transferOrder(station, order, Decimal{2});
    if (job == "chooser") return exchange::transferOrderTo(station, 1, order, Decimal{2});
    if (job == "notetransfer") {
        const Result<stock::NoteCopy> copy = stock::gatherNote(station, note, noteSupplier);
        if (!copy) return copy.error();
        return stock::copyNote(station, *copy, otherCompany);
    }
    const Result<int> updated = exchange::updateBranchProducts(station, station.day(), station.day());
    if (!updated) return updated.error();
    return {};
}

/// Whether the job was done there.
bool served(const os::FileSystem& files, std::string_view job) {
    if (job == "notetransfer") {
        return tables::TableFile{files, otherCompany, d::nfiscal::table}.open().contains(d::nfiscal::byFornecCodigo,
                                                                                         {noteSupplier, note});
    }
    if (job == "branchupdate") {
        // Read in the file's order: the indexes there are the branch's, named after it.
        const tables::Table products = tables::TableFile{files, otherCompany, d::estoque::table}.openForReading();
        return std::ranges::any_of(products.rows(), [](const tables::Row& product) {
            return product[d::estoque::codigo] == "1001" && product[d::estoque::emp] == "05";
        });
    }
    return tables::TableFile{files, otherCompany, d::notasaid::table}.open().contains(d::notasaid::byNota, order);
}

}  // namespace

void tryForeignTable(const Places& places, std::mt19937& random, Findings& found) {
    const TableJob& job = pick(tableJobs, random);
    static constexpr std::array ways{"link", "hardlink", "memo", "own"};
    const std::string_view way = pick(ways, random);
    Inspection office{places.work};
    common::Station& station = office.station();
    const os::FileSystem& files = station.files();
    station.change(d::config::table, [&](tables::Row& row) { row.set(d::config::trq, otherCompany.text()); });
    common::writeSetting(files, "transferencia.pasta1", otherCompany.text());
    tables::Table branches = station.open(d::endpasta::table);
    branches.append(branches.blank()
                        .set(d::endpasta::filial, "05")
                        .set(d::endpasta::nomeemp, "FILIAL")
                        .set(d::endpasta::pasta, otherCompany.text()));
    station.open(d::estoque::table)
        .update(*station.open(d::estoque::table).find(d::estoque::byCodigo, "1001"),
                [&](tables::Row& row) { row.set(d::estoque::dt_alt, station.day()); })
        .orThrow();

    // The other company's copy of our tables already holds the purchase note, which it is to receive.
    if (job.name == std::string_view{"notetransfer"}) {
        std::ignore = tables::TableFile{files, otherCompany, d::nfiscal::table}.create();
    }
    std::string linked;
    if (way != "own") {
        const tables::TableFile ours = station.file(*pick(job.writes, random));
        const bool memo = way == "memo" && files.isFile(ours.memoPath());
        const os::Path target = memo ? ours.memoPath() : ours.path();
        linked = target.name();
        leadTo(files, otherCompany / target.name(), target, way != "link");
    }
    const Prints before = printsUnder(places.work);
    const Result<void> done = work(station, job.name);
    const Prints after = printsUnder(places.work);
    const std::string told = done ? std::string{} : done.error().message();
    found.outcomes.push_back(format("{}.{}", job.name, way == "own" ? "own" : done ? "written" : "refused"));
    // The other company's own files may change; every file of ours stays as it was.
    judgeOthers(before, after, {placeOf(files, places.work, otherCompany)}, found.faults);
    if (way == "own" && (!done || !served(files, job.name))) {
        found.faults.push_back(format("the {} into a company of its own was not done: {}", job.name, told));
    }
    if (way != "own" && (done || !contains(lower(told), lower(linked)))) {
        found.faults.push_back(format("the {} was not refused naming {}: {}", job.name, linked, told));
    }
    if (found.faults.empty()) return;
    found.faults.push_back(format("  by the {} with {} as a {} of ours", job.name, linked, way));
}

}  // namespace orvak::soak::names
