#include <filesystem>

#include "common/numbering/note_numbers.h"
#include "data/tables/notasaid.h"
#include "data/tables/receber.h"
#include "data/tables/saida.h"
#include "demo/installation.h"
#include "demo/records.h"
#include "fiscal/documents/numbering.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "soak/inspection.h"
#include "soak/kills.h"
#include "soak/rounds.h"

namespace orvak::soak {
namespace {

/// Enough for 200 different writes of the numbering.
constexpr int salesNumbered = 14;

struct Places {
    std::string pristine;
};

std::string saleNumber(int sale) {
    return "04" + zeroPadded(sale, 5);
}

/// Every other sale an NF-e, the rest NFC-e.
bool isNfe(int sale) {
    return sale % 2 == 1;
}

/// Sales of both models that wait for their fiscal numbers.
void prepare(const std::string& root) {
    demo::installIn(root, {}, {}, SystemClock{}.now()).orThrow();
    Inspection inspection{root};
    const common::Station& station = inspection.station();
    const demo::SaleWriter writer{station};
    for (int sale = 1; sale <= salesNumbered; ++sale) {
        const demo::Sale made{.items = {{.codigo = "100" + std::to_string(1 + sale % 6), .quantidade = 1}},
                              .modelo = isNfe(sale) ? "55" : "65"};
        const demo::SaleRows rows = writer.rowsOf(saleNumber(sale), made);
        station.open(data::notasaid::table).append(rows.header);
        station.open(data::saida::table).appendAll(rows.items);
        station.open(data::receber::table).append(rows.title);
    }
}

std::string reportedKey(const std::string& sale, const std::string& key) {
    return sale + " " + key;
}

/// Each sale is given its number and key as its counter does before it sends the note, and reported numbered with
/// its key. A sale that has its number keeps it.
void numberTheSales(common::Station& station, const DoneBook& done) {
    for (int sale = 1; sale <= salesNumbered; ++sale) {
        const std::string nota = saleNumber(sale);
        Result<std::string> key =
            isNfe(sale) ? documents::numberNfe(station, nota) : documents::numberNfce(station, nota);
        key.orThrow();
        done.record(reportedKey(nota, *key));
    }
}

std::string keyOf(const common::Station& station, const std::string& sale) {
    const auto header = station.open(data::notasaid::table).find(data::notasaid::byNota, {sale});
    return header ? trim((*header)[data::notasaid::chavenf]) : std::string{};
}

/// Each line of the sale carries the note numbers of its header: a numbering stands or is taken back whole.
void checkLinesCarryNumbers(Inspection& inspection, const std::string& nota) {
    const common::Station& station = inspection.station();
    const auto header = station.open(data::notasaid::table).find(data::notasaid::byNota, {nota});
    if (!header) return;
    for (const tables::Row& line : station.open(data::saida::table).matching(data::saida::byNota, {nota})) {
        if (line[data::saida::nf_fiscal] != (*header)[data::notasaid::nf_fiscal] ||
            line[data::saida::nnfce] != (*header)[data::notasaid::nnfce]) {
            inspection.faults.push_back(format("a line of the sale {} bears the numbers {}/{}, its header {}/{}", nota,
                                               line[data::saida::nf_fiscal], line[data::saida::nnfce],
                                               (*header)[data::notasaid::nf_fiscal], (*header)[data::notasaid::nnfce]));
        }
    }
}

/// After the put-back that the start runs, a sale reported numbered keeps its key and its lines the numbers of its
/// header; no number is in two keys, and the counters stand above every number in use, before the job is run to its
/// end after the restart and after.
std::vector<std::string> judge(const Places& places, const std::string& work, const std::vector<std::string>& done) {
    Inspection inspection{work};
    common::Station& station = inspection.station();
    common::recoverNoteNumbering(station);
    inspection.checkNoJournalLeft();
    inspection.checkTables(places.pristine);
    inspection.checkFiscalNumbers();
    for (int sale = 1; sale <= salesNumbered; ++sale) {
        const std::string nota = saleNumber(sale);
        const std::string key = keyOf(station, nota);
        checkLinesCarryNumbers(inspection, nota);
        for (const std::string& line : done) {
            if (line.starts_with(nota + " ") && line != reportedKey(nota, key)) {
                inspection.faults.push_back(format("the sale {} was numbered {}, and is found with {}", nota,
                                                   line.substr(nota.size() + 1), key.empty() ? "no key" : key));
            }
        }
    }
    numberTheSales(station, DoneBook{});
    inspection.checkFiscalNumbers();
    return inspection.faults;
}

}  // namespace

Counts numberingRound(const std::string& folder, int points, unsigned seed, Stop stop, int jobs) {
    const Places places{folder + "/pristine"};
    return killFromPristine({"numbering", folder, numberTheSales, {}, stop, jobs}, places, prepare, judge, points,
                            seed);
}

}  // namespace orvak::soak
