/*
 * Builds the billing table in two ways: billedInstalments writes a line for each receivable title,
 * billedSales one for each sales note. Both select and sort their rows first, then fill the lines
 * with customer, pieces and ICMS, and add each line to the totals through addTotals. The pending
 * and invoiced sums come separately, from the instalment values in the note headers, through
 * addSales. Because of this they can cover more notes than the lines of the table do.
 */
#include "reports/titles/billing.h"

#include "data/tables/cliente.h"
#include "data/tables/notasaid.h"
#include "data/tables/receber.h"
#include "data/tables/saida.h"
#include "platform/base/text.h"

namespace orvak::reports {
namespace {

namespace cliente = data::cliente;
namespace notasaid = data::notasaid;
namespace receber = data::receber;
namespace saida = data::saida;
using tables::Row;

constexpr int yearOfDays = 365;
constexpr int instalmentSlots = 12;
constexpr std::size_t noteLength = 7;
/// The casual customer, whose name the sale itself carries.
constexpr std::string_view casualCustomer = "0000000";

// Lines are filled and read through the names in billedLine, which have to agree with these
// columns. addTotals takes valor, rtsai, rtsai1 and nicms as Decimal, so they must stay number
// fields. Neither function fills toticms, entr or nomefunc.
WorkTable emptyTable() {
    return WorkTable{{textField("codigo", 7), textField("nm_cli", 30), dateField("dt_emissao"), textField("numero", 11),
                      numberField("valor", 11, 2), dateField("dt_venc"), textField("vend", 3), textField("pedido", 7),
                      numberField("rtsai", 11, 3), numberField("rtsai1", 11, 3), textField("banco", 5),
                      numberField("nicms", 11, 2), numberField("toticms", 11, 2), textField("entr", 5),
                      textField("nomefunc", 20), textField("tipo", 1)}};
}

bool pending(const Row& header) {
    return header.get(notasaid::tipo1).starts_with("P");
}

Decimal instalments(const Row& header) {
    Decimal sum;
    for (int slot = 1; slot <= instalmentSlots; ++slot) sum += header[notasaid::valorN[slot]];
    return sum;
}

// The rate is a percentage: a base of 200.00 at 18 gives 36.00.
Decimal icmsOf(const Row& header) {
    return header[notasaid::basecal] * header[notasaid::icm] / 100;
}

struct Pieces {
    Decimal sold;
    Decimal returned;
};

/// The items of every note, in the order note, customer, type and product.
std::map<std::string, std::vector<Row>> itemsByNote(const common::Station& station) {
    // The table is read once and grouped under the padded note number, so piecesOf can look up
    // each line's note without reading it again.
    std::map<std::string, std::vector<Row>> items;
    for (const Row& item : station.open(saida::table).rows()) items[item.padded(saida::nota)].push_back(item);
    for (auto& [note, rows] : items) {
        // Within a customer, type C sorts before D, which puts the sold items ahead of the returns
        // as piecesOf expects.
        sortStably(rows, [](const Row& item) {
            return item.padded(saida::cliente) + item.padded(saida::tipo_c_d) + item.padded(saida::codigo);
        });
    }
    return items;
}

/// From the note's first item: the run of sold items, then the run of returns that follows it.
Pieces piecesOf(const std::map<std::string, std::vector<Row>>& items, const std::string& note) {
    Pieces pieces;
    // Cut and padded to seven characters to match the padded keys of itemsByNote: "12" is looked
    // up as "12" and five blanks. An unknown note gives zero pieces.
    const auto found = items.find(padRight(left(note, noteLength), noteLength));
    if (found == items.end()) return pieces;
    auto item = found->second.begin();
    // Each loop stops at the first item of another type. With C 5, C 3, D 2 and then C 4 of a
    // second customer, sold is 8 and returned is 2; the 4 is not reached.
    for (; item != found->second.end() && item->get(saida::tipo_c_d) == "C"; ++item) {
        pieces.sold += (*item)[saida::quantidade];
    }
    for (; item != found->second.end() && item->get(saida::tipo_c_d) == "D"; ++item) {
        pieces.returned += (*item)[saida::quantidade];
    }
    return pieces;
}

// The separator is part of the test: "000123/1" passes, "000123/11" and "000123/2" do not.
// Trailing blanks are removed first, since they would hide the ending.
bool firstInstalment(const std::string& number) {
    const std::string kept = trimRight(number);
    return kept.ends_with("/1") || kept.ends_with("\\1");
}

void addTotals(Billing& billing, const WorkTable::Row& line) {
    using namespace billedLine;
    billing.total += std::get<Decimal>(line[valor]);
    // Returns are taken off, so 10 sold and 2 returned add 8 pieces.
    billing.pieces += std::get<Decimal>(line[rtsai]) - std::get<Decimal>(line[rtsai1]);
    billing.icms += std::get<Decimal>(line[nicms]);
}

void addSales(Billing& billing, const std::vector<Row>& headers) {
    // The chosen total is itself the target of the addition, so each header goes into one of the
    // two and never both.
    for (const Row& header : headers) (pending(header) ? billing.pending : billing.invoiced) += instalments(header);
}

}  // namespace

BillingFilters billingDefaults(Date day) {
    // The year is counted in days, so a leap day shifts it: from 10 March 2024 it goes back to 11
    // March 2023. The second period is the given day alone.
    return {{day - yearOfDays, day + yearOfDays}, {day, day}};
}

Billing billedInstalments(const common::Station& station, const BillingFilters& filters) {
    std::vector<TitleTest> tests{ofBranch(station.emp()), issuedIn(filters.issued), dueIn(filters.due),
                                 typeBegins(filters.type)};
    if (isBlank(filters.customer)) {
        // Titles whose customer code begins with CAIXA are left out unless a customer is asked for
        // by code.
        tests.push_back([](const Row& title) { return !title.get(receber::codigo).starts_with("CAIXA"); });
    } else {
        tests.push_back(fieldIs(receber::codigo, filters.customer));
    }
    std::vector<Row> titles = titlesWhere(station, receber::table, tests);
    // Fields are padded before they are joined, so that a short name can't run into the code after
    // it. Titles of one customer then follow by due date.
    sortStably(titles, [](const Row& title) {
        return title.padded(receber::emp) + title.padded(receber::nm_cli) + title.padded(receber::codigo) +
               sortable(title[receber::dt_venc]);
    });

    const auto customers = rowsByCode(station, cliente::table, cliente::codigo);
    const auto sales = rowsByCode(station, notasaid::table, notasaid::nota);
    const auto items = itemsByNote(station);
    const Row noCustomer{cliente::table};
    const Row noSale{notasaid::table};
    Billing billing{emptyTable()};
    WorkTable& table = billing.table;
    for (const Row& title : titles) {
        if (!isBlank(filters.romaneio) && trimRight(title[receber::romaneio]) != trimRight(filters.romaneio)) continue;
        const Row& sale = rowOf(sales, title[receber::pedido], noSale);
        using namespace billedLine;
        WorkTable::Row& line = table.append();
        table.store(line, codigo, title[receber::codigo]);
        // The sale's own name is used only if it has one; otherwise even the casual customer's
        // name comes from the customer table.
        const bool casual = trimRight(title[receber::codigo]) == casualCustomer && !isBlank(sale[notasaid::nome]);
        table.store(line, nm_cli,
                    casual ? trim(sale[notasaid::nome])
                           : rowOf(customers, title[receber::codigo], noCustomer).get(cliente::nm_cli));
        table.store(line, dt_emissao, title[receber::dt_emissao]);
        table.store(line, numero, title[receber::numero]);
        table.store(line, valor, title[receber::valor]);
        table.store(line, dt_venc, title[receber::dt_venc]);
        table.store(line, vend, sale[notasaid::vendedor]);
        table.store(line, pedido, title[receber::pedido]);
        // The pieces belong to the whole note, so only its first instalment carries them. A note
        // of 10 pieces in three instalments would otherwise count 30.
        if (firstInstalment(title[receber::numero])) {
            const Pieces pieces = piecesOf(items, title[receber::pedido]);
            table.store(line, rtsai, pieces.sold);
            table.store(line, rtsai1, pieces.returned);
        }
        table.store(line, banco, title[receber::banco]);
        table.store(line, nicms, icmsOf(sale));
        table.store(line, tipo, title[receber::tipo]);
        addTotals(billing, line);
    }
    // These sums depend on the issue period and the branch alone; the customer, type, due date and
    // romaneio filters do not narrow them.
    addSales(billing,
             titlesWhere(station, notasaid::table,
                         {[&filters](const Row& header) { return filters.issued.holds(header[notasaid::data]); },
                          fieldIs(notasaid::emp, station.emp(), false)}));
    return billing;
}

Billing billedSales(const common::Station& station, const BillingFilters& filters) {
    const auto customers = rowsByCode(station, cliente::table, cliente::codigo);
    const bool narrowed = !isBlank(filters.type) || !isBlank(filters.customer);
    std::vector<Row> selected;
    for (const Row& header : station.open(notasaid::table).rows()) {
        if (header.get(notasaid::tipo) == "C" || trimRight(header[notasaid::emp]) != trimRight(station.emp())) continue;
        // A blank type trims to an empty text, which begins every type, so it lets them all
        // through.
        if (!header.get(notasaid::tipo).starts_with(trim(filters.type))) continue;
        if (!isBlank(filters.customer) && trimRight(header[notasaid::cliente]) != trimRight(filters.customer)) continue;
        // With a type or customer filter, datal must lie in the period here and data must lie in
        // it again below. Without one, only data is tested.
        if (narrowed && !filters.issued.holds(header[notasaid::datal])) continue;
        // Works on a copy because the name is replaced by the one in the customer table, and the
        // sort below uses it. A customer not found there keeps the name on the note.
        Row copy = header;
        const auto customer = customers.find(trimRight(header[notasaid::cliente]));
        if (customer != customers.end()) copy.set(notasaid::nome, customer->second.get(cliente::nm_cli));
        selected.push_back(std::move(copy));
    }
    // With both type and customer given, the note number comes before the date in the order;
    // otherwise the date decides within a customer.
    const bool byNote = !isBlank(filters.type) && !isBlank(filters.customer);
    sortStably(selected, [byNote](const Row& header) {
        return header.padded(notasaid::emp) + header.padded(notasaid::nome) +
               (byNote ? header.padded(notasaid::nota) : std::string{}) + header.padded(notasaid::cliente) +
               sortable(header[notasaid::datal]);
    });

    const auto items = itemsByNote(station);
    Billing billing{emptyTable()};
    WorkTable& table = billing.table;
    std::vector<Row> ofPeriod;
    for (const Row& header : selected) {
        if (!filters.issued.holds(header[notasaid::data])) continue;
        // Collected before the romaneio test, so the pending and invoiced sums cover the whole
        // selection of the period even when the table shows a single note.
        ofPeriod.push_back(header);
        // Here the romaneio filter is compared with the note number, whereas billedInstalments
        // compares it with the title's romaneio field.
        if (!isBlank(filters.romaneio) && trimRight(header[notasaid::nota]) != trimRight(filters.romaneio)) continue;
        using namespace billedLine;
        WorkTable::Row& line = table.append();
        table.store(line, codigo, header[notasaid::cliente]);
        table.store(line, nm_cli, trim(header[notasaid::nome]));
        table.store(line, dt_emissao, header[notasaid::data]);
        table.store(line, numero, header[notasaid::nota]);
        table.store(line, pedido, header[notasaid::nota]);
        table.store(line, valor, header[notasaid::total]);
        table.store(line, tipo, header[notasaid::tipo]);
        table.store(line, vend, header[notasaid::vendedor]);
        table.store(line, nicms, icmsOf(header));
        // A note has a single line here, so its pieces are stored without the first-instalment
        // test.
        const Pieces pieces = piecesOf(items, header[notasaid::nota]);
        table.store(line, rtsai, pieces.sold);
        table.store(line, rtsai1, pieces.returned);
        addTotals(billing, line);
    }
    addSales(billing, ofPeriod);
    return billing;
}

}  // namespace orvak::reports
