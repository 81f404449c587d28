/*
 * Turns the account documents of a period into paged text, employee by employee, and offers the
 * screen that asks for the period. employeeAccountText filters the rows, sorts them by employee
 * code and cuts them into runs. It hands each run to one AccountText, which places the lines,
 * starts pages and adds up money and minutes. The sort has to come before the cutting, or an
 * employee's documents would be spread over several accounts. The screen writes the result to a
 * file and shows it.
 */
#include "reports/employee_account.h"

#include "common/text/time_arithmetic.h"
#include "data/tables/contafun.h"
#include "data/tables/empresa.h"
#include "data/tables/funciona.h"
#include "lookups/engine/list_beside.h"
#include "lookups/parties.h"
#include "platform/base/picture.h"
#include "platform/base/text.h"
#include "platform/print/placed_text.h"
#include "reports/frame/report_screen.h"
#include "reports/frame/roads.h"
#include "reports/frame/work_table.h"

namespace orvak::reports {
namespace {

using tables::Row;
namespace contafun = data::contafun;
namespace funciona = data::funciona;

constexpr int pageLines = 55;
constexpr int firstRowLine = 7;
constexpr std::size_t ruleWidth = 100;
constexpr std::string_view amountPicture = "999,999.99";
constexpr std::string_view condensed = "\x0F";

/// "08:00" is 480 minutes; a blank time is none.
int minutesOf(const std::string& time) {
    // Reads characters 0-1 and 3-4 and skips the colon between them: "17:30" is 17 * 60 + 30 =
    // 1050.
    return static_cast<int>(leadingInteger(mid(time, 0, 2)) * 60 + leadingInteger(mid(time, 3, 2)));
}

// Two spells less the ha time: 08:00 to 12:00, 00:30 off, 13:00 to 17:30 is 240 - 30 + 270 = 480
// minutes. A start without its end makes the result negative, 08:00 alone being -480, and
// hoursText shows the sign.
int workedMinutes(const Row& row) {
    const auto of = [&](const tables::TextField& field) { return minutesOf(row.padded(field)); };
    return of(contafun::hf) - of(contafun::hi) - of(contafun::ha) + of(contafun::hf1) - of(contafun::hi1);
}

// Decides both the column headings and the layout of the row. A row with money is a money row even
// when its times are filled.
bool isHoursRow(const Row& row) {
    return (row[contafun::pago] + row[contafun::valor]).isZero();
}

// Padded fields keep blank times as wide as filled ones, so the columns stay under their headings.
std::string times(const Row& row) {
    return row.padded(contafun::hi) + "  " + row.padded(contafun::hf) + "  " + row.padded(contafun::ha) + "  " +
           row.padded(contafun::hi1) + "  " + row.padded(contafun::hf1);
}

// Builds the whole text, one call of employee() per employee and then text(). It keeps references
// to the station and the filters, so both must outlive it.
class AccountText {
public:
    AccountText(const common::Station& station, const EmployeeAccountFilters& filters)
        : station_{station}, filters_{filters}, register_{station.open(funciona::table)} {}

    // The rows must not be empty and must share one code, since the first row's code stands for
    // them all.
    void employee(const std::vector<Row>& rows) {
        ++employees_;
        // Marks the page as full, so the first document brings a new heading.
        line_ = pageLines;
        // Looked up before the loop because heading() prints it. A code missing from the register
        // leaves it empty; the documents are still printed, under a heading with a blank name and
        // code.
        employee_ = register_.find(funciona::byCodigo, {rows.front()[contafun::codigo]});
        Decimal credits;
        Decimal debits;
        int minutes = 0;
        for (const Row& row : rows) {
            // Checked before a row is placed, so a page begins only when a document needs it: 48
            // documents make one page, 49 make two. The row that opens the page chooses between
            // hours and money headings.
            if (line_ >= pageLines) heading(isHoursRow(row));
            document(row);
            credits += row[contafun::pago];
            debits += row[contafun::valor];
            // Times on money rows count too: a debit with 08:00 to 09:00 adds 60 minutes.
            minutes += workedMinutes(row);
            ++line_;
        }
        const int last = line_ - 1;
        out_.at(last + 3, 4, "Valor para Acertar  ", formatNumber(credits - debits, amountPicture));
        if (minutes != 0) out_.at(last + 5, 4, "Total de Horas Trabalhadas ", hoursText(minutes));
    }

    std::string text() const { return employees_ == 0 ? std::string{} : out_.text(); }

private:
    /// Its rows lie above those of the page before, so it starts a page.
    void heading(bool hours) {
        out_.at(0, 1, condensed, station_.empresa().padded(data::empresa::nome),
                "   Acerto De Pagamento de funcionario   Filial:", station_.emp());
        out_.at(1, 0, "Emissao: ", station_.clock().today().toString(), "  Periodo:", filters_.first.toString(),
                "  a  ", filters_.last.toString());
        // Blanks of the fields' own widths stand in for an unknown employee, so the line keeps its
        // shape.
        const std::string name = employee_ ? employee_->padded(funciona::nome) : spaces(funciona::nome.width);
        const std::string code = employee_ ? employee_->padded(funciona::codigo) : spaces(funciona::codigo.width);
        out_.at(2, 0, "Funcionario:", name, " ", code);
        out_.at(3, 0, std::string(ruleWidth, '-'));
        out_.at(4, 0, "Documento");
        out_.at(4, 13, "Emissao");
        if (hours) {
            out_.at(4, 24, "Hi       Hf      Ha       hi      hf     Horas Trab. ");
        } else {
            out_.at(4, 27, "Credito");
            out_.at(4, 36, "Debito");
            out_.at(4, 48, "Obs");
        }
        out_.at(5, 0, std::string(ruleWidth, '-'));
        // Moves past the heading, so that document() writes the pending row below it.
        line_ = firstRowLine;
    }

    // Writes at line_ without moving it; employee() advances it afterwards.
    void document(const Row& row) {
        out_.at(line_, 0, row.padded(contafun::numero));
        out_.at(line_, 13, row[contafun::dt_emissao].toString());
        if (isHoursRow(row)) {
            out_.at(line_, 24, times(row), "  ", hoursText(workedMinutes(row)));
            return;
        }
        out_.at(line_, 24, formatNumber(row[contafun::pago], amountPicture));
        out_.at(line_, 36, formatNumber(row[contafun::valor], amountPicture));
        out_.at(line_, 48, trim(row[contafun::obs]));
        // The first start time alone decides whether a money row shows its times.
        if (!isBlank(row[contafun::hi])) out_.at(line_, 80, times(row));
    }

    const common::Station& station_;
    const EmployeeAccountFilters& filters_;
    tables::Table register_;
    std::optional<Row> employee_;
    print::PlacedText out_;
    // The line for the next document; at pageLines or beyond, a heading is due first.
    int line_ = pageLines;
    int employees_ = 0;
};

}  // namespace

std::string hoursText(int minutes) {
    // `minhora`'s text with a colon after its three hour characters; a negative time keeps its sign.
    constexpr std::size_t hourCharacters = 3;
    // The sign is taken off here and put back in front: -30 becomes "00030" and then "-000:30".
    const std::string text = common::hoursAndMinutes(std::abs(minutes));
    return (minutes < 0 ? "-" : "") + text.substr(0, hourCharacters) + ":" + text.substr(hourCharacters);
}

std::string employeeAccountText(const common::Station& station, const EmployeeAccountFilters& filters) {
    std::vector<Row> rows;
    for (const Row& row : station.open(contafun::table).rows()) {
        const Date issued = row[contafun::dt_emissao];
        // Documents without a date are left out; both ends of the period are included.
        if (issued.empty() || issued < filters.first || issued > filters.last) continue;
        if (!isBlank(filters.employee) && row[contafun::codigo] != trim(filters.employee)) continue;
        rows.push_back(row);
    }
    // The sort is stable and looks at the code alone, so an employee's documents keep their table
    // order, not a date order.
    sortStably(rows, [](const Row& row) { return row.padded(contafun::codigo); });
    AccountText text{station, filters};
    // Codes 1, 1, 1, 2, 9 give the runs [0,3), [3,4) and [4,5). A row equals itself, so next moves
    // at least one on: no run is empty and the loop ends.
    for (std::size_t first = 0; first < rows.size();) {
        std::size_t next = first;
        while (next < rows.size() && rows[next][contafun::codigo] == rows[first][contafun::codigo]) ++next;
        text.employee(
            {rows.begin() + static_cast<std::ptrdiff_t>(first), rows.begin() + static_cast<std::ptrdiff_t>(next)});
        first = next;
    }
    return text.text();
}

// The callbacks hold filters and name by reference, so these locals must live as long as the
// screen.
void showEmployeeAccount(common::Station& station) {
    EmployeeAccountFilters filters{"", station.day(), station.day()};
    std::string name;
    ReportScreen screen{station, "func1", "Relatório de Funcionario"};
    forms::Panel& row = screen.fields().row();
    // A code field: the arrows and page keys keep the focus.
    auto& code = row.text("Codigo:", filters.employee, 5).keys(forms::keys::noArrows);
    // F2 lists the employees.
    lookups::lookupBeside(
        code, [&station] { return lookups::employeeList(station); }, funciona::codigo);
    code.onLeave([&] {
        // Cleared first, so a refused or blank code does not keep the previous employee's name
        // beside it. Blank is accepted and means every employee.
        name.clear();
        if (isBlank(filters.employee)) return forms::Verdict::goOn();
        const auto employee = station.open(funciona::table).find(funciona::byCodigo, {trim(filters.employee)});
        if (!employee) {
            // The answer makes no difference: yes or no, the code is cleared and the focus stays.
            std::ignore = station.desktop().ask("Código inválido", forms::Buttons::yesNo);
            filters.employee.clear();
            return forms::Verdict::stay();
        }
        name = employee->get(funciona::nome);
        return forms::Verdict::goOn();
    });
    row.display("", name, 40);
    screen.fields().date("Data Inicial", filters.first);
    screen.runsOnLeaving(screen.fields().date("Data Final", filters.last), forms::keys::anyKey);
    screen.report([&] { showInWordPad(station, "teste.txt", employeeAccountText(station, filters)); });
    screen.show();
}

}  // namespace orvak::reports
