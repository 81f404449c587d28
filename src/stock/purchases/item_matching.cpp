/*
 * Matches the items of an imported note to rows of `estoque`, writing the supplier or the product
 * when none is found, and keeps each match in `cnpjest`. An item's `codpro` is looked up first. If
 * it names no product, a row is written under that code or a generated one, and `tie` then puts
 * our code into the map row found by the note's `supplierKey` and the item's `codigo`. The
 * functions change both the tables and the note in memory, and rows written before a failure are
 * not taken back here.
 */
#include "stock/purchases/item_matching.h"

#include "common/access/price_rights.h"
#include "common/numbering/next_codes.h"
#include "common/settings/switches.h"
#include "common/station/station.h"
#include "data/tables/cnpjest.h"
#include "data/tables/config.h"
#include "data/tables/estoque.h"
#include "data/tables/forneced.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/tables/table.h"

namespace orvak::stock {
namespace {

using namespace data;
using tables::Row;

// `left` cuts longer descriptions to this many characters: a text of 63 keeps its first 60.
constexpr std::size_t productDescriptionWidth = 60;
/// Told under an empty title, as the other messages of code generation are; the failure then says nothing more.
Error noAutomaticCode(const common::Station& station) {
    station.tell("Sistema nao configurado para gerar codigo automatico", "");
    return {ErrorNumber::cancelled, {}};
}

std::optional<Row> productOf(const common::Station& station, const std::string& code) {
    // An item without a code counts as having no product, so the registering functions go on to
    // find or generate one instead of searching for a blank key.
    if (code.empty()) return std::nullopt;
    return station.open(estoque::table).find(estoque::byCodigo, {code});
}

Row supplierRow(const tables::Table& suppliers, const ImportedNote& note, const std::string& code, Date today) {
    const documents::XmlNote::Party& emitter = note.emitter;
    Row row = suppliers.blank();
    row.set(forneced::codigo, code).set(forneced::numero, emitter.number).set(forneced::nm_for, emitter.name);
    row.set(forneced::nm_fant, emitter.tradeName).set(forneced::dt_cad, today).set(forneced::end_for, emitter.street);
    row.set(forneced::cep_for, emitter.postalCode).set(forneced::fone_for, emitter.phone);
    // `cgc` comes from `supplierKey`, the value that `findSupplier` compares, so the next note of
    // the same issuer can find this row.
    row.set(forneced::inc, emitter.registration).set(forneced::cgc, trimRight(note.supplierKey));
    row.set(forneced::uf, emitter.state).set(forneced::cid_for, emitter.city).set(forneced::bai_for, emitter.district);
    return row;
}

/// The products that a supplier's note registers, whose cost is the note's: the record of what was bought. The sale
/// price typed for them asks the user's right.
tables::Table productsOfImport(const common::Station& station) {
    return common::ownFlow(station, station.file(estoque::table), {common::PriceRight::cost}).open();
}

/// The product that an item becomes: all it knows of itself, no stock.
Row productRow(const common::Station& station, const ImportItem& item, const std::string& code) {
    using namespace estoque;
    Row row = station.open(estoque::table).blank();
    row.set(codigo, code).set(emp, station.emp()).set(desc, left(item.descricao, productDescriptionWidth));
    // `compra` takes the unit price as it stands now. A box size has to be applied with
    // `putInBoxes` before registering, since later changes to the item do not reach the row.
    row.set(grupo, item.grupo).set(subgrupo, item.subgrupo).set(compra, item.unitario).set(csosn, item.csosn);
    row.set(venda, item.venda).set(situ, item.situ).set(cfope, item.cfopest).set(cf, item.alimp);
    row.set(ccf, item.cstest).set(emb, item.unidade).set(ucaixa, item.ucaixa).set(estoque::data, station.day());
    row.set(tipo, item.tpproc).set(codexp, item.ean13).set(classi, item.ncm);
    if (station.config()[config::ean13cod] == "S") row.set(codesp, item.refalte);
    return row;
}

/// `estcod`: the next free numeric code, shown to the user.
Result<std::string> generatedCode(common::Station& station) {
    // The code is only a proposal when it is returned: the caller still checks it with
    // `stopIfTaken` and writes the product.
    if (!station.switches().codauto) return noAutomaticCode(station);
    Result<std::string> code = common::nextProductCode(station, estoque::table);
    if (code) station.tell(*code, "");
    return code;
}

/// The own code that any supplier's map gives this supplier code, if the first map row of the code has one.
std::optional<std::string> codeOfAnySupplier(const common::Station& station, const std::string& supplierCode) {
    // The index `byCodfab` begins with the supplier, so a code whose supplier is not known cannot
    // be searched for directly, and the rows are walked until one matches.
    for (const Row& row : station.open(cnpjest::table).rows(cnpjest::byCodfab)) {
        if (row[cnpjest::codfab] != supplierCode) continue;
        // The first match decides even when it is blank: with S001 tied to nothing in one row and
        // to P9 in a later one, the result is nothing.
        if (row[cnpjest::codpro].empty()) return std::nullopt;
        return row[cnpjest::codpro];
    }
    return std::nullopt;
}

/// Nothing reserves a proposed code: when another station registered a product under it meanwhile, a second product
/// with that code would mix the two, so the import stops the program before it writes one.
void stopIfTaken(common::Station& station, const std::string& code) {
    if (!productOf(station, code)) return;
    station.tell("Erro na importação do xml do fornecedor favor entrar em contato com o suporte", "");
    station.endProgram();
}

}  // namespace

// Only digits are compared, so "44.555.666/0001-81" and "44555666000181" are one issuer. Among
// suppliers with the same digits the first in `byCodigo` order wins. `cod_fornec` stays untouched
// when no new code can be had.
Result<void> findSupplier(common::Station& station, ImportedNote& note) {
    tables::Table suppliers = station.open(forneced::table);
    const std::string digits = digitsOnly(note.supplierKey);
    for (const Row& supplier : suppliers.rows(forneced::byCodigo)) {
        // Without the test for empty digits, a note with no tax number would match the first
        // supplier whose `cgc` is blank.
        if (!digits.empty() && digitsOnly(supplier[forneced::cgc]) == digits) {
            note.cod_fornec = supplier[forneced::codigo];
            return {};
        }
    }
    const Result<std::string> code = common::nextSupplierCode(station);
    if (!code) return code.error();
    suppliers.append(supplierRow(suppliers, note, *code, station.day()));
    note.cod_fornec = *code;
    return {};
}

// Run this once for a note: the new price and quantity are computed from the ones they replace, so
// a second run would divide and multiply again.
void unboxKnownItems(const common::Station& station, ImportedNote& note) {
    for (ImportItem& item : note.items) {
        if (item.codpro.empty() || item.codpro != item.codigo) continue;
        const std::optional<Row> product = productOf(station, item.codpro);
        if (!product) continue;
        item.emb = (*product)[estoque::emb];
        item.unidade = trim(item.emb);
        item.ucaixa = (*product)[estoque::ucaixa];
        item.venda = (*product)[estoque::venda];
        // With 12 units to a box, 2 boxes at 120 become 24 units at 10. A box size of zero skips
        // the step, which also avoids a division by zero.
        if (item.ucaixa > 0) {
            item.unitario = item.unitario / item.ucaixa;
            item.quantidade = item.quantidade * item.ucaixa;
        }
    }
}

// Starts from `unit` and `quanta`, which it leaves alone, so the size can be changed again and
// again. With `unit` 120 and `quanta` 2, a box of 12 gives 24 units at 10, and a later box of 6
// gives 12 units at 20.
void putInBoxes(ImportItem& item, Decimal perBox) {
    if (perBox <= 0) return;
    item.ucaixa = perBox;
    item.unitario = item.unit / perBox;
    item.quantidade = item.quanta * perBox;
}

Result<void> tie(const common::Station& station, const ImportedNote& note, ImportItem& item, const std::string& code,
                 bool checkConflict) {
    tables::Table codes = station.open(cnpjest::table);
    // The conflict is looked for before anything is written, so a refusal leaves the map and the
    // item as they were. Finding this item's own supplier code is no conflict, and the same pair
    // may be tied again.
    if (checkConflict) {
        const auto other = codes.find(cnpjest::byCodpro, {note.supplierKey, code});
        if (other && (*other)[cnpjest::codfab] != item.codigo) {
            return refusal(format("Codigo cadastrado no codigo de fabrica-> {}", (*other)[cnpjest::codfab]));
        }
    }
    const auto known = codes.find(cnpjest::byCodfab, {note.supplierKey, item.codigo});
    // Only an existing map row is updated. Without one the call succeeds and `codfab` keeps its
    // value.
    if (!known) return {};
    if (auto tied = codes.update(*known, [&](Row& row) { row.set(cnpjest::codpro, code); }); !tied) return tied;
    // The item's `codfab` receives our code, while the map column of the same name holds the
    // supplier's code. `untie` searches the map by this value.
    item.codfab = code;
    return {};
}

void untie(const common::Station& station, ImportedNote& note, std::size_t index) {
    tables::Table codes = station.open(cnpjest::table);
    // An item that was never tied, or whose code is not in the map, ends here with nothing
    // changed.
    const auto tied = codes.find(cnpjest::byCodpro, {note.supplierKey, note.items.at(index).codfab});
    if (!tied) return;
    station.succeeded(codes.update(*tied, [](Row& row) { row.clear(cnpjest::codpro); }));
    const std::string supplierCode = (*tied)[cnpjest::codfab];
    // The item to clear is found by the supplier code of the map row, and the loop ends at the
    // first one that has it.
    for (ImportItem& item : note.items) {
        if (item.codigo != supplierCode) continue;
        item.codfab.clear();
        item.codpro.clear();
        break;
    }
}

Result<void> registerItem(common::Station& station, ImportedNote& note, std::size_t index) {
    ImportItem& item = note.items.at(index);
    if (const std::optional<Row> product = productOf(station, item.codpro)) {
        // The box size of the note only fills a missing one; a size already kept in the product
        // stays.
        if ((*product)[estoque::ucaixa].isZero()) {
            const auto boxed =
                station.open(estoque::table).update(*product, [&](Row& row) { row.set(estoque::ucaixa, item.ucaixa); });
            if (!boxed) return boxed;
        }
        // A product that already exists is tied without the conflict check, so several codes of
        // one supplier may lead to it.
        return tie(station, note, item, item.codpro, false);
    }
    if (item.codpro.empty()) {
        const Result<std::string> code = generatedCode(station);
        if (!code) return code.error();
        item.codpro = *code;
    }
    // When the code was generated, the lookup above saw it empty, so this is the first time it is
    // compared with the products.
    stopIfTaken(station, item.codpro);
    productsOfImport(station).append(productRow(station, item, item.codpro));
    // The map may already hold this code under another of the supplier's codes even though
    // `estoque` had no such product, hence the check. A refusal comes after the product was
    // written.
    return tie(station, note, item, item.codpro, true);
}

// Each item is looked up when its turn comes, so it sees the products written for earlier ones: if
// two items carry the same new `codpro`, the first registers it and the second is only tied.
// Unlike `registerItem`, an existing product keeps its box size even when that is zero.
Result<void> registerAllItems(common::Station& station, ImportedNote& note) {
    for (ImportItem& item : note.items) {
        if (productOf(station, item.codpro)) {
            if (auto tied = tie(station, note, item, item.codpro, false); !tied) return tied;
            continue;
        }
        if (item.codpro.empty()) {
            // The switch is tested before the map is searched, so with automatic codes off an item
            // without a code stops the run even if some supplier's map knows it.
            if (!station.switches().codauto) return noAutomaticCode(station);
            // A code found this way is set in the note only; neither a product nor a map row is
            // written for the item here.
            if (const auto known = codeOfAnySupplier(station, item.codigo)) {
                item.codpro = *known;
                item.codfab = *known;
                continue;
            }
            const Result<std::string> code = generatedCode(station);
            if (!code) return code.error();
            item.codpro = *code;
        }
        stopIfTaken(station, item.codpro);
        productsOfImport(station).append(productRow(station, item, item.codpro));
        if (auto tied = tie(station, note, item, item.codpro, true); !tied) return tied;
    }
    return {};
}

}  // namespace orvak::stock
