/*
 * Calculates the commission reports and returns them as work tables for the screens to print. Each
 * calculation builds a `CommissionRules` for the filters, picks sale headers by a list of rule
 * numbers, sorts them and stores rows with the seller, the value and the commission. The analytic
 * and daily reports also charge returns back as negative rows, to the seller of the returned sale
 * where it is found. Several steps depend on the sort before them, since sales are grouped by
 * comparing neighbours.
 */
#include "reports/commissions.h"

#include "data/tables/notasaid.h"
#include "data/tables/receber.h"
#include "data/tables/saida.h"
#include "data/tables/venda.h"
#include "platform/base/text.h"

namespace orvak::reports {
namespace {

using tables::Row;
namespace notasaid = data::notasaid;

constexpr std::size_t customerWidth = 25;
constexpr std::size_t returnedNameWidth = 12;
// Twelve characters; with a name cut to twelve the result is at most 24 and fits the 30 of
// `nm_cli`.
constexpr std::string_view returnMark = " [DEVOLUCAO]";
constexpr std::size_t billWidth = 10;

Decimal commissionOf(Decimal value, Decimal rate) {
    // The rate is a percentage: 200 at a rate of 5 gives 10.
    return value * rate / 100;
}

/// The seller's code and name as `venda` has them: blank for a code without a row.
std::pair<std::string, std::string> sellerOf(const CommissionRules& rules, const std::string& code) {
    const Row* seller = rules.seller(code);
    if (!seller) return {};
    return {(*seller)[data::venda::numero], (*seller)[data::venda::nome]};
}

/// The header among `among` whose access key the return refers to; none for a return without one.
const Row* returnedSale(const Row& sale, const std::vector<Row>& among) {
    const std::string key = trim(sale[notasaid::chaveref]);
    // Without this test an empty reference would match the first header that has no access key.
    if (key.empty()) return nullptr;
    const auto found = std::ranges::find_if(among, [&](const Row& other) { return other[notasaid::chavenf] == key; });
    // The pointer leads into `among`, which must stay unchanged while it is in use.
    return found == among.end() ? nullptr : &*found;
}

// Falls back to the return's own seller when the returned sale is not in `among`. The outcome thus
// depends on the list passed: the analytic report gives its selected sales, the daily report all
// headers.
std::string chargedSeller(const Row& sale, const std::vector<Row>& among) {
    const Row* returned = returnedSale(sale, among);
    return returned ? (*returned)[notasaid::vendedor] : sale[notasaid::vendedor];
}

std::string returnName(const CommissionRules& rules, const Row& sale) {
    return left(rules.customerName(sale[notasaid::cliente]), returnedNameWidth) + std::string{returnMark};
}

WorkTable analyticTable() {
    // The rows are filled by the positions in `analyticLine`, so the order of these columns must
    // agree with it.
    return WorkTable{{textField("vend", 3), textField("vendnome", 30), textField("nm_cli", 30), textField("nota", 7),
                      textField("codcli", 7), numberField("valor", 11, 2), numberField("total", 12, 2),
                      dateField("datacom"), textField("especie", 20), numberField("qtpecas", 10, 2)}};
}

struct AnalyticRow {
    std::string seller;
    // A reference, so the struct is good for the length of the `append` call and should not be
    // stored.
    const Row& sale;
    std::string customerName;
    Decimal value;
    Decimal commission;
    Decimal pieces;
};

void append(CommissionReport& report, const CommissionRules& rules, const AnalyticRow& line) {
    using namespace analyticLine;
    WorkTable& table = report.table;
    WorkTable::Row& row = table.append();
    // The code comes from `venda`, not from `line.seller`, so an unknown seller is stored as blank
    // and sorts ahead of the others.
    const auto [code, name] = sellerOf(rules, line.seller);
    table.store(row, seller, code);
    table.store(row, sellerName, name);
    table.store(row, customerName, line.customerName);
    table.store(row, sale, line.sale[notasaid::nota]);
    table.store(row, customer, line.sale[notasaid::cliente]);
    table.store(row, value, line.value);
    table.store(row, commission, line.commission);
    table.store(row, day, line.sale[notasaid::data]);
    table.store(row, pieces, line.pieces);
    // The amounts arrive with their sign: a sale of 500 and a return of 200 leave 300.
    report.totals.values += line.value;
    report.totals.commissions += line.commission;
    report.totals.pieces += line.pieces;
}

void appendSale(CommissionReport& report, const CommissionRules& rules, const Row& sale) {
    const std::string seller = sale[notasaid::vendedor];
    const Decimal total = sale[notasaid::total];
    // The name is cut to 25 characters. `true` limits the pieces to lines whose `tipo_c_d` is "C".
    append(report, rules,
           {seller, sale, left(rules.customerName(sale[notasaid::cliente]), customerWidth), total,
            commissionOf(total, rules.rate(sale, seller)), rules.pieces(sale, true)});
}

}  // namespace

CommissionReport analyticCommissions(const common::Station& station, const CommissionFilters& filters) {
    const CommissionRules rules{station, filters};
    std::vector<Row> selected;
    for (const Row& sale : rules.headers()) {
        // Rules 7 and 10 wait until the next loop because they apply to sales, not to returns. A
        // sale that fails them stays in `selected`, where a return can still find its seller.
        if (rules.passes(sale, {1, 2, 3, 4, 5, 6})) selected.push_back(sale);
    }
    selected = rules.bySellerAndCustomer(std::move(selected));
    CommissionReport report{analyticTable(), {}};
    // A return is charged back below, and only there.
    for (const Row& sale : selected) {
        if (!CommissionRules::isReturn(sale) && rules.passes(sale, {7, 10})) appendSale(report, rules, sale);
    }
    for (const Row& sale : selected) {
        if (!CommissionRules::isReturn(sale)) continue;
        // The search covers the selected sales, so a return of a sale from before the period is
        // charged to the seller on the return itself.
        const std::string seller = chargedSeller(sale, selected);
        const Decimal total = sale[notasaid::total];
        // A return of 200 at a rate of 5 is stored as -200 and -10. Its pieces count lines of
        // every `tipo_c_d`.
        append(report, rules,
               {seller, sale, returnName(rules, sale), -total, -commissionOf(total, rules.rate(sale, seller)),
                -rules.pieces(sale, false)});
    }
    // Returns were appended after all sales and may belong to any seller, so the rows are brought
    // together by seller again. The sort is stable: within a seller the sales keep their customer
    // order and the returns follow them.
    sortStably(report.table.rows(),
               [](const WorkTable::Row& row) { return std::get<std::string>(row[analyticLine::seller]); });
    return report;
}

CommissionReport loadListCommissions(const common::Station& station, const CommissionFilters& filters) {
    const CommissionRules rules{station, filters};
    std::vector<Row> selected;
    for (const Row& sale : rules.headers()) {
        if (rules.passes(sale, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10})) selected.push_back(sale);
    }
    CommissionReport report{analyticTable(), {}};
    // The sorted order is the final one, since no rows are added after the sales.
    for (const Row& sale : rules.bySellerAndCustomer(std::move(selected))) appendSale(report, rules, sale);
    return report;
}

WorkTable dailyCommissions(const common::Station& station, const CommissionFilters& filters) {
    namespace saida = data::saida;
    using namespace dailyLine;
    const CommissionRules rules{station, filters};
    // The same padded comparison as rule 6, repeated because the lines of `saida` do not go
    // through the rules.
    const auto inSellers = [&](const std::string& code) {
        return padRight(code, 3) >= padRight(filters.firstSeller, 3) &&
               padRight(code, 3) <= padRight(filters.lastSeller, 3);
    };
    // Sold pieces by the line's seller and its `datal`. The day rows below look them up with the
    // seller and `data` of the header.
    std::map<std::pair<std::string, Date>, Decimal> dayPieces;
    for (const Row& line : station.open(saida::table).rows()) {
        const Date closed = line[saida::datal];
        if (line[saida::tipo_c_d] != "C" || closed < filters.first || closed > filters.last) continue;
        if (!inSellers(line[saida::vendedor]) || line[saida::emp] != station.emp()) continue;
        dayPieces[{line[saida::vendedor], closed}] += line[saida::quantidade];
    }
    // A seller's day counts the sales that have a receivable, each on its own.
    std::vector<Row> sales;
    for (const Row& sale : rules.headers()) {
        // Codes that begin with 5 or 6 leave out the returns, which begin with 1 and are added in
        // the last loop.
        const bool exit = isOneOf(left(sale[notasaid::cd_fiscal], 1), {"5", "6"});
        if (exit && rules.passes(sale, {1, 2, 3, 4, 5, 6, 10})) sales.push_back(sale);
    }
    // Brings the sales of one seller and day next to each other, which the grouping loop needs: it
    // compares neighbours and would otherwise give one day several rows.
    sortStably(sales, [](const Row& sale) { return sale.padded(notasaid::vendedor) + sale[notasaid::data].ymd(); });
    WorkTable table{{textField("vend", 3), textField("vendnome", 30), textField("nm_cli", 30), textField("nota", 7),
                     dateField("data"), textField("codcli", 7), numberField("valor", 11, 2),
                     numberField("total", 12, 2), numberField("qtpecas", 12)}};
    const auto appendRow = [&](const std::string& sellerCode, const Row& sale, const std::string& number, Date day,
                               Decimal value, Decimal rate, Decimal pieceCount, const std::string& name) {
        WorkTable::Row& row = table.append();
        table.store(row, seller, sellerCode);
        table.store(row, sellerName, sellerOf(rules, sellerCode).second);
        table.store(row, customerName, name);
        // The parameters `sale`, `day` and `value` hide the columns of the same names, hence the
        // qualified names.
        table.store(row, dailyLine::sale, number);
        table.store(row, dailyLine::day, day);
        table.store(row, customer, sale[notasaid::cliente]);
        table.store(row, dailyLine::value, value);
        table.store(row, commission, commissionOf(value, rate));
        table.store(row, pieces, pieceCount);
    };
    // Each pass takes one run of sales with equal seller and day. Sales of 100 and 50 on one day
    // and 30 on the next give two rows, 150 and 30. The head matches itself, so `next` moves on by
    // at least one and the loop ends.
    for (std::size_t first = 0; first < sales.size();) {
        const Row& head = sales[first];
        const std::string sellerCode = head[notasaid::vendedor];
        const Date day = head[notasaid::data];
        Decimal sum;
        std::size_t next = first;
        for (;
             next < sales.size() && sales[next][notasaid::vendedor] == sellerCode && sales[next][notasaid::data] == day;
             ++next) {
            sum += sales[next][notasaid::total];
        }
        const auto counted = dayPieces.find({sellerCode, day});
        // The first sale of the run supplies the number, the customer code and the rate for the
        // whole sum. A day without counted lines gets zero pieces.
        appendRow(sellerCode, head, head[notasaid::nota], day, sum, rules.rate(head, sellerCode),
                  counted == dayPieces.end() ? Decimal{} : counted->second, "");
        first = next;
    }
    for (const Row& sale : rules.headers()) {
        // A return belongs to the period by its `datal`, though the row shows its `data`.
        const Date closed = sale[notasaid::datal];
        if (!CommissionRules::isReturn(sale) || closed < filters.first || closed > filters.last) continue;
        // All headers are searched, so the returned sale is found even when it lies before the
        // period.
        const std::string sellerCode = chargedSeller(sale, rules.headers());
        const Decimal total = sale[notasaid::total];
        appendRow(sellerCode, sale, sale[notasaid::nf_fiscal], sale[notasaid::data], -total,
                  rules.rate(sale, sellerCode), -rules.pieces(sale, false), returnName(rules, sale));
    }
    return table;
}

PeriodCommissions periodCommissions(const common::Station& station, const CommissionFilters& filters) {
    using namespace periodLine;
    const CommissionRules rules{station, filters};
    std::vector<Row> kept;
    // A return earns no commission, here as in the analytic report, even when a receivable was posted for it.
    for (const Row& sale : rules.headers()) {
        if (!CommissionRules::isReturn(sale) && rules.passes(sale, {1, 2, 3, 4, 5, 6, 8, 10})) kept.push_back(sale);
    }
    // With the sales sorted by seller, comparing with the last sum is enough to start a new one.
    sortStably(kept, [](const Row& sale) { return sale.padded(notasaid::vendedor); });
    PeriodCommissions result{
        WorkTable{{textField("vend", 3), textField("vendnome", 30), textField("nm_cli", 30), textField("nota", 7),
                   dateField("data"), textField("codcli", 7), numberField("valor", 11, 2),
                   numberField("porcento", 11, 2), numberField("total", 12, 2)}},
        {}};
    struct SellerSum {
        std::string code;
        // Points into `kept`, which must not be changed or sorted while the sums are in use.
        const Row* first;
        Decimal sum;
    };
    std::vector<SellerSum> sums;
    for (const Row& sale : kept) {
        // Added before the payment type is tested, so that a share is measured against all types.
        // If 300 of 1000 pass the type, the shares add up to 30 percent.
        result.grandTotal += sale[notasaid::total];
        if (!rules.passes(sale, 9)) continue;
        if (sums.empty() || sums.back().code != sale[notasaid::vendedor])
            sums.push_back({sale[notasaid::vendedor], &sale, {}});
        sums.back().sum += sale[notasaid::total];
    }
    WorkTable& table = result.table;
    for (const SellerSum& sum : sums) {
        WorkTable::Row& row = table.append();
        const auto [code, name] = sellerOf(rules, sum.code);
        table.store(row, seller, code);
        table.store(row, sellerName, name);
        table.store(row, value, sum.sum);
        // The rate is that of the seller's first kept sale, applied to the whole sum.
        table.store(row, commission, commissionOf(sum.sum, rules.rate(*sum.first, sum.code)));
        // With no sales at all there is no share to give.
        if (!result.grandTotal.isZero()) table.store(row, share, sum.sum * 100 / result.grandTotal);
    }
    return result;
}

WorkTable billCommissions(const common::Station& station, const CommissionFilters& filters) {
    namespace receber = data::receber;
    using namespace billLine;
    const CommissionRules rules{station, filters};
    std::vector<Row> sales;
    for (const Row& sale : rules.headers()) {
        // Rule 4 is left out: the period is tested against the payment date of each title, so an
        // older sale counts when it is paid within the period.
        if (rules.passes(sale, {1, 2, 3, 5, 6, 7, 8, 9, 10})) sales.push_back(sale);
    }
    WorkTable table{{textField("vend", 3), textField("vendnome", 30), textField("nm_cli", 30), textField("nota", 7),
                     textField("codcli", 7), numberField("valor", 11, 2), numberField("total", 12, 2),
                     textField("duplicata", 10), numberField("valorsubs", 12, 2), dateField("dt_emissao"),
                     dateField("dt_venc"), dateField("dt_pag")}};
    const tables::Table titles = station.open(receber::table);
    for (const Row& sale : rules.bySellerAndCustomer(std::move(sales))) {
        const std::string sellerCode = sale[notasaid::vendedor];
        const auto [code, name] = sellerOf(rules, sellerCode);
        bool first = true;
        // One sale can have several titles; those whose number begins with the sale's `nota` are
        // its own.
        for (const Row& title : titles.startingWith(receber::byNumero, {sale[notasaid::nota]})) {
            // The flag is cleared before the date test. If the first title is unpaid or outside
            // the period, a later one does not take over the substitution.
            const bool firstTitle = std::exchange(first, false);
            const Date paidOn = title[receber::dt_pag];
            if (paidOn.empty() || paidOn < filters.first || paidOn > filters.last) continue;
            // The tax substitution comes off the sale once, on its first instalment.
            const Decimal substitution = firstTitle ? sale[notasaid::icmsubst] : Decimal{};
            WorkTable::Row& row = table.append();
            table.store(row, seller, code);
            table.store(row, sellerName, name);
            table.store(row, customerName, left(rules.customerName(sale[notasaid::cliente]), customerWidth));
            table.store(row, billLine::sale, sale[notasaid::nf_fiscal]);
            table.store(row, customer, sale[notasaid::cliente]);
            table.store(row, bill, left(title.padded(receber::numero), billWidth));
            table.store(row, value, title[receber::valor]);
            table.store(row, issued, title[receber::dt_emissao]);
            table.store(row, due, title[receber::dt_venc]);
            table.store(row, paid, paidOn);
            table.store(row, billLine::substitution, substitution);
            // The substitution lowers the base of the commission, not the value shown: a title of
            // 110 with 10 of substitution at a rate of 5 shows 110 and earns 5.
            table.store(row, commission,
                        commissionOf(title[receber::valor] - substitution, rules.rate(sale, sellerCode)));
        }
    }
    // The final order is seller, then payment date. Titles paid on the same day keep the customer
    // order of the loop above.
    sortStably(table.rows(), [](const WorkTable::Row& row) {
        return std::get<std::string>(row[seller]) + std::get<Date>(row[paid]).ymd();
    });
    return table;
}

}  // namespace orvak::reports
