/*
 * Builds the analytic cash flow of a date range, prints it and closes a cash day. `analyticFlow`
 * takes the opening sums from the cash book, the movements from `cashMovements`, and a text
 * summary from the sales, the cash's own entries and exits, and the booklets. Building it also
 * writes: unsettled booklets are stored as paid, so `showAnalyticFlow` holds the day in place
 * while it runs. The same movements then feed the printed layout and, for a range of one day and
 * after a question, `closeCashDay`, which replaces that day's rows in the cash book.
 */
#include <optional>

#include "common/accounts/booklet_paid.h"
#include "common/day/day_guards.h"
#include "common/settings/switches.h"
#include "data/tables/apagar.h"
#include "data/tables/caixa.h"
#include "data/tables/carne.h"
#include "data/tables/empresa.h"
#include "data/tables/fluxo.h"
#include "data/tables/receber.h"
#include "platform/base/picture.h"
#include "platform/base/text.h"
#include "platform/print/listing.h"
#include "reports/cash_book.h"
#include "reports/cash_layout.h"
#include "reports/frame/filter_fields.h"
#include "reports/frame/report_screen.h"
#include "reports/frame/roads.h"

namespace orvak::reports {
namespace {

using tables::Row;
namespace fluxo = data::fluxo;
namespace receber = data::receber;
namespace apagar = data::apagar;
namespace caixa = data::caixa;

constexpr std::string_view cashCode = "CAIXA";
constexpr std::string_view amountPicture = "99,999.99";
constexpr std::string_view balancePicture = "999,999.99";
/// A cheque due this many days after its sale, or sooner, is a cash cheque.
constexpr int sightDays = 3;
/// A booklet cheque due more than a day after its issue is post-dated.
constexpr int bookletSightDays = 1;

// Both ends count. The empty date is refused first, so a title without a payment date is never
// taken as paid in the range.
bool within(Date date, const CashRange& range) {
    return !date.empty() && date >= range.first && date <= range.last;
}

// A type can carry several letters, so it is searched and not compared: "CD" holds both C and D.
bool holds(const std::string& type, char letter) {
    return type.find(letter) != std::string::npos;
}

/// The sales and the cash's own entries and exits of the range, by payment letter.
struct LetterSums {
    Decimal money, sightCheque, termCheque, card, wallet, ticket, bill, pending, other, voucher, finance, bank,
        delivery;
    Decimal entriesInMoney, entriesInCheque, exitsInMoney, exitsInCheque;

    /// `V_TOTVEN`: deliveries are shown but not added.
    Decimal cashTotal() const {
        // With money 82, sight cheques 71, term cheques 30, entries of 15 and exits of 30 and
        // 12.50, the balance is 155.50.
        return money + sightCheque + termCheque + card + bill + pending + other + finance + voucher + entriesInCheque +
               entriesInMoney + bank + wallet + ticket - exitsInCheque - exitsInMoney;
    }
};

// Adds the title's full value to the sum of each letter that its type holds. A "CD" title of 10
// with a discount of 1 puts 9 into the money and 9 into the cheques.
void addSale(LetterSums& sums, const Row& title) {
    const std::string type = title.padded(receber::tipo);
    const Decimal value = title[receber::valor] - title[receber::desconto] + title[receber::juros];
    // A cheque issued on the 10th is at sight when due on the 13th and a term cheque when due on
    // the 14th.
    const bool atSight = title[receber::dt_venc] - title[receber::dt_emissao] <= sightDays;
    const std::array<std::pair<char, Decimal LetterSums::*>, 10> plain{{{'D', &LetterSums::money},
                                                                        {'A', &LetterSums::card},
                                                                        {'R', &LetterSums::wallet},
                                                                        {'T', &LetterSums::ticket},
                                                                        {'U', &LetterSums::bill},
                                                                        {'P', &LetterSums::pending},
                                                                        {'O', &LetterSums::other},
                                                                        {'V', &LetterSums::voucher},
                                                                        {'B', &LetterSums::bank},
                                                                        {'E', &LetterSums::delivery}}};
    for (const auto& [letter, sum] : plain) {
        if (holds(type, letter)) sums.*sum += value;
    }
    if (holds(type, 'C')) (atSight ? sums.sightCheque : sums.termCheque) += value;
    // Letter F counts only when due within the sight days; a later one goes into no sum through
    // this letter.
    if (holds(type, 'F') && atSight) sums.finance += value;
}

// Reads the titles of all branches; only dates, codes and letters are tested here. Sales and
// entries are chosen by issue date, not by payment date.
LetterSums letterSums(const common::Station& station, const CashRange& range) {
    LetterSums sums;
    for (const Row& title : station.open(receber::table).rows()) {
        if (!within(title[receber::dt_emissao], range)) continue;
        const std::string type = title.padded(receber::tipo);
        // Titles under the cash's own code are entries, not sales. They count at their plain
        // value, without interest or discount, and the `continue` keeps them out of `addSale`.
        if (title[receber::codigo] == cashCode) {
            if (holds(type, 'D')) sums.entriesInMoney += title[receber::valor];
            if (holds(type, 'C')) sums.entriesInCheque += title[receber::valor];
            continue;
        }
        addSale(sums, title);
    }
    // Where days need not be closed the exits of every day count, as the cash has always counted them.
    const bool everyDay = station.switches().mterm;
    for (const Row& payable : station.open(apagar::table).rows()) {
        if (payable[apagar::codigo] != cashCode) continue;
        if (!everyDay && !within(payable[apagar::dt_emissao], range)) continue;
        const std::string type = payable.padded(apagar::tipo);
        if (holds(type, 'D')) sums.exitsInMoney += payable[apagar::valor];
        if (holds(type, 'C')) sums.exitsInCheque += payable[apagar::valor];
    }
    return sums;
}

// Collects the summary as lines of text. They are joined with a carriage return between them and
// none after the last, and `analyticFlowLayout` splits them at the same character, so no label may
// contain one.
class Summary {
public:
    void line(std::string_view label) { lines_.emplace_back(label); }
    void line(std::string_view label, Decimal amount, std::string_view picture = amountPicture) {
        lines_.push_back(std::string{label} + formatNumber(amount, picture));
    }
    // Drops a line only at exactly zero; a negative amount is still shown.
    void lineIfAny(std::string_view label, Decimal amount) {
        if (!amount.isZero()) line(label, amount);
    }
    std::string text() const { return join(lines_, "\r"); }

private:
    std::vector<std::string> lines_;
};

void salesLines(Summary& out, const LetterSums& sums, Decimal receivedOnTheDay) {
    out.line("             VENDAS DO DIA ");
    out.lineIfAny("VENDA A DINHEIRO     :(D) ", sums.money);
    out.lineIfAny("VENDA A VISTA CHEQUE :(C) ", sums.sightCheque);
    out.lineIfAny("VENDA A VISTA/VALE   :(V) ", sums.voucher);
    out.lineIfAny("VENDA EM CARTEIRA    :(R) ", sums.wallet);
    out.lineIfAny("VENDA EM TIKET       :(T) ", sums.ticket);
    out.line("VENDA A PRAZO CHEQUE :(C) ", sums.termCheque);
    out.lineIfAny("VENDA CARTAO         :(A) ", sums.card);
    out.lineIfAny("VENDA ENTREGA        :(E) ", sums.delivery);
    out.line("DUPLICATA            :(U) ", sums.bill);
    out.line("ENTRADA NO CAIXA     :(D) ", sums.entriesInMoney);
    out.line("ENTRADA NO CAIXA     :(C) ", sums.entriesInCheque);
    // The two exits are shown or left out together, so one of them can appear with 0,00.
    if (sums.exitsInMoney + sums.exitsInCheque > 0) {
        out.line("SAIDA   NO CAIXA     :(D) ", sums.exitsInMoney);
        out.line("SAIDA   NO CAIXA     :(C) ", sums.exitsInCheque);
    }
    out.line("VENDA PROMIS/PEND.   :(P) ", sums.pending);
    out.line("OUTROS               :(O) ", sums.other);
    out.lineIfAny("RECEBIMENTO DO DIA        ", receivedOnTheDay);
    out.line("                    ---------------");
    // The label is one character shorter than the others because the balance picture is one wider,
    // so the amounts still end in the same column.
    out.line("SALDO NO CAIXA           ", sums.cashTotal() + receivedOnTheDay, balancePicture);
}

/// The booklet titles not yet settled count as paid with their interest; that is stored, and then they are summed.
void bookletLines(const common::Station& station, Summary& out) {
    namespace carne = data::carne;
    tables::Table booklets = station.open(carne::table);
    for (const Row& booklet : booklets.rows()) {
        // Any amount in `pago` marks the booklet as settled, so a second run leaves it as it is.
        // This pass comes before the remark is looked at: a booklet with `obs_sn` filled is
        // settled too, though it is not summed below.
        if (!booklet[carne::pago].isZero()) continue;
        // The result is dropped on purpose of the loop going on: a booklet whose update reports a
        // failure does not stop the report.
        std::ignore = booklets.update(booklet, [](Row& row) { common::noteBookletReceived(row); });
    }
    Decimal money;
    Decimal cheques;
    Decimal postDated;
    // The rows are read again so that the sums work on what the first pass stored. No date or
    // branch is tested: the range of the report does not limit the booklets.
    for (const Row& booklet : booklets.rows()) {
        if (!isBlank(booklet[carne::obs_sn])) continue;
        const std::string type = booklet.padded(carne::tipo);
        // D and U share one test, so a type with both letters counts once as money. C is tested
        // separately and can add the same booklet to the cheques as well.
        if (holds(type, 'D') || holds(type, 'U')) money += common::bookletReceived(booklet);
        if (!holds(type, 'C')) continue;
        // Issued on the 10th, a cheque due on the 11th is an ordinary one and a cheque due on the
        // 20th is post-dated.
        const bool dated = booklet[carne::dt_venc] - booklet[carne::dt_emissao] > bookletSightDays;
        (dated ? postDated : cheques) += common::bookletReceived(booklet);
    }
    const Decimal total = money + cheques + postDated;
    if (total.isZero()) return;
    out.line("C A R N E");
    out.line("CARNE  - Dinheiro ", money);
    out.line("         Cheque   ", cheques);
    out.line("         Ch.Pre   ", postDated);
    out.line("                   --------------");
    out.line("TOTAL                 ", total);
}

// Sums what was paid, by payment date and for this branch only, whereas the sales of `letterSums`
// go by issue date over all branches.
Decimal receivedInRange(const common::Station& station, const CashRange& range) {
    const std::string& branch = station.emp();
    Decimal received;
    for (const Row& title : station.open(receber::table).rows()) {
        if (title[receber::emp] == branch && within(title[receber::dt_pag], range)) received += title[receber::pago];
    }
    return received;
}

}  // namespace

AnalyticFlow analyticFlow(const common::Station& station, const CashRange& range, bool outsideTheCash) {
    AnalyticFlow flow;
    for (const Row& entry : station.open(caixa::table).rows()) {
        // The opening is made of the book's rows strictly before the range; rows of its first day
        // belong to the flow itself.
        if (entry[caixa::dt_emissao] >= range.first) continue;
        flow.bookReceived += entry[caixa::receber];
        flow.bookPaid += entry[caixa::apagar];
    }
    const CashList list = outsideTheCash ? CashList::allPaidAndIssued : CashList::cashPaidAndIssued;
    flow.movements = cashMovements(station, range, list, station.emp(), station.emp());
    for (const Row& movement : flow.movements) {
        flow.received += movement[fluxo::receber];
        flow.paid += movement[fluxo::apagar];
    }
    Summary summary;
    // Without the titles outside the cash the receipts are passed as zero, which drops their line
    // and leaves the balance as the letters give it.
    salesLines(summary, letterSums(station, range), outsideTheCash ? receivedInRange(station, range) : Decimal{});
    bookletLines(station, summary);
    flow.summary = summary.text();
    return flow;
}

void closeCashDay(const common::Station& station, Date day, const std::vector<Row>& movements) {
    tables::Table book = station.open(caixa::table);
    for (const Row& entry : book.rows()) {
        // A movement keeps its own issue date in the book, so the date alone would not find all
        // rows of an earlier closing. A title issued on the 1st and closed on the 10th is found by
        // `fechado`; left in place, it would be doubled by a second closing.
        if (entry[caixa::dt_emissao] == day || entry[caixa::fechado] == day) book.remove(entry).orThrow();
    }
    std::vector<Row> closed;
    for (const Row& movement : movements) {
        Row entry = book.blank();
        // The branch is blanked after the copy, which could bring one along, and `fechado` records
        // the closing that wrote the row.
        entry.copyFrom(movement).set(caixa::emp, "").set(caixa::fechado, day);
        // A movement without an issue date takes the closed day, and only such a row carries the
        // branch.
        if (entry[caixa::dt_emissao].empty()) entry.set(caixa::dt_emissao, day).set(caixa::emp, station.emp());
        closed.push_back(std::move(entry));
    }
    book.appendAll(closed);
}

print::Report analyticFlowLayout(const common::Station& station, const CashRange& range, const AnalyticFlow& flow) {
    print::Listing listing{
        {station.empresa()[data::empresa::nome], "Fluxo de Caixa Analítico", periodOf(range), station.day()}};
    listing.date("Emissão").date("Vencimento").text("Código", 7).text("Histórico", 35).text("Número", 7);
    listing.text("Cheque", 10).text("TP", 2).total("Recebido", movementPicture).total("Pago", movementPicture);
    // The values follow the order of the nine columns declared above; a column added there needs
    // its value here. Of the type only the first letter is printed, so "CD" shows as C.
    for (const Row& movement : flow.movements) {
        listing.add({movement[fluxo::dt_emissao], movement[fluxo::dt_venc], movement[fluxo::codigo],
                     left(movement[fluxo::historico], 35), left(movement[fluxo::numero], 7), movement[fluxo::cheque],
                     left(movement[fluxo::tipo], 1), movement[fluxo::receber], movement[fluxo::apagar]});
    }
    // Credits of 1499 and debits of 120 open at 1379; with 157 received and 42.50 paid the current
    // balance is 1493.50.
    const Decimal opening = flow.bookReceived - flow.bookPaid;
    listing.conclude("Saldo Anterior", opening);
    listing.conclude("Saldo Atual", opening + flow.received - flow.paid);
    print::Report report = listing.report();
    addTextLines(report, split(flow.summary, '\r'));
    return report;
}

void showAnalyticFlow(common::Station& station) {
    CashRange range{station.day(), station.day()};
    std::string outside = "N";
    ReportScreen screen{station, "fluanal", "Relatorio  Fluxo Analitico "};
    screen.fields().date("Data Inicial", range.first);
    screen.fields().date("Data Final", range.last);
    auto& last = letterField(screen.fields(), "Relacionar Titulos Recebidos e Pagos fora do Caixa", outside);
    screen.runsOnLeaving(last, forms::keys::anyKey);
    screen.report([&] {
        // Declared outside the block so that the flow outlives `held`: the hold ends with the
        // block, before the preview waits for the user. If the day cannot be held, there is
        // neither a preview nor a closing.
        std::optional<AnalyticFlow> flow;
        {
            // The summary settles the booklets still unpaid, which the put-back of a closing cut short would undo;
            // no closing begins until they are written.
            const Result<tables::Table> held = common::holdDayInPlace(station);
            if (!station.succeeded(held)) return;
            flow = analyticFlow(station, range, outside == "S");
        }
        preview(station, analyticFlowLayout(station, range, *flow));
        // The book is closed by single days, so a longer range never asks. The rows written are
        // the ones just previewed, not a new reading of the tables.
        if (range.first == range.last && askToCloseTheCash(station)) {
            closeCashDay(station, range.first, flow->movements);
        }
    });
    screen.rearm([&] {
        range = {station.day(), station.day()};
        outside = "N";
    });
    screen.show();
}

}  // namespace orvak::reports
