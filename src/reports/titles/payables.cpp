/*
 * Builds the work tables of the three payables reports from the `apagar` rows. Each function lets
 * `titlesWhere` pick the rows by a list of conditions, sorts them, and copies them line by line
 * into a table whose columns are addressed by the enums of the header. Supplier names come from a
 * `Suppliers` lookup loaded once per call. The due and paid lists share their columns and
 * `fillPayable`, and add up their total while filling; the expenses have their own columns and no
 * total. Final orders rest on stable sorts, so an earlier order survives among equal keys.
 */
#include "reports/titles/payables.h"

#include "data/tables/apagar.h"
#include "data/tables/forneced.h"
#include "data/tables/plano.h"
#include "platform/base/text.h"

namespace orvak::reports {
namespace {

namespace apagar = data::apagar;
namespace forneced = data::forneced;
using tables::Row;

/// The cash screens post their payments under this code, their description standing for the supplier.
constexpr std::string_view cashCode = "CAIXA";
// Supplier names are cut to this length in all three reports, and so is the cash description in
// the paid list; the expenses allow a cash description the longer length below.
constexpr std::size_t supplierNameLength = 22;
constexpr std::size_t cashNameLength = 28;

// The order must match `payableLine`, whose values serve as column indexes. The account columns
// come last so that the table without them keeps the same indexes for the rest; `descplano` and
// `conta` must not be stored there.
std::vector<WorkField> payableFields(bool withAccount) {
    std::vector<WorkField> fields{textField("codigo", 7),  textField("fornecedor", 30), dateField("dt_emissao"),
                                  textField("numero", 11), numberField("valor", 11, 2), dateField("dt_venc"),
                                  textField("pedido", 7),  textField("banco", 5),       textField("cheque", 10),
                                  textField("obs", 30),    textField("tipo", 1)};
    if (withAccount) {
        fields.push_back(textField("descplano", 30));
        fields.push_back(textField("conta", 8));
    }
    return fields;
}

// Holds the suppliers by code for the length of one report. A code that is not registered falls
// back to the empty row `none_` and so yields a blank name, and the payable is still listed.
class Suppliers {
public:
    explicit Suppliers(const common::Station& station)
        : rows_{rowsByCode(station, forneced::table, forneced::codigo)}, none_{forneced::table} {}

    std::string nameOf(const Row& payable) const {
        return left(rowOf(rows_, payable[apagar::codigo], none_)[forneced::nm_for], supplierNameLength);
    }

private:
    std::map<std::string, Row> rows_;
    Row none_;
};

// Trailing blanks of the stored code are ignored, so a padded "CAIXA  " still matches.
bool isCash(const Row& payable) {
    return trimRight(payable[apagar::codigo]) == cashCode;
}

// Copies what the due and paid lists have in common. It leaves `valor` to the caller, because one
// list shows the amount owed and the other the amount paid.
void fillPayable(const WorkTable& table, WorkTable::Row& line, const Row& payable, const std::string& name) {
    using namespace payableLine;
    table.store(line, codigo, payable[apagar::codigo]);
    table.store(line, fornecedor, name);
    table.store(line, dt_emissao, payable[apagar::dt_emissao]);
    table.store(line, numero, payable[apagar::numero]);
    table.store(line, dt_venc, payable[apagar::dt_venc]);
    table.store(line, banco, payable[apagar::banco]);
    table.store(line, cheque, payable[apagar::cheque]);
    table.store(line, obs, payable[apagar::historico]);
    table.store(line, tipo, payable[apagar::tipo]);
}

std::string textOf(const WorkTable::Row& line, std::size_t field) {
    return std::get<std::string>(line[field]);
}

}  // namespace

PayableList payablesDueIn(const common::Station& station, const PayableFilters& filters) {
    // The conditions must all hold, and a blank supplier, type or account restricts nothing. There
    // is no condition on the branch.
    std::vector<Row> payables = titlesWhere(station, apagar::table,
                                            {isOpen(), dueIn(filters.period), fieldIs(apagar::codigo, filters.supplier),
                                             typeBegins(filters.type), fieldIs(apagar::conta, filters.account)});
    sortStably(payables, [](const Row& payable) { return sortable(payable[apagar::dt_venc]); });
    // The account columns are filled only when the list is restricted to one account. Every line
    // then has that same account, so a single lookup of its name before the loop is enough; an
    // account not found leaves the name blank.
    const bool withAccount = !isBlank(filters.account);
    std::string accountName;
    if (withAccount) {
        const auto account = station.open(data::plano::table).find(data::plano::byCodigo, filters.account);
        if (account) accountName = account->get(data::plano::descricao);
    }
    PayableList list{WorkTable{payableFields(true)}};
    const Suppliers suppliers{station};
    for (const Row& payable : payables) {
        WorkTable::Row& line = list.table.append();
        fillPayable(list.table, line, payable, suppliers.nameOf(payable));
        // Interest is part of what is owed: 200 with 1.10 of interest is listed, and added to the
        // total, as 201.10.
        const Decimal owed = payable[apagar::valor] + payable[apagar::juros];
        list.table.store(line, payableLine::valor, owed);
        if (withAccount) {
            list.table.store(line, payableLine::descplano, accountName);
            list.table.store(line, payableLine::conta, filters.account);
        }
        list.total += owed;
    }
    if (filters.layout == "2") {
        using namespace payableLine;
        // The code is padded to its full 7 characters so that the date always starts at the same
        // place in the key; otherwise a shorter code would be compared with its date against the
        // rest of a longer code. Lines equal in both keep the order they had.
        sortStably(list.table.rows(), [](const WorkTable::Row& line) {
            return padRight(textOf(line, codigo), 7) + sortable(std::get<Date>(line[dt_venc]));
        });
    }
    return list;
}

PayableList payablesPaidIn(const common::Station& station, const PayableFilters& filters) {
    // Any type that begins with this text passes, so "C" also takes "CH", and a blank filter takes
    // every type.
    const std::string letter = trim(filters.type);
    std::vector<Row> payables =
        titlesWhere(station, apagar::table,
                    {paidIn(filters.period), fieldIs(apagar::codigo, filters.supplier),
                     [&letter](const Row& payable) { return trim(payable[apagar::tipo]).starts_with(letter); }});
    // This order by supplier is the secondary one: the stable sort by payment date at the end
    // keeps it among the payments of one day.
    sortStably(payables, [](const Row& payable) { return payable.padded(apagar::codigo); });
    PayableList list{WorkTable{payableFields(false)}};
    const Suppliers suppliers{station};
    for (const Row& payable : payables) {
        const std::string description = left(payable[apagar::historico], supplierNameLength);
        // A cash payment shows its description in place of the supplier. Without a description it
        // falls back to the name registered under the cash code.
        const bool described = isCash(payable) && !isBlank(description);
        WorkTable::Row& line = list.table.append();
        fillPayable(list.table, line, payable, described ? description : suppliers.nameOf(payable));
        // The issue date column carries the payment date in this list. The store must come after
        // `fillPayable`, which writes the issue date there, and the final sort relies on it.
        list.table.store(line, payableLine::dt_emissao, payable[apagar::dt_pag]);
        list.table.store(line, payableLine::valor, payable[apagar::pago]);
        list.total += payable[apagar::pago];
    }
    sortStably(list.table.rows(),
               [](const WorkTable::Row& line) { return sortable(std::get<Date>(line[payableLine::dt_emissao])); });
    return list;
}

WorkTable expensesIssuedIn(const common::Station& station, const PayableFilters& filters) {
    // Unlike the other two lists, this one is bound to the station's branch and takes paid and
    // open instalments alike.
    std::vector<Row> payables =
        titlesWhere(station, apagar::table,
                    {issuedIn(filters.period), ofBranch(station.emp()), fieldIs(apagar::codigo, filters.supplier)});
    // The padded parts keep a fixed width, so description, supplier and due date are compared one
    // after the other. Blank descriptions come first.
    sortStably(payables, [](const Row& payable) {
        return payable.padded(apagar::historico) + payable.padded(apagar::codigo) + sortable(payable[apagar::dt_venc]);
    });
    using namespace expenseLine;
    // The columns follow `expenseLine`. The third one is the payment date here, where
    // `payableLine` has the issue date, so the indexes of the two enums must not be mixed.
    WorkTable table{{textField("codigo", 7), textField("fornecedor", 30), dateField("dt_pag"), textField("numero", 11),
                     numberField("valor", 11, 2), dateField("dt_venc"), textField("pedido", 7), textField("banco", 5),
                     textField("cheque", 10), textField("obs", 30), textField("tipo", 1), numberField("juros", 12, 2),
                     numberField("pago", 12, 2), dateField("datam")}};
    const Suppliers suppliers{station};
    for (const Row& payable : payables) {
        WorkTable::Row& line = table.append();
        // A cash payment takes its description even when that is blank; there is no fall back to
        // the registered name as in the paid list.
        const std::string name =
            isCash(payable) ? left(payable[apagar::historico], cashNameLength) : suppliers.nameOf(payable);
        table.store(line, codigo, payable[apagar::codigo]);
        table.store(line, fornecedor, name);
        table.store(line, dt_pag, payable[apagar::dt_pag]);
        table.store(line, numero, payable[apagar::numero]);
        table.store(line, valor, payable[apagar::valor]);
        table.store(line, dt_venc, payable[apagar::dt_venc]);
        table.store(line, banco, payable[apagar::banco]);
        table.store(line, cheque, payable[apagar::cheque]);
        table.store(line, obs, payable[apagar::historico]);
        table.store(line, juros, payable[apagar::juros]);
        table.store(line, pago, payable[apagar::pago]);
        table.store(line, datam, payable[apagar::datam]);
    }
    return table;
}

}  // namespace orvak::reports
