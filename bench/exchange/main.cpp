// bench-exchange FOLDER [SALES]: times the head office's read of a store's day closing of 5,000 sales (or as many as
// asked), each of two items with its receivable. The store and the head office are installations of their own under
// FOLDER, which must be empty and on a real disk.
#include <iostream>

#include "data/tables/notasaid.h"
#include "data/tables/receber.h"
#include "data/tables/saida.h"
#include "demo/installation.h"
#include "demo/records.h"
#include "exchange/closing/closing_read.h"
#include "exchange/closing/store_closing.h"
#include "exchange/table_moves.h"
#include "measures/measures.h"
#include "measures/shop_station.h"
#include "platform/base/format.h"
#include "platform/base/program_main.h"

namespace orvak::bench {
namespace {

/// The day's sales, numbered as the store's terminal numbers them.
void addSales(const common::Station& station, int sales) {
    const demo::SaleWriter writer{station};
    std::vector<tables::Row> headers;
    std::vector<tables::Row> lines;
    std::vector<tables::Row> titles;
    for (int sale = 0; sale < sales; ++sale) {
        const demo::Sale made{.items = {{"1001"}, {"1002", 2}}, .data = station.day()};
        demo::SaleRows rows = writer.rowsOf(format("01{:05}", sale + 1), made);
        headers.push_back(std::move(rows.header));
        for (tables::Row& line : rows.items) lines.push_back(std::move(line));
        titles.push_back(std::move(rows.title));
    }
    station.open(data::notasaid::table).appendAll(headers);
    station.open(data::saida::table).appendAll(lines);
    station.open(data::receber::table).appendAll(titles);
}

void run(const std::string& folder, int sales) {
    const DateTime now = SystemClock{}.now();
    demo::installIn(folder + "/store", {}, {}, now).orThrow();
    demo::installIn(folder + "/office", {}, {}, now).orThrow();
    ShopStation store{folder + "/store"};
    ShopStation office{folder + "/office"};
    store.station.readSwitches();
    office.station.readSwitches();

    addSales(store.station, sales);
    const exchange::ClosingName name{.day = store.station.day(), .terminal = store.station.terminal(), .number = ""};
    exchange::runStoreClosing(store.station, name).orThrow();
    const os::Path archive = exchange::exchangeFolder / name.archive();
    office.files.makeFolder(exchange::exchangeFolder);
    office.files.write(archive, store.files.read(archive));

    const exchange::ReadQuestions questions{.customerNames = [](const std::string&) { return true; }};
    const Stopwatch watch;
    exchange::readStoreClosing(office.station, name, archive, questions).orThrow();
    const double seconds = watch.milliseconds() / 1000;
    if (office.station.open(data::notasaid::table).rows().count() < sales) throw std::runtime_error{"sales not read"};
    report("exchange.read_s", seconds);
}

}  // namespace
}  // namespace orvak::bench

constexpr std::string_view usage = "usage: bench-exchange FOLDER [SALES]";

int main(int argc, char** argv) {
    constexpr int sales = 5'000;
    return orvak::bench::mainOverFolder(argc, argv, usage, sales, orvak::bench::run);
}
