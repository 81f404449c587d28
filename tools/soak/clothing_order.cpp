/*
 * Writes one production order into three stock tables as delimited text rows, and builds the
 * garment code of each of its sizes.
 */
#include "soak/clothing_order.h"

#include "common/stock/garment_code.h"
#include "data/seeds.h"
#include "data/tables/envio.h"
#include "data/tables/notasaid.h"
#include "data/tables/ntenvio.h"

namespace orvak::soak {
namespace {

void add(const common::Station& station, const tables::TableDef& table, std::string_view rows) {
    station.file(table).openOrCreate().appendAll(data::parseRows(table, rows));
}

}  // namespace

void addClothingOrder(const common::Station& station) {
    add(station, data::ntenvio::table, "lote|ordem|vendedor|data\n000001|000001|001|20270105");
    add(station, data::notasaid::table, "nota\n000001");
    // The reference, colour and sizes repeat the header's constants by hand, so both must change
    // together.
    add(station, data::envio::table,
        "lote|ordem|ref|cor|tipo|tam1|qtd1|tam2|qtd2|tam3|qtd3|tam4|qtd4\n"
        "000001|000001|5001|AZ|CAMISA POLO|02|1|04|2|06|3|08|4");
}

std::string clothingSizeCode(int slot) {
    // Slot 3 reads index 2, size 06; slots 0 and 5 fall outside the array and at() throws.
    return common::garmentCode(std::string{clothingReference},
                               std::string{clothingSizes.at(static_cast<std::size_t>(slot - 1))},
                               std::string{clothingColour}, false);
}

}  // namespace orvak::soak
