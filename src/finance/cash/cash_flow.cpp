/*
 * Builds the analytic cash flow as positioned text and shows it. Cash entries dated before the
 * range give the opening balance; the range's payables and receivables are gathered into `fluxo`,
 * sorted and listed, and the blocks by payment letter and of the booklets follow. A row counter
 * passes by reference from block to block, so the order of the calls is the order on paper.
 * Building the text also changes tables: `fluxo` is refilled and booklets get their paid amounts,
 * so the tables are secured before anything else.
 */
#include "common/accounts/booklet_paid.h"
#include "common/installation/preparation.h"
#include "common/printer/hand_off.h"
#include "common/reindex/secured_tables.h"
#include "common/screens/viewers.h"
#include "common/settings/switches.h"
#include "common/text/numbers.h"
#include "data/tables/apagar.h"
#include "data/tables/caixa.h"
#include "data/tables/carne.h"
#include "data/tables/cliente.h"
#include "data/tables/fluxo.h"
#include "data/tables/forneced.h"
#include "data/tables/receber.h"
#include "finance/cash/cash_reports.h"
#include "finance/cash/closing_figures.h"
#include "finance/cash/letters.h"
#include "platform/base/picture.h"
#include "platform/base/text.h"
#include "platform/forms/form.h"
#include "platform/print/placed_text.h"

namespace orvak::finance {
namespace {

using common::crz;
using tables::Row;
namespace fluxo = data::fluxo;
namespace apagar = data::apagar;
namespace receber = data::receber;

// With 49 movements to a page the last one stands on row 7 + 48 = 55, the same row the listing
// starts from when it is empty. "Total" therefore falls on row 57 after a full page and after no
// movements alike; change the three constants together.
constexpr int firstMovementRow = 7;
constexpr int rowsOnPage = 49;
/// Where "Total" stands when no movement was listed.
constexpr int lastRowWithoutMovements = 55;
constexpr std::string_view amount = "999,999.99";
/// A balance as a number is shown when nothing says how.
constexpr std::size_t numberWidth = 12;
/// A booklet cheque dated more than a day after its issue is post-dated.
constexpr int bookletChequeDays = 1;

// Both ends belong to the range. Codes are compared as text, so "02" lies between "01" and "03",
// and a first branch above the last one selects nothing.
bool inBranches(const std::string& company, const CashFlowRequest& request) {
    return company >= request.firstBranch && company <= request.lastBranch;
}

bool within(Date date, const DateRange& range) {
    return date >= range.first && date <= range.last;
}

/// `fluxo`, ordered by due date: the range's payments and its receivables.
std::vector<Row> fillFlow(common::SecuredTables& tables, const common::Station& station,
                          const CashFlowRequest& request) {
    // The caller must have secured `fluxo` already. It holds only the latest run's rows, so it is
    // emptied before being filled.
    tables::Table& flow = tables[fluxo::table];
    flow.clear();
    const tables::Table suppliers = station.open(data::forneced::table);
    const tables::Table customers = station.open(data::cliente::table);
    std::vector<Row> rows;
    for (const Row& payment : station.open(apagar::table).rows()) {
        // Payables are chosen by payment date, unlike the receivables below, which are chosen
        // first of all by issue date.
        if (!inBranches(payment[apagar::emp], request) || !within(payment[apagar::dt_pag], request.range)) continue;
        if (!request.outsideTheCash && payment[apagar::codigo] != "CAIXA") continue;
        Row row = flow.blank();
        // The copy comes first so that the settings after it prevail: the value moves to the
        // `apagar` column and `valor` is zeroed.
        row.copyFrom(payment).set(fluxo::apagar, payment[apagar::valor]).set(fluxo::valor, 0);
        // Only the first 20 characters decide. A description that starts later counts as blank and
        // is replaced by the supplier's name, cut to 35; with no such supplier the row stays as
        // copied.
        if (isBlank(left(row.padded(fluxo::historico), 20))) {
            if (const auto supplier = suppliers.find(data::forneced::byCodigo, {payment[apagar::codigo]})) {
                row.set(fluxo::historico, left(supplier->padded(data::forneced::nm_for), 35));
            }
        }
        rows.push_back(std::move(row));
    }
    for (const Row& title : station.open(receber::table).rows()) {
        const bool issued = within(title[receber::dt_emissao], request.range);
        // Payment date counts only when receipts outside the cash are asked for. A title both
        // issued and paid in the range still gives a single row.
        const bool paid = request.outsideTheCash && within(title[receber::dt_pag], request.range);
        if (!inBranches(title[receber::emp], request) || !(issued || paid)) continue;
        Row row = flow.blank();
        row.copyFrom(title);
        // A title of 100 with 5 of interest is listed as 105. One with a zero value is not given
        // its interest alone.
        if (!title[receber::valor].isZero()) row.set(fluxo::receber, title[receber::valor] + title[receber::juros]);
        row.set(fluxo::valor, 0);
        if (isBlank(left(row.padded(fluxo::historico), 20))) {
            if (const auto customer = customers.find(data::cliente::byCodigo, {title[receber::codigo]})) {
                row.set(fluxo::historico, left(customer->padded(data::cliente::nm_cli), 35));
            }
        }
        rows.push_back(std::move(row));
    }
    // The sort is stable and payables were gathered first, so on the same due date they stand
    // before the receivables. The caller lists the returned rows and does not read `fluxo` again.
    std::ranges::stable_sort(rows, {}, [](const Row& row) { return row[fluxo::dt_venc]; });
    flow.appendAll(rows);
    return rows;
}

/// The sums by payment letter of the range, `valor` − `desconto` + `juros`.
struct LetterSums {
    std::map<std::string, Decimal> sums;
    Decimal& operator[](const std::string& name) { return sums[name]; }
    // Unlike the subscript, this adds no entry for a name never summed and answers zero, so it
    // also works on the const sums the printing receives.
    Decimal get(const std::string& name) const {
        const auto found = sums.find(name);
        return found == sums.end() ? Decimal{} : found->second;
    }
};

// Walks the receivables, then the payables of "CAIXA", adding each to the names that
// `salesByLetter` prints. The names are plain strings shared by the two functions: one misspelt on
// either side would read as zero without an error.
LetterSums sumLetters(const common::Station& station, const CashFlowRequest& request, const CashOptions& options) {
    const bool daysMustBeClosed = station.switches().mterm;
    LetterSums sums;
    for (const Row& title : station.open(receber::table).rows()) {
        if (!inBranches(title[receber::emp], request)) continue;
        const std::string tipo = title.padded(receber::tipo);
        const bool issued = within(title[receber::dt_emissao], request.range);
        // Without `pendingApart` a title must be issued in the range. With it, titles whose `tipo`
        // begins with P drop out, and the issue date is then tested by the next line only while
        // `mterm` is off.
        const bool copied = options.pendingApart ? !beginsWith(tipo, "P") : issued;
        if (!copied || (!daysMustBeClosed && !issued)) continue;
        // Entries made straight into the cash add their bare `valor`, without discount or
        // interest, and leave the loop here so that they don't count as sales too.
        if (title[receber::codigo] == "CAIXA") {
            if (holds(tipo, 'D')) sums["v_caixad"] += title[receber::valor];
            if (holds(tipo, 'C')) sums["v_caixac"] += title[receber::valor];
            continue;
        }
        // A value of 100 with a discount of 10 and interest of 5 counts as 95.
        const Decimal value = title[receber::valor] - title[receber::desconto] + title[receber::juros];
        const bool sight = atSight(title[receber::dt_emissao], title[receber::dt_venc]);
        // The last entry only fills the array and is passed over by the test on the letter. C and
        // F are not in the table because their name also depends on the due date.
        const std::array<std::pair<char, const char*>, 12> plain{{{'D', "v_vista"},
                                                                  {'A', "v_cartao"},
                                                                  {'R', "v_r"},
                                                                  {'T', "v_t"},
                                                                  {'U', "v_dupl"},
                                                                  {'P', "v_pend"},
                                                                  {'O', "v_outr"},
                                                                  {'V', "v_vale"},
                                                                  {'B', "v_fina1"},
                                                                  {'L', "v_fina2"},
                                                                  {'E', "v_entr"},
                                                                  {'\0', ""}}};
        for (const auto& [letter, name] : plain) {
            // The letters are tested independently, so a `tipo` holding both D and A adds the
            // whole value to both sums.
            if (letter != '\0' && holds(tipo, letter)) sums[name] += value;
        }
        if (holds(tipo, 'C')) sums[sight ? "v_vistac" : "v_prazoc"] += value;
        if (holds(tipo, 'F')) sums[sight ? "v_fina" : "v_finap"] += value;
    }
    for (const Row& payment : station.open(apagar::table).rows()) {
        if (payment[apagar::codigo] != "CAIXA") continue;
        if (!daysMustBeClosed && !within(payment[apagar::dt_emissao], request.range)) continue;
        const std::string tipo = payment.padded(apagar::tipo);
        if (holds(tipo, 'D')) sums["v_pcaixad"] += payment[apagar::valor];
        if (holds(tipo, 'C')) sums["v_pcaixac"] += payment[apagar::valor];
    }
    return sums;
}

// Prints from `row` downwards and leaves `row` on the next free line for the booklet block.
void salesByLetter(print::PlacedText& out, int& row, const LetterSums& sums, Decimal receivedOnTheDay) {
    const auto line = [&](std::string_view label, const char* name, bool always) {
        // The row advances only when a line is printed, so sums left out leave no gap.
        if (always || !sums.get(name).isZero()) out.at(row++, 0, label, crz(sums.get(name)));
    };
    out.at(row++, 0, "   VENDAS DO DIA");
    line(" VENDA A DINHEIRO     :(D)        ", "v_vista", false);
    line(" VENDA A VISTA CHEQUE :(C)        ", "v_vistac", false);
    line(" VENDA A VISTA/VALE   :(V)        ", "v_vale", false);
    line(" VENDA EM CARTEIRA    :(R)        ", "v_r", false);
    line(" VENDA EM TIKET       :(T)        ", "v_t", false);
    line(" V.FINANCEIRA VISTA 1 :(F)        ", "v_fina", false);
    line(" V.FINANCEIRA PRAZO 1 :(F)        ", "v_finap", false);
    line(" VENDA BANCO        2 :(B)        ", "v_fina1", false);
    line(" VENDA FINANCEIRA   3 :(L)        ", "v_fina2", false);
    line(" VENDA A PRAZO CHEQUE :(C)        ", "v_prazoc", true);
    line(" VENDA CARTAO         :(A)        ", "v_cartao", false);
    line(" VENDA ENTREGA        :(E)        ", "v_entr", false);
    line("       DUPLICATA      :(U)        ", "v_dupl", true);
    line("  ENTRADA NO CAIXA    :(D)        ", "v_caixad", true);
    line("  ENTRADA NO CAIXA    :(C)        ", "v_caixac", true);
    // The two lines of cash going out appear together or not at all: with 30 under D and nothing
    // under C, both are printed.
    if (sums.get("v_pcaixad") + sums.get("v_pcaixac") > 0) {
        line("  SAIDA   NO CAIXA    :(D)        ", "v_pcaixad", true);
        line("  SAIDA   NO CAIXA    :(C)        ", "v_pcaixac", true);
    }
    line(" VENDA PROMIS/PEND.   :(P)        ", "v_pend", true);
    line(" OUTROS               :(O)        ", "v_outr", true);
    ++row;
    if (!receivedOnTheDay.isZero()) out.at(row++, 0, " RECEBIMENTO DO DIA               ", crz(receivedOnTheDay));
    // The financed sales on term, those of a finance company and the deliveries are shown but not added.
    Decimal total = -sums.get("v_pcaixac") - sums.get("v_pcaixad");
    // This list is separate from the lines printed above, so a new sum needs an entry in both to
    // be shown and added. With 100 in `v_vista`, 20 in `v_caixad` and 30 in `v_pcaixad` the total
    // is 100 + 20 - 30 = 90.
    for (const char* name : {"v_vista", "v_vistac", "v_prazoc", "v_cartao", "v_dupl", "v_pend", "v_outr", "v_fina",
                             "v_vale", "v_caixac", "v_caixad", "v_fina1", "v_r", "v_t"}) {
        total += sums.get(name);
    }
    out.at(row++, 0, "                                ---------------");
    out.at(row++, 0, "          SALDO NO CAIXA          ", crz(total + receivedOnTheDay));
}

/// Every booklet row without an amount paid gets `valor` + `juros`, stored; then the receipts in the cash are summed.
void bookletBlock(common::SecuredTables& tables, print::PlacedText& out, int& row) {
    namespace carne = data::carne;
    // Runs before the sums and even when the block prints nothing, because storing the paid
    // amounts does not depend on the printing.
    tables.repair(carne::table, [](Row& booklet) { common::noteBookletReceived(booklet); });
    Decimal money;
    Decimal cheques;
    Decimal postDated;
    for (const Row& booklet : tables[carne::table].rows()) {
        // A mark in `obs_sn` means the booklet was received outside the cash, so it is no part of
        // these sums.
        if (!isBlank(booklet[carne::obs_sn])) continue;
        const std::string tipo = booklet.padded(carne::tipo);
        // D and U both count as money. There is no `else` towards the cheques, so a `tipo` holding
        // D and C is summed in both.
        if (holds(tipo, 'D') || holds(tipo, 'U')) money += common::bookletReceived(booklet);
        if (!holds(tipo, 'C')) continue;
        // Issued on the 10th and due on the 11th, the difference is 1 and it is an ordinary
        // cheque; due on the 12th it is 2 and post-dated.
        const bool dated = booklet[carne::dt_venc] - booklet[carne::dt_emissao] > bookletChequeDays;
        (dated ? postDated : cheques) += common::bookletReceived(booklet);
    }
    const Decimal total = money + cheques + postDated;
    // Returning here leaves `row` as it was, so no empty heading is printed.
    if (total.isZero()) return;
    out.at(row++, 0, " C A R N E");
    out.at(row++, 0, "CARNE  - Dinheiro ", crz(money));
    out.at(row++, 0, "         Cheque   ", crz(cheques));
    out.at(row++, 0, "         Ch.Pre   ", crz(postDated));
    out.at(row++, 0, "                   --------------");
    out.at(row++, 0, "TOTAL                 ", crz(total));
}

// Fills rows 0 to 4 of the current page. `previous` is the balance before the whole range, so each
// page repeats the same figure and none carries forward the page before it.
void pageHeader(print::PlacedText& out, const common::Station& station, const CashFlowRequest& request,
                const CashOptions& options, Decimal previous) {
    out.at(0, 0, "\x0F", " F L U  X O   D E   C A I X A   A N A L I T I C O ", "  Filial:", station.emp(), " ate ",
           request.lastBranch, " Data Hoje:", station.day().toString());
    out.at(1, 1, "Data Fluxo:", request.range.first.toString(), " Hora:", station.clock().now().timeText());
    out.at(2, 1, "Saldo Anterior ");
    out.at(2, 18, formatFixed(previous, numberWidth, 2));
    out.at(4, 0, "Emissao    Venc.");
    out.at(4, 24, "Codigo");
    out.at(4, 30, " Historico ");
    out.at(4, 80, options.creditCaption);
    out.at(4, 89, options.debitCaption);
}

}  // namespace

std::string cashFlowReport(const common::Station& station, const CashFlowRequest& request, const CashOptions& options) {
    common::SecuredTables tables{common::tableFoldersOf(station)};
    // All three tables are changed further down: `caixa` is packed, `fluxo` refilled and `carne`
    // completed. Securing them in one step first means a failure throws before any of that has
    // begun.
    tables.secure(std::array{&data::caixa::table, &fluxo::table, &data::carne::table}).orThrow();
    tables[data::caixa::table].pack();
    Decimal previous;
    for (const Row& entry : tables[data::caixa::table].rows()) {
        // The opening balance takes the station's own company and stops the day before the range;
        // an entry dated on the first day is left out.
        if (entry[data::caixa::emp] != station.emp() || entry[data::caixa::dt_emissao] >= request.range.first) continue;
        previous += entry[data::caixa::receber] - entry[data::caixa::apagar];
    }

    const std::vector<Row> movements = fillFlow(tables, station, request);
    print::PlacedText out;
    Decimal received;
    Decimal paid;
    int row = lastRowWithoutMovements;
    for (std::size_t index = 0; index < movements.size(); ++index) {
        // Movements 0, 49, 98 and so on open a page. The first needs no eject, and an empty list
        // never gets here, so it prints its totals without a page header.
        if (index % rowsOnPage == 0) {
            if (index > 0) out.eject();
            pageHeader(out, station, request, options, previous);
            row = firstMovementRow;
        } else {
            ++row;
        }
        const Row& movement = movements[index];
        out.at(row, 0, movement[fluxo::dt_emissao].toString());
        out.at(row, 10, movement[fluxo::dt_venc].toString());
        out.at(row, 24, movement[fluxo::codigo]);
        out.at(row, 32, movement[fluxo::historico]);
        out.at(row, 75, formatNumber(movement[fluxo::receber], amount));
        out.at(row, 85, formatNumber(movement[fluxo::apagar], amount));
        out.at(row, 97, movement.padded(fluxo::numero), " ", movement.padded(fluxo::cheque), " ",
               movement.padded(fluxo::tipo));
        received += movement[fluxo::receber];
        paid += movement[fluxo::apagar];
    }
    row += 2;
    out.at(row, 0, "Total");
    out.at(row, 75, formatNumber(received, amount));
    out.at(row, 85, formatNumber(paid, amount));
    row += 2;
    out.at(row, 1, "Saldo Atual ");
    // An opening balance of 200 with 150 received and 30 paid closes at 320.
    out.at(row, 15, formatFixed(previous + received - paid, numberWidth, 2));
    ++row;

    Decimal receivedOnTheDay;
    if (request.outsideTheCash) {
        for (const Row& title : station.open(receber::table).rows()) {
            // Counts what was paid on the first day of the range only, even when the range is
            // longer. Without the option the sum stays zero and its line is not printed.
            if (inBranches(title[receber::emp], request) && title[receber::dt_pag] == request.range.first) {
                receivedOnTheDay += title[receber::pago];
            }
        }
    }
    salesByLetter(out, row, sumLetters(station, request, options), receivedOnTheDay);
    bookletBlock(tables, out, row);
    out.at(row, 0, spaces(29));
    return out.text();
}

void showCashFlow(common::Station& station) {
    // The form starts from today and the station's own company, and its fields write directly into
    // this request.
    CashFlowRequest request{{station.day(), station.day()}, station.emp(), station.emp(), false};
    std::string outside = "N";
    forms::Form form{station.desktop(), "f_anal", "Fluxo de Caixa Analitico"};
    form.date("Data Inicial  ", request.range.first);
    form.date("Data Final    ", request.range.last);
    form.text("Filial Inicial ", request.firstBranch, 2);
    form.text("Filial Final   ", request.lastBranch, 2);
    // Leaving this last field accepts the form. The answer is put in upper case, so a typed "s"
    // matches the "S" tested below; any other answer means no.
    form.text("Relacionar titulos recebidos e pagos fora caixa", outside, 1).upper().onLeave([&] {
        return form.accept();
    });
    // A form that is given up ends here, before a table is changed or the print file is replaced.
    if (!form.run()) return;
    request.outsideTheCash = outside == "S";
    common::savePrintFile(station, cashFlowReport(station, request, station.kept<CashOptions>()));
    common::showTextReport(station, "Fluxo de Caixa Analitico");
}

}  // namespace orvak::finance
