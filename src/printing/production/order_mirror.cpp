/*
 * Builds a listing of the order's lines and then adds the parties to the title of the finished
 * report. Blank details are dropped, and a row of details with nothing filled in is left out
 * altogether.
 */
#include "printing/production/order_mirror.h"

#include "platform/base/text.h"
#include "platform/print/listing.h"
#include "printing/banded/bands.h"

namespace orvak::printing {
namespace {

const std::string title = "Espelho do Pedido";

/// "Caption: value" for each filled value, on one line; none when all are blank.
void addDetails(print::Band& band, const std::vector<std::pair<std::string, std::string>>& details) {
    // Filled pairs are collected first, so the three blanks that separate them never stand around
    // a missing one.
    std::vector<std::string> filled;
    for (const auto& [caption, value] : details)
        if (!isBlank(value)) filled.push_back(caption + ": " + trim(value));
    if (!filled.empty()) band.push_back(bands::single(join(filled, "   ")));
}

}  // namespace

print::Report orderMirrorReport(const common::Station& station, const OrderMirror& mirror) {
    print::Listing listing{{.company = trim(station.company().name),
                            .title = title,
                            .filters = "Pedido " + trim(mirror.number),
                            .date = station.day()}};
    listing.text("Código", 6).text("Descrição", 40).text("Lote", 15).text("Un.", 4);
    // Quantity and value are summed, while the unit price is a plain number column, as a sum of
    // prices would mean nothing.
    listing.total("Quantidade", "999,999.999").number("Unitário", "9,999,999.9999").total("Valor", "99,999,999.99");
    for (const MirrorLine& line : mirror.lines) {
        // The value is printed as given and is not worked out again from quantity and price.
        listing.add({line.code, line.description, line.lot, line.unit, line.quantity, line.unitPrice, line.value});
    }
    print::Report report = listing.report();
    print::Band parties;
    // Each call gives at most one row, so the parties take up to three rows above the lines.
    addDetails(parties,
               {{"Cliente", mirror.customer}, {"Vendedor", mirror.seller}, {"Nota fiscal", mirror.fiscalNote}});
    addDetails(parties, {{"Hospital", mirror.hospital}, {"Médico", mirror.doctor}, {"Paciente", mirror.patient}});
    addDetails(parties, mirror.record);
    // The rule belongs under the last row actually present. The check comes first because back()
    // must not be called on an empty band.
    if (!parties.empty()) parties.back().look = print::Look::ruled;
    // Appended at the end, so the listing's own title rows stay above the parties.
    report.layout.title.insert(report.layout.title.end(), parties.begin(), parties.end());
    return report;
}

}  // namespace orvak::printing
