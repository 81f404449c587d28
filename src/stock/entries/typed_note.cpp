/*
 * Keeps the items of a hand-typed purchase note in step with the product stock and the header's
 * products total. A new item goes through the common note writer, while a change or removal locks
 * the line, the product and the header, checks the line against what the screen read, and writes
 * through a journal. `itemOf` and `headerOf` serve both to show stored rows and to compare them
 * later, so the fields they read decide which outside changes are noticed. In the journaled edits
 * the entry line is written after the product and the header.
 */
#include "stock/entries/typed_note.h"

#include "common/access/price_rights.h"
#include "common/day/day_guards.h"
#include "common/stock/posting_journal.h"
#include "data/tables/entra.h"
#include "data/tables/entraf.h"
#include "data/tables/entram.h"
#include "data/tables/estoque.h"
#include "data/tables/forneced.h"
#include "data/tables/nfiscal.h"
#include "fiscal/documents/procedures/average_cost.h"
#include "platform/base/text.h"
#include "stock/profile_traits.h"

namespace orvak::stock {
namespace {

using namespace data;
using tables::Row;

constexpr std::size_t shortNumber = 6;
constexpr std::size_t itemNumberWidth = 16;

// Replaces the error of a row held elsewhere with a message for the user; other errors pass
// through unchanged, so callers can return whatever comes back.
Result<tables::LockedRow> lockOrRefuse(Result<tables::LockedRow> locked) {
    if (!locked && tables::isHeld(locked.error())) return refusal("Erro ao tentar travar Registro");
    return locked;
}

/// The note's first line of the product.
std::optional<Row> lineOf(const tables::Table& lines, const PurchaseHeader& header, const std::string& codigo) {
    return lines.find(entra::byNotaFornec, {lineNumberOf(header.codigo), header.cod_fornec, codigo});
}

// The result is also the snapshot that `isAsRead` compares. A field added to `TypedItem` has to be
// filled here too, or a change to it by another station goes unseen.
TypedItem itemOf(const Row& line) {
    return {.record = line.number(),
            .codigo = line[entra::codigo],
            .descricao = line[entra::desc],
            .unitario = line[entra::unitario],
            .quantidade = line[entra::quant_e],
            .st = line[entra::st],
            .cfop = line[entra::cfop],
            .ipicomp = line[entra::ipicomp],
            .totalipi = line[entra::totalipi],
            .lote = line[entra::lote],
            .baseicms = line[entra::baseicms],
            .vlicms = line[entra::vlicms],
            .aliqicmsp = line[entra::aliqicmsp],
            .odesconto = line[entra::desconto],
            .totalbsub1 = line[entra::totalbsub],
            .totalvsub1 = line[entra::totalvsub],
            .outradp = line[entra::outrasdesp],
            .frete = line[entra::frete],
            .seguro = line[entra::seguro]};
}

/// Whether the line is still the one listed, as the list read it: what another station wrote into it since would be
/// lost under the item typed here.
bool isAsRead(const Row& line, const TypedItem& asRead) {
    return line.number() == asRead.record && itemOf(line) == asRead;
}

/// What the typed item writes on its line, new or changed.
void fillLine(Row& line, const common::Station& station, const PurchaseHeader& header, const ItemInput& item) {
    line.set(entra::codigo, item.codigo).set(entra::n_fiscal, header.codigo).set(entra::cod_fornec, header.cod_fornec);
    line.set(entra::emp, station.emp()).set(entra::quant_e, item.quantidade).set(entra::unitario, item.unitario);
    // A zero unit price leaves the line's `compra` as it was: a changed line keeps its earlier
    // one, a new line the blank.
    if (!item.unitario.isZero()) line.set(entra::compra, item.unitario);
    line.set(entra::venda, item.venda).set(entra::cfop, item.cfop).set(entra::st, item.cst);
    line.set(entra::desconto, item.desconto).set(entra::baseicms, item.baseicms).set(entra::vlicms, item.vlicms);
    line.set(entra::aliqicmsp, item.aliqicms).set(entra::ipicomp, item.ipicomp).set(entra::totalipi, item.totalipi);
    // Without a positive ST base both ST fields are stored as zero, even when a value was typed:
    // base 0 with value 5 stores 0 and 0.
    const bool withSt = item.baseSt > 0;
    line.set(entra::totalbsub, withSt ? item.baseSt : Decimal{})
        .set(entra::totalvsub, withSt ? item.valueSt : Decimal{});
    line.set(entra::lote, item.lote).set(entra::dataen, header.dt_emissao);
    line.set(entra::hora, station.clock().now().timeText()).set(entra::dt_alt, station.clock().today());
    line.set(entra::operador, station.user().code);
}

/// The products, whose cost follows the note's lines: the record of what was bought, not the user's act on the cost.
/// The sale price that he types asks his right.
tables::Table productsOfNote(const common::Station& station) {
    return common::ownFlow(station, station.file(estoque::table), {common::PriceRight::cost}).open();
}

/// The product follows a line of the note: its balances by the difference, and its prices.
void moveProduct(Row& product, const common::Station& station, const PurchaseHeader& header, const ItemInput& item,
                 Decimal quantity, Decimal fiscalQuantity) {
    // `quantity` is a signed difference, not the new quantity: a line going from 10 to 7 passes
    // -3.
    product.set(estoque::quant, product[estoque::quant] + quantity);
    // Reads the balance just set above, so `qte` must follow `quant`; the other way round it would
    // take the old balance.
    product.set(estoque::qte, product[estoque::quant]);
    product.set(estoque::quant_f, product[estoque::quant_f] + fiscalQuantity);
    product.set(estoque::prazo, item.venda).set(estoque::compra, item.unitario);
    product.set(estoque::dt_alt, station.clock().today()).set(estoque::data, header.dt_emissao);
}

/// The note's stored header, locked for its products total; none when the header is not stored.
Result<std::optional<tables::LockedRow>> lockHeader(const common::Station& station, const PurchaseHeader& header) {
    tables::Table headers = station.open(nfiscal::table);
    const std::optional<Row> stored = headers.find(nfiscal::byFornecCodigo, {header.cod_fornec, header.codigo});
    // A missing header is a success with an empty value, distinct from a failed lock. The edit
    // then goes on, and the two products-total functions below do nothing.
    if (!stored) return std::optional<tables::LockedRow>{};
    Result<tables::LockedRow> locked = lockOrRefuse(headers.lock(*stored));
    if (!locked) return locked.error();
    return std::optional<tables::LockedRow>{std::move(*locked)};
}

/// The header's products total, noted in the edit's journal.
void noteProductsTotal(common::PostingJournal& journal, const std::optional<tables::LockedRow>& header,
                       Decimal productsTotal) {
    if (!header) return;
    // The journal takes the row before and after the edit, so the total is set on a copy and the
    // locked header stays as stored until the write.
    Row changed = *header;
    journal.change(nfiscal::table, *header, changed.set(nfiscal::totalpro, productsTotal));
}

void writeProductsTotal(std::optional<tables::LockedRow>& header, Decimal productsTotal) {
    if (!header) return;
    // Must write the same total that `noteProductsTotal` put in the journal, or the journal would
    // describe another edit than the one made.
    header->set(nfiscal::totalpro, productsTotal);
    header->commit();
}

}  // namespace

std::optional<std::string> noteNumberOf(const std::string& typed) {
    const std::string number = trim(typed);
    // Tested before the length, so a production number is not held to six characters and its
    // letter never reaches the integer conversion.
    if (number.starts_with("P")) return padRight(number, nfiscal::codigo.width);
    // Counted after trimming: " 123 " has three characters and goes on, "1234567" has seven and
    // gives nothing.
    if (length(number) > shortNumber) return std::nullopt;
    return numberOfNote(leadingInteger(number));
}

std::vector<Row> suppliersWithNote(const common::Station& station, const std::string& number) {
    const tables::Table suppliers = station.open(forneced::table);
    std::vector<Row> found;
    // The walk follows the supplier index, which gives the result its code order. A header whose
    // supplier is no longer registered adds nothing to it.
    for (const Row& header : station.open(nfiscal::table).rows(nfiscal::byFornecCodigo)) {
        if (header[nfiscal::codigo] != trim(number)) continue;
        if (std::optional<Row> supplier = suppliers.find(forneced::byCodigo, header[nfiscal::cod_fornec]))
            found.push_back(*supplier);
    }
    return found;
}

bool isRawMaterialNote(const common::Station& station, const std::string& number, const std::string& supplier) {
    // One raw-material line under the note's key is enough for a yes.
    return station.open(entram::table).contains(entram::byNotaFornec, {lineNumberOf(number), supplier});
}

std::string lineNumberOf(const std::string& number) {
    return padRight(number, entra::n_fiscal.width);
}

// Also the measure of `storedAs`: two headers count as equal when the fields read here are equal.
// The number is taken with its trailing blanks, the form in which `noteNumberOf` returns it.
PurchaseHeader headerOf(const Row& stored) {
    using namespace nfiscal;
    PurchaseHeader header{.codigo = stored.padded(codigo),
                          .cod_fornec = stored[cod_fornec],
                          .chavenota = stored[chavenota],
                          .modelo = stored[modelo],
                          .serie = stored[serie],
                          .subserie = stored[subserie],
                          .dtent = stored[dtent],
                          .dt_emissao = stored[dt_emissao],
                          .vl_nf = stored[vl_nf],
                          .per_desc = stored[per_desc],
                          .basecalipi = stored[basecalipi],
                          .valipi = stored[valipi],
                          .ii = stored[ii],
                          .seg = stored[seg],
                          .al = stored[al],
                          .basecal = stored[basecal],
                          .cd_fiscal = stored[cd_fiscal],
                          .valoricms = stored[valoricms],
                          .isenta = stored[isenta],
                          .basesubst = stored[basesubst],
                          .valorsubst = stored[valorsubst],
                          .valorfrete = stored[valorfrete],
                          .valorsegur = stored[valorsegur],
                          .outras = stored[outras],
                          .quanticms = stored[quanticms],
                          .quantsub = stored[quantsub]};
    // Slots count from 0 and the stored due-date fields from 1, so slot 0 reads `prazoN[1]`.
    for (std::size_t slot = 0; slot < dueDateCount; ++slot)
        header.prazo[slot] = stored[prazoN[static_cast<int>(slot) + 1]];
    return header;
}

std::optional<PurchaseHeader> storedHeader(const common::Station& station, const std::string& number,
                                           const std::string& supplier) {
    const std::optional<Row> stored = station.open(nfiscal::table).find(nfiscal::byFornecCodigo, {supplier, number});
    if (!stored) return std::nullopt;
    return headerOf(*stored);
}

std::function<bool(const Row&)> storedAs(const PurchaseHeader& read) {
    // The header is captured by value, so the returned function stays valid after the caller's
    // copy is gone.
    return [read](const Row& stored) { return headerOf(stored) == read; };
}

std::vector<TypedItem> itemsOf(const common::Station& station, const std::string& number, const std::string& supplier) {
    tables::Table lines = station.open(entra::table);
    std::vector<TypedItem> items;
    for (const Row& line : lines.startingWith(entra::byNotaFornec, {lineNumberOf(number), supplier})) {
        // Listing can therefore write: record 42 without an item number gets "0000000000000042".
        // The result of the update is dropped on purpose, so a line that could not be updated is
        // still listed and is tried again at the next listing.
        if (line[entra::regiteme].empty()) {
            std::ignore = lines.update(
                line, [](Row& row) { row.set(entra::regiteme, zeroPadded(row.number(), itemNumberWidth)); });
        }
        items.push_back(itemOf(line));
    }
    return items;
}

std::optional<TypedItem> itemAt(const common::Station& station, tables::RecordNumber record) {
    const std::optional<Row> line = station.open(entra::table).read(record);
    // A record number can still lead to a row marked as deleted, so finding a row is not enough.
    if (!line || line->deleted()) return std::nullopt;
    return itemOf(*line);
}

Result<TypedItem> addItem(common::Station& station, const PurchaseHeader& header, const ItemInput& item,
                          Decimal productsTotal, const std::optional<PurchaseHeader>& headerAsRead) {
    tables::Table lines = station.open(entra::table);
    // This reading supplies the description and the values before the entry. The balance itself is
    // moved in the callback below, on the row that the note writer hands over.
    const std::optional<Row> product = station.open(estoque::table).find(estoque::byCodigo, item.codigo);
    if (!product) return refusal("ERRO AO TENTAR ATUALIZAR SALDO FAVOR INDEXAR O SISTEMA");

    Row line = lines.blank();
    fillLine(line, station, header, item);
    line.set(entra::desc, (*product)[estoque::desc]).set(entra::quant_f, item.quantidade);
    // The balance and average cost from before this entry are kept on the line; `removeItem` puts
    // the product's `medio` back from `prcustoant`.
    line.set(entra::quant_ant, (*product)[estoque::quant]).set(entra::prcustoant, (*product)[estoque::medio]);

    PurchaseNote note{.header = header, .stored = StoredPayables::keep, .lines = {line}};
    // Without `headerAsRead` no comparison is attached, and the stored header is not checked
    // against an earlier reading here.
    if (headerAsRead) note.isAsRead = storedAs(*headerAsRead);
    // Here `productsTotal` is the total without the new item: 100 with an item of 3 at 5 becomes
    // 115. `changeItem` and `removeItem` are given the total already finished.
    note.header.totalpro = productsTotal + item.unitario * item.quantidade;
    // The callback holds references to this function's arguments, so it must run before `addItem`
    // returns. A new line moves both balances by its whole quantity.
    note.products.push_back({item.codigo, [&](Row& changed) {
                                 moveProduct(changed, station, header, item, item.quantidade, item.quantidade);
                             }});
    if (Result<void> written = writePurchaseNote(station, note); !written) return written.error();
    // Serves as the answer if the lookup finds nothing. When the note has several lines of the
    // product, the loop keeps the last one that the index gives.
    TypedItem added = itemOf(line);
    // As stored, so that a later change here finds the line as it was read.
    for (const Row& candidate :
         lines.matching(entra::byNotaFornec, {lineNumberOf(header.codigo), header.cod_fornec, item.codigo}))
        added = itemOf(candidate);
    return added;
}

Result<TypedItem> changeItem(common::Station& station, const PurchaseHeader& header, const TypedItem& asRead,
                             const ItemInput& item, bool production, Decimal productsTotal) {
    // An edit cut short earlier is dealt with before any row is read, so that the checks and
    // differences below do not start from half-written rows.
    recoverPurchaseNote(station);
    tables::Table lines = station.open(entra::table);
    tables::Table products = productsOfNote(station);
    // With the product on the note twice, this finds the first line. If the user picked the
    // second, the record numbers differ and the comparison below refuses the change.
    const std::optional<Row> stored = lineOf(lines, header, item.codigo);
    if (!stored) return refusal("Item não encontrado na nota, nada foi alterado");
    Result<tables::LockedRow> line = lockOrRefuse(lines.lock(*stored));
    if (!line) return line.error();
    // Compared on the locked row, not on `stored`: another station could have changed the line
    // between the search and the lock.
    if (!isAsRead(*line, asRead)) return tables::changedSinceRead();
    Result<tables::LockedRow> product = lockOrRefuse(products.lock(estoque::byCodigo, item.codigo));
    if (!product) return refusal("ERRO NA ATUALIZACAO DO SALDO DE ESTOQUE FAVOR INDEXAR O SISTEMA");
    Result<std::optional<tables::LockedRow>> heldHeader = lockHeader(station, header);
    if (!heldHeader) return heldHeader.error();
    // The last check that can refuse. Up to here the line, the product and the header have not
    // been touched, so each early return leaves them as they were.
    if (auto inPlace = common::requireDayInPlace(station); !inPlace) return inPlace.error();

    // The edit is prepared on copies because the journal needs the rows before and after, and the
    // differences below still need the old quantities from `*line`.
    Row changedLine = *line;
    fillLine(changedLine, station, header, item);
    // A change keeps the IPI value typed, but not its rate; and the line counts again in the average cost.
    changedLine.set(entra::ipicomp, 0).set(entra::jacalculou, "");
    // A production note leaves the fiscal quantity alone, on the line here and on the product
    // below.
    if (!production) changedLine.set(entra::quant_f, item.quantidade);
    Row changedProduct = *product;
    // Each balance moves by its own difference, since the two quantities can part. With `quant_e`
    // 7 and `quant_f` 10 on the line, an ordinary change to 8 moves `quant` by +1 and `quant_f` by
    // -2.
    moveProduct(changedProduct, station, header, item, item.quantidade - (*line)[entra::quant_e],
                production ? Decimal{} : item.quantidade - (*line)[entra::quant_f]);
    // The line, the movement itself, is the last write: once it is changed, the edit stands.
    common::PostingJournal journal;
    // The journal lists the rows in the order in which they are written below: product, header,
    // line. Keep both lists alike when adding a write.
    journal.change(estoque::table, *product, changedProduct);
    noteProductsTotal(journal, *heldHeader, productsTotal);
    journal.change(entra::table, *line, changedLine);
    writeNoteEdit(station, journal, [&] {
        product->copyFrom(changedProduct);
        product->commit();
        writeProductsTotal(*heldHeader, productsTotal);
        line->copyFrom(changedLine);
        line->commit();
    });
    // Built from the line after its commit, so the caller can pass it as `asRead` in the next
    // edit.
    return itemOf(*line);
}

Result<void> removeItem(common::Station& station, const PurchaseHeader& header, const TypedItem& asRead,
                        bool production, Decimal productsTotal) {
    const std::string& codigo = asRead.codigo;
    recoverPurchaseNote(station);
    tables::Table lines = station.open(entra::table);
    tables::Table products = productsOfNote(station);
    const std::optional<Row> stored = lineOf(lines, header, codigo);
    if (!stored) return refusal("Error ao tentar excluir registro");
    Result<tables::LockedRow> line = lines.lock(*stored);
    Result<tables::LockedRow> product = products.lock(estoque::byCodigo, codigo);
    // A line or product that is missing, held or otherwise not lockable gets the same message; the
    // reason is not told apart as in `changeItem`.
    if (!line || !product) return refusal("Error ao tentar excluir registro");
    // Also guards the stock: the quantity taken back out is the locked line's, which must be the
    // one the user saw.
    if (!isAsRead(*line, asRead)) return tables::changedSinceRead();
    Result<std::optional<tables::LockedRow>> heldHeader = lockHeader(station, header);
    if (!heldHeader) return refusal("Error ao tentar excluir registro");
    if (auto inPlace = common::requireDayInPlace(station); !inPlace) return inPlace;

    tables::Table deleted = station.open(entraf::table);
    Row removed = deleted.blank();
    // The copy would carry the operator who typed the line, so the field is then set to the user
    // who deletes it.
    removed.copyFrom(*line).set(entraf::operador, station.user().code);
    Row changedProduct = *product;
    // Takes out the line's whole quantity: a balance of 50 and a line of 10 leave 40. As in
    // `moveProduct`, `qte` is set afterwards from the new balance.
    changedProduct.set(estoque::quant, (*product)[estoque::quant] - (*line)[entra::quant_e]);
    changedProduct.set(estoque::qte, changedProduct[estoque::quant]);
    if (!production) changedProduct.set(estoque::quant_f, (*product)[estoque::quant_f] - (*line)[entra::quant_f]);
    // The average cost goes back to the value noted on the line; `addItem` stores there the
    // product's `medio` from before the entry.
    changedProduct.set(estoque::medio, (*line)[entra::prcustoant]);
    common::PostingJournal journal;
    // The count is the one before the append, so it must be read before the write below adds the
    // row.
    journal.append(entraf::table, deleted.recordCount(), removed);
    journal.change(estoque::table, *product, changedProduct);
    noteProductsTotal(journal, *heldHeader, productsTotal);
    journal.remove(entra::table, *line);
    // The copy among the deleted lines is written first and the line removed last, so the line
    // does not vanish before its copy exists.
    writeNoteEdit(station, journal, [&] {
        deleted.append(removed);
        product->copyFrom(changedProduct);
        product->commit();
        writeProductsTotal(*heldHeader, productsTotal);
        line->remove();
    });
    // The deleted line no longer names its product. Its removal stands without this, so it is written after.
    line->set(entra::codigo, "");
    line->commit();
    return {};
}

Result<void> includeInAverageCost(common::Station& station, const PurchaseHeader& header) {
    // A profile that keeps no average cost gets a success with nothing done, so callers need not
    // ask first.
    if (!station.has(keepsAverageCost)) return {};
    recoverPurchaseNote(station);
    return documents::includeInAverageCost(
        station, header.codigo, header.cod_fornec,
        [&station](const common::PostingJournal& journal, const std::function<void()>& write) {
            writeNoteEdit(station, journal, write);
        });
}

void spreadIcms(const common::Station& station, const PurchaseHeader& header) {
    // A zero or negative figure leaves the lines untouched, which also keeps the divisions below
    // away from a zero quantity.
    if (header.quanticms <= 0 || header.basecal <= 0 || header.valoricms <= 0) return;
    // With base 1000, ICMS 180 and quantity 300, the base per unit is 3.333 and the ICMS per unit
    // 0.6. Each is rounded to three decimals, so multiplying back may not give the header's exact
    // figures: 300 x 3.333 = 999.9.
    const Decimal base = (header.basecal / header.quanticms).rounded(3);
    const Decimal icms = (header.valoricms / header.quanticms).rounded(3);
    tables::Table lines = station.open(entra::table);
    const tables::Rows ofNote =
        lines.startingWith(entra::byNotaFornec, {lineNumberOf(header.codigo), header.cod_fornec});
    station.succeeded(lines.updateAll(ofNote, [&](Row& line) {
        // Lines of another CST leave the callback unchanged and keep their ST totals; those that
        // match have both ST totals set to zero.
        if (line[entra::st] != "000" && line[entra::st] != "020") return;
        line.set(entra::qtsub, base).set(entra::qticms, icms).set(entra::totalvsub, 0).set(entra::totalbsub, 0);
    }));
}

}  // namespace orvak::stock
