#include "year/head_office.h"

#include <filesystem>

#include "common/access/permissions.h"
#include "common/installation/company_list.h"
#include "common/installation/preparation.h"
#include "data/tables/cliente.h"
#include "data/tables/config.h"
#include "data/tables/estoque.h"
#include "data/tables/filial.h"
#include "demo/installation.h"
#include "exchange/stores/transmission.h"
#include "exchange/table_moves.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "soak/inspection.h"
#include "year/steps.h"
#include "year/store_exchange.h"

namespace orvak::year {
namespace {

namespace d = data;
using forms::Key;
using forms::Snapshot;
using tables::Row;

/// What the head office adds to its selling prices before it transmits them.
constexpr int priceRisePercent = 10;
/// The products that the head office transmits: those that the firm makes and sells.
constexpr std::string_view finishedProduct = "L";
/// The head office's box of the share, into which it transmits.
constexpr char officeBox[] = "office";
constexpr int morningHour = 8;
/// Screens and messages between a job's end and the main screen; more is a way back gone astray.
constexpr int mostSteps = 12;

/// The head office's folder of a store, beside its own company folder.
os::Path storeFolder(const common::Station& office, const std::string& store) {
    return office.folders().company.parent() / store;
}

/// The head office's company of that store, as its user opens it.
std::unique_ptr<common::Station> openStore(common::Station& office, const std::string& store) {
    auto branch =
        std::make_unique<common::Station>(office.devices(), common::Company{store, storeFolder(office, store)});
    common::prepareCompanyFolder(*branch);
    branch->admit({demo::userName, demo::userCode}, common::Permissions{});
    return branch;
}

/// Where the store's company stands in the list that the start shows.
int placeInTheList(const std::string& officeRoot, const std::string& store) {
    const std::vector<common::Company> companies = common::listCompanies(soak::drivesAt(officeRoot));
    for (std::size_t place = 0; place < companies.size(); ++place) {
        if (equalIgnoringCase(companies[place].name, store)) return static_cast<int>(place);
    }
    throw std::runtime_error("the head office does not list the company " + store);
}

/// From the end of a job back to the main screen, answering what it shows; answers the messages passed.
std::vector<std::string> backFromTheJob(drive::Cashier& cashier) {
    std::vector<std::string> messages;
    for (int step = 0; step < mostSteps && !isMainScreen(cashier.pilot().snapshot()); ++step) {
        const Snapshot top = cashier.pilot().snapshot();
        if (top.kind == Snapshot::Kind::message) {
            messages.push_back(trim(top.message));
            press(cashier, Key::enter);
        } else {
            press(cashier, Key::escape);
        }
    }
    cashier.expect(isMainScreen(cashier.pilot().snapshot()), "the main screen");
    return messages;
}

int closingsRead(const common::Station& branch) {
    const std::optional<Row> own = common::branchRow(branch.open(d::filial::table), branch.emp());
    return own ? (*own)[d::filial::rz].toInt() : 0;
}

/// Ler Fechamento no Servidor in the store's company: its terminal, the day, the month and the closing number.
std::vector<std::string> readAtTheScreen(drive::Cashier& cashier, int company, const SentClosing& sent, Date closedOn) {
    cashier.start(company);
    cashier.logIn(demo::userPassword);
    cashier.timed([&] { cashier.pilot().menu("Gerencial > Comunicação > Ler Fechamento no Servidor"); });
    cashier.expect(cashier.pilot().snapshot().id == "servidor", "the closing's read");
    cashier.timedKeys(format("{}\n{:02}\n{:02}\n{}\n", sent.terminal, closedOn.day(), closedOn.month(), sent.number));
    std::vector<std::string> messages = backFromTheJob(cashier);
    cashier.stop();
    return messages;
}

/// The references of the finished products, with the selling price of the first product of each.
std::map<std::string, Decimal> pricesByReference(const common::Station& office) {
    std::map<std::string, Decimal> prices;
    for (const Row& product : office.open(d::estoque::table).rows()) {
        const std::string reference = trim(product[d::estoque::codesp]);
        if (product[d::estoque::tipo] == finishedProduct && !reference.empty()) {
            prices.try_emplace(reference, product[d::estoque::venda]);
        }
    }
    return prices;
}

/// The month's price changes at Aumento de Preço: each reference's selling price goes up, for all its products.
/// Answers the prices that they must now have.
std::map<std::string, Decimal> raisePrices(drive::Cashier& cashier, const std::map<std::string, Decimal>& prices) {
    cashier.timed([&] { cashier.pilot().menu("Gerencial > Produto > Aumento de Preço"); });
    cashier.expect(cashier.pilot().snapshot().id == "almpre", "the price change");
    std::map<std::string, Decimal> raised;
    for (const auto& [reference, price] : prices) {
        const Decimal next = (price * (100 + priceRisePercent) / 100).rounded(2);
        // The reference, its group and subgroup as they are, the selling price alone, and the new price.
        cashier.timedKeys(format("{}\n\n\nV\n{}\n", reference, replaceAll(next.toString(2), ".", ",")));
        cashier.expectFocus("Referência");
        raised[reference] = next;
    }
    // Esc closes the screen, and then the menus that opened it.
    backToMainScreen(cashier);
    return raised;
}

Transmitted whatIsTransmitted(const common::Station& office) {
    Transmitted sent;
    for (const Row& product : office.open(d::estoque::table).rows()) {
        if (product[d::estoque::tipo] == finishedProduct) {
            sent.prices[trim(product[d::estoque::codigo])] = product[d::estoque::venda];
        }
    }
    for (const Row& customer : office.open(d::cliente::table).rows()) {
        sent.customers.insert(trim(customer[d::cliente::codigo]));
    }
    return sent;
}

void readFromTheShare(const common::Station& company, const os::Path& box) {
    company.change(d::config::table, [&](Row& settings) {
        settings.set(d::config::lerarq, box.text());
        settings.set(d::config::drive, exchange::exchangeFolder.text());
    });
}

}  // namespace

std::vector<std::string> priceFaults(const common::Station& office, const std::map<std::string, Decimal>& raised) {
    std::vector<std::string> faults;
    if (raised.empty()) faults.push_back("the head office raised no price, so the stores have no change to receive");
    for (const Row& product : office.open(d::estoque::table).rows()) {
        const auto price = raised.find(trim(product[d::estoque::codesp]));
        if (price == raised.end() || product[d::estoque::venda] == price->second) continue;
        faults.push_back(format("the head office sells {} at {}, not at the new {}", trim(product[d::estoque::codigo]),
                                Decimal{product[d::estoque::venda]}.toString(2), price->second.toString(2)));
    }
    return faults;
}

void openStoreFolders(const std::string& officeRoot, const std::vector<std::string>& stores) {
    soak::Inspection inspection{officeRoot};
    common::Station& office = inspection.station();
    os::FileSystem& files = office.files();
    for (const std::string& store : stores) {
        const os::Path folder = storeFolder(office, store);
        files.makeFolder(folder);
        for (const os::Path& file : files.list(office.folders().company / "*.*")) {
            if (files.isFile(file)) files.copy(file, folder / file.name());
        }
        common::addCompany(files, {upper(store), folder}).orThrow();
        // The store's own opening entries travel with its first closing.
        const std::unique_ptr<common::Station> branch = openStore(office, store);
        emptyTravellingTables(*branch);
        readFromTheShare(*branch, Mailbox::box(store));
    }
    office.change(d::config::table,
                  [](Row& settings) { settings.set(d::config::lerarq, Mailbox::box(officeBox).text()); });
}

std::vector<std::string> StoreReadings::readTheStores(Shop& office, const Mailbox& mailbox, Date closedOn, Date day,
                                                      Counts& counts) {
    std::vector<std::string> faults;
    office.cashier().clock().set({day, morningHour});
    for (const std::string& store : stores_) {
        std::string fault;
        const std::optional<std::string> posted = mailbox.await(store, sentOn(closedOn), store, fault);
        if (!posted) {
            faults.push_back("the head office read nothing of " + store + ": " + fault);
            continue;
        }
        const SentClosing sent = SentClosing::of(*posted);
        const std::vector<std::string> messages =
            readAtTheScreen(office.cashier(), placeInTheList(office.root(), store), sent, closedOn);
        addClosing(sent_[store], sent.rows);

        soak::Inspection inspection{office.root()};
        const std::unique_ptr<common::Station> branch = openStore(inspection.station(), store);
        if (closingsRead(*branch) != static_cast<int>(++counts[store + ".closings.sent"])) {
            faults.push_back(format("the head office did not read the closing of {} of {}: {}", store,
                                    closedOn.toString(), join(messages, " / ")));
        } else {
            ++counts[store + ".closings.read"];
        }
        compareRows(sent_[store], travellingRows(*branch), "the head office's copy of " + store, faults);
        counts[store + ".copy.rows"] = rowCount(sent_[store]);
    }
    return faults;
}

std::vector<std::string> transmitToTheStores(Shop& office, const Mailbox& mailbox, Date closedOn, Date day) {
    std::map<std::string, Decimal> prices;
    {
        soak::Inspection inspection{office.root()};
        prices = pricesByReference(inspection.station());
    }
    drive::Cashier& cashier = office.cashier();
    cashier.clock().set({day, morningHour});
    cashier.start();
    cashier.logIn(demo::userPassword);
    const std::map<std::string, Decimal> raised = raisePrices(cashier, prices);
    mailbox.makeBox(officeBox);
    cashier.timed([&] { cashier.pilot().menu("Gerencial > Comunicação > Transmitir p/ Terminal"); });
    cashier.expect(cashier.pilot().snapshot().id == "transm", "the transmission");
    // The destination that the settings propose: the head office's box of the share.
    press(cashier, Key::enter);
    const std::vector<std::string> messages = backFromTheJob(cashier);
    cashier.stop();
    Transmitted sent;
    std::vector<std::string> faults;
    {
        soak::Inspection inspection{office.root()};
        sent = whatIsTransmitted(inspection.station());
        faults = priceFaults(inspection.station(), raised);
    }

    const os::Path archive = Mailbox::box(officeBox) / std::string{exchange::transmissionArchive};
    if (!std::filesystem::exists(mailbox.nativePath(officeBox, exchange::transmissionArchive))) {
        faults.push_back(format("the transmission of {} left no {}: {}", closedOn.toString(), archive.text(),
                                join(messages, " / ")));
        return faults;
    }
    mailbox.moveIn(archive, storesBox, exchange::transmissionArchive);
    mailbox.post(storesBox, sentOn(closedOn), sent.text());
    return faults;
}

}  // namespace orvak::year
