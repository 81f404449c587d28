#include "data/tables/estoque.h"
#include "exchange/closing/closing_read.h"
#include "exchange/closing/closing_undo.h"
#include "exchange/closing/store_closing.h"
#include "exchange/stores/reception.h"
#include "exchange/stores/remittance.h"
#include "exchange/stores/transmission.h"
#include "exchange/table_moves.h"
#include "fuzz/archive_family.h"
#include "fuzz/families.h"
#include "platform/base/text.h"

namespace orvak::fuzz {
namespace {

/// Whether the path, relative to the shop's folder, lies in the exchange folder, where the input is put.
bool inExchangeFolder(const std::string& path) {
    return lower(path).starts_with("c/ler/");
}

/// A store's closing of a day of sales, as it reaches the head office.
std::string closingOf(const std::vector<demo::Sale>& sales) {
    support::Shop store;
    for (const demo::Sale& sale : sales) store.sale(sale);
    const exchange::ClosingName name{.day = store.station().day(), .terminal = "01", .number = ""};
    store.files().write(store.station().folders().company / name.printedReport(), "FECHAMENTO\r\n");
    exchange::runStoreClosing(store.station(), name).orThrow();
    return store.files().read(exchange::exchangeFolder / name.archive());
}

class StoreClosings final : public ArchiveFamily {
public:
    StoreClosings() {
        setCorpus({closingOf({{.items = {{.codigo = "1003", .quantidade = 4}}}, {.cliente = "0100002", .tipo = "C"}}),
                   closingOf({{.items = {{.codigo = "1001", .quantidade = 1}, {.codigo = "1002", .quantidade = 3}},
                               .cliente = "0100003"}})});
        build();
    }

    std::string name() const override { return "store-closings"; }
    bool mayWrite(const std::string& path) const override { return inExchangeFolder(path); }

    Verdict feed(const std::string& bytes) override {
        const exchange::ClosingName closing{.day = station().day(), .terminal = "01", .number = ""};
        const os::Path archive = exchange::exchangeFolder / closing.archive();
        shop().files().makeFolder(exchange::exchangeFolder);
        shop().files().write(archive, bytes);
        Verdict verdict;
        const exchange::ReadQuestions agree{.customerNames = [](const std::string&) { return true; }};
        answering([&] {
            const Result<exchange::ClosingRead> read = exchange::readStoreClosing(station(), closing, archive, agree);
            verdict.refused = !read;
            if (!read) return;
            const Result<exchange::UndoReport> undone = exchange::undoLastRead(station());
            if (!undone) verdict.faults.push_back("the read could not be undone: " + undone.error().message());
        });
        return verdict;
    }

protected:
    void prepare(support::Shop& /*shop*/) override {}
};

/// Two lines of a remittance, as the head office types them.
void typeLines(const common::Station& central) {
    const tables::Table products = central.open(data::estoque::table);
    tables::Table lines = exchange::remittanceLines(central).open();
    for (const char* code : {"1001", "1002"}) {
        lines.append(exchange::remittanceLine(central, lines, *products.find(data::estoque::byCodigo, code), 3));
    }
}

/// The head office's transmission, its branch balances and a remittance of each kind, packed for a store of the same
/// company number.
std::vector<std::string> headOfficeArchives() {
    support::Shop office;
    office.product("1001", {.desc = "CAMISA NOVA", .venda = 25});
    office.product("2001", {.desc = "SO NA MATRIZ"});
    office.customer("0100001", {.name = "NOME DA MATRIZ"});
    office.customer("0200009", {.name = "CLIENTE DA MATRIZ"});
    common::Station& central = office.station();
    exchange::transmitToStores(central, "").orThrow();
    std::vector<std::string> archives{office.files().read(exchange::exchangeFolder / exchange::transmissionArchive),
                                      office.files().read(exchange::exchangeFolder / exchange::branchBalanceArchive)};
    for (const exchange::RemittanceKind kind : {exchange::RemittanceKind::byCode, exchange::RemittanceKind::byReference,
                                                exchange::RemittanceKind::byCodeList}) {
        typeLines(central);
        const exchange::PackedRemittance packed = exchange::packRemittance(central, central.emp(), kind).value();
        archives.push_back(office.files().read(exchange::exchangeFolder / packed.archive));
        office.files().remove(exchange::exchangeFolder / packed.archive);
    }
    return archives;
}

/// Every archive goes to every reader of the store (customers, products, the remittance, the branch balances): each
/// must refuse what is not its own, and write nothing then.
class Transmissions final : public ArchiveFamily {
public:
    Transmissions() {
        setCorpus(headOfficeArchives());
        build();
    }

    std::string name() const override { return "transmissions"; }
    static constexpr int readers = 4;
    bool mayWrite(const std::string& path) const override { return inExchangeFolder(path); }

    Verdict feed(const std::string& bytes) override {
        shop().files().makeFolder(exchange::exchangeFolder);
        shop().files().write(exchange::exchangeFolder / exchange::transmissionArchive, bytes);
        shop().files().write(exchange::exchangeFolder / exchange::remittanceArchiveName(station().emp(), 1), bytes);
        shop().files().write(exchange::exchangeFolder / exchange::branchBalanceArchive, bytes);
        Verdict verdict;
        int refused = 0;
        answering([&] {
            const common::Station& store = station();
            refused = refusals({{"customers", [&] { return bool(exchange::receiveCustomers(store)); }},
                                {"products", [&] { return bool(exchange::receiveProducts(store)); }},
                                {"remittance", [&] { return bool(exchange::receiveRemittance(store)); }},
                                {"branch balances", [&] { return bool(exchange::receiveBranchBalances(store)); }}},
                               verdict);
        });
        verdict.refused = refused == readers;
        return verdict;
    }

protected:
    void prepare(support::Shop& /*shop*/) override {}
};

}  // namespace

std::unique_ptr<Family> storeClosings() {
    return std::make_unique<StoreClosings>();
}

std::unique_ptr<Family> transmissions() {
    return std::make_unique<Transmissions>();
}

}  // namespace orvak::fuzz
