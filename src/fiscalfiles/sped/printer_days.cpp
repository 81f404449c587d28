/*
 * Gathers a fiscal printer's days from the station's tables and writes them as the C400 block of
 * the SPED file. gatherPrinterDays builds each day from its reduction row, its totalisers and its
 * coupons, pricing the coupon items from the shop's sales where it can. writePrinterDays then
 * writes the days in order and closes each with the analytic groups of dayAnalyticGroups, which it
 * also returns. One SaleItems serves the whole period and is used up as items are priced, so each
 * printer item must be looked up only once.
 */
#include "fiscalfiles/sped/printer_days.h"

#include <algorithm>
#include <deque>
#include <map>
#include <set>
#include <tuple>

#include "common/station/station.h"
#include "data/printer_serial.h"
#include "data/tables/cab60m.h"
#include "data/tables/config.h"
#include "data/tables/r03.h"
#include "data/tables/r04.h"
#include "data/tables/r05.h"
#include "data/tables/saida.h"
#include "data/tables/totalr03.h"
#include "fiscalfiles/sintegra/coupon_registers.h"
#include "fiscalfiles/sped/register_writer.h"
#include "platform/base/text.h"

namespace orvak::fiscalfiles {
namespace {

using tables::Row;
namespace cab60m = data::cab60m;
namespace r03 = data::r03;
namespace r04 = data::r04;
namespace r05 = data::r05;
namespace saida = data::saida;

constexpr std::string_view printerModel = "2D";
constexpr std::size_t couponDigits = 6;

/// The printer keeps its amounts and quantities as digits with two implied decimals.
Decimal hundredths(std::string_view digits) {
    // The digits 0001234 give 12.34.
    return Decimal::scaled(leadingInteger(trim(digits)), 2);
}

/// The CST, CFOP and rate that the user gave each partial totaliser; the first row of a code holds.
struct TotaliserTax {
    std::string cst;
    std::string cfop;
    Decimal rate;
};

std::map<std::string, TotaliserTax> totaliserTaxes(const common::Station& station) {
    namespace totalr03 = data::totalr03;
    std::map<std::string, TotaliserTax> taxes;
    for (const Row& row : station.open(totalr03::table).rows()) {
        taxes.try_emplace(trim(row[totalr03::totalparc]),
                          TotaliserTax{trim(row[totalr03::cst]), trim(row[totalr03::cfop]), row[totalr03::imposto]});
    }
    return taxes;
}

/// The period's sale items by coupon, day and product, each used once: a coupon that sells a product twice gives
/// each of its items the value of its own sale item.
class SaleItems {
public:
    SaleItems(const common::Station& station, Date first, Date last) {
        for (const Row& line : station.open(saida::table).rows()) {
            const Date day = line[saida::datal];
            const std::string coupon = trim(line[saida::cupomf]);
            // Sales without a coupon or a date, or outside the period, can't be matched to a
            // printer item. Both ends of the period count.
            if (day.empty() || day < first || last < day || coupon.empty()) continue;
            coupons_.insert(left(coupon, couponDigits));
            // The net value joins the end of its key's queue, so sales of the same product on one
            // coupon are handed out in stored order.
            byKey_[{left(coupon, couponDigits), day, trim(line[saida::codigo])}].push_back(line[saida::total1] -
                                                                                           line[saida::desconto]);
        }
    }

    /// Some sale item of the period stands on the coupon.
    bool sold(const std::string& coupon) const { return coupons_.contains(coupon); }

    // Removes what it returns. If a coupon sold a product for 10 and again for 8, the first call
    // gives 10, the second 8 and a third nothing, which sends the caller to the printer's own
    // value.
    std::optional<Decimal> take(const std::string& coupon, Date day, const std::string& product) {
        const auto found = byKey_.find({coupon, day, product});
        if (found == byKey_.end() || found->second.empty()) return std::nullopt;
        const Decimal value = found->second.front();
        found->second.pop_front();
        return value;
    }

private:
    std::set<std::string> coupons_;
    std::map<std::tuple<std::string, Date, std::string>, std::deque<Decimal>> byKey_;
};

// The shop's sale item gives the value when one is left; otherwise it is the printer's value less
// its item discount. CST, CFOP and rate come from the item's totaliser alone, and a code that the
// user has not set up leaves them unset.
CouponItem couponItem(const Row& row, Date day, const std::string& coupon, SaleItems& sales,
                      const std::map<std::string, TotaliserTax>& taxes) {
    CouponItem item{.product = trim(row[r05::cps]),
                    .quantity = hundredths(row[r05::quantida]),
                    .unit = trim(row[r05::unidade]),
                    .totaliser = trim(row[r05::tparcial])};
    if (auto sold = sales.take(coupon, day, item.product)) {
        item.value = *sold;
    } else {
        // In this branch, a printer value of 10.00 with an item discount of 1.00 gives 9.00.
        item.value = hundredths(row[r05::vtliquid]);
        const Decimal discount = hundredths(row[r05::dsitem]);
        if (discount > 0) item.value -= discount;
    }
    if (const auto tax = taxes.find(item.totaliser); tax != taxes.end()) {
        item.cst = tax->second.cst;
        item.cfop = tax->second.cfop;
        item.rate = tax->second.rate;
    }
    return item;
}

ReductionDay reductionDay(const common::Station& station, const Row& totals, const std::string& serial,
                          SaleItems& sales, const std::map<std::string, TotaliserTax>& taxes) {
    const Date day = totals[cab60m::dataemi];
    ReductionDay reduction{.totals = totals};
    int position = 0;
    for (const Row& row : station.open(r03::table).matching(r03::byData, {day, serial})) {
        // The place counts every totaliser from 1, those without an amount too, so leaving one out
        // when writing does not renumber the others.
        reduction.totalisers.push_back({trim(row[r03::totalparc]), hundredths(row[r03::valoracum]), ++position});
    }
    const tables::Table items = station.open(r05::table);
    for (const Row& row : station.open(r04::table).matching(r04::byCoupon, {day, serial})) {
        const std::string number = trim(row[r04::coo]);
        // A coupon that no sale of the period mentions is left out whole. This check goes by the
        // number alone, while pricing an item also needs the day and the product.
        if (!sales.sold(number)) continue;
        Coupon coupon{.number = number,
                      .inForce = row[r04::ic] == "N",
                      .value = hundredths(row[r04::vtliquid]),
                      .buyerId = trim(row[r04::cnpj2]),
                      .buyerName = trim(row[r04::nan])};
        // Looked up by the coupon number as stored, not by the trimmed copy used for the sales.
        for (const Row& line : items.matching(r05::byItem, {day, serial, row[r04::coo]})) {
            // Skipped before couponItem runs, so that such a line does not use up a sale item that
            // belongs to another line of the same product.
            if (line[r05::ic] == "S") continue;
            coupon.items.push_back(couponItem(line, day, number, sales, taxes));
        }
        reduction.coupons.push_back(std::move(coupon));
    }
    return reduction;
}

/// NR_TOT: the totaliser's place, for the taxed and the service totalisers alone.
std::string totaliserNumber(const Totaliser& totaliser) {
    // The size is tested first because the third character decides. A code like 01T1700 in third
    // place gives "3", while F1 is too short and gives a blank.
    const bool numbered = totaliser.code.size() > 2 && (totaliser.code[2] == 'T' || totaliser.code[2] == 'S');
    return numbered ? std::to_string(totaliser.position % 100) : std::string{};
}

void writeCoupon(SpedWriter& writer, const Coupon& coupon, Date day) {
    if (coupon.inForce) {
        writer.add({"C460", std::string(printerModel), "00", coupon.number, spedDate(day), spedAmount(coupon.value), "",
                    "", coupon.buyerId, coupon.buyerName});
    } else {
        // Only the model, the status and the number are filled; the empty strings keep the record
        // at its full count of fields.
        writer.add({"C460", std::string(printerModel), "02", coupon.number, "", "", "", "", "", ""});
    }
    for (const CouponItem& item : coupon.items) {
        writer.add({"C470", item.product, spedQuantity(item.quantity), "", item.unit, spedAmount(item.value), item.cst,
                    item.cfop, spedAmount(item.rate), "", ""});
    }
}

}  // namespace

PrinterDays gatherPrinterDays(const common::Station& station, Date first, Date last) {
    const Row settings = station.config();
    PrinterDays printer{.model = trim(settings[data::config::modeloecf])};
    // Without a configured printer model the result has no days, and writePrinterDays then writes
    // nothing, not even the C400.
    if (printer.model.empty()) return printer;
    // Padded to 20 characters for the lookups by day and serial; the record gets the trimmed form.
    const std::string serial = padRight(trim(data::unscramble(settings[data::config::cnsfe])), 20);
    printer.serial = trim(serial);
    std::vector<Row> days = printerDays(station, first, last);
    // A day without a reduction number is dropped. When none remains, the sales are not read at
    // all.
    std::erase_if(days, [](const Row& day) { return trim(day[cab60m::ncr]).empty(); });
    if (days.empty()) return printer;
    SaleItems sales(station, first, last);
    const auto taxes = totaliserTaxes(station);
    for (const Row& day : days) printer.days.push_back(reductionDay(station, day, serial, sales, taxes));
    return printer;
}

// Groups the day's items first, then puts the printer's own totaliser amounts in place of the
// sums. If items at 18 percent add up to 99.98 and their totaliser shows 100.00, the group
// declares operations and base of 100.00 and an ICMS of 18.00.
std::vector<AnalyticGroup> dayAnalyticGroups(const ReductionDay& day) {
    AnalyticTotals totals;
    std::vector<std::string> codes;  // the totaliser of each group's first item
    for (const Coupon& coupon : day.coupons) {
        for (const CouponItem& item : coupon.items) {
            const bool taxed = item.rate > 0;
            const std::size_t before = totals.groups().size();
            totals.add({.cst = item.cst,
                        .cfop = item.cfop,
                        .rate = item.rate,
                        .operations = item.value,
                        .base = taxed ? item.value : Decimal{},
                        .icms = taxed ? percentOf(item.value, item.rate) : Decimal{},
                        .value = item.value});
            // Growth means that this item opened a group. Pushing its code exactly then keeps
            // `codes` in step with the groups, which the loop below relies on when it indexes both
            // by place.
            if (totals.groups().size() > before) codes.push_back(item.totaliser);
        }
    }
    std::vector<AnalyticGroup> groups = totals.groups();
    for (std::size_t place = 0; place < groups.size(); ++place) {
        const auto found = std::ranges::find(day.totalisers, codes[place], &Totaliser::code);
        // Without a matching totaliser on this day the group keeps the sums of its items.
        if (found == day.totalisers.end()) continue;
        AnalyticGroup& group = groups[place];
        group.operations = found->amount;
        // An untaxed group takes the amount as its operations only; its base and ICMS stay zero.
        if (group.rate <= 0) continue;
        group.base = found->amount;
        group.icms = percentOf(found->amount, group.rate).rounded(2);
    }
    for (AnalyticGroup& group : groups) group.reducedBase = {};
    return groups;
}

// The C400 comes once and only when there is a day to follow it. Within a day the order is C405,
// its C420 totalisers, the coupons with their items, then the C490 groups. The returned groups are
// kept day by day, so the same CST, CFOP and rate can appear more than once.
std::vector<AnalyticGroup> writePrinterDays(SpedWriter& writer, const PrinterDays& printer) {
    std::vector<AnalyticGroup> written;
    if (printer.days.empty()) return written;
    writer.add({"C400", std::string(printerModel), printer.model, printer.serial, "001"});
    for (const ReductionDay& day : printer.days) {
        const Row& totals = day.totals;
        const Date date = totals[cab60m::dataemi];
        writer.add({"C405", spedDate(date), trim(totals[cab60m::cro]), trim(totals[cab60m::ncr]),
                    trim(totals[cab60m::ncofdia]), spedAmount(totals[cab60m::vtge]), spedAmount(totals[cab60m::vvb])});
        for (const Totaliser& totaliser : day.totalisers) {
            // Totalisers without an amount get no C420, though they still hold their place in the
            // numbering.
            if (totaliser.amount <= 0) continue;
            writer.add({"C420", totaliser.code, spedAmount(totaliser.amount), totaliserNumber(totaliser), ""});
        }
        for (const Coupon& coupon : day.coupons) writeCoupon(writer, coupon, date);
        for (const AnalyticGroup& group : dayAnalyticGroups(day)) {
            writer.add({"C490", group.cst, group.cfop, spedAmount(group.rate), spedAmount(group.operations),
                        spedAmount(group.base), spedAmount(group.icms), ""});
            // Returned exactly as written, so totals built from the result agree with the C490
            // lines.
            written.push_back(group);
        }
    }
    return written;
}

}  // namespace orvak::fiscalfiles
