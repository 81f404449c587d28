/*
 * Turns the items of coupons and consumer notes into register lines and into amounts per product.
 * itemRegisters walks the coupon headers once, writing the 60I lines and adding up the day and
 * month amounts at the same time. consumerNotes builds the runs of model 2 notes for 61, then the
 * products sold on them for 61R, and hands over to currentConsumerNotes under the second form.
 * Both paths gather products through addAmounts, and rules_ decides how values, codes and numbers
 * are formed.
 */
#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <tuple>

#include "common/station/station.h"
#include "data/printer_serial.h"
#include "data/tables/config.h"
#include "data/tables/notasaid.h"
#include "data/tables/saida.h"
#include "fiscalfiles/sintegra/coupon_registers.h"
#include "fiscalfiles/sintegra/coupon_sales_builder.h"
#include "fiscalfiles/sintegra/fixed_width.h"
#include "platform/base/text.h"

// The coupon stage's item registers, 60D by day, 60I by coupon item and 60R by month, and the consumer notes of
// model 2 in 61 and 61R.
namespace orvak::fiscalfiles {
namespace coupons {

namespace notasaid = data::notasaid;
namespace saida = data::saida;

// Stops at the first product whose rate cannot be settled and returns that error; the lines and
// amounts gathered up to then stay in the members.
Result<void> CouponSales::itemRegisters() {
    std::set<std::string> walked;
    std::map<DayKey, int> numbered;
    for (const CouponHeader& header : headers_) {
        // A note may appear under more than one header. Its items are taken once, under the first,
        // or its sales would count twice.
        if (!walked.insert(header.note).second) continue;
        const DayKey key{header.order, header.day};
        // The second form numbers each coupon's items from 001; the first, each day's.
        if (rules_.secondForm) numbered[{"", header.day}] = 0;
        // The counter's key has an empty order number, so under the first form the coupons of one
        // day share one numbering even when their order numbers differ.
        for (const Row& item : itemsOf(header.note)) {
            const std::string code = trim(item[saida::codigo]);
            const auto product = productRate_.find(code);
            // A product that is not in the map is looked up with an empty rate, leaving it to
            // requiredRate to accept or refuse it.
            auto rate = requiredRate(product == productRate_.end() ? std::string{} : product->second);
            if (!rate) return rate.error();
            const bool shortCodes = rules_.deletedCouponSales;
            addAmounts(itemDays_[key], code, *rate, item, rules_.secondForm, shortCodes);
            // The month is the first six digits of the day, 202603 for 20260301. The month's
            // amounts never have the discount taken off, whereas the day's do under the second
            // form.
            addAmounts(months_[header.day.ymd().substr(0, 6)], code, *rate, item, false, shortCodes);
            const Decimal value = couponItemBase(item);
            const Decimal icms = rate->rate > 0 ? percentOf(value, rate->rate) : Decimal{};
            // The values go to the columns by position. Under the second form the coupon keeps its
            // last six digits, 1234567 becoming 234567. The item number has three digits and goes
            // from 999 to 000.
            const std::string values[] = {header.day.ymd(),
                                          serialOf(key),
                                          "2C",
                                          rules_.secondForm ? zeroPadded(leadingInteger(header.coupon) % 1'000'000, 6)
                                                            : left(header.coupon, couponDigits),
                                          zeroPadded(++numbered[{"", header.day}] % 1000, 3),
                                          code,
                                          thousandthsOf(item[saida::quantidade]),
                                          centsOf(couponItemValue(item)),
                                          centsOf(value),
                                          rate->field,
                                          centsOf(icms)};
            couponItems_[key].push_back(writeRecord("60I", couponItemColumns, values));
        }
    }
    return {};
}

// For 2 units at 10.00 with a line total of 20.00 and a discount of 1.00, the second form gives
// the base, 19.00 or 9.50 by unit; with deletedCouponSales it is the line total, 20.00; otherwise
// it is the unit price less the discount, 9.00.
Decimal CouponSales::couponItemValue(const Row& item) const {
    if (rules_.secondForm) return couponItemBase(item);
    if (rules_.deletedCouponSales) return item[saida::total1];
    return item[saida::unitario] - item[saida::desconto];
}

Decimal CouponSales::couponItemBase(const Row& item) const {
    // The first form does not take the discount off the base: the line total stands as it is.
    if (!rules_.secondForm) return item[saida::total1];
    const Decimal value = item[saida::total1] - item[saida::desconto];
    const bool byUnit = station_.config()[data::config::mrelf] == 991;
    // A line without quantity has no unit value to give.
    if (!byUnit || item[saida::quantidade] == 0) return value;
    // Rounded to cents, so 10.00 over 3 units gives 3.33.
    return (value / item[saida::quantidade]).rounded(2);
}

// Adds one item to its product's row, or to a new row at the end, so the rows keep the order in
// which products are first met.
void CouponSales::addAmounts(std::vector<Amounts>& rows, const std::string& code, const RateOf& rate, const Row& item,
                             bool lessDiscount, bool shortCodes) {
    auto found = std::ranges::find_if(rows, [&](const Amounts& row) {
        return shortCodes ? trimRight(left(row.code, shortCodeWidth)) == code : row.code == code;
    });
    if (found == rows.end()) {
        rows.push_back({.code = code});
        // push_back may move the rows, so the iterator is taken afresh.
        found = std::prev(rows.end());
    }
    found->quantity += item[saida::quantidade];
    found->value += item[saida::total1];
    if (lessDiscount) found->value -= item[saida::desconto];
    // The row carries the rate of the item added last.
    found->rate = rate.rate;
    found->field = rate.field;
}

void CouponSales::currentConsumerNotes() {
    std::vector<ConsumerRun> runs = consumerRuns(station_, first_, last_);
    // consumerRuns also answers the electronic notes, which have no place in these lines.
    std::erase_if(runs, [](const ConsumerRun& run) { return run.nfce; });
    out_.consumerLines = consumerNoteLines(runs);
    if (runs.empty()) return;
    std::vector<Row> notes;
    for (const Row& note : station_.open(notasaid::table).rows()) {
        // The same test that consumerRuns applies to model 2 notes. The two must stay in step, or
        // the products would cover other notes than the runs do.
        const bool taken = !trim(note[notasaid::nf_fiscal]).empty() && note[notasaid::notatn] == "M2" &&
                           inPeriod(note[notasaid::data]);
        if (taken) notes.push_back(note);
    }
    // The products come in the order of the notes' numbers, as the runs do.
    std::ranges::stable_sort(notes, {},
                             [](const Row& note) { return leadingInteger(trim(note[notasaid::nf_fiscal])); });
    std::vector<Amounts> byProduct;
    for (const Row& note : notes) addConsumerItems(byProduct, note, true);
    // Each product line takes one month, that of the last run. The runs follow the note numbers,
    // so this is the day of the highest number.
    writeConsumerProducts(monthYear(runs.back().day.ymd()), byProduct);
}

void CouponSales::addConsumerItems(std::vector<Amounts>& byProduct, const Row& note, bool secondCode) const {
    for (const Row& item : itemsOf(note[notasaid::nota])) {
        auto rate = rateOf(trim(item[saida::tb]), secondCode);
        // An item whose rate is unknown or not above zero is still counted, under the noRate
        // field.
        const RateOf taken = rate && rate->rate > 0 ? *rate : RateOf{{}, std::string(noRate)};
        addAmounts(byProduct, trim(item[saida::codigo]), taken, item);
    }
}

void CouponSales::writeConsumerProducts(const std::string& month, const std::vector<Amounts>& byProduct) {
    for (const Amounts& row : byProduct) {
        // The base of a product's consumer-note sales is their value.
        const std::string values[] = {
            month, row.code, thousandthsOf(row.quantity), centsOf(row.value), centsOf(row.value), row.field};
        out_.consumerLines.push_back(writeRecord("61R", consumerItemColumns, values));
        // Each product written is also noted with its rate field in the stage's output.
        out_.products.emplace_back(row.code, row.field);
    }
}

void CouponSales::consumerNotes() {
    if (rules_.secondForm) {
        currentConsumerNotes();
        return;
    }
    std::vector<Row> notes;
    for (const Row& note : station_.open(notasaid::table).rows()) {
        if (trim(note[notasaid::nf_fiscal]).empty() || note[notasaid::notatn] != "M2") continue;
        if (inPeriod(note[notasaid::data])) notes.push_back(note);
    }
    // Day comes first here, so a day yields exactly one run; under the second form notes are
    // ordered by number alone and a day can come back in a later run.
    std::ranges::stable_sort(notes, {}, [](const Row& note) {
        return std::tuple{Date(note[notasaid::data]), std::string(note[notasaid::nf_fiscal])};
    });
    std::vector<ConsumerRun> runs;
    for (const Row& note : notes) {
        const std::int64_t number = leadingInteger(trim(note[notasaid::nf_fiscal]));
        if (runs.empty() || runs.back().day != Date(note[notasaid::data])) {
            // Opens the run with its first number; the last number is overwritten by each further
            // note. ICMS and rate are not filled in on this path.
            runs.push_back({.day = note[notasaid::data], .first = number});
        }
        runs.back().last = number;
        runs.back().total += note[notasaid::total];
        runs.back().base += note[notasaid::basecal];
    }
    out_.consumerLines = consumerNoteLines(runs);
    if (runs.empty()) return;
    std::vector<Amounts> byProduct;
    for (const Row& note : notes) addConsumerItems(byProduct, note, false);
    writeConsumerProducts(monthYear(runs.back().day.ymd()), byProduct);
}

}  // namespace coupons
}  // namespace orvak::fiscalfiles
