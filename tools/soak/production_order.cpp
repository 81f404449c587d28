/*
 * Fills a station's tables with one production order and all that its execution reads or moves,
 * from rows written as text whose first line names the fields. Codes tie the tables together: the
 * products and materials named in the header must match the order's lines and the compositions,
 * and the round reads its totals by the same codes.
 */
#include "soak/production_order.h"

#include "data/seeds.h"
#include "data/tables/composi.h"
#include "data/tables/config.h"
#include "data/tables/entra.h"
#include "data/tables/entram.h"
#include "data/tables/envio.h"
#include "data/tables/estoque.h"
#include "data/tables/matprim.h"
#include "data/tables/ntenvio.h"
#include "demo/records.h"
#include "platform/base/format.h"

namespace orvak::soak {
namespace {

using namespace data;

void add(common::Station& station, const tables::TableDef& table, std::string_view rows) {
    station.file(table).openOrCreate().appendAll(parseRows(table, rows));
}

}  // namespace

stock::production::OrderToExecute productionOrder() {
    return {std::string{productionOrderNumber}, "0100001", "V"};
}

void addProductionOrder(common::Station& station) {
    station.change(config::table, [](tables::Row& row) { row.set(config::baixam, "S"); });
    add(station, ntenvio::table, "lote|ordem|vendedor|data|modpag|desconto\n000123|OP1|001|20270105|V|5");
    // The lines ask for 3 of 1001P AZ, 2 of 1001GGAZ and 4 of 1001M VM, nine pieces in all; a size
    // with quantity 0 has no finished product here.
    add(station, envio::table,
        "lote|ordem|ref|cor|tipo|prazo|data|tam1|qtd1|tam2|qtd2|tam13|qtd13\n"
        "000123|OP1|1001|AZ|POLO|50|20270105|P|3|M|0|GG|2\n"
        "000123|OP1|1001|VM|POLO|50|20270105|P|0|M|4|GG|0");
    tables::Table products = station.open(estoque::table);
    for (const char* code : finishedProducts) products.append(demo::productRow(station, code, {.quant = 10}));
    add(station, composi::table,
        "codigo|cod_baixa|quant|custo|desc\n1001P AZ|TEC01|1.5|8|TECIDO\n"
        "1001P AZ|BOT01|3|0.1|BOTAO\n1001M VM|TEC01|1.6|8|TECIDO");
    add(station, matprim::table, "codigo|desc|quant\nTEC01|TECIDO|100\nBOT01|BOTAO|500");
    // Each balance is what its entries give, as a put-back after a crash sets it.
    std::string entries = "codigo|quant_e|emp|n_fiscal";
    // Must equal the quant of 10 given above, or the balance would not agree with its entries.
    for (const char* code : finishedProducts) entries += format("\n{}|10|{}|INICIAL", code, station.emp());
    add(station, entra::table, entries);
    add(station, entram::table, "codigo|quant_e|n_fiscal\nTEC01|100|INICIAL\nBOT01|500|INICIAL");
}

}  // namespace orvak::soak
