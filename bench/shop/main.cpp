// bench-shop FOLDER [PRODUCTS SALE-ITEMS]: times the sale road through the real screens, on a demonstration shop of
// 100,000 products and 1,000,000 past sale items (or as many as asked), against one of a hundredth of that size; then
// the cash closing of a day of 2,000 sales there, and the import of a supplier's note of 990 items.
// FOLDER must be empty and on a real disk. Each shop is measured in a process of its own, so that the peak memory is
// the counter's alone.
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <random>

#include <sys/wait.h>
#include <unistd.h>

#include "common/access/permissions.h"
#include "common/installation/company_list.h"
#include "common/installation/preparation.h"
#include "common/reindex/reindex.h"
#include "common/stock/movement_sum.h"
#include "data/tables/cfiscal.h"
#include "data/tables/cnpjest.h"
#include "data/tables/notasaid.h"
#include "data/tables/receber.h"
#include "data/tables/saida.h"
#include "demo/installation.h"
#include "demo/merchandise.h"
#include "demo/records.h"
#include "drive/cashier.h"
#include "finance/cash/closing.h"
#include "measures/measures.h"
#include "measures/shop_station.h"
#include "platform/base/format.h"
#include "platform/base/program_main.h"
#include "platform/base/text.h"
#include "platform/os/automation.h"
#include "platform/os/shell.h"
#include "platform/print/output.h"
#include "platform/tables/table.h"
#include "reports/abc_turnover.h"
#include "reports/items_sold.h"
#include "support/basics/supplier_note.h"

namespace orvak::bench {
namespace {

constexpr int salesTimed = 60;
constexpr int salesClosed = 2'000;
constexpr int itemsInSale = 10;
constexpr int startsTimed = 5;
/// The demonstration's made-up products are numbered from here.
constexpr int firstMadeUpProduct = 100'001;
/// A search is typed at every fifth sale.
constexpr int salesBetweenSearches = 5;
constexpr int itemsImported = 990;
/// A regular supplier of the demonstration, whose codes an earlier note tied to ours.
constexpr char supplierCnpj[] = "22333444000181";
constexpr char importedFile[] = "C:\\NOTA990.XML";
constexpr std::array searches{"CAMISETA AZUL", "POLO VERDE G", "BLUSA", "TOP V", "REGATA PRETA P", "BATA"};

using Figures = std::map<std::string, double>;

/// Runs the work in a child process and answers the figures that it wrote to its file.
Figures inChild(const std::string& file, const std::function<Figures()>& work) {
    const pid_t child = ::fork();
    if (child == 0) {
        int code = 0;
        try {
            std::ofstream out{file};
            for (const auto& [name, value] : work()) out << name << ' ' << format("{}", value) << '\n';
        } catch (const std::exception& error) {
            std::cerr << "bench-shop: " << error.what() << '\n';
            code = 1;
        }
        std::_Exit(code);
    }
    int status = -1;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error{"a measurement failed"};

    Figures figures;
    std::ifstream in{file};
    std::string name;
    for (double value = 0; in >> name >> value;) figures[name] = value;
    return figures;
}

struct Shop {
    std::string root;
    demo::Volume volume;
};

void install(const Shop& shop) {
    demo::installIn(shop.root, {}, shop.volume, SystemClock{}.now()).orThrow();
}

/// The reindex that the server's first start of a day runs, over the tables as the day found them.
Figures timeReindex(const Shop& shop) {
    ShopStation opened{shop.root};
    common::Station& station = opened.station;
    station.readSwitches();
    station.admit({demo::userName, demo::userCode}, common::Permissions{});

    const Stopwatch watch;
    if (!common::reindex(station)) throw std::runtime_error{"the reindex did not run"};
    return {{"reindex.s", watch.milliseconds() / 1000}};
}

/// The inventory at the end of last month, over every movement of the shop, into a table of its own.
Figures timeInventoryAtDate(const Shop& shop) {
    ShopStation opened{shop.root};
    const common::Station& station = opened.station;
    const data::TableFolders folders = common::tableFoldersOf(station);

    const Stopwatch watch;
    const Date lastMonth = station.day().firstOfMonth() - 1;
    common::writeBalancesAt(
        {folders, common::productLedger, station.emp(), lastMonth, station.folders().network / "ESTLOCAL"});
    return {{"inventory.at_date_s", watch.milliseconds() / 1000}};
}

/// The items sold in a year, to the first page of their report, and the turnover of the same year: reports that read
/// every item of the shop. The first page is timed as the preview makes it, before it lays out the rest.
Figures timeReports(const Shop& shop) {
    ShopStation opened{shop.root};
    common::Station& station = opened.station;
    station.readSwitches();
    constexpr int daysInYear = 365;
    const reports::ItemsSoldFilters year{.first = station.day() - daysInYear, .last = station.day(), .mostSold = "S"};

    const Stopwatch watch;
    const reports::ItemsSold sold = reports::itemsSold(station, year);
    const std::string pdf = print::firstPageToPdf(reports::itemsSoldLayout(station, year, sold));
    const double firstPage = watch.milliseconds();
    if (pdf.empty()) throw std::runtime_error{"the report made no page"};
    const reports::AbcTurnover turnover =
        reports::abcTurnover(station, {.first = year.first, .last = year.last, .lastSeller = "zzz"});
    if (reports::abcTurnoverText(station, {}, turnover).empty()) throw std::runtime_error{"no turnover report"};
    return {{"report.first_page_ms", firstPage}, {"report.rss_mb", peakMegabytes()}};
}

/// The day's sales of a busy shop, each of a few products, paid in cash, by cheque or by card.
void addTodaysSales(const common::Station& station, int products) {
    constexpr std::array payments{"D", "C", "A"};
    constexpr int itemsInClosedSale = 5;
    const demo::SaleWriter writer{station};
    std::vector<tables::Row> headers;
    std::vector<tables::Row> items;
    std::vector<tables::Row> titles;
    for (int sale = 0; sale < salesClosed; ++sale) {
        demo::Sale made{.items = {}, .tipo = payments.at(static_cast<std::size_t>(sale) % payments.size())};
        for (int item = 0; item < itemsInClosedSale; ++item) {
            made.items.push_back({std::to_string(firstMadeUpProduct + (sale * itemsInClosedSale + item) % products)});
        }
        demo::SaleRows rows = writer.rowsOf("02" + zeroPadded(sale + 1, 5), made);
        headers.push_back(std::move(rows.header));
        items.insert(items.end(), rows.items.begin(), rows.items.end());
        titles.push_back(std::move(rows.title));
    }
    station.open(data::notasaid::table).appendAll(headers);
    station.open(data::saida::table).appendAll(items);
    station.open(data::receber::table).appendAll(titles);
}

/// The server's cash closing of the day, from its preparation to the closing files, without the viewer between.
Figures timeClosing(const Shop& shop) {
    os::FileSystem files{std::filesystem::absolute(shop.root).string()};
    const SystemClock clock;
    QuietShell shell{files};
    const auto automation = os::systemAutomation();
    common::Station station{{files, clock, shell, *automation}, common::listCompanies(files).front()};
    station.readSwitches();
    addTodaysSales(station, shop.volume.products);
    ::sync();

    const Stopwatch watch;
    finance::DayClosing closing{station, {station.day(), station.emp(), station.terminal(), ""}};
    closing.prepare([](const std::string&) {}).orThrow();
    closing.writeReport(closing.figures());
    closing.commit();
    return {{"closing.s", watch.milliseconds() / 1000}};
}

Figures timeCounter(const Shop& shop) {
    drive::Cashier cashier{shop.root};
    cashier.start();  // the day's first
    std::vector<double> starts;
    starts.reserve(startsTimed);
    for (int start = 0; start < startsTimed; ++start) starts.push_back(cashier.start());
    cashier.openCounter(demo::userPassword);

    std::mt19937 random{1};
    std::uniform_int_distribution<int> products{firstMadeUpProduct, firstMadeUpProduct + shop.volume.products - 1};
    std::vector<double> items;
    std::vector<double> issues;
    std::vector<double> keys;
    for (int sale = 0; sale < salesTimed; ++sale) {
        cashier.beginSale();
        if (sale % salesBetweenSearches == 0) {
            const auto times = cashier.searchProducts(searches.at(sale / salesBetweenSearches % searches.size()));
            keys.insert(keys.end(), times.begin(), times.end());
        }
        for (int item = 0; item < itemsInSale; ++item)
            items.push_back(cashier.ringUp(demo::barcodeOf(products(random))));
        issues.push_back(cashier.finishSale());
    }
    return {{"startup.ms", median(starts)},
            {"counter.item_p99_ms", percentile(items, 0.99)},
            {"counter.item_median_ms", median(items)},
            {"counter.issue_ms", median(issues)},
            {"picklist.key_p99_ms", percentile(keys, 0.99)},
            {"counter.rss_mb", peakMegabytes()}};
}

/// A supplier's note of many items, every item already tied to a product, and the CFOP that it enters under.
void prepareSupplierNote(const Shop& shop) {
    os::FileSystem files{std::filesystem::absolute(shop.root).string()};
    const SystemClock clock;
    QuietShell shell{files};
    const auto automation = os::systemAutomation();
    common::Station station{{files, clock, shell, *automation}, common::listCompanies(files).front()};
    tables::Table operations = station.open(data::cfiscal::table);
    operations
        .updateAll(operations.rows(),
                   [](tables::Row& row) {
                       if (row[data::cfiscal::cd_fiscal] == "5102") row.set(data::cfiscal::cfopentr, "1102");
                   })
        .orThrow();
    support::SupplierNote note{.emitterCnpj = supplierCnpj, .recipientCnpj = demo::companyCnpj, .number = 990};
    std::vector<tables::Row> ties;
    tables::Table codes = station.open(data::cnpjest::table);
    for (int item = 0; item < itemsImported; ++item) {
        const std::string code = format("F{:06}", item);
        note.items.push_back({.code = code, .quantity = item % 7 + 1, .unitPrice = Decimal::scaled(1000 + item, 2)});
        ties.push_back(
            codes.blank()
                .set(data::cnpjest::cnpj, supplierCnpj)
                .set(data::cnpjest::codfab, code)
                .set(data::cnpjest::codpro, std::to_string(firstMadeUpProduct + item * 37 % shop.volume.products)));
    }
    note.duplicates = {{"1", "2026-12-30", 1}};
    codes.appendAll(ties);
    files.write(os::Path{importedFile}, support::supplierXml(note));
}

/// From the file chosen to the items on show, then the posting to the message that the note is in.
Figures timePurchase(const Shop& shop) {
    prepareSupplierNote(shop);
    drive::Cashier cashier{shop.root};
    cashier.start();
    cashier.logIn(demo::userPassword);
    cashier.timed([&] { cashier.pilot().click("Importar XML"); });
    cashier.expect(cashier.pilot().snapshot().id == "arquivo", "the file dialog");
    cashier.timedKeys(std::string{importedFile});
    double importing = cashier.timedKeys("\n");
    cashier.expect(cashier.pilot().snapshot().id == "impoxml", "the import screen");
    importing += cashier.timed([&] { cashier.pilot().click("Vizualizar NF-e"); });
    const double post = cashier.timed([&] { cashier.pilot().click("Importar NF-e"); });
    cashier.expectMessage("Nota de entrada Gerada com sucesso");
    return {{"purchase.import_ms", importing}, {"purchase.post_ms", post}};
}

int readCount(const char* text) {
    const std::string count{text};
    if (!allDigits(count) || count.empty()) throw std::runtime_error{"not a count: " + count};
    return static_cast<int>(leadingInteger(count));
}

void run(const std::string& folder, const demo::Volume& volume) {
    constexpr int smaller = 100;
    const Shop big{folder + "/big", volume};
    const Shop small{folder + "/small", {volume.products / smaller, volume.saleItems / smaller}};
    for (const Shop& shop : {big, small}) {
        inChild(folder + "/installed", [&] {
            install(shop);
            return Figures{};
        });
    }

    // The shop as the morning finds it, with yesterday's writes on the disk: else the first sync of the day would
    // wait for all of them. The day's reindex then runs just before the counter opens, as it does in the shop.
    ::sync();
    Figures figures = inChild(folder + "/reindex", [&] { return timeReindex(big); });
    figures.merge(inChild(folder + "/inventory", [&] { return timeInventoryAtDate(big); }));
    figures.merge(inChild(folder + "/big-counter", [&] { return timeCounter(big); }));
    const Figures smallCounter = inChild(folder + "/small-counter", [&] { return timeCounter(small); });
    figures.merge(inChild(folder + "/purchase", [&] { return timePurchase(big); }));
    figures.merge(inChild(folder + "/reports", [&] { return timeReports(big); }));
    // Last, since it closes the day.
    figures.merge(inChild(folder + "/closing", [&] { return timeClosing(big); }));
    figures["counter.item_growth"] = figures.at("counter.item_median_ms") / smallCounter.at("counter.item_median_ms");
    for (const auto& [name, value] : figures) report(name, value);
}

}  // namespace
}  // namespace orvak::bench

constexpr std::string_view usage = "usage: bench-shop FOLDER [PRODUCTS SALE-ITEMS]";

int main(int argc, char** argv) {
    return orvak::runMain(argc, argv, usage, [&] {
        constexpr int products = 100'000;
        constexpr int saleItems = 1'000'000;
        if (argc != 2 && argc != 4) throw std::runtime_error{std::string{usage}};
        orvak::demo::Volume volume{products, saleItems};
        if (argc == 4) volume = {orvak::bench::readCount(argv[2]), orvak::bench::readCount(argv[3])};
        orvak::bench::run(std::string{orvak::folderArgument(argc, argv, usage)}, volume);
        return 0;
    });
}
