/*
 * Checks a discount, divides it among a sale's lines, stores it, and works out what the customer
 * then has to pay. `grantDiscount` runs the check, locks header and lines, computes the shares and
 * writes everything under a journal; `billOf` later reads the stored header and adds up the bill.
 * The way of the discount, the sale's policy and the station's profile together decide which
 * amounts count, and both functions must be given the same way for their subtotals to agree.
 * `goodsOf` is the common base, so that limits, shares and bill start from one rounded figure.
 */
#include "sales/sale/discount.h"

#include <numeric>

#include "common/settings/switches.h"
#include "common/stock/posting_journal.h"
#include "data/tables/cliente.h"
#include "data/tables/config.h"
#include "data/tables/notasaid.h"
#include "data/tables/saida.h"
#include "platform/base/picture.h"
#include "sales/sale/holding.h"
#include "sales/sale/instalments.h"
#include "sales/sale/profile_traits.h"

namespace orvak::sale {
namespace {

namespace nt = data::notasaid;
namespace saida = data::saida;
using tables::LockedRow;
using tables::Row;

constexpr std::string_view interstateSubstitutionReturn = "6411";

Decimal sumOf(std::span<const Decimal> amounts) {
    return std::accumulate(amounts.begin(), amounts.end(), Decimal{});
}

// Amounts typed per line take precedence over the single figure: 2 and 3 make 5, whatever `figure`
// says. If they add up to zero or less, `figure` counts.
Decimal amountOf(const Discount& discount) {
    const Decimal typed = sumOf(discount.perLine);
    return typed > 0 ? typed : discount.figure;
}

Error invalidDiscount() {
    return refusal("Desconto Invalido");
}

bool addsSubstitutionToSubtotal(const Sale& sale, const Row& header, DiscountWay way) {
    if (way != DiscountWay::amount) return false;
    const common::Profile profile = sale.station().profile();
    const SubstitutionRule rule = sale.policy().substitution;
    return profile.has(chargesSubstitution) || (rule == SubstitutionRule::order && profile.has(invoicesSubstitution)) ||
           (rule == SubstitutionRule::invoice && profile.has(chargesSubstitutionOnReturns) &&
            header[nt::cd_fiscal] == interstateSubstitutionReturn);
}

/// The sale's discount, and each line's in the order of `lines`.
struct Shares {
    // Need not equal the sum of `ofLines`: a percentage that the policy does not spread leaves
    // each line at zero.
    Decimal whole;
    std::vector<Decimal> ofLines;
};

// The locked lines serve as the order of the result, because `grantDiscount` walks both side by
// side.
Shares sharesOf(const Sale& sale, const Discount& discount, const std::vector<LockedRow>& lines) {
    const Decimal goods = goodsOf(sale);
    std::vector<Decimal> totals;
    totals.reserve(lines.size());
    for (const Row& line : lines) totals.push_back(line[saida::total1]);

    // Here the whole is the sum of the rounded shares. Three lines of 3.33 at 10% give 0.33 each
    // and 0.99 in all, where 10% of 9.99 would round to 1.00.
    if (discount.way == DiscountWay::percent && sale.policy().percent == PercentDiscount::perLine) {
        for (Decimal& total : totals) total = percentOf(total, discount.figure).rounded(2);
        return {sumOf(totals), totals};
    }
    if (discount.way == DiscountWay::percent) {
        const Decimal whole = percentOf(goods, discount.figure).rounded(2);
        const bool spread = sale.policy().percent == PercentDiscount::spread;
        // Spreading zero yields one zero share for each line, which also clears shares left by an
        // earlier discount.
        return {whole, spreadDiscount(spread ? whole : 0, goods, totals)};
    }
    const Decimal whole = amountOf(discount);
    if (discount.perLine.empty() || sale.policy().respreadsLineDiscounts) {
        return {whole, spreadDiscount(whole, goods, totals)};
    }
    std::vector<Decimal> typed;
    for (const Row& line : lines) {
        // The typed amounts follow the order of the sale's own lines, which may differ from that
        // of the locked ones, so each is matched by record number. A line beyond the typed amounts
        // gets zero.
        const auto shown = std::ranges::find(sale.lines(), line.number(), &Row::number);
        const auto position = static_cast<std::size_t>(shown - sale.lines().begin());
        typed.push_back(position < discount.perLine.size() ? discount.perLine[position] : 0);
    }
    return {whole, typed};
}

/// A credit that covers the whole sale is spent only as far as the sale goes. Answers the customer to be written.
Result<std::optional<LockedRow>> spendCredit(const Sale& sale, Row& header, DiscountWay way) {
    // Reads the discount from the header, so the caller must have set it there first. With goods
    // of 70, a discount of 10 and a credit of 100, 60 is due: the customer's balance falls by 60
    // and the header's credit becomes 60.
    const Decimal due = std::max<Decimal>(0, goodsOf(sale) - header[nt::desconto]);
    if (way == DiscountWay::skipped || !sale.station().has(spendsCustomerCredit) || header[nt::descprom] <= due) {
        return std::optional<LockedRow>{};
    }
    auto customer =
        holding(sale.station().open(data::cliente::table).lock(data::cliente::byCodigo, sale.terms.customer));
    if (!customer) return customer.error();
    customer->add(data::cliente::vcredito, -due);
    header.set(nt::descprom, due);
    return std::optional{std::move(*customer)};
}

/// Which of the header's amounts the customer pays.
struct Charges {
    // The defaults matter: `chargesOf` names only the members that differ from them in each case.
    Decimal ipi{};
    bool substitution = false;
    bool expenses = true;
};

Charges chargesOf(const Sale& sale, const Row& header, DiscountWay way) {
    const common::Profile profile = sale.station().profile();
    const Policy& policy = sale.policy();
    const bool retail = policy.substitution == SubstitutionRule::retail;
    const bool withIpi = sale.station().switches().emvendaincluiripinoreceber;
    const bool spendsCredit = profile.has(spendsCustomerCredit);

    if (way == DiscountWay::skipped) return {.expenses = policy.alwaysChargesExpenses};
    if (way == DiscountWay::amount) {
        return {.ipi = sale.tally().ipi, .expenses = !spendsCredit || policy.substitution == SubstitutionRule::order};
    }
    // Under the retail rule `invoicesSubstitution` has no effect; `chargesSubstitution` counts
    // under every rule.
    const bool substitution = profile.has(chargesSubstitution) || (!retail && profile.has(invoicesSubstitution));
    const Decimal ipi = spendsCredit ? sale.tally().ipi : header[nt::totalipi];
    // IPI is left out only where the profile charges it on request and the switch is off.
    return {.ipi = withIpi || !profile.has(chargesIpiOnRequest) ? ipi : 0,
            .substitution = substitution,
            .expenses = policy.alwaysChargesExpenses || !(substitution || (spendsCredit && withIpi))};
}

}  // namespace

// Rounds one place further before cutting. With two decimals 10.9996 becomes 11.00 instead of
// 10.99, while 10.996 still becomes 10.99.
Decimal goodsOf(const Sale& sale) {
    const int decimals = sale.policy().subtotalDecimals;
    return sale.tally().subtotal.rounded(decimals + 1).truncated(decimals);
}

// Works on the typed figures alone and locks nothing. A zero discount passes before any limit is
// looked at, even when the goods are negative.
Result<void> checkDiscount(const Sale& sale, const Discount& discount) {
    const Decimal goods = goodsOf(sale);
    const Decimal greatestPercent = sale.settings()[data::config::descmax];
    const Decimal figure = amountOf(discount);
    if (figure < 0) return refusal("Por determinação da (SEFA) não é permitido desconto negativo  na nota");
    if (figure == 0) return {};

    if (discount.way == DiscountWay::percent) {
        if (figure > 100 || goods < 0) return invalidDiscount();
        // Without goods a percentage takes nothing off, so anything up to 100 passes.
        if (goods == 0 || figure <= greatestPercent) return {};
        return refusal("Desconto maximo permetido em % ->" + formatFixed(greatestPercent, 3));
    }
    if (figure > goods) return invalidDiscount();
    // Goods of 200 with a greatest percentage of 10 allow 20. The skipped way is spared this
    // limit, but not the one above that keeps the discount within the goods.
    const Decimal limit = percentOf(goods, greatestPercent);
    if (discount.way == DiscountWay::skipped || figure <= limit) return {};
    return refusal("Desconto Maximo permitido em Dinheiro é de -> " + formatNumber(limit, "999,999.99"));
}

std::vector<Decimal> spreadDiscount(Decimal discount, Decimal subtotal, std::span<const Decimal> totals) {
    std::vector<Decimal> shares(totals.size());
    // Also keeps the division below from a zero subtotal.
    if (discount <= 0 || subtotal <= 0) return shares;

    for (std::size_t line = 0; line < totals.size(); ++line) {
        shares[line] = (discount * totals[line] / subtotal).rounded(2);
    }
    Decimal rest = discount.rounded(2) - sumOf(shares);
    for (std::size_t line = 0; line < totals.size() && rest != 0; ++line) {
        // A negative total would give `std::clamp` an upper bound below its lower one, which is
        // undefined. Such a line keeps its proportional share.
        if (totals[line] < 0) continue;
        const Decimal corrected = std::clamp<Decimal>(shares[line] + rest, 0, totals[line].rounded(2));
        // Only what the line really took is deducted; the remainder moves on to the next line.
        rest -= corrected - shares[line];
        shares[line] = corrected;
    }
    return shares;
}

std::vector<Decimal> spreadFreight(Decimal freight, std::span<const Decimal> totals) {
    // Weights in the same proportion, each large enough to bear its share. Free goods all weigh the same.
    const Decimal goods = sumOf(totals);
    std::vector<Decimal> weights;
    // Freight of 50 on totals of 10 and 30 gives weights of 22.50 and 67.50, hence shares of 12.50
    // and 37.50. The plain totals would cap the shares at 10 and 30 when a rounding difference is
    // settled.
    for (const Decimal total : totals) weights.push_back(goods > 0 ? total * (freight / goods + 1) : freight);
    return spreadDiscount(freight, sumOf(weights), weights);
}

// Every refusal comes before the journal is written, so a failed call leaves the stored rows as
// they were.
Result<void> grantDiscount(Sale& sale, const Discount& discount) {
    if (auto valid = checkDiscount(sale, discount); !valid) return valid;
    const common::Station& station = sale.station();
    auto header = holding(station.open(nt::table).lock(nt::byNota, sale.number()));
    if (!header) return header.error();
    tables::Table lineTable = station.open(saida::table);
    auto lines = holding(lineTable.lockAll(lineTable.matching(saida::byNotaCliente, sale.number())));
    if (!lines) return lines.error();

    const Shares shares = sharesOf(sale, discount, *lines);
    const Row blank{saida::table};
    const auto fits = [&](Decimal share) { return blank.fits(saida::desconto, share); };
    // Tested on the computed shares, before any row is changed: a share must fit its column, and
    // the whole may not exceed the goods.
    if (shares.whole > std::max<Decimal>(0, goodsOf(sale)) || !std::ranges::all_of(shares.ofLines, fits)) {
        return invalidDiscount();
    }
    // Copied before the first change, as the journal needs the header as it is stored.
    const Row headerBefore = *header;
    const bool raised = addsSubstitutionToSubtotal(sale, *header, discount.way);
    const Decimal subtotal = goodsOf(sale) + (raised ? header->get(nt::icmsubst) : 0);
    stampMovementDate(station, *header);
    header->set(nt::total, subtotal).set(nt::tot_dolar, subtotal).set(nt::desconto, shares.whole);
    if (discount.way == DiscountWay::skipped) header->set(nt::desvrd, 0);
    if (discount.way == DiscountWay::percent) {
        header->set(nt::desvrd, discount.figure).set(nt::totalipi, sale.tally().ipi);
    }
    auto customer = spendCredit(sale, *header, discount.way);
    if (!customer) return customer.error();

    // The lines' shares, the header and the customer's credit are noted first and the credit is written last: a
    // crash before that takes the discount back whole at the next start, so that the credit is never spent by a
    // header without leaving the customer, nor the lines share a discount that the header does not give.
    common::PostingJournal journal;
    std::vector<LockedRow*> changed;
    // The share advances with every line, changed or not; only lines whose discount differs are
    // noted and written.
    for (auto share = shares.ofLines.begin(); LockedRow & line : *lines) {
        if (line[saida::desconto] != *share) {
            const Row before = line;
            journal.change(saida::table, before, line.set(saida::desconto, *share));
            changed.push_back(&line);
        }
        ++share;
    }
    journal.change(nt::table, headerBefore, *header);
    if (*customer) {
        // The held row already carries the reduced credit, so its earlier state is read from the
        // table, where nothing has been written yet.
        const tables::Table customers = station.open(data::cliente::table);
        journal.change(data::cliente::table, customers.read((*customer)->number()).value(), **customer);
    }
    journal.write(station, lineJournalOf(station));
    for (LockedRow* line : changed) line->commit();
    header->commit();
    if (*customer) (*customer)->commit();
    // Goes last: while the journal exists, the discount counts as unfinished and would be taken
    // back.
    station.files().remove(lineJournalOf(station));
    sale.reload();
    return {};
}

namespace {

/// A complementary NF-e, numbered at a terminal "C", that adds freight to a note already issued.
bool isFreightComplement(const Sale& sale, const Row& header) {
    return sale.number().starts_with('C') && header[nt::modelo] != "65" && header[nt::frete] > 0;
}

}  // namespace

// Reads the amounts that `grantDiscount` left in the header and changes nothing. `services` is
// reported beside the total and is not part of it.
Bill billOf(const Sale& sale, DiscountWay way, bool withSubstitution) {
    const Row header = sale.header();
    const common::Profile profile = sale.station().profile();
    const common::Switches& switches = sale.station().switches();
    const Policy& policy = sale.policy();
    const bool byPercent = way == DiscountWay::percent;
    const bool retail = policy.substitution == SubstitutionRule::retail;
    const bool everything = !retail && profile.has(chargesEverything) &&
                            (byPercent || (way == DiscountWay::amount && policy.chargesEverythingAlways));
    const Charges charges = everything ? Charges{header[nt::totalipi], true} : chargesOf(sale, header, way);

    Bill bill{.holdsSubstitution = withSubstitution || addsSubstitutionToSubtotal(sale, header, way)};
    // Once the subtotal holds the substitution, the total must not add it again, hence the test of
    // `holdsSubstitution` further down.
    bill.subtotal = goodsOf(sale) + (bill.holdsSubstitution ? header[nt::icmsubst] : 0);
    bill.discount = header[nt::desconto];
    if (way != DiscountWay::skipped) {
        if (profile.has(spendsCustomerCredit)) bill.credit = header[nt::descprom];
        bill.services = header[nt::totalserv];
    }
    // Subtotal 100, discount 10, freight 5 and IPI 4 make 99 before substitution, expenses and
    // insurance.
    bill.total = bill.subtotal - bill.discount - bill.credit + header[nt::frete] + header[nt::enc_fin] + charges.ipi;
    if (charges.substitution && !bill.holdsSubstitution) bill.total += header[nt::icmsubst];
    if (charges.expenses) bill.total += header[nt::outras];
    if (policy.chargesInsurance && way != DiscountWay::skipped) bill.total += header[nt::seguro];
    // Discards the sum built above, discount and freight included.
    if (byPercent && !retail && profile.has(chargesSubtotalOnly) && switches.emvendaincluiripinoreceber) {
        bill.total = bill.subtotal;
    }
    bill.replacesHeaderTotal =
        everything || (byPercent && profile.has(spendsCustomerCredit) && switches.modalidadepagamento);
    // Comes after all other rules because it overrides their total.
    if (isFreightComplement(sale, header)) {
        // Its goods are those of the note that it complements, billed there: the note is worth its freight alone.
        bill.total = header[nt::frete];
        bill.services = 0;
    }
    return bill;
}

}  // namespace orvak::sale
