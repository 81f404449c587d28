/*
 * Prepares a supplier's note on a station's disk and imports it through the purchase code.
 * prepareSupplierNote must run first on the same station: it leaves the XML file and the ties from
 * the supplier's codes to the products, which importSupplierNote then relies on. A failed supplier
 * search or posting throws, so an import that returns has been posted.
 */
#include "soak/purchase_operations.h"

#include "data/tables/cfiscal.h"
#include "data/tables/cnpjest.h"
#include "demo/installation.h"
#include "platform/base/format.h"
#include "stock/purchases/import_posting.h"
#include "stock/purchases/item_matching.h"
#include "support/basics/supplier_note.h"

namespace orvak::soak {
namespace {

constexpr int itemCount = 20;
constexpr char supplierCnpj[] = "22333444000181";
constexpr char noteFile[] = "C:\\NOTA.XML";

}  // namespace

void enterSalesAsPurchases(common::Station& station) {
    tables::Table operations = station.open(data::cfiscal::table);
    operations
        .updateAll(operations.rows(),
                   [](tables::Row& row) {
                       if (row[data::cfiscal::cd_fiscal] == "5102") row.set(data::cfiscal::cfopentr, "1102");
                   })
        .orThrow();
}

// The products repeat in turn: item 6 gives 1006, item 7 gives 1001 again and item 20 gives 1002.
std::string supplierNoteProductOf(int item) {
    return format("100{}", 1 + (item - 1) % supplierNoteProducts);
}

void prepareSupplierNote(common::Station& station) {
    enterSalesAsPurchases(station);
    // The number must stay the one in supplierNoteNumber, 000321, by which the round finds the
    // posted rows.
    support::SupplierNote note{.emitterCnpj = supplierCnpj, .recipientCnpj = demo::companyCnpj, .number = 321};
    tables::Table codes = station.open(data::cnpjest::table);
    for (int item = 1; item <= itemCount; ++item) {
        const std::string code = format("F{}", item);
        // Item 3 is 3 units of F3 at 7 each; only item 1 bears IPI, at 10.
        note.items.push_back({.code = code, .quantity = item, .unitPrice = 4 + item, .ipiRate = item == 1 ? 10 : 0});
        codes.append(codes.blank()
                         .set(data::cnpjest::cnpj, supplierCnpj)
                         .set(data::cnpjest::codfab, code)
                         .set(data::cnpjest::codpro, supplierNoteProductOf(item)));
    }
    note.duplicates = {{"1", "2026-12-30", 40}, {"2", "2027-01-30", 40}};
    station.files().write(os::Path{noteFile}, support::supplierXml(note));
}

void importSupplierNote(common::Station& station) {
    const std::string bytes = station.files().read(os::Path{noteFile});
    stock::ImportedNote note = *stock::readSupplierNote(station, bytes);
    stock::findSupplier(station, note).orThrow();
    stock::unboxKnownItems(station, note);
    stock::postImportedNote(station, note).orThrow();
}

}  // namespace orvak::soak
