#include "year/head_office.h"

#include <algorithm>
#include <functional>

#include "common/access/permissions.h"
#include "common/installation/preparation.h"
#include "data/tables/apagar.h"
#include "data/tables/entra.h"
#include "data/tables/estoque.h"
#include "data/tables/nfiscal.h"
#include "data/tables/notasaid.h"
#include "data/tables/receber.h"
#include "data/tables/saida.h"
#include "demo/installation.h"
#include "exchange/closing/closing_read.h"
#include "exchange/closing/store_closing.h"
#include "exchange/stores/reception.h"
#include "exchange/stores/transmission.h"
#include "exchange/table_moves.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "soak/inspection.h"

namespace orvak::year {
namespace {

namespace d = data;
using tables::Row;

/// What the head office adds to its selling prices before it transmits them.
constexpr int priceRisePercent = 10;
/// The products that the head office transmits: those that the firm makes and sells.
constexpr std::string_view finishedProduct = "L";

/// The head office's folder of a store, beside its own company folder.
os::Path storeFolder(const common::Station& office, const Store& store) {
    return office.folders().company.parent() / store.name;
}

/// The head office's company of that store, as its user opens it.
std::unique_ptr<common::Station> openStore(common::Station& office, const Store& store) {
    auto branch =
        std::make_unique<common::Station>(office.devices(), common::Company{store.name, storeFolder(office, store)});
    common::prepareCompanyFolder(*branch);
    branch->admit({demo::userName, demo::userCode}, common::Permissions{});
    return branch;
}

/// A table's rows as the fields that tell them apart, whatever their order.
struct Sample {
    const tables::TableDef& table;
    std::vector<std::string_view> fields;
    std::function<bool(const Row&)> travels = [](const Row&) { return true; };
};

const std::vector<Sample>& samples() {
    static const std::vector<Sample> all{
        {d::notasaid::table, {"nota", "nnfce", "data", "total", "cancelada"}},
        {d::saida::table,
         {"nota", "codigo", "quantidade", "total1", "tipo_c_d"},
         [](const Row& line) { return line[d::saida::nota] != "ENCE" && line[d::saida::nota] != "ZERA"; }},
        {d::receber::table, {"numero", "tipo", "valor", "dt_venc"}},
        {d::apagar::table, {"numero", "valor", "dt_venc"}},
        {d::nfiscal::table, {"codigo", "cod_fornec", "vl_nf"}},
        {d::entra::table,
         {"n_fiscal", "codigo", "quant_e"},
         [](const Row& entry) { return entry[d::entra::n_fiscal] != "ACFILAL"; }},
    };
    return all;
}

std::vector<std::string> sampled(const common::Station& station, const Sample& sample) {
    std::vector<std::string> rows;
    for (const Row& row : station.open(sample.table).rows()) {
        if (!sample.travels(row)) continue;
        std::string text;
        for (const std::string_view field : sample.fields) text += trim(row.value(field).text()) + '|';
        rows.push_back(std::move(text));
    }
    std::ranges::sort(rows);
    return rows;
}

using Snapshot = std::vector<std::vector<std::string>>;

Snapshot snapshotOf(const common::Station& station) {
    Snapshot taken;
    for (const Sample& sample : samples()) taken.push_back(sampled(station, sample));
    return taken;
}

/// The rows that one side holds and the other lacks, told by table.
void compare(const Snapshot& store, const Snapshot& copy, const std::string& where, std::vector<std::string>& faults) {
    for (std::size_t table = 0; table < samples().size(); ++table) {
        std::vector<std::string> missing;
        std::ranges::set_difference(store[table], copy[table], std::back_inserter(missing));
        std::vector<std::string> extra;
        std::ranges::set_difference(copy[table], store[table], std::back_inserter(extra));
        const std::string_view name = samples()[table].table.name;
        for (const std::string& row : missing) faults.push_back(format("{} lacks the {} row {}", where, name, row));
        for (const std::string& row : extra) faults.push_back(format("{} has the {} row {} too", where, name, row));
    }
}

/// The store's movement, closed into its archive; answers the store's rows as they were before the closing.
Result<Snapshot> closeTheStore(const Store& store, Date yearEnd, exchange::ClosingName& name) {
    soak::Inspection inspection{store.root};
    const common::Station& station = inspection.station();
    Snapshot before = snapshotOf(station);
    name = {.day = yearEnd, .terminal = station.terminal(), .number = ""};
    if (Result<int> closed = exchange::runStoreClosing(station, name); !closed) return closed.error();
    return before;
}

void risePrices(const common::Station& office) {
    tables::Table products = office.open(d::estoque::table);
    products
        .updateAll(products.rows(),
                   [](Row& product) {
                       const Decimal price = product[d::estoque::venda];
                       product.set(d::estoque::venda, (price * (100 + priceRisePercent) / 100).rounded(2));
                   })
        .orThrow();
}

/// The store's products of the head office's codes carry the head office's prices.
void compareProducts(const common::Station& office, const Store& store, std::vector<std::string>& faults) {
    std::map<std::string, Decimal> prices;
    for (const Row& product : office.open(d::estoque::table).rows()) {
        if (product[d::estoque::tipo] != finishedProduct) continue;
        prices[trim(product[d::estoque::codigo])] = product[d::estoque::venda];
    }
    soak::Inspection inspection{store.root};
    int received = 0;
    for (const Row& product : inspection.station().open(d::estoque::table).rows()) {
        const auto price = prices.find(trim(product[d::estoque::codigo]));
        if (price == prices.end()) continue;
        ++received;
        if (product[d::estoque::venda] != price->second) {
            faults.push_back(format("{} sells {} at {}, the head office at {}", store.name, price->first,
                                    Decimal{product[d::estoque::venda]}.toString(2), price->second.toString(2)));
        }
    }
    if (received == 0) faults.push_back(store.name + " holds none of the head office's products");
}

std::vector<std::string> transmit(const std::string& officeRoot, const std::vector<Store>& stores) {
    std::vector<std::string> faults;
    soak::Inspection office{officeRoot};
    risePrices(office.station());
    if (Result<void> sent = exchange::transmitToStores(office.station(), ""); !sent) {
        return {"the transmission was refused: " + sent.error().message()};
    }
    for (const Store& store : stores) {
        {
            soak::Inspection at{store.root};
            const common::Station& station = at.station();
            station.files().makeFolder(exchange::exchangeFolder);
            for (const std::string_view archive : {exchange::transmissionArchive, exchange::branchBalanceArchive}) {
                const os::Path file = exchange::exchangeFolder / std::string{archive};
                if (office.station().files().exists(file)) {
                    station.files().write(file, office.station().files().read(file));
                }
            }
            // The products first: the customers' update deletes the archive once it has read it.
            if (Result<void> taken = exchange::receiveProducts(station); !taken) {
                faults.push_back(store.name + " refused the products: " + taken.error().message());
            }
            if (Result<void> taken = exchange::receiveCustomers(station); !taken) {
                faults.push_back(store.name + " refused the customers: " + taken.error().message());
            }
        }
        compareProducts(office.station(), store, faults);
    }
    return faults;
}

}  // namespace

void openStoreFolders(const std::string& officeRoot, const std::vector<Store>& stores) {
    soak::Inspection inspection{officeRoot};
    const common::Station& office = inspection.station();
    os::FileSystem& files = office.files();
    for (const Store& store : stores) {
        const os::Path folder = storeFolder(office, store);
        files.makeFolder(folder);
        for (const os::Path& file : files.list(office.folders().company / "*.*")) {
            if (files.isFile(file)) files.copy(file, folder / file.name());
        }
        // The store's own opening entries travel with its first closing.
        const std::unique_ptr<common::Station> branch = openStore(inspection.station(), store);
        for (const Sample& sample : samples()) branch->file(sample.table).openExclusive().value().clear();
    }
}

std::vector<std::string> exchangeWithStores(const std::string& officeRoot, const std::vector<Store>& stores,
                                            Date yearEnd, Counts& counts) {
    std::vector<std::string> faults;
    for (const Store& store : stores) {
        exchange::ClosingName name;
        const Result<Snapshot> before = closeTheStore(store, yearEnd, name);
        if (!before) {
            faults.push_back(store.name + " could not close: " + before.error().message());
            continue;
        }
        soak::Inspection inspection{officeRoot};
        common::Station& office = inspection.station();
        const os::Path archive = exchange::exchangeFolder / store.name / name.archive();
        office.files().makeFolder(archive.parent());
        office.files().write(archive, soak::drivesAt(store.root).read(exchange::exchangeFolder / name.archive()));

        const std::unique_ptr<common::Station> branch = openStore(office, store);
        const exchange::ReadQuestions agree{.customerNames = [](const std::string&) { return true; }};
        const Result<exchange::ClosingRead> read = exchange::readStoreClosing(*branch, name, archive, agree);
        if (!read) {
            faults.push_back(format("the head office did not read {}: {}", store.name, read.error().message()));
            continue;
        }
        counts[store.name + ".closings.read"] += 1;
        compare(*before, snapshotOf(*branch), "the head office's copy of " + store.name, faults);
        for (const std::vector<std::string>& rows : *before) {
            counts[store.name + ".copy.rows"] += static_cast<long long>(rows.size());
        }
    }
    for (std::string& fault : transmit(officeRoot, stores)) faults.push_back(std::move(fault));
    counts["office.transmissions"] += 1;
    return faults;
}

}  // namespace orvak::year
