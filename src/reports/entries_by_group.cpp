/*
 * Lists the stock entries of a period and shows them as a listing with a quantity total.
 * entriesByGroup works in two passes: it picks and sorts the entries by their own fields, then
 * joins them to the products, where the group filter and the description come from. The screen
 * function collects the filters, feeds the resulting table to the listing and puts the filters
 * back to their defaults afterwards.
 */
#include "reports/entries_by_group.h"

#include "data/tables/empresa.h"
#include "data/tables/entra.h"
#include "data/tables/estoque.h"
#include "platform/base/text.h"
#include "platform/print/listing.h"
#include "reports/frame/business_rows.h"
#include "reports/frame/report_screen.h"
#include "reports/frame/roads.h"

namespace orvak::reports {
namespace {

namespace entra = data::entra;
using tables::Row;

constexpr std::size_t codeSignificant = 5;

}  // namespace

// Answers a table whose lines are read through entryLine::Field. The filters add up: an entry must
// pass the period, the code and the group.
WorkTable entriesByGroup(const common::Station& station, const EntryFilters& filters) {
    using namespace entryLine;
    const std::map<std::string, Row> products = companyProducts(station);
    // Five leading blanks switch the code filter off, even with text after them.
    const bool byCode = !isBlank(left(filters.code, codeSignificant));
    const std::string prefix = trim(filters.code);
    std::vector<Row> entries;
    for (const Row& entry : station.open(entra::table).rows()) {
        const Date day = entry[entra::dataen];
        // Both dates belong to the period.
        if (day < filters.first || day > filters.last || entry[entra::emp] != station.emp()) continue;
        const std::string note = entry[entra::n_fiscal];
        // Matched on the start of the note number, so "TRANS1" is left out as well as "TRANS".
        if (note.starts_with("TRANS") || note.starts_with("ACERTO")) continue;
        // A prefix, not an exact code: "77" takes 77, 770 and 779.
        if (byCode && !trim(entry[entra::codigo]).starts_with(prefix)) continue;
        entries.push_back(entry);
    }
    // The padded code makes 77 sort before 779 on the same day. Entries equal in both keep their
    // table order.
    sortStably(entries, [](const Row& entry) { return entry.get(entra::dataen).ymd() + entry.padded(entra::codigo); });

    // The columns must stay in the order of entryLine::Field, because store() and the readers
    // address them by its values.
    WorkTable table{
        {textField("CODigo", 13), textField("desc", 50), dateField("dataen"), numberField("quant_e", 12, 3)}};
    for (const Row& entry : entries) {
        const auto product = products.find(entry[entra::codigo]);
        const bool known = product != products.end();
        // An entry whose product is not found has no group to compare: it is listed while no group
        // is asked for and dropped once one is. The test comes before append(), so a dropped entry
        // leaves no empty line.
        if (!filters.group.empty() && (!known || product->second[data::estoque::grupo] != filters.group)) continue;
        WorkTable::Row& line = table.append();
        table.store(line, code, entry[entra::codigo]);
        // Cut to 40 characters, the width of the listing's description column; an unknown product
        // gets an empty text.
        table.store(line, description, known ? trim(left(product->second[data::estoque::desc], 40)) : std::string{});
        table.store(line, date, entry[entra::dataen]);
        table.store(line, quantity, entry[entra::quant_e]);
    }
    return table;
}

void showEntriesByGroup(common::Station& station) {
    // Kept apart from filters, which the fields overwrite, so rearm can restore them.
    const EntryFilters defaults{.first = station.day(), .last = station.day()};
    EntryFilters filters = defaults;
    ReportScreen screen{station, "rentra1", "Relatório de Entrada"};
    auto& fields = screen.fields();
    fields.heading("Entrada");
    fields.date("Data Inicial", filters.first);
    fields.date("Data Final", filters.last);
    fields.text("Codigo", filters.code, 8);
    screen.runsOnLeaving(fields.text("Grupo", filters.group, 12), forms::keys::anyKey);
    // Runs when the user leaves the group field, and reads the filters as they are then.
    screen.report([&] {
        using namespace entryLine;
        std::string heading = "Período: " + filters.first.toString() + " a " + filters.last.toString();
        if (!filters.group.empty()) heading += "   Grupo: " + filters.group;
        if (!isBlank(filters.code)) heading += "   Código: " + trim(filters.code);
        print::Listing listing{{station.empresa()[data::empresa::nome], "Entradas no Estoque", heading, station.day()}};
        listing.date("Data").text("Código", 13).text("Descrição", 40).total("Quantidade", "9,999,999.999");
        const WorkTable entries = entriesByGroup(station, filters);
        for (const WorkTable::Row& line : entries.rows()) {
            // Values go in the order of the listing's columns, date first, which is not the order
            // of entryLine::Field.
            listing.add({line[date], line[code], line[description], line[quantity]});
        }
        preview(station, listing.report());
    });
    screen.rearm([&] { filters = defaults; });
    screen.show();
}

}  // namespace orvak::reports
