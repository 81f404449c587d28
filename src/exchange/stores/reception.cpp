#include "exchange/stores/reception.h"

#include <algorithm>
#include <array>
#include <span>

#include "common/access/price_rights.h"
#include "common/installation/preparation.h"
#include "common/reindex/balances.h"
#include "common/reindex/reindex.h"
#include "data/tables/cad_cli.h"
#include "data/tables/cfiscal.h"
#include "data/tables/cliente.h"
#include "data/tables/config.h"
#include "data/tables/entra.h"
#include "data/tables/estoque.h"
#include "data/tables/grupo.h"
#include "data/tables/notasaid.h"
#include "data/tables/numrem.h"
#include "data/tables/remessa.h"
#include "data/tables/saida.h"
#include "data/tables/saldofil.h"
#include "data/tables/subgrupo.h"
#include "exchange/incoming_archive.h"
#include "exchange/stores/remittance.h"
#include "exchange/stores/remittance_report.h"
#include "exchange/stores/transmission.h"
#include "exchange/table_moves.h"
#include "exchange/table_snapshot.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/forms/form.h"

namespace orvak::exchange {
namespace {

using common::Station;
using tables::Row;
namespace d = data;

const os::Path diskette{"A:\\"};
/// The tables that each reception writes, and all of them.
constexpr std::array customerTables{&d::cliente::table, &d::cad_cli::table};
constexpr std::array productTables{&d::estoque::table, &d::saldofil::table};
constexpr std::array remittanceTables{&d::entra::table,   &d::estoque::table, &d::numrem::table,
                                      &d::remessa::table, &d::grupo::table,   &d::subgrupo::table};
constexpr std::array receivedTables{&d::cliente::table,  &d::cad_cli::table, &d::estoque::table,
                                    &d::saldofil::table, &d::entra::table,   &d::numrem::table,
                                    &d::remessa::table,  &d::grupo::table,   &d::subgrupo::table};

/// Where a reception keeps those tables as they were until it is whole.
os::Path receptionSnapshotFolder(const Station& station) {
    return station.folders().company / "RECEPCAO";
}

/// A table made anew is empty for a moment, and a remittance whose entries stand but whose counter does not would be
/// read twice: what a reception writes must survive a crash whole or not at all.
TableSnapshot keepReceivedTables(const Station& station, std::span<const tables::TableDef* const> written) {
    return TableSnapshot::take(common::tableFoldersOf(station), written, receptionSnapshotFolder(station));
}

/// The rate whose code goes to the products that have none.
constexpr Decimal usualRate = 17;

os::Path unpackedTransmission() {
    return exchangeFolder / "term";
}

/// C:\LER\term.zip, fresh from `lerarq` or the diskette where they are the source, unpacked apart.
Result<os::Path> fetchTransmission(const Station& station, const ReceptionSource& source) {
    const os::FileSystem& files = station.files();
    const Result<std::optional<common::ForeignFolder>> configured = readingFolderSetting(station);
    if (!configured) return configured.error();
    const os::Path archive = exchangeFolder / transmissionArchive;
    files.makeFolder(exchangeFolder);
    if (*configured) {
        const os::Path origin = (*configured)->path() / transmissionArchive;
        if (files.exists(origin)) files.copy(origin, archive);
    } else if (source.fromDiskette && files.exists(diskette / transmissionArchive)) {
        files.copy(diskette / transmissionArchive, archive);
    }
    if (!files.exists(archive)) return refusal("Arquivo inexistente  ");
    return unpackOnly(files, archive, unpackedTransmission(),
                      {"cliente.dbf", "cliente.fpt", "cad_cli.dbf", "esttmp.dbf", "esttmp.fpt", "est_redu.dbf",
                       "est_redu.fpt", "saldofil.dbf", "saldof1.idx", "saldof2.idx"});
}

/// The incoming rows first, then the own, one per code, in code order.
std::vector<Row> merged(const tables::Table& incoming, std::vector<Row> own, const tables::TextField& code) {
    std::vector<Row> rows = firstPerKey(rowsWhere(incoming), own, [&](const Row& row) { return row[code]; });
    std::ranges::stable_sort(rows, {}, [&](const Row& row) { return row[code]; });
    return rows;
}

/// The store's products become the incoming ones plus its own of its company; the incoming carry no previous
/// balance and take the store's company number.
std::vector<Row> mergedProducts(const Station& station, const tables::Table& incoming) {
    std::vector<Row> arriving;
    for (Row row : incoming.rows()) {
        row.set(d::estoque::quant_a, 0).set(d::estoque::emp, station.emp());
        arriving.push_back(std::move(row));
    }
    std::vector<Row> own = rowsWhere(station.open(d::estoque::table),
                                     [&](const Row& product) { return product[d::estoque::emp] == station.emp(); });
    std::vector<Row> rows = firstPerKey(arriving, own, [](const Row& row) { return row[d::estoque::codigo]; });
    std::ranges::stable_sort(rows, {}, [](const Row& row) { return row[d::estoque::codigo]; });
    return rows;
}

/// The products that have no tax code take that of the usual rate, if there is one.
void giveUsualCode(const Station& station, std::vector<Row>& products) {
    const std::vector<Row> taxes = rowsWhere(station.open(d::cfiscal::table));
    const auto usual = std::ranges::find_if(taxes, [](const Row& tax) { return tax[d::cfiscal::al] == usualRate; });
    if (usual == taxes.end()) return;
    for (Row& product : products) {
        if (isBlank(product[d::estoque::cf])) product.set(d::estoque::cf, (*usual)[d::cfiscal::cf]);
    }
}

/// The products take the balances that the entries and the sale lines make. One too wide for its field keeps what it
/// had, and the reindex tells of it.
void giveBalances(const Station& station, const tables::Table& entries, std::vector<Row>& products) {
    const common::MovementSums sums =
        common::sumMovements(entries, station.open(d::saida::table),
                             common::GoodsLines::of(station.file(d::notasaid::table)), {.company = station.emp()});
    for (Row& product : products) common::takeBalance(product, sums);
}

/// Writes the rows over the table, with the incoming layout at the older level.
// What the head office sends, its prices too, is the company's own flow of figures, whoever takes it in: no act of
// the user on a price.
void writeMerged(const tables::TableFile& target, const tables::Table& incoming, std::span<const Row> rows) {
    target.create(incoming.layout(), tables::Level::older).appendAll(rows);
}

void copyTable(const Station& station, const tables::Table& source, const tables::TableDef& table) {
    common::ownFlow(station, station.file(table)).create(source.layout()).appendAll(source.rows());
}

/// The remittance read as the screen runs it: its warnings, then its lines in a preview.
bool readRemittance(const Station& station) {
    const Result<ReadRemittance> read = receiveRemittance(station);
    if (!station.succeeded(read)) return false;
    for (const std::string& warning : read->warnings) station.tell(warning);
    previewRemittance(station, "Remessa para Loja", rowsWhere(station.open(d::remessa::table)));
    return true;
}

}  // namespace

void recoverReception(const Station& station) {
    TableSnapshot::restore(common::tableFoldersOf(station), receivedTables, receptionSnapshotFolder(station));
}

namespace {

/// The customers' reception but for the end: the archive, which it spends, goes only once the unpacked files are gone,
/// so that a reception cut short while they go can be run again.
Result<void> receiveCustomersFrom(const Station& station, const os::Path& folder) {
    const os::FileSystem& files = station.files();
    const UnpackedFolder unpacked{files, folder};
    if (!files.exists(folder / "cad_cli.dbf")) return refusal("Arquivo cad_cli.dbf inválido");
    if (!files.exists(folder / "cliente.dbf") || !files.exists(folder / "cliente.fpt")) {
        return refusal("Arquivo cliente.fpt inválido");
    }
    const tables::TableFile customers = station.file(d::cliente::table);
    if (!customers.isFree() || !station.file(d::cad_cli::table).isFree()) {
        return refusal("Atençao esta Rotina so pode ser Executada com o terminal de rede fechado");
    }
    Result<tables::Table> credit = openIncoming(files, folder / "cad_cli.dbf");
    if (!credit) return credit.error();
    Result<tables::Table> incoming = openIncoming(files, folder / "cliente.dbf");
    if (!incoming) return incoming.error();
    std::vector<Row> rows;
    const Result<void> read =
        readIncoming([&] { rows = merged(*incoming, rowsWhere(customers.open()), d::cliente::codigo); });
    if (!read) return read.error();

    const TableSnapshot before = keepReceivedTables(station, customerTables);
    copyTable(station, *credit, d::cad_cli::table);
    writeMerged(customers, *incoming, rows);
    before.drop();
    return {};
}

}  // namespace

Result<void> receiveCustomers(const Station& station, const ReceptionSource& source) {
    recoverReception(station);
    const Result<os::Path> folder = fetchTransmission(station, source);
    if (!folder) return folder.error();
    if (Result<void> received = receiveCustomersFrom(station, *folder); !received) return received;
    station.files().remove(exchangeFolder / transmissionArchive);
    return {};
}

Result<void> receiveProducts(const Station& station, const ReceptionSource& source) {
    recoverReception(station);
    const Result<os::Path> folder = fetchTransmission(station, source);
    if (!folder) return folder.error();
    const os::FileSystem& files = station.files();
    const UnpackedFolder unpacked{files, *folder};
    if (!files.exists(*folder / "esttmp.dbf")) return refusal("Arquivo inexistente  ");
    if (!station.file(d::estoque::table).isFree()) {
        return refusal("Atençao esta Rotina so pode ser Executada com o terminal de rede fechado");
    }
    std::optional<tables::Table> balances;
    if (files.exists(*folder / "saldofil.dbf")) {
        Result<tables::Table> read = openIncoming(files, *folder / "saldofil.dbf");
        if (!read) return read.error();
        balances = std::move(*read);
    }
    Result<tables::Table> incoming = openIncoming(files, *folder / "esttmp.dbf");
    if (!incoming) return incoming.error();
    std::vector<Row> rows;
    if (Result<void> read = readIncoming([&] { rows = mergedProducts(station, *incoming); }); !read) return read;
    // The head office's counts mean nothing here, and the reindex that follows may be refused while a station works.
    giveBalances(station, station.open(d::entra::table), rows);

    const TableSnapshot before = keepReceivedTables(station, productTables);
    if (balances) copyTable(station, *balances, d::saldofil::table);
    writeMerged(common::ownFlow(station, station.file(d::estoque::table)), *incoming, rows);
    before.drop();
    return {};
}

Result<ReadRemittance> receiveRemittance(const Station& station, const ReceptionSource& source) {
    recoverReception(station);
    const os::FileSystem& files = station.files();
    const std::string store = ownStoreNumber(station);
    Result<tables::Table> counters = station.file(d::numrem::table).openExclusive();
    if (!counters) return counters.error();
    const int counter = counters->firstOrBlank()[d::numrem::numero].toInt() + 1;
    const std::string name = remittanceArchiveName(store, counter);
    const os::Path origin = source.fromDiskette ? diskette : exchangeFolder;
    // The store's number is a setting: the archive and its folder must be plain entries of theirs.
    const Result<os::Path> archiveEntry = os::entryIn(origin, name);
    if (!archiveEntry) return archiveEntry.error();
    const os::Path& archive = *archiveEntry;
    if (!files.exists(archive)) {
        if (source.fromDiskette) return refusal("Arquivo inexistente  ");
        return refusal(format("Arquivo de remessa inexistente  {}", exchangeFolder / upper(name)));
    }

    const Result<os::Path> folderEntry = os::entryIn(exchangeFolder, os::Path{name}.stem());
    if (!folderEntry) return folderEntry.error();
    const Result<os::Path> unpackedInto =
        unpackOnly(files, archive, *folderEntry, {"esttmp.*", "remessa.dbf", "grupo.*", "subgrupo.*"});
    if (!unpackedInto) return unpackedInto.error();
    const os::Path& folder = *unpackedInto;
    const UnpackedFolder unpacked{files, folder};
    if (!files.exists(folder / "esttmp.dbf")) return refusal("Arquivo ESTTMP.DBF inexistente  ");
    if (!files.exists(folder / "esttmp.fpt")) return refusal("Arquivo ESTTMP.FPT inexistente  ");
    if (!files.exists(folder / "remessa.dbf")) return refusal("Arquivo REMESSA.DBF inexistente  ");
    Result<tables::Table> entries = station.file(d::entra::table).openExclusive();
    if (!entries || !station.file(d::estoque::table).isFree()) {
        return refusal("Atençao esta Rotina so pode ser Executada com o terminal de rede fechado");
    }

    // Every table that came is read whole, and its lines and products made, before the first write.
    ReadRemittance read{.counter = counter};
    std::vector<std::pair<const tables::TableDef*, tables::Table>> groupTables;
    for (const tables::TableDef* groups : {&d::subgrupo::table, &d::grupo::table}) {
        const std::string file = upper(groups->file) + ".DBF";
        if (files.exists(folder / file)) {
            Result<tables::Table> incoming = openIncoming(files, folder / file);
            if (!incoming) return incoming.error();
            groupTables.emplace_back(groups, std::move(*incoming));
        } else if (!source.fromDiskette) {
            read.warnings.push_back(format("Arquivo {} inexistente  ", file));
        }
    }
    Result<tables::Table> remittance = openIncoming(files, folder / "remessa.dbf");
    if (!remittance) return remittance.error();
    Result<tables::Table> incomingProducts = openIncoming(files, folder / "esttmp.dbf");
    if (!incomingProducts) return incomingProducts.error();
    const std::string counterText = format("{:04}", counter);
    std::vector<Row> lines;
    std::vector<Row> products;
    const Result<void> made = readIncoming([&] {
        for (const Row& line : remittance->rows()) {
            Row entry = entries->blank();
            entry.copyFrom(line);
            entry.set(d::entra::cod_fornec, counterText).set(d::entra::n_fiscal, "R" + store + counterText);
            entry.set(d::entra::dataen, station.day())
                .set(d::entra::dt_alt, station.day())
                .set(d::entra::emp, station.emp());
            lines.push_back(std::move(entry));
        }
        products = mergedProducts(station, *incomingProducts);
        giveUsualCode(station, products);
    });
    if (!made) return made.error();

    // From here on the remittance is read.
    const TableSnapshot before = keepReceivedTables(station, remittanceTables);
    for (const auto& [groups, incoming] : groupTables) copyTable(station, incoming, *groups);
    copyTable(station, *remittance, d::remessa::table);
    entries->appendAll(lines);
    entries->updateAll(entries->rows(), [&](Row& entry) { entry.set(d::entra::emp, station.emp()); }).orThrow();
    // The products go in with the balances that the entries now make, so that they are right even if the program
    // ends before the reindex that follows the report.
    giveBalances(station, *entries, products);
    writeMerged(common::ownFlow(station, station.file(d::estoque::table)), *incomingProducts, products);
    tables::Table& counted = *counters;
    if (counted.empty()) counted.append(counted.blank());
    counted.updateAll(counted.rows(), [&](Row& row) { row.set(d::numrem::numero, counter); }).orThrow();
    before.drop();
    // The transmission read before this remittance is spent; the diskette's reading leaves it.
    if (!source.fromDiskette) files.remove(exchangeFolder / transmissionArchive);
    return read;
}

Result<void> receiveBranchBalances(const Station& station) {
    const os::FileSystem& files = station.files();
    const os::Path archive = exchangeFolder / branchBalanceArchive;
    if (!files.exists(archive)) return refusal("Arquivo não encontrado. ");
    const Result<os::Path> unpackedInto = unpackOnly(files, archive, exchangeFolder / "saldofil", {"saldofil.dbf"});
    if (!unpackedInto) return unpackedInto.error();
    const os::Path& folder = *unpackedInto;
    const UnpackedFolder unpacked{files, folder};
    if (!files.exists(folder / "saldofil.dbf")) return refusal("Não foi possivel gerar arquivo.");
    const Result<tables::Table> source = openIncoming(files, folder / "saldofil.dbf");
    if (!source) return source.error();
    tables::Table balances = station.file(d::saldofil::table, station.folders().company).create(source->layout());
    balances.appendAll(source->rows());
    balances.reindex();
    files.remove(archive);
    return {};
}

void showReception(Station& station) {
    forms::Form form{station.desktop(), "rectran", "Receber Transmissão"};
    const auto run = [&](const std::function<bool()>& action) {
        // Every answer ends the opening: No changes nothing, but the buttons are not chained.
        if (station.ask("Confirma operação?" + spaces(38), common::Proposed::no) && action()) {
            std::ignore = common::reindex(station);
        }
        form.close();
    };
    auto& buttons = form.buttons();
    buttons.button("Atualizar entrada de produto", forms::Icon::none,
                   [&] { run([&] { return readRemittance(station); }); });
    buttons.button("Atualizar cadastro de produto", forms::Icon::none,
                   [&] { run([&] { return station.succeeded(receiveProducts(station)); }); });
    buttons.button("Atualizar cadastro de cliente ", forms::Icon::none,
                   [&] { run([&] { return station.succeeded(receiveCustomers(station)); }); });
    form.run();
}

}  // namespace orvak::exchange
