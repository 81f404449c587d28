/*
 * Chooses the CFOP and CSOSN of a sale's line, and the rate code for the fiscal printer. The
 * purpose of the sale selects a table, whose rows are read afresh at each call; an ordinary sale
 * then looks at the customer's state and at the product's own codes. Nothing is written here:
 * `forProduct` tells the caller when the product should keep the result.
 */
#include "sales/sale/tax_codes.h"

#include "data/tables/cfiscal.h"
#include "data/tables/cfopestor.h"
#include "data/tables/cfopnfdc.h"
#include "data/tables/cfopnfdf.h"
#include "data/tables/cfopnfe.h"
#include "data/tables/config.h"
#include "data/tables/estoque.h"
#include "data/tables/filial.h"
#include "platform/base/text.h"
#include "sales/sale/customers.h"

namespace orvak::sale {
namespace {

namespace codes = data::cfopnfe;
namespace estoque = data::estoque;
using tables::Row;

constexpr int standardRate = 17;

const tables::TableDef& tableFor(const Sale& sale) {
    switch (sale.terms.purpose) {
        case Purpose::customerReturn:
            return data::cfopnfdc::table;
        case Purpose::supplierReturn:
            return data::cfopnfdf::table;
        case Purpose::reversal:
            return data::cfopestor::table;
        case Purpose::sale:
            break;
    }
    return *sale.policy().taxCodes;
}

// The pointer leads into `rows`, so it is good only while that vector lives and is not changed.
const Row* firstWith(const std::vector<Row>& rows, const tables::TextField& field, std::string_view text) {
    const auto found = std::ranges::find(rows, text, [&](const Row& row) { return row[field]; });
    return found == rows.end() ? nullptr : &*found;
}

// Rows of the other purpose tables and of the product pass through here too, so all of them must
// answer to these two fields of `cfopnfe`.
TaxCodes codesOf(const Row& row, bool forProduct = false) {
    return {row[codes::cfop], row[codes::csosn], forProduct};
}

// With rows 5102, 5405 and 6102 in this order, 6102 is taken. There is no fallback to an in-state
// code.
Result<TaxCodes> interstateCodes(const std::vector<Row>& offered) {
    for (const Row& row : offered) {
        if (row[codes::cfop].starts_with('6')) return codesOf(row);
    }
    return refusal("CFOP de venda interestadual não cadastrada na tabela [CFOPNFE] <Favor contactar suporte> ");
}

}  // namespace

Result<TaxCodes> taxCodesOf(const Sale& sale, const Row& product) {
    const common::Station& station = sale.station();
    const std::vector<Row> offered = station.open(tableFor(sale)).rows().toVector();
    if (sale.terms.purpose != Purpose::sale) return codesOf(offered.empty() ? product : offered.front());

    if (sale.policy().followsCustomerState) {
        if (isBlank(station.filial()[data::filial::uf])) {
            return refusal("Favor cadastrar a UF do emitente tabela [FILIAL  CAMPO <UF>] <Favor contactar suporte> ");
        }
        // A walk-in or a customer who is not found is treated as living in the state.
        const auto customer = findCustomer(station, sale.terms.customer);
        if (customer && !sale.isWalkIn() && !livesInState(station, *customer)) return interstateCodes(offered);
    }
    if (offered.empty()) return codesOf(product);

    // The CFOP only decides whether the CSOSN may choose; the row chosen can have another CFOP, as
    // 5102 with 500 yields 5405.
    const bool known = firstWith(offered, codes::cfop, product[estoque::cfop]) != nullptr;
    const Row* chosen = known ? firstWith(offered, codes::csosn, product[estoque::csosn]) : nullptr;
    return codesOf(chosen ? *chosen : offered.front(), true);
}

std::string printerRateOf(const Sale& sale, const Row& product) {
    namespace cfiscal = data::cfiscal;
    std::string rate = product[estoque::cf];
    if (!sale.policy().mendsPrinterRate || sale.settings()[data::config::trabsint] != "S") return rate;
    // This printer knows exempt, substituted and untaxed goods by itself.
    if (sale.settings()[data::config::mimpres] == "FS345120" && isOneOf(trim(rate), {"II", "FF", "NN"})) return rate;

    const std::vector<Row> rates = sale.station().open(cfiscal::table).rows().toVector();
    // Either column may know the code. Otherwise the first row at 17 % supplies its `cf`, and
    // without such a row the product's code stays.
    if (firstWith(rates, cfiscal::nicf, rate) || firstWith(rates, cfiscal::cf, rate)) return rate;
    const auto standard = std::ranges::find(rates, standardRate, [](const Row& row) { return row[cfiscal::al]; });
    return standard == rates.end() ? rate : standard->get(cfiscal::cf);
}

}  // namespace orvak::sale
