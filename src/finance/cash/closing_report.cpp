#include "finance/cash/closing_report.h"

#include <algorithm>

#include "common/text/numbers.h"
#include "data/tables/apagar.h"
#include "data/tables/notasaid.h"
#include "data/tables/ordem.h"
#include "data/tables/receber.h"
#include "platform/base/picture.h"
#include "platform/base/text.h"
#include "platform/print/line_writer.h"

namespace orvak::finance {
namespace {

using common::crz;
using print::LineWriter;
using tables::Row;
namespace receber = data::receber;
namespace apagar = data::apagar;

constexpr std::size_t closingFileWidth = 60;
constexpr std::size_t dashWidth = 47;
constexpr int quantityWidth = 4;
constexpr int largeQuantityWidth = 9;
constexpr int moneyWidth = 9;
constexpr int closingCountWidth = 6;
/// The customer profile whose pending list names the customer.
constexpr int profileWithNames = 53;
// The dot-matrix printer's commands: condensed print on and off, bold on and off.
constexpr std::string_view condensed = "\x0F";
constexpr std::string_view bold =
    "\x1B"
    "E";
constexpr std::string_view plain =
    "\x1B"
    "F";
/// Wide and bold, then back to condensed and plain, around a heading.
constexpr std::string_view wideBold =
    "\x12\x1B"
    "E";
constexpr std::string_view condensedPlain =
    "\x0F\x1B"
    "F";
/// The report counts cancelled notes only for gaps that a day could plausibly leave.
constexpr long long mostCancelled = 14;

std::string dashes() {
    return std::string(dashWidth, '-');
}

/// qty4, qty9
std::string qty(Decimal value, int width) {
    return formatFixed(value, static_cast<std::size_t>(width));
}

/// money9
std::string money9(Decimal value) {
    return formatFixed(value, moneyWidth, 2);
}

void lineWhenNotZero(LineWriter& out, Decimal amount, const std::string& label) {
    if (!amount.isZero()) out.line(label, crz(amount));
}

class Writer {
public:
    explicit Writer(const ClosingFigures& figures)
        : figures_{figures},
          money_{figures.money},
          store_{figures.store},
          kind_{figures.day.form.kind},
          isStore_{kind_ != ClosingKind::server} {}

    std::string write() {
        header();
        salesOfTheDay();
        booklets();
        cashMovement();
        if (isStore_) pendingNotes();
        if (isStore_) noteLists();
        discounts();
        cashReceipts();
        cashPayments();
        notesOfTheDay();
        if (isStore_) customers();
        entries();
        transfersIn();
        transfersOut();
        stockSummary();
        sellers();
        physicalCheck();
        for (const std::string& message : figures_.lists.messages) out_.line(message);
        if (isStore_) serviceOrders();
        out_.line(" ----------F I M   D O   F E C H A M E N T O-----------");
        return out_.text();
    }

private:
    std::string describe(char letter) const { return figures_.description(letter); }

    void header() {
        const ClosingDay& day = figures_.day;
        const std::string first =
            "Filial:" + day.company + "/" + day.terminal + " " + day.day.toString() + " " + figures_.time;
        if (isStore_) {
            out_.line(condensed, first, " No.Ct.", common::strzero(store_.closings, closingCountWidth));
        } else {
            out_.line(first);
        }
        out_.line(" SALDO ANTERIOR       :           ", crz(money_.openingBalance));
        out_.line();
        if (isStore_) {
            out_.line(wideBold, "   VENDAS DO DIA", condensedPlain);
        } else {
            out_.line("   VENDAS DO DIA");
        }
    }

    /// A letter's sales after its payment type's description.
    void described(char letter, std::size_t filler, std::string_view gap) {
        lineWhenNotZero(out_, money_.soldBy(letter),
                        " " + describe(letter) + spaces(filler) + ":(" + letter + ")" + std::string{gap});
    }

    /// The day's sales by letter. The store's layout differs in the width of some lines, and adds the letters L, I
    /// and K and every other payment type.
    void salesOfTheDay() {
        constexpr std::size_t wide = 22;
        constexpr std::size_t narrow = 18;
        constexpr std::size_t store = 11;
        described('D', isStore_ ? store : wide, "  ");
        lineWhenNotZero(out_, money_.chequesAtSight,
                        isStore_ ? " VENDA A VISTA CHEQUE      :(C)  " : " VENDA A VISTA CHEQUE   :(C)  ");
        described('V', narrow, "   ");
        described('F', narrow, "   ");
        lineWhenNotZero(out_, money_.chequesOnTerm,
                        isStore_ ? " VENDA A PRAZO CHEQUE       :(C)  " : " VENDA A PRAZO CHEQUE        :(C)  ");
        described('A', narrow, "   ");
        lineWhenNotZero(out_, money_.soldBy('U'),
                        isStore_ ? "       DUPLICATA      :(U)        " : "       DUPLICATA             :(U)   ");
        described('M', narrow, "  ");
        described('N', narrow, "  ");
        described('O', wide, "  ");
        for (const char letter : std::string_view{"RTHQB"}) described(letter, narrow, "  ");
        Decimal total = money_.totalSold();
        if (isStore_) {
            for (const char letter : std::string_view{"LIK"}) described(letter, store, "   ");
            for (const PaymentTypeSum& type : store_.otherTypes) {
                out_.line(" ", type.description, spaces(store), ":(", trim(type.code), ")   ", crz(type.sum));
                total += type.sum;
            }
        }
        lineWhenNotZero(out_, money_.soldBy('E'),
                        isStore_ ? " ENTRADAS             :(E)        " : " ENTRADAS               :(E)  ");
        out_.line("                                ---------------");
        out_.line("          TOTAL VENDA             ", crz(total));
    }

    void booklets() {
        out_.line();
        out_.line(dashes());
        const Decimal total = money_.bookletMoney + money_.bookletCheques + store_.bookletPostDated;
        if (total.isZero()) return;
        out_.line(" RECEBIMENTO DE  CARNE");
        out_.line(" ---------------------");
        lineWhenNotZero(out_, money_.bookletMoney, "CARNE  - Dinheiro ");
        lineWhenNotZero(out_, money_.bookletCheques, "         Cheque   ");
        lineWhenNotZero(out_, store_.bookletPostDated, "         Ch.Pre   ");
        out_.line("              --------------");
        out_.line("TOTAL              ", crz(total));
    }

    void chequeList() {
        bool first = true;
        for (const Row& cheque : figures_.lists.cheques) {
            if (first) {
                out_.line(kind_ == ClosingKind::storeByPayment ? "Relacao de Cheques do dia " : "Relacao de Cheques  ");
                out_.line(isStore_ ? "Nome Cliente             Vencimento     Valor"
                                   : "Nome Cliente                Vencimento     Valor");
                first = false;
            }
            out_.line(left(cheque.padded(receber::nm_cli), 25), "  ", cheque[receber::dt_venc].toString(), spaces(6),
                      crz(cheque[receber::valor]));
        }
        out_.line(isStore_ ? "       CHEQUE :        (C)        " : "CHEQUE :        (C)        ", crz(cheques()));
    }

    /// s2, with the booklets' post-dated cheques where they are counted.
    Decimal cheques() const { return money_.cheques() + store_.bookletPostDated; }

    void cashMovement() {
        out_.line();
        if (isStore_) {
            out_.line(wideBold, "     MOVIMENTO DO CAIXA   :", condensedPlain);
        } else {
            out_.line("     MOVIMENTO DO CAIXA   :");
        }
        lineWhenNotZero(out_, money_.cash(), "       DINHEIRO       :(D)        ");
        if (!cheques().isZero()) chequeList();
        const std::string lead = isStore_ ? " " : "";
        const auto described = [&](char letter, Decimal amount) {
            lineWhenNotZero(out_, amount, lead + describe(letter) + "           :(" + letter + ")   ");
        };
        described('V', money_.soldBy('V'));
        described('A', money_.soldBy('A') - money_.paidBy('A'));
        lineWhenNotZero(out_, money_.soldBy('U') - money_.paidBy('U'), "       DUPLICATA      :(U)        ");
        described('F', money_.soldBy('F'));
        described('O', money_.soldBy('O') - money_.paidBy('O'));
        for (const char letter : std::string_view{"MNRTHQB"}) described(letter, money_.soldBy(letter));
        lineWhenNotZero(out_, money_.soldBy('E'), "       ENTRADAS       :(E)        ");
        out_.line("                               ----------------");
        out_.line("       TOTAL                      ", crz(money_.cashTotal() + store_.bookletPostDated));
        out_.line(spaces(35));
        out_.line(dashes());
        out_.line("SALDO DE CAIXA                     ", crz(money_.paidBy('S')));
        out_.line(dashes());
    }

    void discounts() {
        lineWhenNotZero(out_, money_.discounts, " Total de Descontos               ");
        if (money_.surcharges < 0) out_.line(" Total de Acrescimos              ", crz(-money_.surcharges));
    }

    void cashReceipts() {
        out_.line(dashes());
        bool first = true;
        for (const Row& receipt : figures_.lists.cashReceipts) {
            if (first) out_.line("Recebimentos dia");
            first = false;
            out_.line(left(receipt.padded(receber::historico), 31), " ", crz(receipt[receber::valor]), " ",
                      receipt.padded(receber::tipo));
        }
        if (money_.cashAccount.isZero()) return;
        out_.line("                              -----------------");
        out_.line("  Total de Recebimentos            ", crz(money_.cashAccount));
        out_.line(dashes());
    }

    void cashPayments() {
        const std::vector<Row>& payments = figures_.lists.cashPayments;
        Decimal subtotal;
        for (std::size_t index = 0; index < payments.size(); ++index) {
            const Row& payment = payments[index];
            subtotal += payment[apagar::valor];
            out_.line(left(payment.padded(apagar::historico), 35), crz(payment[apagar::valor]), " ",
                      payment.padded(apagar::tipo), " ", payment.padded(apagar::conta));
            const std::string next = index + 1 < payments.size() ? payments[index + 1][apagar::conta] : "";
            if (next == payment[apagar::conta]) continue;
            out_.line(spaces(27), " TOTAL  ", crz(subtotal));
            subtotal = {};
        }
        lineWhenNotZero(out_, money_.paymentsTotal(), "  Total de Pagamentos               ");
        if (!money_.paymentsTotal().isZero()) out_.line(dashes());
        if (isStore_) lineWhenNotZero(out_, money_.paidBy('E'), "ENVIO PARA ADMINISTRACAO           ");
    }

    void notesOfTheDay() {
        const NoteFigures& notes = figures_.notes;
        out_.line();
        out_.line(qty(notes.count, quantityWidth), " NOTA(S) DE: ", notes.first, "  A   ", notes.last);
        out_.line();
        if (isStore_ && store_.quotes != 0) {
            out_.line(qty(store_.quotes, quantityWidth), " ORCAMENTO(S)");
            out_.line();
        }
        const long long gap = leadingInteger(notes.last) - leadingInteger(notes.first) + 1 - notes.count;
        if (notes.count > 0 && gap >= 1 && gap <= mostCancelled) {
            out_.line("NOTAS CANCELADAS: ", qty(Decimal{gap}, quantityWidth));
        }
        out_.line();
    }

    /// Two to a line; `between` stands after the first's code.
    void pairs(const std::vector<StockLine>& lines, std::string_view beforeFirstCode, std::string_view between) {
        for (std::size_t index = 0; index < lines.size(); index += 2) {
            const StockLine& first = lines[index];
            if (index + 1 == lines.size()) {
                out_.line(qty(first.quantity, quantityWidth), " ", first.codigo);
                break;
            }
            const StockLine& second = lines[index + 1];
            out_.line(qty(first.quantity, quantityWidth), beforeFirstCode, first.codigo, between,
                      qty(second.quantity, quantityWidth), " ", second.codigo);
        }
    }

    void entries() {
        const StockFigures& stock = figures_.stock;
        out_.line("ENTRADAS NO ESTOQUE");
        pairs(stock.entries, "  ", spaces(7));
        out_.line("TOTAL/CUSTO    ", qty(StockFigures::quantity(stock.entries), largeQuantityWidth), "  ",
                  money9(StockFigures::cost(stock.entries)));
        out_.line(dashes());
    }

    void transfersIn() {
        const StockFigures& stock = figures_.stock;
        if (stock.transfersIn.empty()) return;
        out_.line("TRANSFERENCIA DE ENTRADAS NO ESTOQUE");
        pairs(stock.transfersIn, " ", " " + spaces(7));
        out_.line("TOTAL/CUSTO    ", qty(StockFigures::quantity(stock.transfersIn), largeQuantityWidth), "  ",
                  money9(StockFigures::cost(stock.transfersIn)));
        out_.line(dashes());
    }

    void transfersOut() {
        const StockFigures& stock = figures_.stock;
        out_.line(isStore_ ? "TRANSFERENCIAS DE SAIDA" : "BAIXA DE ESTOQUE ");
        out_.line(" Quantid.   Codigo      filial      Cd.Destino");
        for (const StockLine& line : stock.transfersOut) {
            out_.line("  ", qty(line.quantity, quantityWidth), spaces(6), line.codigo, " ", spaces(10), line.branch,
                      " ", line.destination);
        }
        const Decimal out = StockFigures::quantity(stock.transfersOut);
        const Decimal outCost = StockFigures::cost(stock.transfersOut);
        out_.line("TOTAL/CUSTO  ", qty(out, largeQuantityWidth), "  ", money9(outCost));
        out_.line(dashes());
        const Decimal inCost = StockFigures::cost(stock.transfersIn);
        const Decimal entryCost = StockFigures::cost(stock.entries);
        if (outCost.isZero() && inCost.isZero() && entryCost.isZero()) return;
        out_.line("DIFERENCA (ENTRADA+TRANS.ENTRA-T.SAIDA)");
        out_.line("TOTAL / CUSTO ",
                  qty(StockFigures::quantity(stock.entries) + StockFigures::quantity(stock.transfersIn) - out,
                      largeQuantityWidth),
                  money9(entryCost + inCost - outCost));
    }

    void priceChanges() {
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

    void storeStockSummary() {
        const StockFigures& stock = figures_.stock;
        priceChanges();
        const auto nine = [](Decimal value) { return qty(value, largeQuantityWidth); };
        const Decimal opening = stock.opening() - stock.returnsOfClosedNotes;
        if (kind_ == ClosingKind::store) {
            if (stock.lastClosing && stock.removed.empty()) {
                out_.line(" SALDO ANTERIOR  :", nine(*stock.lastClosing), " Calc.:", nine(opening));
            } else {
                out_.line(" SALDO ANTERIOR  :", nine(opening));
            }
        }
        out_.line(" ENTRADAS  DO DIA:", nine(StockFigures::quantity(stock.entries) - stock.adjustments));
        if (!stock.adjustments.isZero()) out_.line(" Acerto de Saldo: ", nine(stock.adjustments));
        out_.line(" DEVOLUCAO DO DIA:", nine(stock.returned + stock.returnsOfClosedNotes));
        stockExits({.settledPendingShown = kind_ == ClosingKind::store,
                    .transfersOutLabel = " TRANSF.DE SAIDA :",
                    .balanceLabel = " SALDO ATUAL     :"});
    }

    void stockSummary() {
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

    /// Where the closings of the server and of the stores word the end of the stock summary apart.
    struct ExitLines {
        bool settledPendingShown;
        std::string_view transfersOutLabel;
        std::string_view balanceLabel;
    };

    /// The day's exits, the balance and the number of products, which end every stock summary.
    void stockExits(const ExitLines& lines) {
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

    void sellers() {
        out_.line("VENDAS POR VENDEDOR");
        Decimal total;
        for (const auto& [seller, figures] : figures_.notes.sellers) {
            out_.line(seller, " ", crz(figures.total), " ", " QT Nota-> ", common::strzero(figures.notes, 4));
            total += figures.total;
        }
        out_.line("--------------------");
        out_.line("Total: ", crz(total));
        out_.line();
    }

    void dueDates() {
        const std::map<Date, Decimal>& dates = figures_.notes.dueDates;
        Decimal total;
        bool second = false;
        for (const auto& [due, value] : dates) {
            const std::string text = due.toString() + " " + formatNumber(value, "9,999,999.99");
            if (second) {
                out_.add("  ", text);
            } else {
                out_.line(text);
            }
            second = !second;
            total += value;
        }
        out_.line();
        out_.line(" Total       ", formatNumber(total - figures_.notes.pendingFirstInstalments, " 9999,999.99"));
        out_.line();
    }

    void physicalCheck() {
        const NoteFigures& notes = figures_.notes;
        constexpr std::string_view wide = "999,999,999.99";
        out_.line();
        out_.line("VERIFICACAO FISICA E FINANCEIRA ");
        out_.line();
        out_.line(spaces(5), "MERCADORIA(EM REAL):");
        out_.line();
        out_.line(spaces(5), "Saidas    ", formatNumber(notes.itemsSold, wide));
        out_.line(spaces(5), "Devolu‡ao ", formatNumber(notes.itemsReturned, wide));
        out_.line(spaces(5), "Desconto  ", formatNumber(notes.discounts, wide));
        const Decimal pendingToday = isStore_ ? store_.pendingOfTheDay(figures_.day.day) : Decimal{};
        if (!pendingToday.isZero()) out_.line(spaces(5), "Pendencia Dia ", formatNumber(pendingToday, " 999,999.99"));
        out_.line(spaces(5), "Liquido       ",
                  formatNumber(notes.itemsSold - notes.itemsReturned - notes.discounts - pendingToday, "999,999.99"));
        out_.emptyLines(2);
        out_.line("VENCIMENTOS(EM REAL):");
        out_.line();
        dueDates();
    }

    void pendingNotes() {
        namespace nt = data::notasaid;
        out_.line("       PROMIS/PENDENCIA DIA    ", crz(money_.soldBy('P') - money_.paidBy('P')));
        for (const Row& note : store_.pendingNotes) {
            if (store_.mconsfech == "N") continue;
            const std::string total = formatFixed(note[nt::total], 7, 2);
            if (store_.profile == profileWithNames) {
                out_.line(join(std::vector<std::string>{note[nt::data].toString(), note.padded(nt::nota), total,
                                                        note.padded(nt::cliente), note.padded(nt::vendedor),
                                                        left(pendingName(note), 15)},
                               " "));
            } else {
                out_.line(join(std::vector<std::string>{note[nt::datal].toString(), note[nt::data].toString(),
                                                        note.padded(nt::nota), total, note.padded(nt::cliente),
                                                        note.padded(nt::vendedor)},
                               " "));
            }
        }
        out_.line("Valor Total de Promissorias        ", crz(store_.pendingTotal()));
        out_.line(dashes());
        out_.line("Total por Vendedor PENDENCIA  ");
        std::vector<Row> bySeller = store_.pendingNotes;
        std::ranges::stable_sort(bySeller, {},
                                 [](const Row& note) { return note.padded(nt::vendedor) + note.padded(nt::nota); });
        Decimal total;
        int count = 0;
        for (std::size_t index = 0; index < bySeller.size(); ++index) {
            total += bySeller[index][nt::total];
            ++count;
            const std::string seller = bySeller[index].padded(nt::vendedor);
            const std::string next = index + 1 < bySeller.size() ? bySeller[index + 1].padded(nt::vendedor) : "   ";
            if (next == seller) continue;
            out_.line(seller, " ", formatNumber(total, "999,999.99"), "  QT Nota->", common::strzero(count, 4));
            total = {};
            count = 0;
        }
        out_.line(dashes());
    }

    std::string pendingName(const Row& note) const {
        const auto found = figures_.store.pendingNames.find(note[data::notasaid::cliente]);
        return found == figures_.store.pendingNames.end() ? std::string(15, ' ') : found->second;
    }

    void noteLists() {
        namespace nt = data::notasaid;
        if (!store_.settledNotes.empty()) out_.line("Consignados Acertados no dia");
        for (const Row& note : store_.settledNotes) {
            out_.line(note.padded(nt::nota), " ", note[nt::datal].toString(), " ", crz(note[nt::total]), " ",
                      note.padded(nt::cliente));
        }
        if (!store_.zeroNotes.empty()) out_.line("Notas Com Valor zero/Consig.Zerado");
        for (const Row& note : store_.zeroNotes) {
            if (!store_.daysMustBeClosed) continue;
            out_.line(note[nt::data].toString(), " ", note.padded(nt::nota), " ", formatFixed(note[nt::total], 7, 2),
                      " ", note.padded(nt::cliente), " ", note.padded(nt::vendedor));
        }
    }

    void customers() {
        out_.line(dashes());
        out_.line("CLIENTES CADASTRADOS/NOVOS/ALTERADOS", qty(store_.customers, 5), "/", qty(store_.newToday, 2), "/",
                  qty(store_.newBefore, 2));
        out_.line(dashes());
    }

    void orderName(const ServiceOrder& order) {
        out_.line(order.order.padded(data::ordem::codigo), " ", bold, order.name, ":->", plain);
    }

    void serviceOrders() {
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

    const ClosingFigures& figures_;
    const MoneyFigures& money_;
    const StoreFigures& store_;
    ClosingKind kind_;
    bool isStore_;
    LineWriter out_;
};

}  // namespace

std::string closingReport(const ClosingFigures& figures) {
    return Writer{figures}.write();
}

std::string closingFileText(const std::string& report) {
    std::string text;
    for (const std::string& line : splitLines(report))
        text += padRight(left(line, closingFileWidth), closingFileWidth) + "\r\n";
    return text;
}

std::string printedAgain(const std::string& report) {
    LineWriter out;
    for (const std::string& line : splitLines(report))
        out.line(padRight(left(line, closingFileWidth), closingFileWidth));
    return out.text();
}

}  // namespace orvak::finance
