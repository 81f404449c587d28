/*
 * Builds the text of a cash closing for one day or a range of dates, then prints it or returns it
 * to the caller. Summary::write() first runs three passes over receivables, payments and booklets
 * that fill shared totals, and the section methods then turn those totals into lines of out_.
 * Running a section before the passes would print zeros. Building the report also writes to the
 * tables: booklets, pending notes and note totals are updated on the way, so the order of the
 * sections affects what later ones read. A day and a range share the code but differ in filters
 * and in the lines shown.
 */
#include "finance/cash/cash_summary.h"

#include "common/accounts/booklet_paid.h"
#include "common/printer/hand_off.h"
#include "common/settings/switches.h"
#include "common/station/station.h"
#include "common/text/numbers.h"
#include "data/tables/apagar.h"
#include "data/tables/carne.h"
#include "data/tables/cliente.h"
#include "data/tables/filial.h"
#include "data/tables/mensagem.h"
#include "data/tables/notasaid.h"
#include "data/tables/receber.h"
#include "finance/cash/booklet_receipts.h"
#include "finance/cash/cash_summary_writer.h"
#include "finance/cash/closing_report.h"
#include "finance/cash/letters.h"
#include "finance/cash/sale_rows.h"
#include "platform/base/encoding.h"
#include "platform/base/picture.h"
#include "platform/base/text.h"
#include "platform/forms/form.h"
#include "platform/print/line_writer.h"

namespace orvak::finance {
namespace cash_summary {

namespace nt = data::notasaid;
namespace receber = data::receber;
namespace apagar = data::apagar;

std::string hyphens() {
    return std::string(47, '-');
}

std::string qty(Decimal value, std::size_t width) {
    return formatFixed(value, width);
}

// The three sums must come first, as even the warning below needs paid('S') from sumPayments(). A
// failed update in pendingSection() ends the run with its error, and the lines gathered so far are
// not returned. The day's warning, by contrast, doesn't stop the report.
Result<std::string> Summary::write() {
    sumReceivables();
    sumPayments();
    sumBooklets();
    if (request_.isDay && paid('S').isZero()) {
        station_.tell("Aviso: O saldo Deixado no Caixa para o pr¢ximo dia est  Zerado");
    }
    header();
    cashSection();
    termSection();
    // With pendingApart set, a range always gets this section, a day only under daysMustBeClosed_.
    // It comes before sellers() because it changes tipo1 on notes that sellers() later tests for
    // the same "P".
    if (options_.pendingApart && (daysMustBeClosed_ || !request_.isDay)) {
        if (Result<void> listed = pendingSection(); !listed) return listed.error();
    }
    if (request_.isDay) dayNoteSections();
    discounts();
    receipts();
    payments();
    salesNumbers();
    out_.line(hyphens());
    out_.line("NUMERO DE CLIENTES CADASTRADOS       ", qty(station_.open(data::cliente::table).recordCount(), 6));
    out_.line(hyphens());
    entriesAndTransfers();
    stockBlock();
    sellers();
    messages();
    out_.line(" ----------F I M   D O   F E C H A M E N T O-----------");
    return out_.text();
}

// Fills cashAccount_, sold_, atSight_, onTerm_ and, for a range, receivedLater_. Everything is
// added to the fields as they stand, so a second run on the same object would double the sums.
void Summary::sumReceivables() {
    for (const Row& title : station_.open(receber::table).rows()) {
        if (title[receber::emp] != station_.emp()) continue;
        const std::string tipo = title.padded(receber::tipo);
        const bool issued = inRange(title[receber::dt_emissao]);
        // Goes by the payment date and stands before the issue filter, so a title issued in March
        // and paid in April counts here for an April range. A day never enters, which leaves
        // receivedLater_ as it was.
        if (!request_.isDay && !title[receber::dt_pag].empty() && inRange(title[receber::dt_pag]) &&
            (holds(tipo, 'C') || holds(tipo, 'A'))) {
            receivedLater_ += title[receber::pago] - title[receber::desconto];
        }
        // `TMPCAIXA`, and of it what the sums take.
        const bool copied = options_.pendingApart ? !beginsWith(tipo, "P") : issued;
        // With pendingApart, titles whose tipo begins with "P" drop out, and daysMustBeClosed_
        // decides whether the issue date matters: when set, titles issued outside the range count
        // too. Without pendingApart only titles issued in the range pass, whatever
        // daysMustBeClosed_ says.
        if (!copied || (!daysMustBeClosed_ && !issued)) continue;
        // Titles under "CAIXA" go to their own total at full valor, without taking off desconto,
        // and the continue keeps them out of the sales by letter.
        if (title[receber::codigo] == "CAIXA") {
            cashAccount_ += title[receber::valor];
            continue;
        }
        const Decimal value = title[receber::valor] - title[receber::desconto];
        // There is no break, so the full value goes to each letter that matches: a title of 100
        // matching both D and A adds 100 to either total. C is left to the test below, which
        // splits it in two.
        for (const char letter : std::string_view{"DAUPOEVF"}) {
            if (holds(tipo, letter)) sold_[letter] += value;
        }
        if (holds(tipo, 'C')) {
            (atSight(title[receber::dt_emissao], title[receber::dt_venc]) ? atSight_ : onTerm_) += value;
        }
    }
}

// Finds the opening balance from earlier S payments, totals the period's payments by letter and
// keeps the "CAIXA" ones for payments() to list.
void Summary::sumPayments() {
    const Date first = request_.range.first;
    Date latestPaid;
    for (const Row& payment : station_.open(apagar::table).rows()) {
        if (payment[apagar::emp] != station_.emp()) continue;
        const std::string tipo = payment.padded(apagar::tipo);
        const Date issued = payment[apagar::dt_emissao];
        // A day adds up every S payment issued before it. A range keeps one value, that of the
        // latest dt_pag: 50 paid on the 3rd and 80 on the 5th give 80. On equal dates the row read
        // last wins, because of >=.
        if (beginsWith(tipo, "S") && issued < first) {
            if (request_.isDay) {
                opening_ += payment[apagar::valor];
            } else if (payment[apagar::dt_pag] >= latestPaid) {
                latestPaid = payment[apagar::dt_pag];
                opening_ = payment[apagar::valor];
            }
        }
        if (!inRange(issued)) continue;
        for (const char letter : std::string_view{"DCAUPOSE"}) {
            if (holds(tipo, letter)) paid_[letter] += payment[apagar::valor];
        }
        if (payment[apagar::codigo] == "CAIXA" && !holds(tipo, 'S')) cashPayments_.push_back(payment);
    }
    // payments() closes a subtotal whenever conta changes, so equal accounts must stand together.
    // Within one conta the rows go by tipo, and equal ones keep their table order.
    std::ranges::stable_sort(cashPayments_, {},
                             [](const Row& row) { return row.padded(apagar::conta) + row.padded(apagar::tipo); });
}

void Summary::sumBooklets() {
    namespace carne = data::carne;
    tables::Table booklets = station_.open(carne::table);
    for (const Row& booklet : booklets.rows()) {
        if (booklet[carne::emp] != station_.emp()) continue;
        // Taken before the update below, so the sums use the booklet as it was read.
        const Decimal received = common::bookletReceived(booklet);
        // This stands above the obs_sn test, so booklets that the sums leave out are updated as
        // well. A failed update doesn't end the loop, and the amount still counts.
        if (booklet[carne::pago].isZero()) {
            station_.succeeded(booklets.update(booklet, [](Row& row) { common::noteBookletReceived(row); }));
        }
        if (!isBlank(booklet[carne::obs_sn])) continue;
        const std::string tipo = booklet.padded(carne::tipo);
        // A range puts every tipo into bookletMoney_ by payment date, so the two cheque fields
        // stay zero and cashSection() leaves them out of its range lines.
        if (!request_.isDay) {
            if (inRange(booklet[carne::dt_pag])) bookletMoney_ += received;
            continue;
        }
        if (holds(tipo, 'D') || holds(tipo, 'U')) bookletMoney_ += received;
        // Splits by days from day_: for the 10th, a dt_pag of the 11th gives 1 and goes to
        // bookletCheques_, the 12th gives 2 and goes to bookletLater_. Earlier dates give a
        // negative number and count as cheques.
        if (holds(tipo, 'C')) (booklet[carne::dt_pag] - day_ <= 1 ? bookletCheques_ : bookletLater_) += received;
    }
}

void Summary::header() {
    const std::string first = "Filial:" + station_.emp() + "/" + station_.terminal() + " ";
    if (request_.isDay) {
        const auto branch = common::branchRow(station_.open(data::filial::table), station_.emp());
        // Without a row for the branch the closing number is printed as zero.
        const Decimal closings = branch ? (*branch)[data::filial::rz] : Decimal{};
        out_.line(dc2, first, day_.toString(), " ", station_.clock().now().timeText(), " No.Ct.",
                  common::strzero(closings, 6));
        out_.line(" SALDO ANTERIOR       :           ", crz(opening_));
    } else {
        out_.line(dc2, first, request_.range.first.toString(), " a ", request_.range.last.toString());
    }
    out_.emptyLines(2);
    out_.line(hyphens());
    out_.line();
}

void Summary::cashSection() {
    out_.line(boldWide, "     MOVIMENTO DO CAIXA   :", plainCondensed);
    if (!(sold('D') - paid('D') - paid('S') + opening_).isZero()) {
        out_.line("  VENDA A VISTA       :(D)        ", crz(sold('D') + atSight_));
    }
    const Decimal booklets = bookletMoney_ + bookletCheques_ + bookletLater_;
    if (request_.isDay && !booklets.isZero()) {
        out_.line("  RECEBIMENTOS        :(D)        ", crz(bookletMoney_));
        out_.line("                      :(C)        ", crz(bookletCheques_ + bookletLater_));
    }
    if (!request_.isDay && !bookletMoney_.isZero()) {
        out_.line("  RECEBIMENTOS        :           ", crz(bookletMoney_ + receivedLater_));
    }
    if (!entries().isZero()) out_.line("       ENTRADAS       :(E)        ", crz(entries()));
    out_.line("                               ----------------");
    if (request_.isDay) {
        out_.line("       TOTAL                      ", crz(sold('D') + atSight_ + booklets + entries()));
    } else {
        out_.line("           TOTAL                  ",
                  crz(sold('D') + atSight_ + bookletMoney_ + receivedLater_ + entries()));
    }
    out_.line(spaces(35), hyphens());
}

// The helper leaves out lines with a zero amount, which changes no total. sold('P') has no line
// here but is part of the total on term.
void Summary::termSection() {
    const auto when = [&](Decimal value, std::string_view label) {
        if (!value.isZero()) out_.line(label, crz(value));
    };
    out_.line(boldWide, "   VENDAS A PRAZO", plainCondensed);
    when(sold('V'), " VENDA VALE           :(V)        ");
    when(sold('F'), " VENDA FINANCEIRA     :(F)        ");
    when(onTerm_, " VENDA A PRAZO CHEQUE :(C)        ");
    when(sold('A'), " VENDA CARTAO         :(A)        ");
    when(sold('U'), request_.isDay ? " CARNE/DUPLICATA      :(U)        " : "       DUPLICATA      :(U)        ");
    when(sold('O'), " OUTROS               :(O)        ");
    const bool withEntries = profile_ == profileWithEntries;
    if (withEntries) when(entries(), " ENTRADAS             :(E)        ");
    out_.line("                                ---------------");
    Decimal onTermTotal = onTerm_ + sold('A') + sold('U') + sold('P') + sold('O') + sold('F') + sold('V');
    if (withEntries) onTermTotal += entries();
    out_.line("          TOTAL -------->         ", crz(onTermTotal));
    out_.line();
    Decimal total = onTermTotal + sold('D') + atSight_ + bookletMoney_ + bookletCheques_ + bookletLater_ + entries();
    if (!request_.isDay) total += receivedLater_;
    out_.line("  Total Geral ---------->         ", crz(total));
}

// Lists the pending notes of the branch from all dates, with their total. Zero notes are not
// listed but get "C" as tipo1, so the next run no longer finds them here. The zero test reads the
// stored total, which sellers() recalculates only later.
Result<void> Summary::pendingSection() {
    out_.line("       PROMIS/PEND. Dia           ", crz(sold('P') - paid('P')));
    tables::Table notes = station_.open(nt::table);
    Decimal total;
    for (const Row& note : notes.rows()) {
        if (note[nt::emp] != station_.emp() || !beginsWith(note[nt::tipo1], "P")) continue;
        if (note[nt::total].isZero()) {
            if (Result<void> sold = notes.update(note, [](Row& row) { row.set(nt::tipo1, "C"); }); !sold) {
                return sold;
            }
            continue;
        }
        out_.line(join(std::vector<std::string>{note[nt::datal].toString(), note[nt::data].toString(),
                                                note.padded(nt::nota), formatFixed(note[nt::total], 7, 2),
                                                note.padded(nt::cliente), note.padded(nt::vendedor)},
                       " "));
        total += note[nt::total];
    }
    out_.line("Valor Total de Promissorias        ", crz(total));
    out_.line(hyphens());
    return {};
}

void Summary::dayNoteSections() {
    // Exactly eight spaces mean that there is no such note. Any other value is printed, even
    // blanks of another length.
    if (request_.noteWithoutHeader != std::string(8, ' ')) {
        out_.line();
        out_.line("Nota sem Movimentacao ", request_.noteWithoutHeader);
        out_.line();
    }
    std::vector<Row> zero;
    std::vector<Row> settled;
    for (const Row& note : station_.open(nt::table).rows()) {
        if (note[nt::emp] != station_.emp()) continue;
        if (note[nt::total].isZero()) zero.push_back(note);
        const Date closed = note[nt::datal];
        if (!closed.empty() && closed < day_ && note[nt::tipo] != "P") settled.push_back(note);
    }
    // The heading depends only on such notes existing, the rows below also on daysMustBeClosed_.
    if (!zero.empty()) out_.line("Notas Com Valor zero/Consig.Zerado");
    for (const Row& note : zero) {
        if (!daysMustBeClosed_) break;
        out_.line(note[nt::data].toString(), " ", note.padded(nt::nota), " ", formatFixed(note[nt::total], 7, 2), " ",
                  note.padded(nt::cliente), " ", note.padded(nt::vendedor));
    }
    if (!daysMustBeClosed_ || settled.empty()) return;
    out_.line("Consignados Acertados no dia");
    for (const Row& note : settled) {
        out_.line(note.padded(nt::nota), " ", note[nt::datal].toString(), " ", crz(note[nt::total]), " ",
                  note.padded(nt::cliente));
    }
}

// The sign of desconto tells the two apart: values of 5, -2 and -1 give a discount of 5 and a
// surcharge of 3, printed without its minus.
void Summary::discounts() {
    if (!daysMustBeClosed_) return;
    Decimal discounts;
    Decimal surcharges;
    for (const Row& note : station_.open(nt::table).rows()) {
        (note[nt::desconto] > 0 ? discounts : surcharges) += note[nt::desconto];
    }
    if (!discounts.isZero()) out_.line(" Total de Descontos               ", crz(discounts));
    if (surcharges < 0) out_.line(" Total de Acrescimos              ", crz(-surcharges));
}

void Summary::receipts() {
    out_.line(hyphens());
    bool first = true;
    for (const Row& title : station_.open(receber::table).rows()) {
        if (title[receber::emp] != station_.emp() || title[receber::codigo] != "CAIXA" ||
            !inRange(title[receber::dt_emissao])) {
            continue;
        }
        if (first) out_.line(request_.isDay ? "Recebimentos dia" : "Recebimentos ");
        first = false;
        out_.line(left(title.padded(receber::historico), 31), " ", crz(title[receber::valor]));
    }
    if (cashAccount_.isZero()) return;
    out_.line("                              -----------------");
    // The total comes from sumReceivables() and is not added up from the rows above.
    out_.line("  Total de Recebimentos            ", crz(cashAccount_));
    out_.line(hyphens());
}

// Relies on the order that sumPayments() gave cashPayments_. A subtotal is printed when the next
// row has another conta: amounts 5 and 7 on account 10, then 3 on account 20, give 12 after the
// second row and 3 after the third.
void Summary::payments() {
    Decimal subtotal;
    for (std::size_t index = 0; index < cashPayments_.size(); ++index) {
        const Row& payment = cashPayments_[index];
        subtotal += payment[apagar::valor];
        out_.line(left(payment.padded(apagar::historico), 35), crz(payment[apagar::valor]), " ",
                  payment.padded(apagar::tipo), " ", payment.padded(apagar::conta));
        const std::string next = index + 1 < cashPayments_.size() ? cashPayments_[index + 1][apagar::conta] : "";
        if (next == payment[apagar::conta]) continue;
        out_.line(spaces(27), " TOTAL  ", crz(subtotal));
        subtotal = {};
    }
    // A payment matching both E and D is in both totals, and starting at minus E takes it out
    // again: 100 under D, of which 30 also under E, leaves 70. The amount under E gets its own
    // line for a day, as does S, which isn't in this total.
    Decimal total = -paid('E');
    for (const char letter : std::string_view{"DCAUPO"}) total += paid(letter);
    if (!total.isZero() && (request_.isDay || profile_ != profileWithEntries)) {
        out_.line("  Total de Pagamentos               ", crz(total));
        out_.line(hyphens());
    }
    if (!request_.isDay) return;
    if (!paid('E').isZero()) out_.line("ENVIO PARA ADMINISTRACAO           ", crz(paid('E')));
    out_.line("SALDO DE CAIXA                     ", crz(paid('S')));
    out_.line(hyphens());
}

// Recalculates and stores the total of each note dated in the period, then adds up by seller. The
// sections above have read the stored totals, so moving this method ahead of them could change
// their lines.
void Summary::sellers() {
    tables::Table notes = station_.open(nt::table);
    std::map<std::string, Decimal> totals;
    for (const Row& note : notes.rows()) {
        if (note[nt::emp] != station_.emp() || !inRange(note[nt::data])) continue;
        Decimal total = note[nt::total];
        // If the update fails, the total already stored is used. Pending notes are refreshed too,
        // since they are skipped only after this.
        if (notes.update(note, [](Row& row) { row.set(nt::total, noteTotal(row)); })) total = noteTotal(note);
        if (options_.pendingApart && beginsWith(note[nt::tipo1], "P")) continue;
        totals[note.padded(nt::vendedor)] += total;
    }
    // The map is ordered by key, so sellers come out sorted by their padded text, not by amount.
    for (const auto& [seller, total] : totals) out_.line(seller, " ", crz(total));
    out_.line();
}

void Summary::messages() {
    namespace mensagem = data::mensagem;
    for (const Row& row : station_.open(mensagem::table).rows()) {
        // A day shows every message marked "F", whatever its date, while a range shows only those
        // dated within it.
        if (row[mensagem::ativa] != "F" || (!request_.isDay && !inRange(row[mensagem::data]))) continue;
        out_.line(row[mensagem::mensagem]);
    }
}

}  // namespace cash_summary

namespace {

/// `TESTE.PRN`, then its lines of 60 characters to the printer.
void printSummary(common::Station& station, const std::string& text) {
    station.files().replace(station.folders().company / "TESTE.PRN", toWindows1252(text));
    // This file gets the text as closingFileText() returns it, unlike the one above, and is saved
    // before the batch starts.
    common::savePrintFile(station, closingFileText(text));
    common::startPrintBatch(station);
}

}  // namespace

Result<std::string> cashSummary(const common::Station& station, const SummaryRequest& request,
                                const CashOptions& options) {
    // A new Summary for each call lets the running sums start fresh.
    return cash_summary::Summary{station, request, options}.write();
}

// Asks for the two dates, both starting at the station's day, and leaving the second accepts the
// form. The report takes its range form even when both dates are equal. If the form is not
// completed or the summary fails, nothing is printed and the booklet receipts are not shown.
void printCashSummary(common::Station& station) {
    DateRange range{station.day(), station.day()};
    forms::Form form{station.desktop(), "fe_resumo", "Resumo de Caixa"};
    auto& line = form.row();
    line.date(" Data inicial para o Caixa ", range.first);
    line.date(" Data Final ", range.last).onLeave([&] { return form.accept(); });
    if (!form.run()) return;
    const Result<std::string> summary =
        cashSummary(station, {.range = range, .isDay = false}, station.kept<CashOptions>());
    if (!station.succeeded(summary)) return;
    printSummary(station, *summary);
    station.tell(" Exibir movimentacao de Carne");
    showBookletReceipts(station);
}

}  // namespace orvak::finance
