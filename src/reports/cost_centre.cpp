/*
 * Builds the balance of a period by account as a text of placed lines, writes it to two files and
 * opens it in the configured editor. `showCostCentre` gathers the request; `costCentreReport` then
 * brings the reference dates of the period's payments into line, reads the tables into `Books`,
 * puts the amounts on a copy of the chart and lets `BalanceText` lay out the pages. The order
 * matters, since each step uses what the one before it has left. A run therefore also changes
 * stored data: the payables' reference dates and the chart's copy.
 */
#include "reports/cost_centre.h"

#include "data/tables/apagar.h"
#include "data/tables/cliente.h"
#include "data/tables/config.h"
#include "data/tables/filial.h"
#include "data/tables/forneced.h"
#include "data/tables/operacao.h"
#include "data/tables/plano.h"
#include "data/tables/receber.h"
#include "platform/base/encoding.h"
#include "platform/base/picture.h"
#include "platform/base/text.h"
#include "platform/forms/form.h"
#include "platform/os/shell.h"
#include "platform/print/control_codes.h"
#include "platform/print/placed_text.h"
#include "reports/frame/report_screen.h"
#include "reports/frame/work_table.h"

namespace orvak::reports {
namespace {

using tables::Row;
namespace plano = data::plano;
namespace apagar = data::apagar;
namespace receber = data::receber;

// Lies past `pageEnd`, so the first `roomFor` starts a page with its heading before any account is
// placed.
constexpr int firstLine = 65;
constexpr int pageEnd = 59;
constexpr int summaryRoom = 54;
constexpr std::size_t ruleWidth = 80;
constexpr std::size_t descriptionWidth = 34;
// An entry's text starts at column 21 and so ends by column 63, clear of the amount at 65.
constexpr std::size_t listedWidth = 43;

const std::string rule(ruleWidth, '-');

// Cuts by position, "05/03/2026" to "05/03/26", and so depends on `toString` giving a four-digit
// year at the end.
std::string twoDigitYear(Date day) {
    return day.toString().substr(0, 6) + day.toString().substr(8, 2);
}

// Both ends count. An empty date is never within, which keeps titles without a payment date out of
// the lists chosen by `dt_pag`.
bool within(Date day, Date first, Date last) {
    return !day.empty() && day >= first && day <= last;
}

// The first three characters decide, so callers pass the padded field; a code that stands after
// three blanks counts as none.
bool hasAccount(const std::string& account) {
    return !isBlank(left(account, 3));
}

/// What a run reads: the receipts and payments of the period, the chart's copy, the names.
struct Books {
    std::vector<Row> receipts;               ///< R: paid in the period, with an account
    // Keeps rows without an account, unlike the other two lists, because `badAccounts` has to
    // report them.
    std::vector<Row> payments;               ///< P1: paid in the period
    std::vector<Row> referenced;             ///< P2: of the period by reference date, with an account
    std::vector<Row> chart;                  ///< the copy, in code order
    std::map<std::string, Decimal> targets;  ///< `meta`, by code
};

// Matches the trimmed code exactly and leaves sub-accounts to `rolledUp`. An account without rows
// gets zero.
Decimal sumByAccount(const std::vector<Row>& rows, const tables::TextField& account, const tables::NumberField& amount,
                     const std::string& code) {
    Decimal sum;
    for (const Row& row : rows) {
        if (trim(row[account]) == trim(code)) sum += row[amount];
    }
    return sum;
}

/// Every payable paid in the period counts in the period of its payment.
void referencePayments(const common::Station& station, Date first, Date last) {
    tables::Table payables = station.open(apagar::table);
    for (const Row& payable : payables.rows()) {
        // A payable paid on 05/03 with reference date 20/02 is moved to 05/03, and a later run for
        // February no longer finds it by reference date. Where the two dates agree nothing is
        // written.
        if (!within(payable[apagar::dt_pag], first, last) || payable[apagar::dt_ref] == payable[apagar::dt_pag])
            continue;
        // One that another station holds keeps its reference.
        std::ignore = payables.update(payable, [](Row& row) { row.set(apagar::dt_ref, row[apagar::dt_pag]); });
    }
}

Books readBooks(const common::Station& station, const CostCentreRequest& request) {
    Books books;
    for (const Row& title : station.open(receber::table).rows()) {
        if (within(title[receber::dt_pag], request.first, request.last) && hasAccount(title.padded(receber::conta))) {
            books.receipts.push_back(title);
        }
    }
    for (const Row& payable : station.open(apagar::table).rows()) {
        // The two dates are tested apart, so one payable can enter both lists: `payments` feeds
        // the financial amounts, `referenced` the economic ones and the listed entries.
        if (within(payable[apagar::dt_pag], request.first, request.last)) books.payments.push_back(payable);
        if (within(payable[apagar::dt_ref], request.first, request.last) && hasAccount(payable.padded(apagar::conta))) {
            books.referenced.push_back(payable);
        }
    }
    const auto byAccount = [](const tables::TextField& account) {
        // The returned lambda refers to the field itself, which must therefore outlive the sort,
        // as the fields of `receber` and `apagar` do.
        return [&account](const Row& row) { return row.padded(account); };
    };
    sortStably(books.receipts, byAccount(receber::conta));
    sortStably(books.payments, byAccount(apagar::conta));
    sortStably(books.referenced, byAccount(apagar::conta));
    // Code order is needed by `balance`, which compares each account with the one before it.
    books.chart = station.open(plano::table).rows(plano::byCodigo).toVector();
    // When a code occurs twice the first target stays, since `try_emplace` leaves an existing key
    // alone.
    for (const Row& account : books.chart) books.targets.try_emplace(account[plano::codigo], account[plano::meta]);
    return books;
}

/// Each account's own amount plus those of all its sub-accounts, the accounts whose codes begin with its own.
std::vector<Decimal> rolledUp(const std::vector<Row>& chart, const std::vector<Decimal>& own) {
    // Adds from `own` and never from `rolled`, so nothing counts twice: with 10 on account 1, 5 on
    // 101 and 2 on 10101, they get 17, 7 and 2. A code begins with itself, which brings in its own
    // amount; a blank code would gather the whole chart. `own` must hold one amount per chart row,
    // in the same order.
    std::vector<Decimal> rolled;
    for (const Row& account : chart) {
        const std::string code = trim(account[plano::codigo]);
        Decimal sum;
        for (std::size_t other = 0; other < chart.size(); ++other) {
            if (trim(chart[other][plano::codigo]).starts_with(code)) sum += own[other];
        }
        rolled.push_back(sum);
    }
    return rolled;
}

/// The period's amounts on the chart's copy, which is written anew beside `plano`.
void fillChart(const common::Station& station, const CostCentreRequest& request, Books& books) {
    std::vector<Decimal> financial;
    std::vector<Decimal> economic;
    for (const Row& account : books.chart) {
        const std::string code = account[plano::codigo];
        // Receipts and payments are added together by `pago`; neither is subtracted.
        financial.push_back(sumByAccount(books.receipts, receber::conta, receber::pago, code) +
                            sumByAccount(books.payments, apagar::conta, apagar::pago, code));
        economic.push_back(sumByAccount(books.referenced, apagar::conta, apagar::pago, code));
    }
    // Rolling up has to wait until each account has its own amount, because an account's sum also
    // takes those of rows further down the chart.
    financial = rolledUp(books.chart, financial);
    economic = rolledUp(books.chart, economic);
    // The first day of the period picks the column: a run from 15/03 to 14/04 puts its whole
    // amount in `vl_fin03`. The other months' columns keep what was read from `plano`.
    const std::string month = zeroPadded(request.first.month(), 2);
    for (std::size_t index = 0; index < books.chart.size(); ++index) {
        Row& account = books.chart[index];
        account.set(plano::vl_fin, financial[index]).set(plano::vl_eco, economic[index]);
        account.setValue("vl_fin" + month, financial[index]);
        const Decimal divisor = account[plano::n_dias] + account[plano::quant_m] + account[plano::nfun];
        // An economic amount of 600 over 30 + 0 + 0 gives 20. When the three fields add up to
        // zero, `rateio` stays as read, which also avoids dividing by zero.
        if (divisor > 0) account.set(plano::rateio, economic[index] / divisor);
    }
    // Just the last two characters of `monthYear` enter the name: branch 00 with 03/26 gives
    // PL000026, the same for each month of that year.
    const std::string name = "PL" + station.emp() + station.emp() + right(request.monthYear, 2);
    tables::TableFile copy{station.files(), station.folders().network / name};
    const tables::Table chart = station.open(plano::table);
    copy.create(chart.layout()).appendAll(books.chart);
}

// Keeps references to the station, the request and the books, which must live until `write`
// returns. `line_` is the next free line of the page and is carried from the balance on to the
// operations. The text gathers in `out_`, so an object serves for one `write`.
class BalanceText {
public:
    BalanceText(const common::Station& station, const CostCentreRequest& request, const Books& books)
        : station_{station}, request_{request}, books_{books} {}

    // `badAccounts` counts its own lines and leaves `line_` untouched, so the balance still opens
    // a page; `operations` goes on where the balance stopped.
    std::string write() {
        badAccounts();
        balance();
        operations();
        return out_.text();
    }

private:
    void badAccounts() {
        Decimal sum;
        bool headed = false;
        int line = 1;
        // Called before each bad entry but writes once, as `std::exchange` sets the flag and
        // returns its old value. Without bad entries there is no heading.
        const auto heading = [&] {
            if (!std::exchange(headed, true))
                out_.at(line++, 0, "Registro no contas a pagar com Contas em Branco ou  invalida");
        };
        for (const Row& payable : books_.payments) {
            const std::string account = payable.padded(apagar::conta);
            const std::string start = "Fornecedor  codigo -> " + payable.padded(apagar::codigo) + "numero do titulo " +
                                      payable.padded(apagar::numero);
            const std::string paid = formatNumber(payable[apagar::pago], "999,999.99");
            // A blank account or one that reads as zero is caught here; any other is looked up
            // among the chart's codes. Accounts found there reach the `continue`, so the total
            // covers just the payments listed.
            if (leadingInteger(trim(account)) == 0) {
                heading();
                out_.at(line++, 0, start, " Conta ", isBlank(account) ? "Conta em Branco" : account, "  valor->", paid);
            } else if (!books_.targets.contains(trim(account))) {
                heading();
                out_.at(line++, 0, start, " Conta invalida ", account, " Valor ->", paid);
            } else {
                continue;
            }
            sum += payable[apagar::pago];
        }
        if (sum > 0) out_.at(line, 80, "Total -> ", formatNumber(sum, "99999,999.99"));
    }

    void pageHeading(const std::string& caption) {
        const Row branch = station_.filial();
        // The balance starts a page of its own, and each page after it.
        out_.eject();
        out_.at(0, 1, print::control::condensedOff, branch.padded(data::filial::nome), "   Filial:", station_.emp(),
                "    ", station_.emp());
        out_.at(1, 20, "BALANCO DO PERIODO ");
        out_.at(2, 1, "PERIODO:", twoDigitYear(request_.first), "  a  ", twoDigitYear(request_.last));
        out_.at(3, 0, caption);
        out_.at(4, 0, rule);
        line_ = 5;
    }

    void roomFor(const std::string& caption) {
        if (line_ >= pageEnd) pageHeading(caption);
    }

    std::string balanceCaption() const {
        return request_.summary ? "Conta      Descricao                          Valor     Meta       Diferenca"
                                : "Conta      Cheque      /  Descricao                                   Valor";
    }

    void balance() {
        std::string previous;
        for (const Row& account : books_.chart) {
            roomFor(balanceCaption());
            const std::string code = account.padded(plano::codigo);
            const std::string trimmed = trim(code);
            // A group opens at the first account, and where a code neither continues the previous
            // one nor has its length. From 1 to 101 and from 101 to 102 nothing opens; from 10101
            // to 102 a group does.
            const bool opens =
                previous.empty() || (!trimmed.starts_with(trim(previous)) && trimmed.size() != trim(previous).size());
            accountLine(account, opens);
            previous = code;
            if (!request_.summary) details(trimmed);
        }
    }

    void accountLine(const Row& account, bool opensGroup) {
        const Decimal value = account[plano::vl_fin];
        // The target is the account's own `meta`, while `vl_fin` includes the sub-accounts, so the
        // difference compares a rolled-up value with a target that is not rolled up. A code
        // without a target counts as zero.
        const auto target = books_.targets.find(account[plano::codigo]);
        const Decimal meta = target == books_.targets.end() ? Decimal{} : target->second;
        const std::string shown = accountDisplay(account.padded(plano::codigo));
        const std::string description = left(account.padded(plano::descricao), descriptionWidth);
        if (opensGroup) {
            out_.at(line_ + 1, 0, rule, print::control::bold);
            // Leaves a blank line on each side of the rule. The bold set after the rule lasts
            // until the `boldOff` behind the difference.
            line_ += 3;
            out_.at(line_, 0, print::control::condensedOff, shown);
            out_.at(line_, 10, description);
            out_.at(line_, 42, formatNumber(value, "99999999.99"));
            out_.at(line_, 56, formatNumber(meta, "9999999.99"));
            out_.at(line_, 67, formatNumber(value - meta, "9999999.99"), print::control::boldOff);
            out_.at(++line_, 80, print::control::boldOff);
        } else {
            out_.at(line_, 0, shown);
            out_.at(line_, 10, description);
            out_.at(line_, 42, formatNumber(value, "9999,999.99"));
            out_.at(line_, 54, formatNumber(meta, "99999999.99"));
            out_.at(line_, 67, formatNumber(value - meta, "99999999.99"));
            out_.at(line_, 80, print::control::boldOff);
        }
        ++line_;
    }

    void details(const std::string& code) {
        const tables::Table suppliers = station_.open(data::forneced::table);
        const tables::Table customers = station_.open(data::cliente::table);
        bool any = false;
        // These entries are chosen by reference date, the account's value by payment date. A
        // payable referenced in the period but paid outside it is listed here without being part
        // of the value.
        for (const Row& payable : books_.referenced) {
            if (trim(payable[apagar::conta]) != code) continue;
            roomFor("Conta      Cheque      /  Descricao                                   Valor ");
            std::string about = payable[apagar::historico];
            // Four blanks at the start are enough for the supplier's name to replace the history;
            // a receipt's history has to be blank throughout. A code without a supplier leaves the
            // text empty.
            if (isBlank(left(payable.padded(apagar::historico), 4))) {
                const auto supplier = suppliers.find(data::forneced::byCodigo, {payable[apagar::codigo]});
                about = supplier ? supplier->get(data::forneced::nm_for) : std::string{};
            }
            // `detailLine` cuts this text at 43 characters. With the cheque in front the cut falls
            // on the history; for receipts, where the cheque comes last, a long history pushes it
            // out.
            detailLine("", payable[apagar::conta], payable[apagar::dt_pag],
                       payable.padded(apagar::cheque) + " / " + about,
                       formatNumber(payable[apagar::pago], "9999,999.99"));
            any = true;
        }
        if (any) out_.at(line_++, 0, rule, print::control::bold);
        any = false;
        for (const Row& title : books_.receipts) {
            if (trim(title[receber::conta]) != code) continue;
            roomFor("Conta      Cheque      /  Descricao                                   Valor    Meta ");
            std::string about = title[receber::historico];
            if (isBlank(about)) {
                const auto customer = customers.find(data::cliente::byCodigo, {title[receber::codigo]});
                about = customer ? customer->get(data::cliente::nm_cli) : std::string{};
            }
            detailLine(print::control::boldOff, title[receber::conta], title[receber::dt_pag],
                       about + " / " + title.padded(receber::cheque), formatNumber(title[receber::pago], "999,999.99"));
            any = true;
        }
        if (any) out_.at(line_++, 0, rule, print::control::bold);
    }

    void detailLine(std::string_view lead, const std::string& account, Date paid, const std::string& about,
                    const std::string& amount) {
        out_.at(line_, 0, lead);
        out_.at(line_, 2, account);
        out_.at(line_, 12, twoDigitYear(paid));
        out_.at(line_, 21, left(about, listedWidth));
        out_.at(line_, 65, amount);
        ++line_;
    }

    void operations() {
        constexpr std::string_view caption =
            "CONTA                           CREDITO                DEBITO        TOTAL";
        if (line_ > summaryRoom) {
            line_ = pageEnd + 1;
        } else {
            out_.at(line_++, 0, caption);
            out_.at(line_++, 0, rule);
        }
        for (const Row& operation : station_.open(data::operacao::table).rows()) {
            if (line_ >= pageEnd) {
                out_.at(3, 0, caption);
                out_.at(4, 0, rule);
                line_ = 5;
            }
            const std::string code = operation[data::operacao::codigo];
            Decimal credit;
            Decimal debit;
            // Adds up `valor`, where the chart takes `pago`. Both lists were read without the
            // titles that lack an account, so those do not count here either. An operation without
            // titles still gets its line, with zeros.
            for (const Row& title : books_.receipts) {
                if (title[receber::ope] == code) credit += title[receber::valor];
            }
            for (const Row& payable : books_.referenced) {
                if (payable[apagar::ope] == code) debit += payable[apagar::valor];
            }
            out_.at(line_, 1, operation.padded(data::operacao::codigo), " - ", operation.padded(data::operacao::desc));
            out_.at(line_, 28, formatNumber(credit, "999,999.99"));
            out_.at(line_, 50, formatNumber(debit, "999,999.99"));
            out_.at(line_, 66, formatNumber(credit - debit, "999,999.99"));
            ++line_;
        }
    }

    const common::Station& station_;
    const CostCentreRequest& request_;
    const Books& books_;
    print::PlacedText out_;
    int line_ = firstLine;
};

}  // namespace

std::string accountDisplay(const std::string& code) {
    // Padding keeps the `substr` calls within a short code. 1010203 becomes 1.01.0203, and an
    // eighth character is not shown.
    const std::string padded = padRight(code, 8);
    return padded.substr(0, 1) + "." + padded.substr(1, 2) + "." + padded.substr(3, 4);
}

std::string costCentreReport(const common::Station& station, const CostCentreRequest& request) {
    // Must come before `readBooks`, which picks `referenced` by the dates written here.
    referencePayments(station, request.first, request.last);
    Books books = readBooks(station, request);
    fillChart(station, request, books);
    return BalanceText{station, request, books}.write();
}

void showCostCentre(common::Station& station) {
    CostCentreRequest request{station.day().firstOfMonth(), station.day().lastOfMonth(), "", true};
    request.summary = station.desktop().confirm("Resumido");
    ReportScreen screen{station, "relpla", "Centro de Custo"};
    // The month names the chart's copy; it is typed once.
    bool monthTyped = false;
    auto& month = screen.fields().masked("Mes/Ano", request.monthYear, "99/99");
    month.onEnter([&] {
        // An empty field takes the current month, 03/26 in March 2026. It does not follow the
        // period typed below it.
        if (request.monthYear.empty()) {
            request.monthYear =
                zeroPadded(station.day().month(), 2) + "/" + right(std::to_string(station.day().year()), 2);
        }
    });
    month.onLeave([&] {
        monthTyped = true;
        return forms::Verdict::goOn();
    });
    // Once left, the field stays closed while this screen is open, so further runs write the same
    // copy.
    month.enabledWhen([&] { return !monthTyped; });
    screen.fields().date("Intervalo Inicial", request.first);
    // Leaving the last date runs the report, whichever key is used.
    screen.runsOnLeaving(screen.fields().date("", request.last), forms::keys::anyKey);
    screen.report([&] {
        // Converted once, so both files get the same bytes; the second is the one handed to the
        // editor.
        const std::string text = toWindows1252(costCentreReport(station, request));
        station.files().write(station.folders().textReport(), text);
        station.files().write(station.files().absolute("\\ler\\teste"), text);
        const std::string editor = trim(station.config()[data::config::editor]);
        // Without an editor the files are written and nothing is shown.
        if (!editor.empty()) std::ignore = station.shell().start({editor, {"\\LER\\teste"}, station.folders().company});
    });
    // The handlers above refer to `request` and `monthTyped`, locals of this function, so the
    // screen has to run to its end here.
    screen.show();
}

}  // namespace orvak::reports
