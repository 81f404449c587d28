/*
 * Works out from the stored sales what each seller sold and earned in a period, reads the same
 * figures from the commission report on screen, and lists the sellers for whom they differ. The
 * report is read first, and the tables are opened after the cashier has stopped. Both sides meet
 * in totals keyed by the seller's code, so the code must be written alike in the report and in the
 * tables. The rates written to the sellers' table are the ones the calculation reads back, unless
 * the configuration takes the rate from the sale itself.
 */
#include "year/commissions.h"

#include <algorithm>
#include <optional>
#include <set>

#include "data/tables/config.h"
#include "data/tables/notasaid.h"
#include "data/tables/receber.h"
#include "data/tables/venda.h"
#include "demo/installation.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "soak/inspection.h"
#include "year/steps.h"

namespace orvak::year {
namespace {

namespace notasaid = data::notasaid;

/// The firm's sellers, the counters' and the pre-sale's, and what each earns in percent of what they sell.
constexpr std::pair<std::string_view, int> sellerRates[]{{"000", 2}, {"001", 5}};
/// Only the first twelve instalments of a sale are looked at.
constexpr std::size_t countedInstalments = 12;
constexpr int morningHour = 6;

/// The sale numbers that have a receivable: a title's number is the sale's, then "/" (or "\" from the pre-sale
/// counter) and the instalment.
std::set<std::string> salesWithTitles(const common::Station& station) {
    std::set<std::string> sales;
    for (const tables::Row& title : station.open(data::receber::table).rows()) {
        // Turning "\" into "/" first lets one split serve both forms: "0100001/1" and "0100001\2"
        // both give "0100001", which the set keeps once.
        sales.insert(trim(split(replaceAll(title[data::receber::numero], "\\", "/"), '/').front()));
    }
    return sales;
}

Decimal instalmentsOf(const tables::Row& sale) {
    Decimal sum;
    for (std::size_t slot = 0; slot < countedInstalments; ++slot) sum += sale[notasaid::valorNMembers[slot]];
    return sum;
}

/// Whether the header is a sale or return of the company in the period that can earn a commission at all.
bool counts(const common::Station& station, const tables::Row& sale, Date first, Date last) {
    // Both ends of the period count. Returns go through this same test, so a return whose
    // instalments come to nothing takes no commission back.
    const Date day = sale[notasaid::data];
    return sale[notasaid::emp] == station.emp() && day >= first && day <= last &&
           !isOneOf(sale[notasaid::tipo], {"E", "O"}) && !trim(sale[notasaid::tipo1]).starts_with('P') &&
           instalmentsOf(sale) > 0;
}

/// A return is a note of entry whose operation begins with 1.
bool isReturn(const tables::Row& sale) {
    return sale[notasaid::cd_fiscal].starts_with('1');
}

// Answers the percentage for a sale, from the sale's own row or from its seller's, as the
// configuration says when the object is made.
class Rates {
public:
    explicit Rates(const common::Station& station) : salesOwn_{station.config()[data::config::cominf] == "S"} {
        for (const tables::Row& seller : station.open(data::venda::table).rows()) {
            // Should a code occur twice in the table, the first row's rate is kept.
            sellers_.try_emplace(trim(seller[data::venda::numero]), seller[data::venda::comissao]);
        }
    }

    Decimal of(const tables::Row& sale, const std::string& seller) const {
        if (salesOwn_) return sale[notasaid::comissao];
        const auto found = sellers_.find(seller);
        // A seller who is not in the table gets a rate of zero: the sale still counts as sold but
        // earns nothing.
        return found == sellers_.end() ? Decimal{} : found->second;
    }

private:
    bool salesOwn_;
    std::map<std::string, Decimal> sellers_;
};

void add(SellersTotals& totals, const std::string& seller, Decimal value, Decimal rate) {
    SellerTotals& line = totals[seller];
    line.sold += value;
    // The commission is rounded sale by sale, before it is summed. Three sales of 10,20 at 2
    // percent earn 0,20 each, 0,60 together, whereas their sum of 30,60 would earn 0,61. A return
    // comes in with a negative value and lowers both figures.
    line.commission += (value * rate / 100).rounded(2);
}

/// The amount that ends a line of the report, counted from its end: 0 is the last.
std::optional<Decimal> amountFromTheEnd(const std::vector<std::string>& words, std::size_t place) {
    // The sizes are unsigned, so without this check a short line would wrap round to a huge index.
    if (words.size() <= place) return std::nullopt;
    return Decimal::parseLocal(words[words.size() - 1 - place]);
}

// Places are counted from the end because a seller's name can have any number of words. In a line
// ending "1.234,50 61,73 12,00", place 2 is the value sold, place 1 the commission and place 0 the
// pieces.
constexpr std::size_t commissionPlace = 1;
constexpr std::size_t soldPlace = 2;

/// The analytic report's text, from its preview.
std::string readTheReport(drive::Cashier& cashier, Date first, Date last) {
    const auto typed = [](Date day) { return format("{:02}/{:02}/{:04}", day.day(), day.month(), day.year()); };
    cashier.timed([&] { cashier.pilot().menu("Relatório > Financeiro > Comissão de Vendas > Analitico"); });
    cashier.expect(cashier.pilot().snapshot().id == "f_comis", "the commission report");
    // Each date field is clicked before its date is typed, so that the keys go to that field.
    cashier.timed([&] { cashier.pilot().click("Data Inicial"); });
    cashier.timedKeys(typed(first) + "\n");
    cashier.timed([&] { cashier.pilot().click("Data Final"); });
    cashier.timedKeys(typed(last) + "\n");
    click(cashier, "Gerar Relatório");
    const forms::Snapshot preview = cashier.pilot().snapshot();
    cashier.expect(preview.id == "preview", "the commission report's preview");
    // The report's text is the value of the preview's first viewer control.
    const auto viewer =
        std::ranges::find(preview.controls, forms::ControlSnapshot::Kind::viewer, &forms::ControlSnapshot::kind);
    cashier.expect(viewer != preview.controls.end(), "the pages of the commission report");
    std::string report = viewer->value;
    backToMainScreen(cashier);
    return report;
}

}  // namespace

void giveTheSellersTheirRates(const std::string& root) {
    soak::Inspection inspection{root};
    tables::Table sellers = inspection.station().open(data::venda::table);
    for (const auto& [code, rate] : sellerRates) {
        const auto seller = sellers.find(data::venda::byNumero, {std::string{code}});
        // A code that the table lacks is passed over, whereas an update that fails throws.
        if (!seller) continue;
        sellers.update(*seller, [&](tables::Row& row) { row.set(data::venda::comissao, Decimal{rate}); }).orThrow();
    }
}

SellersTotals expectedCommissions(const common::Station& station, Date first, Date last) {
    const Rates rates{station};
    const std::set<std::string> withTitles = salesWithTitles(station);
    // The rows are gathered before anything is added up, because a return may stand ahead of its
    // sale in the table and the second pass searches this list for it.
    std::vector<tables::Row> counted;
    for (const tables::Row& sale : station.open(notasaid::table).rows()) {
        if (counts(station, sale, first, last)) counted.push_back(sale);
    }
    SellersTotals totals;
    for (const tables::Row& sale : counted) {
        // A sale earns if it is not marked "N" in baixaf and has at least one title. Returns wait
        // for the second pass, where neither condition is asked of them.
        if (isReturn(sale) || sale[notasaid::baixaf] == "N" || !withTitles.contains(trim(sale[notasaid::nota]))) {
            continue;
        }
        const std::string seller = trim(sale[notasaid::vendedor]);
        add(totals, seller, sale[notasaid::total], rates.of(sale, seller));
    }
    for (const tables::Row& sale : counted) {
        if (!isReturn(sale)) continue;
        // Whoever sold what comes back loses its commission; a return of an earlier month is its own seller's.
        const std::string key = trim(sale[notasaid::chaveref]);
        // An empty key must not match, or a return without a reference would be charged to the
        // first row whose chavenf is blank. Only rows counted in the period are searched; when
        // none matches, the return's own seller is charged.
        const auto returned = std::ranges::find_if(
            counted, [&](const tables::Row& other) { return !key.empty() && trim(other[notasaid::chavenf]) == key; });
        const std::string seller = trim((returned == counted.end() ? sale : *returned)[notasaid::vendedor]);
        // The rate follows the seller found above. If 001 at 5 percent sold the goods and 000
        // entered their return of 100, then 001 loses 100 sold and 5 earned. Where the
        // configuration takes the rate from the sale, it is the return's own row that gives it.
        add(totals, seller, -Decimal{sale[notasaid::total]}, rates.of(sale, seller));
    }
    return totals;
}

SellersTotals reportedCommissions(std::string_view report) {
    SellersTotals totals;
    for (const std::string& line : splitLines(report)) {
        // "Total 001 CARLOS PEREIRA  1.234,50  61,73  12,00": the seller's group, then its value, commission and
        // pieces. The report's own totals are "Total geral", "Total Vendido" and "Total de Comissão".
        std::vector<std::string> words = split(line, ' ');
        // Columns are padded with runs of spaces, which split into empty words; these must go
        // before places are counted.
        std::erase(words, std::string{});
        // The digits in the second word tell a seller's line from the report's own totals. The
        // size is tested first, so that words[1] exists.
        if (words.size() < 2 || words.front() != "Total" || !allDigits(words[1])) continue;
        const auto sold = amountFromTheEnd(words, soldPlace);
        const auto commission = amountFromTheEnd(words, commissionPlace);
        // A line whose amounts cannot be read is left out, and commissionFaults then takes that
        // seller as reporting nothing.
        if (sold && commission) totals[words[1]] = {*sold, *commission};
    }
    return totals;
}

std::vector<std::string> commissionFaults(const SellersTotals& reported, const SellersTotals& expected) {
    std::vector<std::string> faults;
    // Sellers from both sides are joined, so one missing from either is still compared, with zeros
    // in its place. A seller whose sales were all returned and who is absent from the report
    // therefore gives no fault.
    std::set<std::string> sellers;
    for (const auto& [seller, line] : reported) sellers.insert(seller);
    for (const auto& [seller, line] : expected) sellers.insert(seller);
    for (const std::string& seller : sellers) {
        const auto shown = reported.find(seller);
        const auto sold = expected.find(seller);
        const SellerTotals nothing;
        const SellerTotals& report = shown == reported.end() ? nothing : shown->second;
        const SellerTotals& sales = sold == expected.end() ? nothing : sold->second;
        if (report == sales) continue;
        faults.push_back(
            format("the commissions of the seller {} show {} sold and {} earned, but the sales make {} "
                   "and {}",
                   seller, report.sold.toString(2), report.commission.toString(2), sales.sold.toString(2),
                   sales.commission.toString(2)));
    }
    return faults;
}

std::vector<std::string> monthsCommissionFaults(Shop& shop, Date first, Date last, Date on, long long& sellers) {
    drive::Cashier& cashier = shop.cashier();
    cashier.clock().set({on, morningHour});
    cashier.start();
    cashier.logIn(demo::userPassword);
    const std::string report = readTheReport(cashier, first, last);
    cashier.stop();
    soak::Inspection inspection{shop.root()};
    const SellersTotals reported = reportedCommissions(report);
    // The count is added to what the caller passes in, so it can run on over several calls.
    sellers += static_cast<long long>(reported.size());
    return commissionFaults(reported, expectedCommissions(inspection.station(), first, last));
}

}  // namespace orvak::year
