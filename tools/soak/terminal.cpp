/*
 * Plays a shop's terminal without screens: it sets up a station on the shared tables, puts
 * products in stock and rings up random sales through the same sale, payment and numbering calls
 * in turn. Terminals compete for product rows and for the note counter, so both are asked for
 * again after a short pause while another holds them. Other errors are thrown at once, and so is a
 * hold that outlasts the tries. What was sold is added to the caller's tally only when a sale is
 * complete.
 */
#include "soak/terminal.h"

#include <thread>

#include "common/access/permissions.h"
#include "common/installation/company_list.h"
#include "common/installation/preparation.h"
#include "data/tables/config.h"
#include "data/tables/entra.h"
#include "data/tables/estoque.h"
#include "demo/installation.h"
#include "fiscal/documents/numbering.h"
#include "platform/base/text.h"
#include "platform/os/automation.h"
#include "platform/os/shell.h"
#include "platform/tables/table.h"
#include "sales/sale/customers.h"
#include "sales/sale/discount.h"
#include "sales/sale/items.h"
#include "sales/sale/payment.h"
#include "sales/sale/policy.h"
#include "sales/sale/sale.h"

namespace orvak::soak {
namespace {

using tables::Row;

// A sale takes at most 3 lines of 2, so 6 of one product; this alone covers 1,666 such sales, over
// all terminals together.
constexpr int stockAdded = 10'000;
/// How often a terminal tries again while another holds the product that it wants.
constexpr int mostTries = 500;
// With 500 tries there are 499 pauses, so a terminal waits about a second before it gives up,
// besides the time of the tries themselves.
constexpr std::chrono::milliseconds pause{2};
/// Likewise while another numbers its note.
constexpr int attemptsToNumber = mostTries;
// Compared word for word with the error's message, so a change of that text would end the retries
// at the first held counter.
constexpr std::string_view counterHeld = "Arquivo <Notaf> travado na rede";

void addLine(sale::Sale& sale, const std::string& code, Decimal quantity) {
    const Row product = sale::findProduct(sale, code).value().product;
    for (int attempt = 1;; ++attempt) {
        auto item = sale::holdItem(sale, product);
        if (!item && tables::isHeld(item.error()) && attempt < mostTries) {
            std::this_thread::sleep_for(pause);
            continue;
        }
        // Reached with an item held, with an error other than a hold, or after the last try; the
        // latter two throw here.
        item.orThrow();
        item->price = sale::listPrice(sale, *item).value();
        item->quantity = quantity;
        sale::checkQuantity(sale, *item).orThrow();
        sale.add(*item).orThrow();
        return;
    }
}

/// The counter's lock is asked for once, and a cashier who is told that it is held sends the note again.
void numberAsTheCashierWould(common::Station& station, const std::string& nota) {
    for (int attempt = 1;; ++attempt) {
        const auto numbered = documents::numberNfce(station, nota);
        // Success also ends the loop here, and `orThrow` then has nothing to throw.
        if (numbered || attempt == attemptsToNumber || numbered.error().message() != counterHeld) {
            numbered.orThrow();
            return;
        }
        std::this_thread::sleep_for(pause);
    }
}

}  // namespace

// `files_` is initialised before `shell_`, which is made from it; the order of the members in the
// class decides this.
Terminal::Terminal(const os::FileSystem& files, int number, const Clock* clock)
    : files_{files}, shell_{os::systemShell(files_)}, automation_{os::systemAutomation()} {
    const common::Company server = common::listCompanies(files_).front();
    const std::string terminal = zeroPadded(number, 2);
    // The folder is the terminal's own, while the network path leads to the shared tables: the
    // server's network path, or its folder where it has none.
    const common::Company company{server.name, "C:\\ORVAK-E\\terminal" + terminal,
                                  server.network.text().empty() ? server.folder : server.network};
    station_ = std::make_unique<common::Station>(
        common::Devices{files_, clock ? *clock : clock_, *shell_, *automation_}, company);
    common::prepareCompanyFolder(*station_);
    // The terminal's number is in its configuration before the tables are prepared and the
    // switches read.
    station_->change(data::config::table, [&](Row& row) {
        row.set(data::config::nterminal, terminal).set(data::config::computador, terminal);
    });
    common::prepareTables(*station_);
    station_->readSwitches();
    station_->admit({demo::userName, demo::userCode}, common::Permissions{});
}

// The station is declared last and so goes first, before the shell and the automation that it was
// built with.
Terminal::~Terminal() = default;

void addStock(const common::Station& station) {
    tables::Table entries = station.open(data::entra::table);
    tables::Table products = station.open(data::estoque::table);
    for (const char* code : soldProducts) {
        Row entry = entries.blank();
        entry.set(data::entra::emp, station.emp()).set(data::entra::codigo, code).set(data::entra::quant_e, stockAdded);
        entries.append(entry.set(data::entra::dataen, station.day()));
        const auto product = products.find(data::estoque::byCodigo, code).value();
        // The balance rises by the same amount as the entry just appended, so that the two agree.
        products.update(product, [](Row& row) { row.add(data::estoque::quant, stockAdded); }).orThrow();
    }
}

std::string sellOne(common::Station& station, std::mt19937& random, Sold& sold) {
    sale::Sale sale{station, sale::nfcePolicy};
    sale.terms.seller = "000";
    sale.terms.customer = std::string{sale::walkInCustomer};
    const int lines = 1 + static_cast<int>(random() % 3);
    Sold added;
    for (int line = 0; line < lines; ++line) {
        const std::string code = soldProducts.at(random() % soldProducts.size());
        const Decimal quantity = 1 + static_cast<int>(random() % 2);
        addLine(sale, code, quantity);
        // The same product may be drawn for more than one line, so quantities add up: lines of 2
        // and 1 count as 3.
        added.quantities[code] += quantity;
    }
    sale.close().orThrow();
    const sale::Bill bill = sale::billOf(sale, sale::DiscountWay::amount);
    sale::Payment{sale, bill, sale::DiscountWay::amount}.record({.type = "D", .value = bill.toPay()}, "").orThrow();
    numberAsTheCashierWould(station, sale.number());
    // Only now, with the note numbered, does the sale count; one that throws earlier leaves `sold`
    // as it was.
    for (const auto& [code, quantity] : added.quantities) sold.quantities[code] += quantity;
    sold.total += bill.toPay();
    return sale.number();
}

}  // namespace orvak::soak
