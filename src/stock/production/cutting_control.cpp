/*
 * Keeps the cutting plan of an order and derives numbered lots and printable label rows from it.
 * openCuttingControl opens or creates the order's two tables, stamp completes a plan row in
 * memory, generateLots brings the lot table into line with the plan, and labelLots lays the lots
 * out in ABN. generateLots reads the stored plan, so a stamped row must be saved before it counts.
 */
#include "stock/production/cutting_control.h"

#include "data/tables/abn.h"
#include "data/tables/clote.h"
#include "data/tables/graplan.h"
#include "platform/base/format.h"
#include "platform/base/text.h"

namespace orvak::stock::production {
namespace {

using namespace data;
using tables::Row;

constexpr std::string_view startingMark = "X";
constexpr std::size_t lotsARow = 3;
constexpr std::size_t descriptionWidth = 40;

// The sequence decides the lot numbers. The last column is stored in a lot's tam and compared
// later to find it again, so a changed code makes existing lots count as gone. "08/P" and "P" are
// separate sizes, with codes "8" and "P".
const std::array<PlanSize, 19> sizes{{
    {"02", graplan::tam2, "2"},
    {"04", graplan::tam4, "4"},
    {"06/PP", graplan::tam6pp, "6"},
    {"08/P", graplan::tam8p, "8"},
    {"10/M", graplan::tam10m, "10"},
    {"12/G", graplan::tam12g, "12"},
    {"14/GG", graplan::tam14gg, "14"},
    {"16", graplan::tam16, "16"},
    {"T36", graplan::tam36, "36"},
    {"T38", graplan::tam38, "38"},
    {"T40", graplan::tam40, "40"},
    {"T42", graplan::tam42, "42"},
    {"T44", graplan::tam44, "44"},
    {"T46", graplan::tam46, "46"},
    {"T48", graplan::tam48, "48"},
    {"P", graplan::p, "P"},
    {"M", graplan::m, "M"},
    {"G", graplan::g, "G"},
    {"GG", graplan::gg, "GG"},
}};

Result<tables::Table> startTable(const tables::TableFile& file) {
    file.create();
    Result<tables::Table> table = file.openExclusive();
    if (!table) return table;
    // The marked row has no pieces, so in the plan it yields no lot; in the lot table generateLots
    // removes it.
    table->append(table->blank().set(graplan::marca, startingMark));
    return table;
}

// Serves new and existing lots alike. It leaves marca as it was.
void writeLot(Row& lot, const Row& plan, const PlanSize& size, const PlanHeader& header, int number) {
    lot.set(clote::xrefer, header.reference).set(clote::modelo, header.model);
    lot.set(clote::descr, left(header.description, descriptionWidth)).set(clote::data, header.date);
    lot.set(clote::quant, plan[size.field]).set(clote::tam, std::string{size.code});
    lot.set(clote::cores, plan[graplan::cores]).set(clote::lote, Decimal{number});
}

/// The `ABN` fields of the n-th lot of a row: the plain names, then those ending in 1 and 2.
std::string labelField(std::string_view name, std::size_t place) {
    return place == 0 ? std::string{name} : format("{}{}", name, place);
}

}  // namespace

const std::array<PlanSize, 19>& planSizes() {
    return sizes;
}

Result<CuttingControl> openCuttingControl(const common::Station& station, int order) {
    const std::string number = std::to_string(order);
    const tables::TableFile planFile = station.file(graplan::table).at("B" + number + ".dbf");
    const tables::TableFile lotFile = station.file(clote::table).at(number + "B.dbf");
    // The plan file alone tells whether the order is new. Order 15 has B15.dbf for its plan and
    // 15B.dbf for its lots.
    if (!planFile.exists()) {
        (void)station.file(abn::table).create();
        Result<tables::Table> plan = startTable(planFile);
        if (!plan) return plan.error();
        Result<tables::Table> lots = startTable(lotFile);
        if (!lots) return lots.error();
        return CuttingControl{std::move(*plan), std::move(*lots)};
    }
    Result<tables::Table> plan = planFile.openExclusive();
    if (!plan) return plan.error();
    // Also covers a first opening that stopped after the plan was made: the next one finds the
    // plan and creates the lots here.
    Result<tables::Table> lots = lotFile.exists() ? lotFile.openExclusive() : startTable(lotFile);
    if (!lots) return lots.error();
    return CuttingControl{std::move(*plan), std::move(*lots)};
}

void stamp(Row& row, const PlanHeader& header) {
    row.set(graplan::xrefer, header.reference).set(graplan::modelo, header.model);
    row.set(graplan::descr, left(header.description, descriptionWidth)).set(graplan::data, header.date);
    row.set(graplan::quant, header.quantity);
    // Summed afresh from the row's sizes, so these must be set before the call. The header's
    // quantity is stored beside the total and not compared with it.
    Decimal total;
    for (const PlanSize& size : sizes) total += row[size.field];
    row.set(graplan::total, total);
}

void generateLots(CuttingControl& control, const PlanHeader& header) {
    std::vector<Row> lots = control.lots.rows().toVector();
    // Runs parallel to lots, index by index: whatever is added to one must be added to the other.
    std::vector<bool> written(lots.size(), false);
    int number = 0;
    for (const Row& plan : control.plan.rows()) {
        for (const PlanSize& size : sizes) {
            // Empty sizes use up no number. With P 5 and M 3 in the first row and P 2 in the
            // second, the lots are 1, 2 and 3.
            if (plan[size.field] <= 0) continue;
            ++number;
            const auto same = [&](const Row& lot) {
                // Reference, colour and size identify a lot; its number does not, so a lot keeps
                // its record when the numbering shifts.
                return lot[clote::xrefer] == trim(header.reference) && lot[clote::cores] == plan[graplan::cores] &&
                       lot[clote::tam] == size.code;
            };
            const auto found = std::ranges::find_if(lots, same);
            if (found == lots.end()) {
                Row lot = control.lots.blank();
                writeLot(lot, plan, size, header, number);
                control.lots.append(lot);
                // Reads the appended record back so that the vector holds the stored row. It is
                // the last one, since the table is open to this station alone.
                lots.push_back(control.lots.read(control.lots.recordCount()).value());
                written.push_back(true);
                continue;
            }
            (void)control.lots.update(*found, [&](Row& lot) { writeLot(lot, plan, size, header, number); });
            written[found - lots.begin()] = true;
        }
    }
    // A size set to nothing since, the blank starting row and an earlier reference's lots give no lot now.
    for (std::size_t at = 0; at < lots.size(); ++at)
        if (!written[at]) (void)control.lots.remove(lots[at]);
}

std::vector<Row> labelLots(const common::Station& station, const tables::Table& lots) {
    const tables::TableFile file = station.file(abn::table);
    // A missing `ABN` is made again rather than ending the print.
    tables::Table labels = file.exists() ? file.openExclusive().value() : file.create();
    // The table holds one print at a time; rows of an earlier one would otherwise be returned too.
    labels.clear();
    std::size_t place = 0;
    Row row = labels.blank();
    const auto flush = [&] {
        // Skips an empty row. Seven lots give rows of 3, 3 and 1; with six, the closing flush
        // finds nothing pending and adds none.
        if (place > 0) labels.append(row);
        row = labels.blank();
        place = 0;
    };
    for (const Row& lot : lots.rows()) {
        for (const tables::FieldSpec& field : lots.layout().fields()) {
            if (field.name == clote::marca.name) continue;
            // The position in the row picks the field: the tam of three successive lots goes to
            // tam, tam1 and tam2.
            row.setValue(labelField(field.name, place), lot.value(field.name));
        }
        if (++place == lotsARow) flush();
    }
    flush();
    return labels.rows().toVector();
}

}  // namespace orvak::stock::production
