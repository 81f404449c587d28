// bench-fiscalfiles FOLDER [SALE-ITEMS]: times the month's SINTEGRA and EFD ICMS/IPI files of a demonstration shop
// whose month holds 100,000 NF-e sale items (or as many as asked), ten to a note, and the SINTEGRA file of a month of
// twice as many, for its growth. Each figure is the best of three runs. FOLDER must be empty and on a real disk.
#include <algorithm>
#include <filesystem>
#include <functional>
#include <iostream>
#include <limits>

#include "common/installation/company_list.h"
#include "data/tables/notasaid.h"
#include "data/tables/saida.h"
#include "demo/installation.h"
#include "demo/records.h"
#include "fiscalfiles/sintegra/sintegra_file.h"
#include "fiscalfiles/sped/sped_file.h"
#include "measures/measures.h"
#include "measures/shop_station.h"
#include "platform/base/format.h"
#include "platform/base/program_main.h"
#include "platform/base/text.h"
#include "platform/os/automation.h"
#include "platform/os/shell.h"

namespace orvak::bench {
namespace {

namespace notasaid = data::notasaid;
namespace saida = data::saida;

constexpr int itemsInNote = 10;
constexpr int products = 1'000;
/// The demonstration's made-up products are numbered from here.
constexpr int firstMadeUpProduct = 100'001;
constexpr int notesInDay = 400;

/// The month's NF-e sales to one firm, each of ten products at 17 %, spread over its days.
void addMonthOfNotes(const common::Station& station, Date first, int items) {
    const demo::SaleWriter writer{station};
    std::vector<tables::Row> headers;
    std::vector<tables::Row> lines;
    for (int note = 0; note < items / itemsInNote; ++note) {
        const Date day = first + note / notesInDay % 28;
        // An NF-e names its customer: a firm with its CNPJ.
        demo::Sale made{.items = {}, .cliente = "0100003", .modelo = "55", .data = day};
        for (int item = 0; item < itemsInNote; ++item) {
            made.items.push_back({std::to_string(firstMadeUpProduct + (note * itemsInNote + item) % products)});
        }
        demo::SaleRows rows = writer.rowsOf(format("{:02}{:05}", 3 + note / 100'000, note % 100'000), made);
        rows.header.set(notasaid::nf_fiscal, zeroPadded(note + 1, 7)).set(notasaid::tipo, "C");
        rows.header.set(notasaid::esp, "NF").set(notasaid::cd_fiscal, "5102").set(notasaid::icm, 17);
        for (tables::Row& line : rows.items) {
            const Decimal value = (line[saida::quantidade] * line[saida::unitario]).rounded(2);
            line.set(saida::datal, day).set(saida::codfisc, "5102").set(saida::st, "000");
            line.set(saida::bicms, value).set(saida::imposto, 17).set(saida::vlicms, percentOf(value, 17).rounded(2));
            lines.push_back(std::move(line));
        }
        headers.push_back(std::move(rows.header));
    }
    station.open(notasaid::table).appendAll(headers);
    station.open(saida::table).appendAll(lines);
}

/// The best of a few runs, so that a busy machine does not decide the figure.
double bestSeconds(const std::function<void()>& work) {
    constexpr int runs = 3;
    double best = std::numeric_limits<double>::max();
    for (int run = 0; run < runs; ++run) {
        const Stopwatch watch;
        work();
        best = std::min(best, watch.milliseconds() / 1000);
    }
    return best;
}

double secondsOfSintegra(const common::Station& station, Date first, Date last) {
    const fiscalfiles::SintegraRequest request{
        .period = {.first = first, .last = last}, .inventory = true, .inventoryDate = last};
    return bestSeconds([&] { fiscalfiles::writeSintegraFile(station, request).value(); });
}

/// The month's two files over a shop of its own, freshly installed.
std::map<std::string, double> measure(const std::string& root, int items) {
    demo::installIn(root, {}, {products, 0}, SystemClock{}.now()).orThrow();
    ShopStation opened{root};
    common::Station& station = opened.station;
    station.readSwitches();
    const Date first = station.day().firstOfMonth();
    const Date last = (first + 40).firstOfMonth() - 1;
    addMonthOfNotes(station, first, items);

    std::map<std::string, double> figures{{"sintegra", secondsOfSintegra(station, first, last)}};
    figures["sped"] = bestSeconds([&] { fiscalfiles::writeSpedFile(station, {.first = first, .last = last}).value(); });
    return figures;
}

void run(const std::string& folder, int items) {
    const auto month = measure(folder + "/month", items);
    const auto twice = measure(folder + "/twice", 2 * items);
    report("sintegra.month_s", month.at("sintegra"));
    report("sped.month_s", month.at("sped"));
    report("sintegra.growth", twice.at("sintegra") / month.at("sintegra"));
}

}  // namespace
}  // namespace orvak::bench

constexpr std::string_view usage = "usage: bench-fiscalfiles FOLDER [SALE-ITEMS]";

int main(int argc, char** argv) {
    constexpr int saleItems = 100'000;
    return orvak::bench::mainOverFolder(argc, argv, usage, saleItems, orvak::bench::run);
}
