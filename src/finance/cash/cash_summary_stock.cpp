/*
 * Prints the count and number span of the sales, the stock entries and transfers, and a stock
 * movement worked back from the products' present quantities. `entriesAndTransfers` must run once
 * before `stockBlock`: it leaves its totals in `entered_` and `transferred_`, and the opening
 * stock is calculated from them. `stockBlock` calls `priceChanges` for a day but not for a period.
 * Everything goes to the shared `out_`, so the order of calls is the order on paper.
 */
#include "common/stock/movement_sum.h"
#include "data/tables/entra.h"
#include "data/tables/est_ante.h"
#include "data/tables/estoque.h"
#include "data/tables/notasaid.h"
#include "data/tables/saida.h"
#include "finance/cash/cash_summary_writer.h"
#include "finance/cash/letters.h"
#include "finance/cash/sale_rows.h"
#include "platform/base/picture.h"
#include "platform/base/text.h"

// The cash summary's sales numbers, entries and transfers, and its stock block.
namespace orvak::finance {
namespace cash_summary {

namespace nt = data::notasaid;
namespace saida = data::saida;

void Summary::salesNumbers() {
    std::vector<Row> notes;
    // The index settles the order of `notes`, and so which number is printed as the last one.
    for (const Row& note : station_.open(nt::table).rows(request_.isDay ? nt::byNota : nt::byData)) {
        if (note[nt::emp] == station_.emp() && isOpenNote(note) && inRange(note[nt::data])) notes.push_back(note);
    }
    std::string first;
    // The first number must belong to the first day of the range, so it is not simply that of
    // `notes.front()`; it stays empty when no note has that date.
    for (const Row& note : notes) {
        if (note[nt::data] == request_.range.first) {
            first = note.padded(nt::nota);
            break;
        }
    }
    const std::string last = notes.empty() ? std::string{} : notes.back().padded(nt::nota);
    const auto count = static_cast<long long>(notes.size());
    out_.line("NUMERO DE VENDAS                   ", qty(count, 4));
    out_.line();
    out_.line("NOTAS EMITIDAS NO DIA DE: ", padRight(first, 7), "  A   ", padRight(last, 7));
    out_.line();
    // With 0100001 first, 0100005 last and 3 notes counted, 100005 - 100001 + 1 - 3 gives 2
    // cancelled. With no notes both numbers count as 0 and the result is 1, which is why the count
    // is tested too.
    const long long gap = leadingInteger(last) - leadingInteger(first) + 1 - count;
    if (count >= 1 && gap > 0) out_.line("NOTAS CANCELADAS: ", qty(gap, 4));
    out_.line();
}

void Summary::entriesAndTransfers() {
    namespace entra = data::entra;
    std::vector<Row> entries;
    for (const Row& entry : station_.open(entra::table).rows()) {
        // Entries whose `n_fiscal` begins with "ENCE" are neither listed nor added to `entered_`,
        // so they do not affect the opening stock either.
        if (entry[entra::emp] == station_.emp() && !beginsWith(entry[entra::n_fiscal], "ENCE") &&
            inRange(entry[entra::dataen])) {
            entries.push_back(entry);
            entered_ += entry[entra::quant_e];
        }
    }
    out_.line("ENTRADAS NO ESTOQUE");
    for (std::size_t index = 0; index < entries.size(); index += 2) {
        const auto text = [&](const Row& entry) {
            return entry.padded(entra::codigo) + " " + qty(entry[entra::quant_e], 4);
        };
        // An odd number of entries leaves the last one without a partner: 5 entries make two pairs
        // and a single line. The test keeps `index + 1` inside the vector.
        if (index + 1 == entries.size()) {
            out_.line(text(entries[index]));
        } else {
            out_.line(text(entries[index]), spaces(7), text(entries[index + 1]));
        }
    }
    out_.line("TOTAL    ", qty(entered_, 9));
    out_.line(hyphens());
    out_.line("TRANSFERENCIAS DE SAIDA");
    out_.line(" Codigo     Quantid.    filial      Cd.Destino");
    for (const Row& item : station_.open(saida::table).rows()) {
        // A transfer is recognised by its note number alone and dated by `datal`; the same prefix
        // keeps it out of the sales in `stockBlock`, so it is not counted twice.
        if (item[saida::emp] != station_.emp() || !beginsWith(item[saida::nota], "TRANS") ||
            !inRange(item[saida::datal])) {
            continue;
        }
        out_.line("  ", item.padded(saida::codigo), " ", "   ", qty(item[saida::quantidade], 4), " ", spaces(10),
                  item.padded(saida::cliente), " ", item[saida::codigod]);
        transferred_ += item[saida::quantidade];
    }
    out_.line("TOTAL        ", qty(transferred_, 9));
    out_.line(hyphens());
}

void Summary::stockBlock() {
    // Holds only this company's notes, each with whether it is open, so that the pass over the
    // sale items needs no lookup in the table.
    std::map<std::string, bool> openNotes;
    for (const Row& note : station_.open(nt::table).rows()) {
        if (note[nt::emp] == station_.emp()) openNotes[note[nt::nota]] = isOpenNote(note);
    }
    Decimal closedReturns;
    Decimal sold;
    Decimal soldPending;
    Decimal settled;
    Decimal returned;
    const common::GoodsLines goods = common::GoodsLines::of(station_.file(nt::table));
    for (const Row& item : station_.open(saida::table).rows()) {
        if (!goods.movesGoods(item)) continue;
        const std::string nota = item[saida::nota];
        const auto found = openNotes.find(nota);
        // An item whose note has no header here counts as belonging to an open note.
        const bool noteOpen = found == openNotes.end() || found->second;
        const bool ours = item[saida::emp] == station_.emp();
        const std::string kind = item[saida::tipo_c_d];
        const bool opening = beginsWith(nota, "ENCE");
        const bool special = opening || beginsWith(nota, "TRANS");
        const Date closed = item[saida::datal];
        const Decimal quantity = item[saida::quantidade];
        if (request_.isDay) {
            // Returns of notes that are not open count whatever their date. `returned` below
            // requires an open note, so no line lands in both sums.
            if (kind == "D" && !opening && !noteOpen) closedReturns += quantity;
            if (ours && (kind == "C" || kind == "*") && !special && noteOpen && closed == day_) {
                sold += quantity;
                // This is a part of `sold`, printed for information, and must not be added to it
                // again.
                if (item[saida::situacao] == "P") soldPending += quantity;
            }
            if (ours && !closed.empty() && closed < day_ && item[saida::situacao] != "P") settled += quantity;
            if (ours && kind == "D" && !opening && noteOpen && closed == day_) returned += quantity;
        } else {
            if (ours && kind == "C" && !special && inRange(closed)) sold += quantity;
            if (ours && kind == "D" && !opening && noteOpen && inRange(closed)) returned += quantity;
        }
    }
    int products = 0;
    Decimal balance;
    std::vector<Row> changed;
    for (const Row& product : station_.open(data::estoque::table).rows()) {
        namespace estoque = data::estoque;
        if (product[estoque::emp] != station_.emp()) continue;
        if (product[estoque::tipo] == "L") ++products;
        // Types "L" and "I" both make up the balance, while only "L" raises the number of items.
        if (product[estoque::tipo] == "L" || product[estoque::tipo] == "I") balance += product[estoque::quant];
        if (product[estoque::sprazo] != product[estoque::prazo] && product[estoque::datat] == day_) {
            changed.push_back(product);
        }
    }
    // Undoes the movement from the present balance. With 100 now, 6 sold, 2 returned, 10 entered
    // and 1 transferred, the opening was 100 + 6 - 2 - 10 + 1 = 95.
    const Decimal opening = balance + sold - returned - entered_ + transferred_;
    const auto nine = [](Decimal value) { return qty(value, 9); };
    if (request_.isDay) {
        priceChanges(changed);
        const tables::TableFile kept = station_.file(data::est_ante::table);
        // Where the kept stock exists, its sum is printed beside the calculated opening so that
        // the two can be compared; otherwise only the calculated one appears. In both cases the
        // returns of closed notes are taken off, since the returns line below includes them.
        if (kept.exists()) {
            Decimal last;
            for (const Row& row : kept.open().rows()) {
                if (row[data::est_ante::emp] == station_.emp()) last += row[data::est_ante::quant];
            }
            out_.line(" SALDO ANTERIOR  :", nine(last), " Calc.:", nine(opening - closedReturns));
        } else {
            out_.line(" SALDO ANTERIOR  :", nine(opening - closedReturns));
        }
        out_.line(" ENTRADAS  DO DIA:", nine(entered_));
        out_.line(" DEVOLUCAO DO DIA:", nine(returned + closedReturns));
        out_.line(" SAIDAS DO DIA   :", nine(sold));
        if (!soldPending.isZero()) out_.line(" SAIDAS PENDENCIAS:           ", nine(soldPending));
        if (!settled.isZero()) out_.line(" ACERTO PENDENCIAS:           ", nine(settled));
        out_.line(" TRANSF DO DIA   :", nine(transferred_));
    } else {
        out_.line(" SALDO ANTERIOR  :", nine(opening));
        out_.line(" ENTRADAS        :", nine(entered_));
        out_.line(" DEVOLUCOES      :", nine(returned));
        out_.line(" SAIDAS          :", nine(sold));
        out_.line(" TRANSFERENCIAS  :", nine(transferred_));
    }
    out_.line(" SALDO ATUAL     :", nine(balance));
    out_.line();
    out_.line(" NO.DE ITENS EM ESTOQUE:", nine(Decimal{products}));
    out_.emptyLines(2);
    out_.line("VENDAS POR VENDEDOR");
}

void Summary::priceChanges(std::vector<Row> changed) {
    namespace estoque = data::estoque;
    // Without a change not even the heading is printed.
    if (changed.empty()) return;
    // The sort is stable, so rows with equal codes stay in table order. It works on the function's
    // own copy.
    std::ranges::stable_sort(changed, {}, [](const Row& row) { return row.padded(estoque::codigo); });
    out_.line("CODIGO   DESCRICAO", spaces(15), "PRECO ANTES     PRECO ATUAL");
    for (const Row& product : changed) {
        // `sprazo` stands under the price before and `prazo` under the present one.
        out_.line(product.padded(estoque::codigo), " ", left(product.padded(estoque::desc), 20), " ",
                  formatFixed(product[estoque::sprazo], 12, 3), " ", formatFixed(product[estoque::prazo], 12, 3));
    }
    out_.line(" PRODUTOS C/PRECOS ALTERADOS ", qty(static_cast<long long>(changed.size()), 9));
    out_.line(hyphens());
}

}  // namespace cash_summary
}  // namespace orvak::finance
