#include "finance/cash/closing_report.h"

#include "common/text/numbers.h"
#include "data/tables/apagar.h"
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
    explicit Writer(const ClosingFigures& figures) : figures_{figures}, money_{figures.money} {}

    std::string write() {
        header();
        salesOfTheDay();
        booklets();
        cashMovement();
        discounts();
        cashReceipts();
        cashPayments();
        notesOfTheDay();
        entries();
        transfersIn();
        transfersOut();
        stockSummary();
        sellers();
        physicalCheck();
        for (const std::string& message : figures_.lists.messages) out_.line(message);
        out_.line(" ----------F I M   D O   F E C H A M E N T O-----------");
        return out_.text();
    }

private:
    std::string describe(char letter) const { return figures_.description(letter); }

    void header() {
        const ClosingDay& day = figures_.day;
        out_.line("Filial:", day.company, "/", day.terminal, " ", day.day.toString(), " ", figures_.time);
        out_.line(" SALDO ANTERIOR       :           ", crz(money_.openingBalance));
        out_.line();
        out_.line("   VENDAS DO DIA");
    }

    void salesOfTheDay() {
        const auto described = [&](char letter, std::string_view filler, std::string_view gap) {
            lineWhenNotZero(out_, money_.soldBy(letter),
                            " " + describe(letter) + std::string{filler} + ":(" + letter + ")" + std::string{gap});
        };
        const std::string wide(22, ' ');
        const std::string narrow(18, ' ');
        described('D', wide, "  ");
        lineWhenNotZero(out_, money_.chequesAtSight, " VENDA A VISTA CHEQUE   :(C)  ");
        described('V', narrow, "   ");
        described('F', narrow, "   ");
        lineWhenNotZero(out_, money_.chequesOnTerm, " VENDA A PRAZO CHEQUE        :(C)  ");
        described('A', narrow, "   ");
        lineWhenNotZero(out_, money_.soldBy('U'), "       DUPLICATA             :(U)   ");
        described('M', narrow, "  ");
        described('N', narrow, "  ");
        described('O', wide, "  ");
        for (const char letter : std::string_view{"RTHQB"}) described(letter, narrow, "  ");
        lineWhenNotZero(out_, money_.soldBy('E'), " ENTRADAS               :(E)  ");
        out_.line("                                ---------------");
        out_.line("          TOTAL VENDA             ", crz(money_.totalSold()));
    }

    void booklets() {
        out_.line();
        out_.line(dashes());
        const Decimal total = money_.bookletMoney + money_.bookletCheques;
        if (total.isZero()) return;
        out_.line(" RECEBIMENTO DE  CARNE");
        out_.line(" ---------------------");
        lineWhenNotZero(out_, money_.bookletMoney, "CARNE  - Dinheiro ");
        lineWhenNotZero(out_, money_.bookletCheques, "         Cheque   ");
        out_.line("              --------------");
        out_.line("TOTAL              ", crz(total));
    }

    void chequeList() {
        bool first = true;
        for (const Row& cheque : figures_.lists.cheques) {
            if (first) {
                out_.line("Relacao de Cheques  ");
                out_.line("Nome Cliente                Vencimento     Valor");
                first = false;
            }
            out_.line(left(cheque.padded(receber::nm_cli), 25), "  ", cheque[receber::dt_venc].toString(), spaces(6),
                      crz(cheque[receber::valor]));
        }
        out_.line("CHEQUE :        (C)        ", crz(money_.cheques()));
    }

    void cashMovement() {
        out_.line();
        out_.line("     MOVIMENTO DO CAIXA   :");
        lineWhenNotZero(out_, money_.cash(), "       DINHEIRO       :(D)        ");
        if (!money_.cheques().isZero()) chequeList();
        const auto described = [&](char letter, Decimal amount) {
            lineWhenNotZero(out_, amount, describe(letter) + "           :(" + letter + ")   ");
        };
        described('V', money_.soldBy('V'));
        described('A', money_.soldBy('A') - money_.paidBy('A'));
        lineWhenNotZero(out_, money_.soldBy('U') - money_.paidBy('U'), "       DUPLICATA      :(U)        ");
        described('F', money_.soldBy('F'));
        described('O', money_.soldBy('O') - money_.paidBy('O'));
        for (const char letter : std::string_view{"MNRTHQB"}) described(letter, money_.soldBy(letter));
        lineWhenNotZero(out_, money_.soldBy('E'), "       ENTRADAS       :(E)        ");
        out_.line("                               ----------------");
        out_.line("       TOTAL                      ", crz(money_.cashTotal()));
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
    }

    void notesOfTheDay() {
        const NoteFigures& notes = figures_.notes;
        out_.line();
        out_.line(qty(notes.count, quantityWidth), " NOTA(S) DE: ", notes.first, "  A   ", notes.last);
        out_.line();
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
        out_.line("BAIXA DE ESTOQUE ");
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

    void stockSummary() {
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
        out_.line(" SAIDAS DO DIA   :", nine(stock.sold));
        const auto whenNotZero = [&](Decimal value, std::string_view label) {
            if (!value.isZero()) out_.line(label, nine(value));
        };
        whenNotZero(stock.soldPending, " SAIDAS PENDENCIAS:           ");
        whenNotZero(stock.settledPending, " ACERTO PENDENCIAS:           ");
        whenNotZero(stock.sold, " SAIDAS DE PROMOCAO:         ");
        whenNotZero(StockFigures::quantity(stock.transfersIn), " TRANSF DE ENTRAD:");
        out_.line(" BAIXA DE ESTOQUE :", nine(StockFigures::quantity(stock.transfersOut)));
        out_.line(" SALDO ATUAL      :", nine(stock.balance));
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
        out_.line(spaces(5), "Devolu\u2021ao ", formatNumber(notes.itemsReturned, wide));
        out_.line(spaces(5), "Desconto  ", formatNumber(notes.discounts, wide));
        out_.line(spaces(5), "Liquido       ",
                  formatNumber(notes.itemsSold - notes.itemsReturned - notes.discounts, "999,999.99"));
        out_.emptyLines(2);
        out_.line("VENCIMENTOS(EM REAL):");
        out_.line();
        dueDates();
    }

    const ClosingFigures& figures_;
    const MoneyFigures& money_;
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
