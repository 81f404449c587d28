/*
 * Turns an imported supplier note into a complete `PurchaseNote` in memory and hands it to the
 * writer. `postingOf` first ties each item to a product and refuses notes already entered or with
 * bad amounts. It then builds header and payables, makes one `entra` row per item, and lets
 * `closeLines` spread the note's totals over those rows before average costs are taken from them.
 * Product changes are worked out on copies, so that each line sees the price before it, and are
 * passed on as functions that the writer applies to the product's row.
 */
#include "stock/purchases/import_posting.h"

#include <algorithm>
#include <map>

#include "common/station/station.h"
#include "data/tables/config.h"
#include "data/tables/entra.h"
#include "data/tables/estoque.h"
#include "data/tables/nfiscal.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/tables/table.h"
#include "stock/profile_traits.h"
#include "stock/purchases/note_amounts.h"

namespace orvak::stock {
namespace {

using namespace data;
using tables::Row;

constexpr std::size_t descriptionWidth = 80;
// The stored line keeps the first 50 characters of the supplier's description.
constexpr std::size_t lineDescriptionWidth = 50;

/// A substitution line of the closing: CST x10, x30, x60 or x70; CSOSN 202 is none here.
bool isSubstitutionLine(std::string_view st) {
    return isOneOf(mid(st, 1, 2), {"60", "10", "30", "70"});
}

Decimal ratio(Decimal part, Decimal whole) {
    // A zero whole gives zero instead of a division, as for a note without substitution lines or a
    // product with no units.
    return whole.isZero() ? Decimal{} : part / whole;
}

/// The cost of a unit: the price and its share of the IPI.
Decimal unitCost(const ImportItem& item) {
    // A price of 10,00 with 5,00 of IPI over 10 units gives 10,50. Without IPI, or without a
    // quantity to divide by, the price stands alone.
    if (item.totalipi > 0 && !item.quantidade.isZero()) return item.unitario + item.totalipi / item.quantidade;
    return item.unitario;
}

PurchaseHeader headerOf(const ImportedNote& note) {
    PurchaseHeader header{
        .codigo = note.codigo,
        .cod_fornec = note.cod_fornec,
        .chavenota = note.key,
        .modelo = note.modelo,
        .serie = note.serie,
        .dtent = note.dtentra,
        .dt_emissao = note.dt_emissao,
        // Kept as the typed note keeps it, before its discount, which every reader of the header takes off: stored
        // as `vNF`, a note of 60,75 less 6,75 would be 54,00 in the entry register and in its payables.
        .vl_nf = note.vl_nf + note.per_desc,
        .per_desc = note.per_desc,
        .valipi = note.valipi,
        .al = note.icm,
        .basecal = note.baseicms,
        .cd_fiscal = note.cdfiscal,
        .valoricms = note.valoricms,
        .isenta = note.isenta,
        .basesubst = note.basesubst,
        .valorsubst = note.valorsubst,
        .valorfrete = note.valorfrete,
        .valorsegur = note.seguro,
        .outras = note.outras,
        .quanticms = note.quanticms,
        .quantsub = note.quantsub,
        .prazo = note.prazo,
    };
    // Products and quantity are summed from the items, while the other amounts of the header come
    // from the note's own totals.
    Decimal products;
    Decimal quantity;
    for (const ImportItem& item : note.items) {
        products += item.subtotal;
        quantity += item.quantidade;
    }
    header.totalpro = products;
    header.quantt = quantity;
    return header;
}

/// The duplicates whose due date stands in the header, when there is anything to pay.
std::vector<Payable> payablesOf(const ImportedNote& note, const PurchaseHeader& header) {
    if (!carriesPayables(note.cdfiscal) || amountToPay(header).isZero()) return {};
    std::vector<Payable> payables;
    for (std::size_t slot = 0; slot < note.instalments.size(); ++slot) {
        // An empty slot is skipped but still counts in the numbering: with the first and third due
        // dates filled, the payables are numbered 1 and 3. The slots of `prazo` and `instalments`
        // have to match.
        if (header.prazo[slot].empty()) continue;
        payables.push_back({static_cast<int>(slot) + 1, header.prazo[slot], note.instalments[slot].value});
    }
    return payables;
}

// Builds the line from the item alone. `closeLines` later replaces the total and the discount, and
// may replace other amounts, so the row is not final here. `priceBefore` has to be read before
// `enter` changes the product.
Row lineOf(const common::Station& station, const ImportedNote& note, const ImportItem& item, Decimal priceBefore) {
    using namespace entra;
    const DateTime now = station.clock().now();
    Row line{entra::table};
    // `codfab` holds the code of the company's product by now: `postingOf` has already found it in
    // `estoque`.
    line.set(codigo, item.codfab)
        .set(desc, left(item.descricao, lineDescriptionWidth))
        .set(cod_fornec, note.cod_fornec);
    line.set(n_fiscal, note.codigo).set(emp, station.emp()).set(quant_e, item.quantidade).set(quant_f, item.quantidade);
    line.set(unitario, item.unitario).set(total, item.quantidade * item.unitario).set(venda, priceBefore);
    if (!item.unitario.isZero()) line.set(compra, item.unitario);
    line.set(dataen, note.dtentra).set(hora, now.timeText()).set(dt_alt, now.date).set(operador, station.user().code);
    line.set(cfop, item.cfop).set(st, item.st).set(totalipi, item.totalipi).set(ipicomp, item.percipi);
    line.set(totalbsub, item.bsub).set(totalvsub, item.vsub).set(desconto, item.descprod);
    line.set(outrasdesp, item.outradp).set(frete, item.frete).set(seguro, item.seguro);
    // Amounts that are not positive are left out, so the field keeps the blank row's value.
    if (item.baseicms > 0) line.set(baseicms, item.baseicms);
    if (item.vlicms > 0) line.set(vlicms, item.vlicms);
    if (item.aliqicmsp > 0) line.set(aliqicmsp, item.aliqicmsp);
    return line;
}

/// `fechaentra`: spreads over the lines what the note gives only as totals.
void closeLines(const ImportedNote& note, std::vector<Row>& lines) {
    using namespace entra;
    Decimal quantity;
    Decimal substituted;
    for (const Row& line : lines) {
        quantity += line[quant_e];
        // Only substitution lines enter this divisor, so the note's substitution base and tax fall
        // on them alone, in proportion to their value.
        if (isSubstitutionLine(line[st])) substituted += line[quant_e] * line[compra];
    }
    const Decimal costsPerUnit = ratio(note.outras + note.seguro + note.valorfrete, quantity).rounded(2);
    // The ratios stay unrounded and only each line's result is rounded. With a base of 150 over
    // 100 of substituted goods the ratio is 1,5, and a line of 2 units at 20 gets 60,00.
    const Decimal baseRatio = ratio(note.basesubst, substituted);
    const Decimal taxRatio = ratio(note.valorsubst, substituted);
    for (Row& line : lines) {
        line.set(total, line[quant_e] * line[compra]);
        if (costsPerUnit > 0) line.set(outrasdesp, costsPerUnit);
        if (!isSubstitutionLine(line[st])) continue;
        line.set(totalbsub, (line[quant_e] * line[compra] * baseRatio).rounded(2));
        line.set(totalvsub, (line[quant_e] * line[compra] * taxRatio).rounded(2));
        // When the note carries no ICMS base of its own, its substitution lines may not show one
        // either, whatever the item said.
        if (note.baseicms.isZero()) line.set(baseicms, 0).set(vlicms, 0);
    }
    // The discount, by product code, the highest code taking what rounding leaves.
    std::vector<Row*> byCode;
    byCode.reserve(lines.size());
    for (Row& line : lines) byCode.push_back(&line);
    // Pointers are sorted, so `lines` keeps the note's order; it must not grow while they are in
    // use. The sort is stable: among lines of one code the last in the note comes last.
    std::ranges::stable_sort(byCode, {}, [](const Row* line) { return line->padded(codigo); });
    Decimal sum;
    for (const Row* line : byCode) sum += (*line)[total];
    Decimal spread;
    for (Row* line : byCode) {
        // Overwrites the discount that came with the item, with zero too when the note has none.
        const Decimal share =
            note.per_desc.isZero() || sum.isZero() ? Decimal{} : (line->get(total) * note.per_desc / sum).rounded(2);
        line->set(desconto, share);
        spread += share;
    }
    // Three lines of 10,00 and a discount of 10,00 get 3,33 each, which leaves 0,01: the last line
    // ends with 3,34. If the lines add up to zero nothing was spread, and the first takes the
    // whole discount. Either way the lines sum to the note's discount.
    if (!byCode.empty() && !note.per_desc.isZero()) {
        Row& taker = sum.isZero() ? *byCode.front() : *byCode.back();
        taker.set(desconto, taker[desconto] + note.per_desc - spread);
    }
}

/// With the profile that keeps an average cost, the line's cost joins what the product had.
Decimal averageCost(const Row& line, Decimal earlierCost, Decimal balanceBefore) {
    using namespace entra;
    const Decimal units = balanceBefore + line[quant_e];
    // With 10 units held at 2,00 and 10 bought at 3,00, without expenses or IPI, the value is
    // 50,00 over 20 units, an average of 2,50.
    const Decimal value =
        earlierCost * balanceBefore + line[quant_e] * line[compra] + line[outrasdesp] + line[totalipi];
    return ratio(value, units);
}

/// What one item does to its product.
/// The dates and the setting that the changes to a product depend on.
struct EntryContext {
    Date issued;
    Date today;
    bool barcodeIsCode = false;
};

// Runs twice for each item: on the copy in `postingOf`, and again on the row that the writer
// supplies. Quantities are added to what that row holds, not set, so the stock moves by what was
// bought.
void enter(Row& product, const ImportItem& item, const EntryContext& context) {
    using namespace estoque;
    if (!item.grupo.empty()) product.set(grupo, item.grupo);
    if (!item.subgrupo.empty()) product.set(subgrupo, item.subgrupo);
    product.add(quant, item.quantidade).add(quant_f, item.quantidade);
    const Decimal priceBefore = product[venda];
    // Without a new selling price `venda` stays as it was, and `prazo` is brought level with it.
    if (item.venda > 0) {
        product.set(venda, item.venda).set(prazo, item.venda);
    } else {
        product.set(prazo, priceBefore);
    }
    product.set(compra, item.unitario).set(dt_alt, context.today).set(estoque::data, context.issued);
    // A code already in `codexp` is kept; the item's EAN only fills an empty one.
    if (product[codexp].empty()) product.set(codexp, item.ean13);
    if (context.barcodeIsCode) product.set(codesp, item.refalte);
    product.set(classi, item.ncm);
    if (!item.unidade.empty()) product.set(emb, item.unidade);
    if (!item.ucaixa.isZero()) product.set(ucaixa, item.ucaixa);
    // Holds the cost of this purchase alone. Where an average is kept, the function built in
    // `postingOf` replaces it afterwards.
    product.set(medio, unitCost(item));
}

}  // namespace

std::optional<std::string> whyAlreadyEntered(const common::Station& station, const ImportedNote& note) {
    const tables::Table headers = station.open(nfiscal::table);
    for (const Row& header : headers.rows()) {
        // The key is compared with every stored header, and before the supplier and number, so a
        // note that matches on both is reported by its key.
        if (header[nfiscal::chavenota] == note.key) return "Nota ja foi importada";
    }
    if (headers.contains(nfiscal::byFornecCodigo, {note.cod_fornec, note.codigo})) {
        return format("Nota {} do fornecedor {} ja foi lançada", trim(note.codigo), note.cod_fornec);
    }
    return std::nullopt;
}

Result<PurchaseNote> postingOf(const common::Station& station, const ImportedNote& note) {
    const tables::Table products = station.open(estoque::table);
    // One working copy per product, shared by all the items that name it; `try_emplace` keeps the
    // first.
    std::map<std::string, Row> stock;
    for (const ImportItem& item : note.items) {
        const auto product = item.codfab.empty() ? std::nullopt : products.find(estoque::byCodigo, {item.codfab});
        if (!product) {
            return refusal(format("Produto ->{} ; sem codigo no estoque impossiver gerar nota de entrada",
                                  padRight(item.descricao, descriptionWidth)));
        }
        stock.try_emplace(item.codfab, *product);
    }
    // Asked here too, so that a direct call to `postingOf` cannot build a note that is already
    // stored.
    if (const auto entered = whyAlreadyEntered(station, note)) return refusal(*entered);
    // Box sizes and the grid change quantities and prices after the reading checked them.
    if (Result<void> amounts = checkNoteAmounts(note); !amounts) return amounts.error();

    const EntryContext context{note.dt_emissao, station.clock().today(), station.config()[config::ean13cod] == "S"};
    PurchaseNote posting{.header = headerOf(note)};
    posting.payables = payablesOf(note, posting.header);
    std::map<std::string, Decimal> balanceBefore;
    std::map<std::string, Decimal> costBefore;
    for (const auto& [code, product] : stock) {
        // A negative balance counts as none, so units owed do not distort the average. Both values
        // are taken before the loop below changes the copies.
        balanceBefore[code] = std::max(product[estoque::quant], Decimal{});
        costBefore[code] = product[estoque::medio];
    }
    std::map<std::string, std::vector<ImportItem>> itemsOf;
    for (const ImportItem& item : note.items) {
        Row& product = stock.at(item.codfab);
        // The line is made before `enter` runs, so it keeps the price that held until then. If a
        // product at 20 comes twice, first with a new price of 25, its lines keep 20 and 25.
        posting.lines.push_back(lineOf(station, note, item, product[estoque::venda]));
        enter(product, item, context);
        itemsOf[item.codfab].push_back(item);
    }
    // Needs all the lines, since it divides by their sums, and has to come before `averageCost`,
    // which reads the expenses it sets.
    closeLines(note, posting.lines);
    std::map<std::string, Decimal> averaged;
    for (Row& line : posting.lines) {
        line.set(entra::jacalculou, "S");
        const std::string code = line[entra::codigo];
        const Decimal cost = averageCost(line, costBefore[code], balanceBefore[code]);
        if (station.has(keepsAverageCost) && cost > 0) averaged[code] = cost;
    }
    for (const auto& [code, items] : itemsOf) {
        const std::optional<Decimal> cost = averaged.contains(code) ? std::optional{averaged.at(code)} : std::nullopt;
        // Captures by value, because the function outlives the local maps. The average is set
        // after the last `enter`, which would otherwise overwrite it with the unit cost.
        posting.products.push_back({code, [items, context, cost](Row& product) {
                                        for (const ImportItem& item : items) enter(product, item, context);
                                        if (cost) product.set(estoque::medio, *cost);
                                    }});
    }
    return posting;
}

Result<void> postImportedNote(common::Station& station, const ImportedNote& note) {
    // Nothing is written until the whole posting is worked out, so a refusal at this point leaves
    // the tables as they were.
    Result<PurchaseNote> posting = postingOf(station, note);
    if (!posting) return posting.error();
    return writePurchaseNote(station, *posting);
}

}  // namespace orvak::stock
