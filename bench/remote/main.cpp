// bench-remote FOLDER [TITLES]: times the whole receivables copy of 100,000 titles (or as many as asked) into an empty
// remote database, a MariaDB server of the benchmark's own. FOLDER must be empty and on a real disk.
#include <filesystem>
#include <iostream>

#include "common/settings/installation_settings.h"
#include "data/tables/receber.h"
#include "demo/installation.h"
#include "measures/measures.h"
#include "measures/shop_station.h"
#include "platform/base/format.h"
#include "platform/base/program_main.h"
#include "remote/titles.h"
#include "support/basics/mariadb_server.h"

namespace orvak::bench {
namespace {

namespace receber = data::receber;

/// The titles of so many customers, each with so many instalments.
constexpr int instalments = 4;

// Replaces the whole receivables table with exactly `count` titles, the number that the check
// after the copy expects.
void addTitles(const common::Station& station, int count) {
    std::vector<tables::Row> titles;
    titles.reserve(static_cast<std::size_t>(count));
    const tables::Row blank{receber::table};
    for (int index = 0; index < count; ++index) {
        tables::Row title = blank;
        // Four titles in a row share a number and a customer: index 5 is 0000001/2, of customer
        // 0000002.
        title.set(receber::numero, format("{:07}/{}", index / instalments, index % instalments + 1));
        // Customers come round again after 5,000 numbers, so title 20,000 belongs to customer
        // 0000001 once more. The values run from 100 to 999.
        title.set(receber::codigo, format("{:07}", index / instalments % 5'000 + 1))
            .set(receber::valor, 100 + index % 900);
        // The instalments of one number fall due 0, 30, 60 and 90 days after today.
        title.set(receber::dt_emissao, station.day()).set(receber::dt_venc, station.day() + 30 * (index % instalments));
        title.set(receber::nm_cli, "CLIENTE DA CONCEIÇÃO").set(receber::tipo, "B").set(receber::emp, station.emp());
        title.set(receber::int1, format("INT{}", index));
        titles.push_back(std::move(title));
    }
    // The table is emptied before the append, since a title left from the installation would add
    // to the count.
    tables::Table table = station.file(receber::table).openExclusive().value();
    table.clear();
    table.appendAll(titles);
}

void run(const std::string& folder, int count) {
    const std::string root = folder + "/shop";
    demo::installIn(root, {}, {100, 0}, SystemClock{}.now()).orThrow();
    // Declared before the station, the server outlives it and is there for the whole copy.
    const support::MariaDbServer server;
    ShopStation opened{root};
    common::Station& station = opened.station;
    // The copy is given only the station, so the driver and the connection string go into the
    // installation's settings before it starts.
    common::writeSetting(station.files(), "remoto.driver", support::MariaDbServer::driver());
    common::writeSetting(station.files(), "remoto.titulos", server.connectionString());
    addTitles(station, count);

    // Only the copy is timed: the installation, the server's start and the titles come before the
    // watch, the count of rows after it.
    const Stopwatch watch;
    if (!remote::copyAllReceivables(station)) throw std::runtime_error{"the copy failed"};
    const double seconds = watch.milliseconds() / 1000;
    // The server's answer is compared as text, with its line end, and must match exactly: one row
    // more fails as one row fewer does.
    if (server.sql("SELECT COUNT(*) FROM receber") != format("{}\n", count))
        throw std::runtime_error{"rows are missing"};
    report("remote.copy_s", seconds);
}

}  // namespace
}  // namespace orvak::bench

constexpr std::string_view usage = "usage: bench-remote FOLDER [TITLES]";

int main(int argc, char** argv) {
    constexpr int titles = 100'000;
    return orvak::bench::mainOverFolder(argc, argv, usage, titles, orvak::bench::run);
}
