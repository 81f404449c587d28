/*
 * Reads the shop's tables into the builder's members, from which the registers are written later.
 * Products come first: unitOf looks each item's code up in products_, and if that map were still
 * empty every unit would quietly become UN. Sales and purchases share notes_, and only
 * gatherPurchases sorts it, so it has to run after gatherSales for the two to stand together in
 * date order. Consumer notes are kept and sorted in a list of their own.
 */
#include <algorithm>

#include "common/taxes/stated_ipi.h"
#include "data/tables/entra.h"
#include "data/tables/estoque.h"
#include "data/tables/nfiscal.h"
#include "data/tables/notasaid.h"
#include "data/tables/saida.h"
#include "fiscalfiles/sintegra/note_rows.h"
#include "fiscalfiles/sped/sped_builder.h"
#include "platform/base/text.h"

// What the EFD ICMS/IPI file gathers before it writes: the products, the sales, the purchases with their lines
// and the consumer notes of the period.
namespace orvak::fiscalfiles {
namespace sped {

namespace entra = data::entra;
namespace estoque = data::estoque;
namespace nfiscal = data::nfiscal;
namespace notasaid = data::notasaid;
namespace saida = data::saida;

/// A note's number is kept in seven characters, as the sales store it.
constexpr std::size_t storedNumberWidth = 7;

// Keeps this firm's undeleted products under their trimmed code, the form in which unitOf's
// callers pass it. When a code occurs twice, try_emplace keeps the first row.
void SpedBuilder::gatherProducts() {
    for (const Row& product : station_.open(estoque::table).rows()) {
        if (product.deleted() || product[estoque::emp] != station_.emp()) continue;
        products_.try_emplace(trim(product[estoque::codigo]), product);
    }
}

// A code without a product, such as an item sold without stock, gets UN. Otherwise the unit is cut
// to six characters and put in capitals, so "pacote10" becomes "PACOTE".
std::string SpedBuilder::unitOf(const std::string& code) const {
    const auto product = products_.find(code);
    return product == products_.end() ? "UN" : upper(left(trim(product->second[estoque::emb]), 6));
}

// Both end dates count. Model 02 is left to gatherConsumerNotes, and cancelled notes pass, since
// the file declares them too.
bool SpedBuilder::takenSale(const Row& note, Date first, Date last) {
    return !trim(note[notasaid::nf_fiscal]).empty() && !note[notasaid::data].empty() && first <= note[notasaid::data] &&
           note[notasaid::data] <= last && isOneOf(note[notasaid::modelo], {"01", "55"});
}

void SpedBuilder::gatherSales() {
    const tables::Table items = station_.open(saida::table);
    for (const Row& header : station_.open(notasaid::table).rows()) {
        if (!takenSale(header, request_.first, request_.last)) continue;
        // The participant of a sale is the firm's own code, not the customer.
        SpedNote note{.sale = true,
                      .participant = std::string(ownParticipant),
                      .model = header[notasaid::modelo],
                      .number = trim(header[notasaid::nf_fiscal]),
                      .key = header[notasaid::chavenf],
                      .date = header[notasaid::data],
                      .freightMode = header[notasaid::fret_p],
                      .cfop = header[notasaid::cd_fiscal],
                      .cancelled = trim(header[notasaid::cancelada]) == "CAN"};
        // Lines are found by the internal nota, not by the printed nf_fiscal.
        for (const Row& line : items.matching(saida::byNota, {header[notasaid::nota]})) {
            const std::string code = trim(line[saida::codigo]);
            // Gross value: 4 x 7.5 gives 30.00. The discount travels separately and is not taken
            // off here.
            const Decimal value = (line[saida::quantidade] * line[saida::unitario]).rounded(2);
            // The Simples Nacional's situations declare no ICMS of the firm's own; CSOSN 900 alone does.
            const bool ownIcms =
                std::ranges::find(simplesWithoutIcms, trim(line[saida::st])) == std::end(simplesWithoutIcms);
            // A line without ICMS of its own gets zero base, rate and tax whatever the sale
            // stored, but its value, freight and IPI are still passed on.
            note.items.push_back({.product = code,
                                  .description = line[saida::desc],
                                  .quantity = line[saida::quantidade],
                                  .unit = unitOf(code),
                                  .value = value,
                                  .discount = line[saida::desconto],
                                  .cst = line[saida::st],
                                  .cfop = line[saida::codfisc],
                                  .base = ownIcms ? line[saida::bicms] : Decimal{},
                                  .rate = ownIcms ? line[saida::imposto] : Decimal{},
                                  .icms = ownIcms ? line[saida::vlicms] : Decimal{},
                                  .freight = line[saida::frete],
                                  .insurance = line[saida::seguro],
                                  .other = line[saida::outrasdesp],
                                  .ipi = common::statedIpiOf(line)});
        }
        notes_.push_back(std::move(note));
    }
}

// Takes model 55 purchases of this firm that have an access key, by their entry date. A purchase
// without a key is not declared.
void SpedBuilder::gatherPurchases() {
    const tables::Table lines = station_.open(entra::table);
    for (const Row& header : station_.open(nfiscal::table).rows()) {
        const bool taken = !trim(header[nfiscal::codigo]).empty() && header[nfiscal::emp] == station_.emp() &&
                           header[nfiscal::modelo] == "55" && !trim(header[nfiscal::chavenota]).empty() &&
                           !header[nfiscal::dtent].empty() && request_.first <= header[nfiscal::dtent] &&
                           header[nfiscal::dtent] <= request_.last;
        if (!taken) continue;
        const std::string supplier = trim(header[nfiscal::cod_fornec]);
        const std::string number = sixDigitNumber(header[nfiscal::codigo]);
        // The number is printed as stored, up to seven characters; the six-digit form above serves
        // only to find the lines. Freight mode is 9 for every purchase.
        SpedNote note{.sale = false,
                      .participant = supplier,
                      .model = "55",
                      .number = left(trim(header[nfiscal::codigo]), storedNumberWidth),
                      .key = header[nfiscal::chavenota],
                      .date = header[nfiscal::dtent],
                      .freightMode = "9",
                      .cfop = header[nfiscal::cd_fiscal]};
        // The index narrows by supplier alone, so the loop sees the lines of all that supplier's
        // notes.
        for (const Row& line : lines.matching(entra::byFornecNota, {header[nfiscal::cod_fornec]})) {
            // Header and line numbers are compared in the same six-digit form, so that a
            // difference in how they are stored does not lose lines.
            if (sixDigitNumber(line[entra::n_fiscal]) != number) continue;
            const std::string code = trim(line[entra::codigo]);
            // Unlike the sales, the ICMS and IPI amounts are taken as the entry stored them,
            // without looking at the tax situation.
            note.items.push_back({.product = code,
                                  .description = line[entra::desc],
                                  .quantity = line[entra::quant_e],
                                  .unit = unitOf(code),
                                  .value = (line[entra::quant_e] * line[entra::unitario]).rounded(2),
                                  .discount = line[entra::desconto],
                                  .cst = line[entra::st],
                                  .cfop = line[entra::cfop],
                                  .base = line[entra::baseicms],
                                  .rate = line[entra::aliqicmsp],
                                  .icms = line[entra::vlicms],
                                  .freight = line[entra::frete],
                                  .insurance = line[entra::seguro],
                                  .other = line[entra::outrasdesp],
                                  .ipi = line[entra::totalipi]});
        }
        notes_.push_back(std::move(note));
    }
    // Sorts the sales already in the list as well. Being stable, it leaves notes of one day in the
    // order they were gathered, sales before purchases.
    std::ranges::stable_sort(notes_, {}, [](const SpedNote& note) { return note.date; });
}

void SpedBuilder::gatherConsumerNotes() {
    const tables::Table items = station_.open(saida::table);
    for (const Row& header : station_.open(notasaid::table).rows()) {
        const Date day = header[notasaid::data];
        const bool taken = !trim(header[notasaid::nf_fiscal]).empty() && header[notasaid::modelo] == "02" &&
                           !day.empty() && request_.first <= day && day <= request_.last;
        if (!taken) continue;
        // The remainder keeps the last six digits and the conversion drops leading zeros: 0000101
        // becomes 101, and 1234567 would become 234567.
        ConsumerNote note{.series = header[notasaid::serie],
                          .number = std::to_string(leadingInteger(header[notasaid::nf_fiscal]) % 1'000'000),
                          .date = day,
                          .goods = header[notasaid::tot_dolar],
                          .discount = header[notasaid::desconto],
                          .cfop = header[notasaid::cd_fiscal]};
        for (const Row& line : items.matching(saida::byNota, {header[notasaid::nota]})) {
            // A line under the same nota but with another date is not counted as part of this
            // note.
            if (line[saida::datal] != day) continue;
            const std::string code = trim(line[saida::codigo]);
            // The value is the line's stored total, not quantity times price. Only the rate is
            // kept, no ICMS amount, so the tax has to be worked out from it later: 10,00 at 17 %
            // is 1,70.
            note.items.push_back({.product = code,
                                  .quantity = line[saida::quantidade],
                                  .unit = unitOf(code),
                                  .value = line[saida::total1],
                                  .cst = line[saida::st],
                                  .rate = line[saida::imposto]});
        }
        consumerNotes_.push_back(std::move(note));
    }
    std::ranges::stable_sort(consumerNotes_, {}, &ConsumerNote::date);
}

}  // namespace sped
}  // namespace orvak::fiscalfiles
