/*
 * Selects titles from the receivables table, joins each with its customer and seller, and fills
 * the work tables that the reports print. Both due reports follow one path: dueSelection narrows
 * the table, walk totals that selection, drops what is not to be listed and writes a line per
 * remaining title, and the calling function may then put the lines in another order. Received
 * titles take a shorter path, selected by payment date. Columns are addressed by number, so the
 * field lists built here and the enums in the header must keep the same order.
 */
#include "reports/titles/receivables.h"

#include "data/tables/cliente.h"
#include "data/tables/receber.h"
#include "data/tables/tbpag.h"
#include "data/tables/venda.h"
#include "platform/base/text.h"

namespace orvak::reports {
namespace {

namespace cliente = data::cliente;
namespace receber = data::receber;
using tables::Row;

// A fixed count of days, not a calendar year: from 10 March 2024 it reaches back to 11 March 2023,
// because 29 February lies between.
constexpr int yearOfDays = 365;

// The position of a field here must equal its value in dueLine, since lines are written and read
// by that number: valor is the fifth entry, index 4. The by-seller columns go at the end so that
// the first sixteen keep their index in both tables.
std::vector<WorkField> dueFields(bool bySeller) {
    std::vector<WorkField> fields{
        textField("codigo", 7),      textField("nm_cli", 30),   dateField("dt_emissao"),   textField("numero", 11),
        numberField("valor", 11, 2), dateField("dt_venc"),      textField("vend", 3),      textField("pedido", 7),
        textField("banco", 5),       textField("cheque", 12),   textField("nomevend", 20), textField("tipo", 1),
        textField("fone", 18),       textField("nf_fiscal", 7), textField("obsc1", 60),    textField("pg", 1)};
    if (bySeller) {
        fields.push_back(textField("formapag", 15));
        fields.push_back(textField("uf_cli", 2));
        fields.push_back(textField("cid_cli", 20));
        fields.push_back(dateField("datansc"));
        // The width follows the stored column, whereas obsc1, filled from the same column, is
        // fixed at 60.
        fields.push_back(textField("XOBS", receber::obsc.width));
    }
    return fields;
}

/// The names that a title's row looks up: its customer and its seller.
struct Parties {
    // Both tables are mapped by code once, at construction, so a lookup per title is a map search
    // and not another table read.
    explicit Parties(const common::Station& station)
        : customers{rowsByCode(station, cliente::table, cliente::codigo)},
          sellers{rowsByCode(station, data::venda::table, data::venda::numero)},
          noCustomer{cliente::table},
          noSeller{data::venda::table} {}

    // The row returned belongs to this object, so a caller may hold the reference only while the
    // Parties lives. An unknown code gives the empty noCustomer row, which leaves the customer's
    // name blank on the line.
    const Row& customerOf(const Row& title) const { return rowOf(customers, title[receber::codigo], noCustomer); }
    std::string sellerOf(const Row& title) const {
        return rowOf(sellers, title[receber::vend], noSeller)[data::venda::nome];
    }

    std::map<std::string, Row> customers;
    std::map<std::string, Row> sellers;
    Row noCustomer;
    Row noSeller;
};

/// Steps of the copy that every due report narrows: the branch, then the dates or the delivery list, the seller, the
/// type and the customer.
std::vector<Row> dueSelection(const common::Station& station, const DueFilters& filters, TitleTest type) {
    std::vector<TitleTest> tests{ofBranch(station.emp())};
    // A delivery list replaces both date ranges: list 0000777 brings in a title due on 20 April
    // even when the due range is one day in March. Seller, type and customer still narrow it.
    if (isBlank(filters.romaneio)) {
        tests.push_back(dueIn(filters.due));
        tests.push_back(issuedIn(filters.issued));
    } else {
        tests.push_back(fieldIs(receber::romaneio, filters.romaneio));
    }
    tests.push_back(fieldIs(receber::vend, filters.seller));
    tests.push_back(std::move(type));
    tests.push_back(fieldIs(receber::codigo, filters.customer));
    return titlesWhere(station, receber::table, tests);
}

/// The open titles of the selection, not of the excluded operation, by due date, stored name and number.
std::vector<Row> openOfSelection(const std::vector<Row>& selection, const DueFilters& filters) {
    const std::string excluded = trimRight(filters.exceptOperation);
    std::vector<Row> open = filtered(selection, [&excluded](const Row& title) {
        // The test for an empty filter matters: without it, a blank filter would drop the titles
        // whose own operation is blank.
        return isOpen()(title) && (excluded.empty() || trimRight(title[receber::ope]) != excluded);
    });
    // One string serves as the key, so each part needs a fixed width for the comparison to go
    // field by field. The name is the one stored in the title, which may differ from the customer
    // table's name that the line shows.
    sortStably(open, [](const Row& title) {
        return sortable(title[receber::dt_venc]) + title.padded(receber::nm_cli) + title.padded(receber::numero);
    });
    return open;
}

// Name and phone come from the customer table and the seller's name from the seller table; the
// other values are the title's own. The name is cut to the 30 characters of its field.
void fillDueLine(const WorkTable& table, WorkTable::Row& line, const Row& title, const Parties& parties) {
    using namespace dueLine;
    const Row& customer = parties.customerOf(title);
    table.store(line, codigo, title[receber::codigo]);
    table.store(line, nm_cli, customer[cliente::nm_cli]);
    table.store(line, dt_emissao, title[receber::dt_emissao]);
    table.store(line, numero, title[receber::numero]);
    table.store(line, valor, title[receber::valor]);
    table.store(line, dt_venc, title[receber::dt_venc]);
    table.store(line, vend, title[receber::vend]);
    table.store(line, banco, title[receber::banco]);
    table.store(line, cheque, title[receber::cheque]);
    table.store(line, nomevend, parties.sellerOf(title));
    table.store(line, tipo, title[receber::tipo]);
    table.store(line, fone, customer[cliente::fone_cli]);
    table.store(line, nf_fiscal, title[receber::nf_fiscal]);
    table.store(line, obsc1, title[receber::obsc]);
}

/// The first payment type whose code begins with the title's type, both without surrounding blanks.
std::string paymentName(const std::vector<Row>& paymentTypes, const std::string& type) {
    const std::string wanted = trim(type);
    for (const Row& paymentType : paymentTypes) {
        // The code must begin with the title's type, not the reverse: type "C" finds code "C", but
        // type "CH" does not and gives an empty name. Among several matches, table order decides.
        if (trim(paymentType[data::tbpag::codigo]).starts_with(wanted)) return paymentType[data::tbpag::desc];
    }
    return {};
}

DueTitles walk(const common::Station& station, const DueFilters& filters, const std::vector<Row>& selection,
               bool bySeller) {
    DueTitles result{WorkTable{dueFields(bySeller)}};
    // Summed before openOfSelection and the note filter remove anything, so paid titles and the
    // excluded operation count here but not in listed.
    result.allOfPeriod = sumOf(selection, receber::valor);
    const Parties parties{station};
    std::vector<Row> paymentTypes;
    if (bySeller) {
        for (const Row& paymentType : station.open(data::tbpag::table).rows()) paymentTypes.push_back(paymentType);
    }
    for (const Row& title : openOfSelection(selection, filters)) {
        // Applied this late, the note filter shrinks the table and listed but leaves allOfPeriod
        // as it was.
        if (filters.withNote == "S" && isBlank(title[receber::nf_fiscal])) continue;
        WorkTable& table = result.table;
        WorkTable::Row& line = table.append();
        fillDueLine(table, line, title, parties);
        if (bySeller) {
            const Row& customer = parties.customerOf(title);
            table.store(line, dueLine::formapag, paymentName(paymentTypes, title[receber::tipo]));
            table.store(line, dueLine::uf_cli, customer[cliente::uf_cli]);
            table.store(line, dueLine::cid_cli, customer[cliente::cid_cli]);
            table.store(line, dueLine::datansc, customer[cliente::datac]);
            table.store(line, dueLine::XOBS, title[receber::obsc]);
        }
        result.listed += title[receber::valor];
    }
    // Uses the due range even when a delivery list has replaced it in the selection of titles.
    result.payables = payablesDue(station, filters.due);
    return result;
}

// The field must hold text: std::get throws std::bad_variant_access for a date or a number. The
// same holds for dates in dateKey.
std::string textOf(const WorkTable::Row& line, std::size_t field) {
    return std::get<std::string>(line[field]);
}

std::string dateKey(const WorkTable::Row& line, std::size_t field) {
    return sortable(std::get<Date>(line[field]));
}

}  // namespace

DueFilters dueDefaults(Date day) {
    DueFilters filters;
    filters.issued = {day - yearOfDays, day + yearOfDays};
    filters.due = {day, day};
    filters.exceptOperation = "99";
    return filters;
}

DueFilters dueAfterRun(const DueFilters& typed, Date day) {
    DueFilters filters = dueDefaults(day);
    // The defaults have just set "99" again; clearing it makes the next run list that operation
    // too, unless it is typed anew.
    filters.exceptOperation.clear();
    filters.romaneio = typed.romaneio;
    filters.toHtml = typed.toHtml;
    filters.withNote = typed.withNote;
    filters.layout = typed.layout;
    return filters;
}

DueTitles dueTitles(const common::Station& station, const DueFilters& filters) {
    DueTitles result = walk(station, filters, dueSelection(station, filters, typeBegins(filters.type)), false);
    // The HTML page is printed by due date whatever the layout, so its lines keep the order from
    // walk.
    if (filters.layout == "2" && filters.toHtml != "H") {
        using namespace dueLine;
        // Padding to the field width keeps the date aligned behind the code. The sort is stable,
        // so titles of one customer and day stay by stored name and number.
        sortStably(result.table.rows(), [](const WorkTable::Row& line) {
            return padRight(textOf(line, codigo), 7) + dateKey(line, dt_venc);
        });
    }
    return result;
}

DueTitles dueTitlesBySeller(const common::Station& station, const DueFilters& filters) {
    const std::string typed = trim(filters.type);
    // Captures the trimmed letters by value, so the test does not depend on this local once it is
    // moved into the list of tests.
    const TitleTest type = [typed](const Row& title) { return trim(title[receber::tipo]).starts_with(typed); };
    DueTitles result = walk(station, filters, dueSelection(station, filters, type), true);
    using namespace dueLine;
    sortStably(result.table.rows(), [](const WorkTable::Row& line) {
        return padRight(textOf(line, vend), 3) + padRight(textOf(line, nm_cli), 30) + dateKey(line, dt_venc);
    });
    return result;
}

// The name holds no year, so March of any year gives PLREC3.xls.
std::string dueSpreadsheetName(Date day) {
    return "PLREC" + std::to_string(day.month()) + ".xls";
}

const std::vector<std::string>& dueSpreadsheetColumns() {
    static const std::vector<std::string> columns{"nm_cli", "dt_venc", "valor", "fone", "tipo", "pg"};
    return columns;
}

WorkTable receivedTitles(const common::Station& station, const ReceivedFilters& filters) {
    std::vector<Row> titles = titlesWhere(station, receber::table,
                                          {ofBranch(station.emp()), paidIn(filters.paid),
                                           fieldIs(receber::vend, filters.seller), typeBegins(filters.type)});
    sortStably(titles, [](const Row& title) {
        return sortable(title[receber::dt_pag]) + title.padded(receber::nm_cli) + title.padded(receber::numero);
    });
    using namespace receivedLine;
    // This order must match receivedLine. There is no cheque column, so nomevend is 9 here but 10
    // in dueLine; the two enums are not interchangeable.
    WorkTable table{{textField("codigo", 7), textField("nm_cli", 30), dateField("dt_emissao"), textField("numero", 11),
                     numberField("valor", 11, 2), dateField("dt_venc"), textField("vend", 3), textField("pedido", 7),
                     textField("banco", 5), textField("nomevend", 20), textField("tipo", 1), textField("fone", 18),
                     dateField("dtpago")}};
    const Parties parties{station};
    for (const Row& title : titles) {
        const Row& customer = parties.customerOf(title);
        WorkTable::Row& line = table.append();
        table.store(line, codigo, title[receber::codigo]);
        table.store(line, nm_cli, customer[cliente::nm_cli]);
        table.store(line, dt_emissao, title[receber::dt_emissao]);
        table.store(line, numero, title[receber::numero]);
        // The line's valor holds the amount paid: a title of 40 settled with 41.50 shows 41.50.
        table.store(line, valor, title[receber::pago]);
        table.store(line, dt_venc, title[receber::dt_venc]);
        table.store(line, vend, title[receber::vend]);
        table.store(line, banco, title[receber::banco]);
        table.store(line, nomevend, parties.sellerOf(title));
        table.store(line, tipo, title[receber::tipo]);
        table.store(line, fone, customer[cliente::fone_cli]);
        table.store(line, dtpago, title[receber::dt_pag]);
    }
    // Sorted again because the line carries the customer table's name, while the first sort used
    // the stored one. Unregistered customers have a blank name and so come first within their
    // payment date.
    sortStably(table.rows(), [](const WorkTable::Row& line) {
        return dateKey(line, dtpago) + padRight(textOf(line, nm_cli), 30) + padRight(textOf(line, numero), 11);
    });
    return table;
}

}  // namespace orvak::reports
