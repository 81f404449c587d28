/*
 * Loads the sale headers, sellers, customer names and receivable counts when built, then answers
 * the commission reports from them. The numbered rules in `passes` decide whether a sale counts
 * under the filters given to the constructor, and a report picks the rules it needs by listing
 * them. Rates, names and sort order rest on the same loaded rows, while the lines of `saida` are
 * read again for each piece count.
 */
#include "data/tables/cliente.h"
#include "data/tables/config.h"
#include "data/tables/notasaid.h"
#include "data/tables/receber.h"
#include "data/tables/saida.h"
#include "data/tables/venda.h"
#include "platform/base/text.h"
#include "reports/commissions.h"

namespace orvak::reports {
namespace {

using tables::Row;
namespace notasaid = data::notasaid;

constexpr int defaultDays = 30;
/// The instalments that count; a sale's slots 13 to 20 are not looked at.
constexpr int countedInstalments = 12;
constexpr std::size_t saleNumberWidth = 7;

}  // namespace

CommissionFilters commissionDefaults(const common::Station& station) {
    CommissionFilters filters{station.day() - defaultDays, station.day(), "", "", "", ""};
    // The rows come in `byNumero` order, so the range runs from the first seller to the last. With
    // no sellers both ends stay empty.
    for (const Row& seller : station.open(data::venda::table).rows(data::venda::byNumero)) {
        if (filters.firstSeller.empty()) filters.firstSeller = seller[data::venda::numero];
        filters.lastSeller = seller[data::venda::numero];
    }
    return filters;
}

CommissionRules::CommissionRules(const common::Station& station, const CommissionFilters& filters)
    : station_{station}, filters_{filters}, ownRate_{station.config()[data::config::cominf] == "S"} {
    headers_ = station.open(notasaid::table).rows().toVector();
    for (const Row& seller : station.open(data::venda::table).rows()) {
        // `try_emplace` keeps the first row when a code occurs twice.
        sellers_.try_emplace(seller[data::venda::numero], seller);
    }
    for (const Row& customer : station.open(data::cliente::table).rows()) {
        customers_.try_emplace(customer[data::cliente::codigo], customer[data::cliente::nm_cli]);
    }
    for (const Row& title : station.open(data::receber::table).rows()) {
        // Titles of one sale share its first seven characters: "0001234A" and "0001234B" both
        // count under "0001234". Rule 10 looks up the padded `nota`, so the two keys must have the
        // same length.
        ++receivables_[left(title.padded(data::receber::numero), saleNumberWidth)];
    }
}

bool CommissionRules::passes(const Row& sale, int rule) const {
    const std::string firstType = sale.padded(notasaid::tipo1);
    switch (rule) {
        case 1: {
            // The sum is tested, not each slot: 100 and -100 give 0 and the sale fails.
            Decimal instalments;
            for (int slot = 1; slot <= countedInstalments; ++slot) {
                instalments += sale.value("valor" + std::to_string(slot)).number();
            }
            return instalments > 0;
        }
        case 2:
            return !isOneOf(sale[notasaid::tipo], {"E", "O"});
        case 3:
            return !firstType.starts_with('P');
        case 4:
            // Both ends of the period count.
            return sale[notasaid::data] >= filters_.first && sale[notasaid::data] <= filters_.last;
        case 5:
            return sale[notasaid::emp] == station_.emp();
        case 6:
            // The codes compare as text, padded to one width, so "9" sorts after "10".
            return sale.padded(notasaid::vendedor) >= padRight(filters_.firstSeller, notasaid::vendedor.width) &&
                   sale.padded(notasaid::vendedor) <= padRight(filters_.lastSeller, notasaid::vendedor.width);
        case 7:
            return sale[notasaid::baixaf] != "N";
        case 8:
            // An empty load list or payment type sets no limit. The type in rule 9 matches as a
            // prefix: "D" accepts "DP".
            return filters_.loadList.empty() || trim(sale[notasaid::romaneio]) == trim(filters_.loadList);
        case 9:
            return filters_.paymentType.empty() || firstType.starts_with(filters_.paymentType);
        case 10:
            return receivables_.contains(sale.padded(notasaid::nota));
        default:
            // There are ten rules; a number beyond them lets nothing pass.
            return false;
    }
}

bool CommissionRules::passes(const Row& sale, std::initializer_list<int> rules) const {
    // Stops at the first rule that fails; an empty list passes.
    return std::ranges::all_of(rules, [&](int rule) { return passes(sale, rule); });
}

bool CommissionRules::isReturn(const Row& sale) {
    return sale[notasaid::cd_fiscal].starts_with('1');
}

// The pointer leads into `sellers_`, so it must not outlive this object.
const Row* CommissionRules::seller(const std::string& code) const {
    const auto found = sellers_.find(code);
    return found == sellers_.end() ? nullptr : &found->second;
}

Decimal CommissionRules::rate(const Row& sale, const std::string& sellerCode) const {
    // With `cominf` at "S" the sale's own rate applies and `sellerCode` is ignored. Otherwise a
    // seller without a row gets zero.
    if (ownRate_) return sale[notasaid::comissao];
    const Row* row = seller(sellerCode);
    return row ? (*row)[data::venda::comissao] : Decimal{};
}

std::string CommissionRules::customerName(const std::string& code) const {
    const auto found = customers_.find(code);
    return found == customers_.end() ? std::string{} : found->second;
}

Decimal CommissionRules::pieces(const Row& sale, bool soldOnly) const {
    namespace saida = data::saida;
    Decimal sum;
    const tables::Table lines = station_.open(saida::table);
    for (const Row& line : lines.matching(saida::byNotaCliente, {sale[notasaid::nota], sale[notasaid::cliente]})) {
        if (!soldOnly || line[saida::tipo_c_d] == "C") sum += line[saida::quantidade];
    }
    return sum;
}

std::vector<Row> CommissionRules::bySellerAndCustomer(std::vector<Row> sales) const {
    sortStably(sales, [&](const Row& sale) {
        // Padding the name keeps the sale number from mixing with it in the joined key.
        return sale.padded(notasaid::vendedor) + padRight(customerName(sale[notasaid::cliente]), 40) +
               sale.padded(notasaid::nota);
    });
    return sales;
}

}  // namespace orvak::reports
