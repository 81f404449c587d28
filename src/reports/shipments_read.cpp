/*
 * Lists the entry lines booked under one shipment number. The screen asks for the number and calls
 * `shipmentRead` once to check that it has lines, then again when the report runs, to fill the
 * listing. `shipmentRead` scans the entry table in order and copies the first unbroken run of
 * matching lines.
 */
#include "reports/shipments_read.h"

#include "data/tables/empresa.h"
#include "data/tables/entra.h"
#include "platform/base/text.h"
#include "platform/print/listing.h"
#include "reports/frame/report_screen.h"
#include "reports/frame/roads.h"

namespace orvak::reports {
namespace {

namespace entra = data::entra;
using forms::Verdict;

constexpr int numberDigits = 6;

// 3 gives "R000003" and 10003 gives "R010003"; the zeros matter because `shipmentRead` compares
// this text with the start of `n_fiscal`.
std::string keyOf(int number) {
    return "R" + zeroPadded(number, numberDigits);
}

WorkTable emptyTable() {
    // The columns stand in the order of `shipmentLine::Field`, whose values index them, so a
    // column added or moved here must change there too.
    return WorkTable{{textField("emp", 2), numberField("quant_e", 12, 2), textField("codigo", 13),
                      textField("desc", 32), numberField("quantidade", 7), numberField("total1", 12, 2),
                      textField("codfor", 5), textField("tipo_c_d", 1), textField("descfor", 30),
                      textField("subgrupo", 13), textField("nomesub", 30), numberField("compra_c", 12, 2),
                      numberField("venda_c", 12, 2), dateField("dataen"), numberField("compra", 12, 2),
                      numberField("prazo", 12, 2), numberField("venda", 12, 2)}};
}

}  // namespace

WorkTable shipmentRead(const common::Station& station, int number) {
    using namespace shipmentLine;
    const std::string key = keyOf(number);
    WorkTable table = emptyTable();
    bool found = false;
    for (const tables::Row& entry : station.open(entra::table).rows()) {
        const bool ofShipment = entry.get(entra::n_fiscal).starts_with(key);
        // Ends the scan at the first foreign line after a match, so a later line of the same
        // shipment, apart from the run, is not listed.
        if (found && !ofShipment) break;
        if (!ofShipment) continue;
        found = true;
        WorkTable::Row& line = table.append();
        // The column widths shape what is kept: a code of 14 characters loses its last, and a
        // quantity of 2.345 becomes 2.35.
        table.store(line, emp, entry[entra::emp]);
        table.store(line, quantity, entry[entra::quant_e]);
        table.store(line, code, entry[entra::codigo]);
        table.store(line, description, entry[entra::desc]);
        table.store(line, date, entry[entra::dataen]);
        table.store(line, cost, entry[entra::compra]);
        table.store(line, termPrice, entry[entra::prazo]);
        table.store(line, price, entry[entra::venda]);
    }
    return table;
}

void showShipmentsRead(common::Station& station) {
    int number = 0;
    ReportScreen screen{station, "rlida", "Remessas lidas"};
    auto& field = screen.fields().integer("Informe O Numero da Remessa", number, numberDigits);
    screen.runsOnLeaving(field, forms::keys::enterOnly, [&](forms::Key) {
        // Zero is the way out: it closes the screen before the table is searched. An unknown
        // number keeps the user in the field.
        if (number == 0) return screen.form().close();
        if (shipmentRead(station, number).size() > 0) return Verdict::goOn();
        station.tell("Remessa nao encontrada", "");
        return Verdict::stay();
    });
    screen.report([&] {
        using namespace shipmentLine;
        // The shipment's dates, as the print's, show two-digit years.
        print::Listing listing{
            {station.empresa()[data::empresa::nome], "Remessa Lida", "Remessa " + keyOf(number), station.day(), true}};
        listing.text("Código", 13).text("Descrição", 32).date("Entrada").total("Quantidade", "9,999,999.99");
        listing.number("Custo", "9,999,999.99").number("A Prazo", "9,999,999.99").number("Venda", "9,999,999.99");
        const WorkTable lines = shipmentRead(station, number);
        for (const WorkTable::Row& line : lines.rows()) {
            listing.add(
                {line[code], line[description], line[date], line[quantity], line[cost], line[termPrice], line[price]});
        }
        preview(station, listing.report());
    });
    // Nothing is reset, so the number just listed is still in the field after the preview.
    screen.rearm([] {});
    screen.show();
}

}  // namespace orvak::reports
