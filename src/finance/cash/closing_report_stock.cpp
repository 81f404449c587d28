/*
 * Writes the goods side of the closing report: the day's notes, entries and transfers, price
 * changes and the stock summary, then the store's lists of pending notes, customers and service
 * orders. These are further sections of the Writer that write() calls in its own order, all
 * appending to out_. stockSummary hands over to storeStockSummary for the store forms; both end in
 * stockExits, which gets their differing labels in an ExitLines. The quantities and costs come
 * ready from the stock figures and the lists from store_, so little more than totals and
 * differences is worked out here.
 */
#include <algorithm>

#include "data/tables/notasaid.h"
#include "data/tables/ordem.h"
#include "finance/cash/closing_report_writer.h"
#include "platform/base/picture.h"
#include "platform/base/text.h"

// The closing report's notes and movements of goods, its stock summary, and the store's lists.
namespace orvak::finance {
namespace closing_report {

void Writer::notesOfTheDay() {
    const NoteFigures& notes = figures_.notes;
    out_.line();
    out_.line(qty(notes.count, quantityWidth), " NOTA(S) DE: ", notes.first, "  A   ", notes.last);
    out_.line();
    if (isStore_ && store_.quotes != 0) {
        out_.line(qty(store_.quotes, quantityWidth), " ORCAMENTO(S)");
        out_.line();
    }
    // Numbers missing between the first and last note count as cancelled: from 0100010 to 0100019
    // are ten numbers, and with eight notes the gap is 2.
    const long long gap = leadingInteger(notes.last) - leadingInteger(notes.first) + 1 - notes.count;
    // The test on the count matters on a day without notes, where two numbers that both read as 0
    // would give a gap of 1. A gap above mostCancelled prints nothing.
    if (notes.count > 0 && gap >= 1 && gap <= mostCancelled) {
        out_.line("NOTAS CANCELADAS: ", qty(Decimal{gap}, quantityWidth));
    }
    out_.line();
}

// Prints two stock lines side by side, so five take three rows. The two gaps let each caller keep
// its own columns.
void Writer::pairs(const std::vector<StockLine>& lines, std::string_view beforeFirstCode, std::string_view between) {
    for (std::size_t index = 0; index < lines.size(); index += 2) {
        const StockLine& first = lines[index];
        // An odd last line stands alone with a single blank before its code, whatever gap the
        // caller gave; stopping here also keeps the next step from reading past the end.
        if (index + 1 == lines.size()) {
            out_.line(qty(first.quantity, quantityWidth), " ", first.codigo);
            break;
        }
        const StockLine& second = lines[index + 1];
        out_.line(qty(first.quantity, quantityWidth), beforeFirstCode, first.codigo, between,
                  qty(second.quantity, quantityWidth), " ", second.codigo);
    }
}

// The heading and total are printed even without entries, while transfersIn leaves its whole
// section out when it has none.
void Writer::entries() {
    const StockFigures& stock = figures_.stock;
    out_.line("ENTRADAS NO ESTOQUE");
    pairs(stock.entries, "  ", spaces(7));
    out_.line("TOTAL/CUSTO    ", qty(StockFigures::quantity(stock.entries), largeQuantityWidth), "  ",
              money9(StockFigures::cost(stock.entries)));
    out_.line(dashes());
}

void Writer::transfersIn() {
    const StockFigures& stock = figures_.stock;
    if (stock.transfersIn.empty()) return;
    out_.line("TRANSFERENCIA DE ENTRADAS NO ESTOQUE");
    pairs(stock.transfersIn, " ", " " + spaces(7));
    out_.line("TOTAL/CUSTO    ", qty(StockFigures::quantity(stock.transfersIn), largeQuantityWidth), "  ",
              money9(StockFigures::cost(stock.transfersIn)));
    out_.line(dashes());
}

void Writer::transfersOut() {
    const StockFigures& stock = figures_.stock;
    out_.line(isStore_ ? "TRANSFERENCIAS DE SAIDA" : "BAIXA DE ESTOQUE ");
    out_.line(" Quantid.   Codigo      filial      Cd.Destino");
    for (const StockLine& line : stock.transfersOut) {
        out_.line("  ", qty(line.quantity, quantityWidth), spaces(6), line.codigo, " ", spaces(10), line.branch, " ",
                  line.destination);
    }
    const Decimal out = StockFigures::quantity(stock.transfersOut);
    const Decimal outCost = StockFigures::cost(stock.transfersOut);
    out_.line("TOTAL/CUSTO  ", qty(out, largeQuantityWidth), "  ", money9(outCost));
    out_.line(dashes());
    const Decimal inCost = StockFigures::cost(stock.transfersIn);
    const Decimal entryCost = StockFigures::cost(stock.entries);
    // The test looks at the costs alone, so goods moved at no cost do not bring up the difference
    // block.
    if (outCost.isZero() && inCost.isZero() && entryCost.isZero()) return;
    out_.line("DIFERENCA (ENTRADA+TRANS.ENTRA-T.SAIDA)");
    // Entries plus transfers in, less transfers out, for quantity and cost alike: 10 + 4 - 6 shows
    // 8.
    out_.line("TOTAL / CUSTO ",
              qty(StockFigures::quantity(stock.entries) + StockFigures::quantity(stock.transfersIn) - out,
                  largeQuantityWidth),
              money9(entryCost + inCost - outCost));
}

// Prices are shown with three decimals, so a change smaller than a cent remains visible. Without
// changes the section is left out, count and rule included.
void Writer::priceChanges() {
    const std::vector<PriceChange>& changes = figures_.stock.priceChanges;
    if (changes.empty()) return;
    out_.line("CODIGO   DESCRICAO", spaces(15), "PRECO ANTES     PRECO ATUAL");
    for (const PriceChange& change : changes) {
        out_.line(change.codigo, " ", change.description, " ", formatFixed(change.before, 12, 3), " ",
                  formatFixed(change.now, 12, 3));
    }
    out_.line(" PRODUTOS C/PRECOS ALTERADOS ",
              qty(Decimal{static_cast<long long>(changes.size())}, largeQuantityWidth));
    out_.line(dashes());
}

// The two store forms' summary. Returns of closed notes are taken off the opening stock and added
// to the day's returns, so the two lines together keep their sum: an opening of 100 with 3 such
// returns and 5 others shows 97 and 8. Change one side only together with the other.
void Writer::storeStockSummary() {
    const StockFigures& stock = figures_.stock;
    priceChanges();
    const auto nine = [](Decimal value) { return qty(value, largeQuantityWidth); };
    const Decimal opening = stock.opening() - stock.returnsOfClosedNotes;
    // The form that counts by payment date prints no opening stock line at all.
    if (kind_ == ClosingKind::store) {
        // The stock of the last closing is set beside the calculated one only when there is such a
        // closing and no product was removed since; otherwise the calculated figure stands alone.
        if (stock.lastClosing && stock.removed.empty()) {
            out_.line(" SALDO ANTERIOR  :", nine(*stock.lastClosing), " Calc.:", nine(opening));
        } else {
            out_.line(" SALDO ANTERIOR  :", nine(opening));
        }
    }
    // Adjustments are part of the entries and are split off into a line of their own: entries of
    // 50 with 5 adjusted show 45 and 5. A negative adjustment raises the entries line in the same
    // way.
    out_.line(" ENTRADAS  DO DIA:", nine(StockFigures::quantity(stock.entries) - stock.adjustments));
    if (!stock.adjustments.isZero()) out_.line(" Acerto de Saldo: ", nine(stock.adjustments));
    out_.line(" DEVOLUCAO DO DIA:", nine(stock.returned + stock.returnsOfClosedNotes));
    stockExits({.settledPendingShown = kind_ == ClosingKind::store,
                .transfersOutLabel = " TRANSF.DE SAIDA :",
                .balanceLabel = " SALDO ATUAL     :"});
}

// The server's own summary starts after the hand-over. It prints opening stock and returns as they
// are, without moving the returns of closed notes between them.
void Writer::stockSummary() {
    if (isStore_) return storeStockSummary();
    const StockFigures& stock = figures_.stock;
    priceChanges();
    const auto nine = [](Decimal value) { return qty(value, largeQuantityWidth); };
    if (stock.lastClosing && stock.removed.empty()) {
        out_.line(" SALDO ANTERIOR  :", nine(*stock.lastClosing), " Calc.:", nine(stock.opening()));
    } else {
        out_.line(" SALDO ANTERIOR  :", nine(stock.opening()));
    }
    out_.line(" ENTRADAS  DO DIA:", nine(StockFigures::quantity(stock.entries) - stock.adjustments));
    if (!stock.adjustments.isZero()) out_.line(" Acerto de Saldo: ", nine(stock.adjustments));
    out_.line(" DEVOLUCAO DO DIA:", nine(stock.returned));
    stockExits({.settledPendingShown = true,
                .transfersOutLabel = " BAIXA DE ESTOQUE :",
                .balanceLabel = " SALDO ATUAL      :"});
}

// The shared end of both summaries. Sales, transfers out and the balance are printed even at zero,
// the other movements only when there are some. The balance is the figure held in stock, not a sum
// of the lines above it, so leaving a line out does not alter it.
void Writer::stockExits(const ExitLines& lines) {
    const StockFigures& stock = figures_.stock;
    const auto nine = [](Decimal value) { return qty(value, largeQuantityWidth); };
    out_.line(" SAIDAS DO DIA   :", nine(stock.sold));
    const auto whenNotZero = [&](Decimal value, std::string_view label) {
        if (!value.isZero()) out_.line(label, nine(value));
    };
    whenNotZero(stock.soldPending, " SAIDAS PENDENCIAS:           ");
    if (lines.settledPendingShown) whenNotZero(stock.settledPending, " ACERTO PENDENCIAS:           ");
    // Only the exits of products whose promotion still runs.
    whenNotZero(stock.soldOnPromotion, " SAIDAS DE PROMOCAO:         ");
    whenNotZero(StockFigures::quantity(stock.transfersIn), " TRANSF DE ENTRAD:");
    out_.line(lines.transfersOutLabel, nine(StockFigures::quantity(stock.transfersOut)));
    out_.line(lines.balanceLabel, nine(stock.balance));
    out_.line();
    out_.line(" NO.DE ITENS EM ESTOQUE:", nine(Decimal{stock.products}));
    out_.emptyLines(2);
}

void Writer::pendingNotes() {
    namespace nt = data::notasaid;
    out_.line("       PROMIS/PENDENCIA DIA    ", crz(money_.soldBy('P') - money_.paidBy('P')));
    for (const Row& note : store_.pendingNotes) {
        // This setting hides the single notes only; the overall total and the totals by seller
        // below still count them.
        if (store_.mconsfech == "N") continue;
        const std::string total = formatFixed(note[nt::total], 7, 2);
        // With this profile the customer's name is added at the end and the closing date at the
        // front is dropped.
        if (store_.profile == profileWithNames) {
            out_.line(join(std::vector<std::string>{note[nt::data].toString(), note.padded(nt::nota), total,
                                                    note.padded(nt::cliente), note.padded(nt::vendedor),
                                                    left(pendingName(note), 15)},
                           " "));
        } else {
            out_.line(join(
                std::vector<std::string>{note[nt::datal].toString(), note[nt::data].toString(), note.padded(nt::nota),
                                         total, note.padded(nt::cliente), note.padded(nt::vendedor)},
                " "));
        }
    }
    out_.line("Valor Total de Promissorias        ", crz(store_.pendingTotal()));
    out_.line(dashes());
    out_.line("Total por Vendedor PENDENCIA  ");
    // Sorted as a copy, so the list in store_ keeps its order. The key joins padded fields: their
    // fixed width makes the seller decide first and the note number only within one seller.
    std::vector<Row> bySeller = store_.pendingNotes;
    std::ranges::stable_sort(bySeller, {},
                             [](const Row& note) { return note.padded(nt::vendedor) + note.padded(nt::nota); });
    Decimal total;
    int count = 0;
    for (std::size_t index = 0; index < bySeller.size(); ++index) {
        total += bySeller[index][nt::total];
        ++count;
        const std::string seller = bySeller[index].padded(nt::vendedor);
        // Three blanks stand in for the seller after the last row, so that the change of seller
        // ends the last filled-in group too. Notes of 10 and 20 for seller 001 and 5 for 002 give
        // 30 with two notes and 5 with one.
        const std::string next = index + 1 < bySeller.size() ? bySeller[index + 1].padded(nt::vendedor) : "   ";
        if (next == seller) continue;
        out_.line(seller, " ", formatNumber(total, "999,999.99"), "  QT Nota->", common::strzero(count, 4));
        total = {};
        count = 0;
    }
    out_.line(dashes());
}

// A customer without a known name gives 15 blanks, the width to which the caller cuts the names,
// so the lines keep their length.
std::string Writer::pendingName(const Row& note) const {
    const auto found = figures_.store.pendingNames.find(note[data::notasaid::cliente]);
    return found == figures_.store.pendingNames.end() ? std::string(15, ' ') : found->second;
}

void Writer::noteLists() {
    namespace nt = data::notasaid;
    if (!store_.settledNotes.empty()) out_.line("Consignados Acertados no dia");
    for (const Row& note : store_.settledNotes) {
        out_.line(note.padded(nt::nota), " ", note[nt::datal].toString(), " ", crz(note[nt::total]), " ",
                  note.padded(nt::cliente));
    }
    if (!store_.zeroNotes.empty()) out_.line("Notas Com Valor zero/Consig.Zerado");
    for (const Row& note : store_.zeroNotes) {
        // The heading above depends on the list alone; the notes under it are printed only when
        // daysMustBeClosed is set.
        if (!store_.daysMustBeClosed) continue;
        out_.line(note[nt::data].toString(), " ", note.padded(nt::nota), " ", formatFixed(note[nt::total], 7, 2), " ",
                  note.padded(nt::cliente), " ", note.padded(nt::vendedor));
    }
}

void Writer::customers() {
    out_.line(dashes());
    out_.line("CLIENTES CADASTRADOS/NOVOS/ALTERADOS", qty(store_.customers, 5), "/", qty(store_.newToday, 2), "/",
              qty(store_.newBefore, 2));
    out_.line(dashes());
}

// Bold is switched off on the same line, so it does not run into the details that the caller
// prints next.
void Writer::orderName(const ServiceOrder& order) {
    out_.line(order.order.padded(data::ordem::codigo), " ", bold, order.name, ":->", plain);
}

// Lists the open orders, then those attended on the day, each under a heading that an empty list
// leaves out. Problem and activity are free text printed at full length, so these lines can exceed
// the width of the closing file, which keeps longer lines whole.
void Writer::serviceOrders() {
    namespace ordem = data::ordem;
    if (!store_.openOrders.empty()) out_.line(bold, "****** Ordem de Servi‡os abertas ******", plain);
    for (const ServiceOrder& order : store_.openOrders) {
        orderName(order);
        out_.line(order.order[ordem::dt_emissao].toString(), " ", trim(order.order[ordem::problema]), " ",
                  order.order.padded(ordem::tecnico));
    }
    if (!store_.attendedOrders.empty()) {
        out_.line(bold, "****** Ordem de Servi‡os Atendidas no dia ******", plain);
    }
    for (const ServiceOrder& order : store_.attendedOrders) {
        orderName(order);
        out_.line(order.order.padded(ordem::tecnico), " ", trimRight(order.order[ordem::atividade]), " ",
                  trimRight(order.order[ordem::problema]));
    }
}

}  // namespace closing_report
}  // namespace orvak::finance
