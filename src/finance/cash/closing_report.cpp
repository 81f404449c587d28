/*
 * Writes the closing report as printer text and turns that text into its stored and reprinted
 * shapes. closingReport builds a Writer over the figures, and write() runs the sections one after
 * another; each appends to the same out_, so the order of the calls is the order on paper. The
 * sections read figures worked out beforehand and change none of them; what they add up themselves
 * are subtotals and totals for print. isStore_ chooses the store wording and the sections that
 * only the two store forms have, while kind_ separates those two. closingFileText and printedAgain
 * work on finished text and need no figures.
 */
#include "finance/cash/closing_report.h"

#include "data/tables/apagar.h"
#include "data/tables/receber.h"
#include "finance/cash/closing_report_writer.h"
#include "platform/base/picture.h"
#include "platform/base/text.h"

namespace orvak::finance {
namespace closing_report {

namespace receber = data::receber;
namespace apagar = data::apagar;

std::string dashes() {
    return std::string(dashWidth, '-');
}

// The width becomes an unsigned size, so it must not be negative. No number of decimals is given,
// unlike in money9.
std::string qty(Decimal value, int width) {
    return formatFixed(value, static_cast<std::size_t>(width));
}

std::string money9(Decimal value) {
    return formatFixed(value, moneyWidth, 2);
}

// Leaves the line out for zero but prints negative amounts. Lines that must appear even at zero,
// such as the opening balance, go straight to `out.line`.
void lineWhenNotZero(LineWriter& out, Decimal amount, const std::string& label) {
    if (!amount.isZero()) out.line(label, crz(amount));
}

// The sections take no arguments and depend on each other only through their place on paper. The
// messages come after the physical check, and the store's service orders after them, so that the
// end mark stays the last line.
std::string Writer::write() {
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

void Writer::header() {
    const ClosingDay& day = figures_.day;
    const std::string first =
        "Filial:" + day.company + "/" + day.terminal + " " + day.day.toString() + " " + figures_.time;
    // Only the store's header starts with a printer control code and carries the closing counter,
    // filled with zeros on the left.
    if (isStore_) {
        out_.line(condensed, first, " No.Ct.", common::strzero(store_.closings, closingCountWidth));
    } else {
        out_.line(first);
    }
    out_.line(" SALDO ANTERIOR       :           ", crz(money_.openingBalance));
    out_.line();
    if (isStore_) {
        // The wide print is ended on the same line, so it covers the heading alone.
        out_.line(wideBold, "   VENDAS DO DIA", condensedPlain);
    } else {
        out_.line("   VENDAS DO DIA");
    }
}

// One sales line for a payment letter, its columns lined up by hand: `described('V', 18, "   ")`
// gives a blank, the text for V, 18 blanks, ":(V)" and three blanks before the amount. Nothing is
// printed when the letter sold nothing.
void Writer::described(char letter, std::size_t filler, std::string_view gap) {
    lineWhenNotZero(out_, money_.soldBy(letter),
                    " " + describe(letter) + spaces(filler) + ":(" + letter + ")" + std::string{gap});
}

void Writer::salesOfTheDay() {
    constexpr std::size_t wide = 22;
    constexpr std::size_t narrow = 18;
    constexpr std::size_t store = 11;
    // The cheque lines in between are written out by hand because letter C has two amounts, at
    // sight and on term.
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
    // Printing a letter's line does not add to this total; its amount counts only as far as
    // totalSold() holds it. The store's other payment types are added one by one below: 500 with
    // types of 30 and 20 gives 550.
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

void Writer::booklets() {
    out_.line();
    // The rule closes the sales section, so it is printed before the test that skips the booklets.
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

// The two heading lines wait for the first cheque, so an empty list leaves just the total line.
// cashMovement calls this only when the cheque total is not zero.
void Writer::chequeList() {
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

void Writer::cashMovement() {
    out_.line();
    if (isStore_) {
        out_.line(wideBold, "     MOVIMENTO DO CAIXA   :", condensedPlain);
    } else {
        out_.line("     MOVIMENTO DO CAIXA   :");
    }
    lineWhenNotZero(out_, money_.cash(), "       DINHEIRO       :(D)        ");
    if (!cheques().isZero()) chequeList();
    const std::string lead = isStore_ ? " " : "";
    // Unlike the member of the same name, this takes the amount from its caller, because some
    // letters are printed net of what was paid out with them: A sold for 200 and paid for 50 shows
    // 150. U and O are netted the same way.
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
    // The total comes from cashTotal() plus the post-dated booklet cheques, not from adding the
    // lines above, so a new line here does not change it.
    out_.line("       TOTAL                      ", crz(money_.cashTotal() + store_.bookletPostDated));
    out_.line(spaces(35));
    out_.line(dashes());
    out_.line("SALDO DE CAIXA                     ", crz(money_.paidBy('S')));
    out_.line(dashes());
}

void Writer::discounts() {
    lineWhenNotZero(out_, money_.discounts, " Total de Descontos               ");
    // Surcharges are held as a negative amount and printed with the sign turned: -12.50 appears as
    // 12.50. A value of zero or more prints nothing.
    if (money_.surcharges < 0) out_.line(" Total de Acrescimos              ", crz(-money_.surcharges));
}

void Writer::cashReceipts() {
    out_.line(dashes());
    bool first = true;
    for (const Row& receipt : figures_.lists.cashReceipts) {
        if (first) out_.line("Recebimentos dia");
        first = false;
        out_.line(left(receipt.padded(receber::historico), 31), " ", crz(receipt[receber::valor]), " ",
                  receipt.padded(receber::tipo));
    }
    // The receipts above are listed whatever they add up to; the total and the rule below it go
    // together and depend on cashAccount.
    if (money_.cashAccount.isZero()) return;
    out_.line("                              -----------------");
    out_.line("  Total de Recebimentos            ", crz(money_.cashAccount));
    out_.line(dashes());
}

// Prints the payments with a subtotal each time `conta` changes. The list must arrive grouped by
// `conta`, or one account gets several subtotals. For accounts 10, 10 and 20 with 5, 7 and 3, the
// subtotals are 12 after the second row and 3 after the third.
void Writer::cashPayments() {
    const std::vector<Row>& payments = figures_.lists.cashPayments;
    Decimal subtotal;
    for (std::size_t index = 0; index < payments.size(); ++index) {
        const Row& payment = payments[index];
        subtotal += payment[apagar::valor];
        out_.line(left(payment.padded(apagar::historico), 35), crz(payment[apagar::valor]), " ",
                  payment.padded(apagar::tipo), " ", payment.padded(apagar::conta));
        // After the last row the next account counts as empty, which ends a last group whose
        // account is filled in.
        const std::string next = index + 1 < payments.size() ? payments[index + 1][apagar::conta] : "";
        if (next == payment[apagar::conta]) continue;
        out_.line(spaces(27), " TOTAL  ", crz(subtotal));
        subtotal = {};
    }
    lineWhenNotZero(out_, money_.paymentsTotal(), "  Total de Pagamentos               ");
    if (!money_.paymentsTotal().isZero()) out_.line(dashes());
    // The amount sent to the administration is shown for the store forms alone, below the total
    // and its rule.
    if (isStore_) lineWhenNotZero(out_, money_.paidBy('E'), "ENVIO PARA ADMINISTRACAO           ");
}

// Heading, rule and total are printed even on a day without sales, where the total is zero.
void Writer::sellers() {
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

// Sets the due dates two to a line, earliest first, as the map is ordered by date. line() starts a
// new line and add() goes on with it, so three dates fill one line and half of the next.
void Writer::dueDates() {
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
    // The first instalments of pending notes are taken off the total only, not off the dates
    // above: dates adding up to 1,000.00 with 200.00 of such instalments show 800.00.
    out_.line(" Total       ", formatNumber(total - figures_.notes.pendingFirstInstalments, " 9999,999.99"));
    out_.line();
}

void Writer::physicalCheck() {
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
    // The server's report has no pending value to take off, so the zero used here keeps its net
    // figure unchanged.
    const Decimal pendingToday = isStore_ ? store_.pendingOfTheDay(figures_.day.day) : Decimal{};
    if (!pendingToday.isZero()) out_.line(spaces(5), "Pendencia Dia ", formatNumber(pendingToday, " 999,999.99"));
    // Net goods of the day: 1,000.00 sold, 50.00 returned, 30.00 discount and 100.00 pending leave
    // 820.00.
    out_.line(spaces(5), "Liquido       ",
              formatNumber(notes.itemsSold - notes.itemsReturned - notes.discounts - pendingToday, "999,999.99"));
    out_.emptyLines(2);
    out_.line("VENCIMENTOS(EM REAL):");
    out_.line();
    dueDates();
}

}  // namespace closing_report

using closing_report::closingFileWidth;

std::string closingReport(const ClosingFigures& figures) {
    return closing_report::Writer{figures}.write();
}

// Each line ends in CR LF, the last one included. A line of 54 characters gets six blanks and
// takes 62 bytes with its line end.
std::string closingFileText(const std::string& report) {
    std::string text;
    for (const std::string& line : splitLines(report)) text += padRight(line, closingFileWidth) + "\r\n";
    return text;
}

// Goes through LineWriter again instead of joining the lines, so the line ends are those of the
// first printing.
std::string printedAgain(const std::string& report) {
    print::LineWriter out;
    for (const std::string& line : splitLines(report)) out.line(padRight(line, closingFileWidth));
    return out.text();
}

}  // namespace orvak::finance
