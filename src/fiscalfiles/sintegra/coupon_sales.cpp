/*
 * Turns the shop's sales, printer days and rate table into the printer lines of the coupon stage.
 * Coupon notes become headers, are split into parts by rate code, cleared of negative totals and
 * summed by printer and day. The sums wait in maps keyed by DayKey, so that the totals, 60A rows,
 * 60D sums and 60I lines of one day meet again when the lines are written. Each step reads members
 * that earlier steps filled, so the order in run() is part of the logic. A missing day or an
 * unknown rate code ends the run with an error in place of the lines.
 */
#include "fiscalfiles/sintegra/coupon_sales.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <tuple>

#include "common/station/station.h"
#include "data/printer_serial.h"
#include "data/tables/cab60m.h"
#include "data/tables/cfiscal.h"
#include "data/tables/estoque.h"
#include "data/tables/notasaid.h"
#include "data/tables/ntexclui.h"
#include "data/tables/saida.h"
#include "fiscalfiles/sintegra/coupon_registers.h"
#include "fiscalfiles/sintegra/coupon_sales_builder.h"
#include "fiscalfiles/sintegra/fixed_width.h"
#include "platform/base/text.h"

namespace orvak::fiscalfiles {
namespace coupons {

namespace cab60m = data::cab60m;
namespace cfiscal = data::cfiscal;
namespace estoque = data::estoque;
namespace notasaid = data::notasaid;
namespace saida = data::saida;

// The rate with two implied decimals, filled with zeros on the left: 17 gives "1700" and 7 gives
// "0700".
std::string fourDigits(Decimal rate) {
    return padLeft(centsOf(rate), 4, '0');
}

// Both lengths work because the day, if there is one, lies beyond the six characters read.
std::string monthYear(std::string_view yearFirst) {
    return std::string{yearFirst.substr(4, 2)} + std::string{yearFirst.substr(0, 4)};
}

// Products come before items, which borrow their rate codes; the split needs the items;
// totalisers() needs the order that settleNegativeTotals() leaves. addPrinterDays() must follow
// totalisers(), since it takes a day already in days_ for one with coupons. The lines are moved
// out at the end, so an object serves for one run.
Result<CouponSaleLines> CouponSales::run() {
    loadProducts();
    loadRates();
    loadItems();
    gatherHeaders();
    splitByRate();
    settleNegativeTotals();
    if (auto made = totalisers(); !made) return made.error();
    if (auto made = itemRegisters(); !made) return made.error();
    addPrinterDays();
    writePrinterLines();
    if (rules_.consumerNotes) consumerNotes();
    return std::move(out_);
}

void CouponSales::loadProducts() {
    for (const Row& product : station_.open(estoque::table).rows()) {
        // The first row of a code wins: try_emplace leaves an entry that is already there
        // unchanged.
        if (product[estoque::emp] == station_.emp())
            productRate_.try_emplace(trim(product[estoque::codigo]), trim(product[estoque::cf]));
    }
}

void CouponSales::loadRates() {
    for (const Row& row : station_.open(cfiscal::table).rows()) {
        const TaxRow tax{row[cfiscal::al], row[cfiscal::tipoaliq] == "S"};
        // Two maps, not one, so that rateOf() can prefer a match on the first code over a match on
        // the second.
        byCode_.try_emplace(trim(row[cfiscal::cf]), tax);
        bySecondCode_.try_emplace(trim(row[cfiscal::nicf]), tax);
    }
}

std::optional<RateOf> CouponSales::rateOf(const std::string& code, bool secondCode) const {
    std::optional<TaxRow> tax;
    if (const auto found = byCode_.find(code); found != byCode_.end()) {
        tax = found->second;
    } else if (const auto second = bySecondCode_.find(code); secondCode && second != bySecondCode_.end()) {
        tax = second->second;
    }
    if (!tax) return std::nullopt;
    // A rate above zero is written in digits; any other gives the first letter of the code asked
    // for, so "FF" without a rate becomes "F".
    return RateOf{tax->rate, tax->rate > 0 ? fourDigits(tax->rate) : left(code, 1), tax->service};
}

Result<RateOf> CouponSales::requiredRate(const std::string& code) const {
    auto rate = rateOf(code);
    if (!rate) return refusal("Aliquota fiscal " + code + " nao definida favor verificar tabela");
    return *rate;
}

void CouponSales::loadItems() {
    const auto take = [&](const Row& line) {
        // Works on a copy, so the rate code filled in below never reaches the stored sale. If the
        // product is not found the code stays blank, and splitByRate() passes the item over.
        Row item = line;
        if (trim(item[saida::tb]).empty()) {
            const auto product = productRate_.find(trim(item[saida::codigo]));
            if (product != productRate_.end()) item.set(saida::tb, product->second);
        }
        itemsByNote_[std::string(item[saida::nota])].push_back(item);
    };
    for (const Row& line : station_.open(saida::table).rows()) {
        if (!rules_.secondForm || !trim(line[saida::cupomf]).empty()) take(line);
    }
}

void CouponSales::gatherHeaders() {
    for (const Row& note : station_.open(notasaid::table).rows()) addHeader(note);
    if (!rules_.deletedCouponSales) return;
    for (const Row& note : station_.open(data::ntexclui::table).rows()) {
        // addHeader() reads its fields by the columns of `notasaid`, so a removed sale is first
        // copied into a row of that shape.
        addHeader(Row(notasaid::table).copyFrom(note));
    }
}

void CouponSales::addHeader(const Row& note) {
    const std::string coupon = trim(note[notasaid::cupomf]);
    if (coupon.empty() || !inPeriod(note[notasaid::data])) return;
    if (note[notasaid::total] == 0 && !rules_.deletedCouponSales) return;
    // The length of the number decides, not its value: "12" is told, "000123" is not. Either way
    // the coupon becomes a header below.
    if (leadingInteger(coupon) > 0 && coupon.size() < couponDigits) {
        // The second form names the coupon as its field holds it, blanks included.
        const std::string named = rules_.secondForm ? padRight(note[notasaid::cupomf], couponFieldWidth) : coupon;
        // Told as it is met: the generation goes on, and may yet stop.
        station_.tell("Cupom Fiscal de numero-> " + named + " do dia " + Date(note[notasaid::data]).toString() +
                      " do Pedido ->" + std::string(note[notasaid::nota]) + "Invalido com menos de 6 digitos");
    }
    headers_.push_back({.note = note[notasaid::nota],
                        .day = note[notasaid::data],
                        .coupon = note[notasaid::cupomf],
                        .order = note[notasaid::nose],
                        .rateCode = trim(note[notasaid::cf]),
                        .discount = note[notasaid::desconto],
                        .gross = note[notasaid::tot_dolar],
                        .total = note[notasaid::total]});
    // Kept by note number for splitByRate(), where a blank situation is what allows a note to be
    // split.
    situations_[headers_.back().note] = trim(note[notasaid::tipont]);
}

void CouponSales::splitByRate() {
    std::vector<CouponHeader> split;
    for (const CouponHeader& header : headers_) {
        if (!situations_[header.note].empty()) {
            split.push_back(header);
            continue;
        }
        // Rate code to earliest day and the sums of total and discount on that day. The map's
        // order is the order of the parts, so "FF" comes before "T1".
        std::map<std::string, std::pair<Date, std::pair<Decimal, Decimal>>> byRate;
        for (const Row& item : itemsOf(header.note)) {
            const std::string code = trim(item[saida::tb]);
            const Date day = item[saida::datal];
            if (code.empty() || !inPeriod(day)) continue;
            auto [found, added] = byRate.try_emplace(code, day, std::pair<Decimal, Decimal>{});
            // An item of an earlier day throws away what was summed so far and starts again from
            // its own day; the next line then drops items of later days. The result does not
            // depend on the order of the items.
            if (day < found->second.first) found->second = {day, {}};
            if (day != found->second.first) continue;
            found->second.second.first += item[saida::total1];
            found->second.second.second += item[saida::desconto];
        }
        if (byRate.empty()) {
            // Without a usable item the note stays whole, with the amounts and the rate code of
            // its own header.
            split.push_back(header);
            continue;
        }
        for (const auto& [code, sums] : byRate) {
            CouponHeader part = header;
            const auto [total, discount] = sums.second;
            part.rateCode = code;
            part.discount = discount;
            // Items of 20,00 with 1,50 of discount give a gross of 21,50 and a total of 18,50.
            // Items of 5,00 with 8,00 of discount give 13,00 and -3,00, which
            // settleNegativeTotals() then takes up.
            part.gross = total + discount;
            part.total = total - discount;
            split.push_back(part);
        }
    }
    headers_ = std::move(split);
}

void CouponSales::settleNegativeTotals() {
    // A stable sort keeps the parts of one coupon in the rate code order of the split.
    // totalisers() also depends on this order, as it finds the end of a day by looking at the next
    // header.
    std::ranges::stable_sort(
        headers_, {}, [](const CouponHeader& header) { return std::tie(header.order, header.day, header.coupon); });
    // A part whose gross is itself negative stays negative once settled, so each part is settled at most once.
    std::vector<bool> settled(headers_.size());
    for (;;) {
        std::size_t place = 0;
        while (place < headers_.size() && (settled[place] || headers_[place].total >= 0)) ++place;
        if (place == headers_.size()) return;
        settled[place] = true;
        CouponHeader& negative = headers_[place];
        // A copy, because the loop below writes to the discounts of the coupon's parts, this one
        // among them.
        const Decimal discount = negative.discount;
        negative.total = negative.gross;
        // The negative part itself is among the coupon's parts that bear the discount.
        for (CouponHeader& part : headers_) {
            const bool sameCoupon =
                part.coupon == negative.coupon && part.order == negative.order && part.day == negative.day;
            // A part whose gross does not exceed the discount is left as it is, so no total
            // becomes zero or negative here. With a discount of 8,00, grosses of 13,00 and 20,00
            // become 5,00 and 12,00.
            if (!sameCoupon || part.gross <= discount) continue;
            part.total = part.gross - discount;
            part.discount = discount;
        }
    }
}

const std::vector<Row>& CouponSales::itemsOf(const std::string& note) const {
    // Static, so that the reference returned for a note without items stays valid after the call.
    static const std::vector<Row> none;
    const auto found = itemsByNote_.find(note);
    return found == itemsByNote_.end() ? none : found->second;
}

std::optional<Row> CouponSales::daysTotals(const DayKey& key) {
    // The table is read at the first request, and the first row of a printer and day is the one
    // kept.
    if (dayTotals_.empty()) {
        for (const Row& row : station_.open(cab60m::table).rows()) {
            dayTotals_.try_emplace(DayKey{row[cab60m::nose], row[cab60m::dataemi]}, row);
        }
    }
    const auto found = dayTotals_.find(key);
    if (found == dayTotals_.end()) return std::nullopt;
    return found->second;
}

Result<void> CouponSales::totalisers() {
    Decimal discount;
    Decimal cancelled;
    Date current = headers_.empty() ? Date{} : headers_.front().day;
    std::optional<Row> lastTotals;
    for (std::size_t place = 0; place < headers_.size(); ++place) {
        const CouponHeader& header = headers_[place];
        discount += header.discount;
        const DayKey key{header.order, header.day};
        const auto totals = daysTotals(key);
        if (!totals) {
            // The coupon is named as its field holds it, blanks included.
            return refusal("Data do cupom  não existe no arquivo 60M, PEDIDO->" + header.note + " CUPOM FISCAL->" +
                           padRight(header.coupon, couponFieldWidth) + "data do cupom" + header.day.toString() +
                           "validação cancelada favor verificar");
        }
        lastTotals = totals;
        cancelled = (*totals)[cab60m::cancela];
        days_.try_emplace(key, *totals);
        auto rate = requiredRate(header.rateCode);
        if (!rate) return rate.error();
        // For a code without rate the field is one letter. "C" is widened to the whole code, so
        // "CA" and "CANC" stay apart at this point; the first form may then join the code to a row
        // already begun with that letter.
        std::string field = rate->field;
        if (rate->rate <= 0 && field == "C") field = header.rateCode;
        if (!rules_.secondForm && rate->rate <= 0) field = untaxedField(key, field);
        if (rules_.secondForm && rate->service) field = "ISS";
        addTotaliser(key, (*totals)[cab60m::nsfe], field, header.total);
        const bool last = place + 1 == headers_.size();
        if (rules_.secondForm) {
            // The second form closes each printer's day with the day's own discount and cancellations.
            if (!last && headers_[place + 1].day == header.day && headers_[place + 1].order == header.order) {
                continue;
            }
            // The coupons' discounts decide whether there is a DESC line, but its amount is the
            // one in the printer's daily totals.
            if (discount > 0) addTotaliser(key, (*totals)[cab60m::nsfe], "DESC", (*totals)[cab60m::desconto]);
            if (cancelled > 0) addTotaliser(key, (*totals)[cab60m::nsfe], "CANC", cancelled);
            discount = {};
            continue;
        }
        if (!last && headers_[place + 1].day == current) continue;
        // The first form writes the discounts summed from the parts themselves, under the printer
        // and day of the last part before the day changes.
        if (discount > 0) addTotaliser(key, (*lastTotals)[cab60m::nsfe], "DESC", discount);
        // With the removed sales included, cancellations come in as coupons with their own rate
        // code, so the day's figure would count them again.
        if (cancelled > 0 && !rules_.deletedCouponSales)
            addTotaliser(key, (*lastTotals)[cab60m::nsfe], "CANC", cancelled);
        discount = {};
        cancelled = {};
        if (!last) current = headers_[place + 1].day;
    }
    return {};
}

void CouponSales::addTotaliser(const DayKey& key, const std::string& serial, const std::string& field, Decimal amount) {
    auto& rows = totalisers_[key];
    const auto found = std::ranges::find(rows, field, &Amounts::field);
    // DESC and CANC always get a row of their own; other fields add to the day's existing row.
    if (found != rows.end() && field != "DESC" && field != "CANC") {
        found->value += amount;
        return;
    }
    rows.push_back({.serial = serial, .field = field, .value = amount});
}

std::string CouponSales::untaxedField(const DayKey& key, const std::string& field) const {
    const auto rows = totalisers_.find(key);
    // When "CA" has opened a row, "CB" is answered with "CA" and its amount goes there. DESC and
    // CANC rows are passed over, so an untaxed code beginning with D or C never lands in them.
    if (field.empty() || rows == totalisers_.end()) return field;
    const auto found = std::ranges::find_if(rows->second, [&](const Amounts& row) {
        return row.field.starts_with(field.front()) && row.field != "DESC" && row.field != "CANC";
    });
    return found == rows->second.end() ? field : found->field;
}

std::string CouponSales::serialOf(const DayKey& key) const {
    const auto found = totalisers_.find(key);
    return found == totalisers_.end() || found->second.empty() ? std::string{} : found->second.front().serial;
}

void CouponSales::addPrinterDays() {
    for (const Row& day : printerDays(station_, first_, last_, rules_.deletedCouponSales)) {
        const DayKey key{day[cab60m::nose], day[cab60m::dataemi]};
        // A day that totalisers() has entered already has its rows; adding the "1700" of nothing
        // would only suit a day without coupons.
        if (!days_.try_emplace(key, day).second) continue;
        addTotaliser(key, day[cab60m::nsfe], "1700", {});
        if (rules_.secondForm && day[cab60m::cancela] > 0) {
            addTotaliser(key, day[cab60m::nsfe], "CANC", day[cab60m::cancela]);
        }
    }
}

void CouponSales::writePrinterLines() {
    for (const auto& [key, totals] : days_) {
        out_.printerLines.push_back(printerDayLine(totals, key.order));
        // Must come before the 60A lines are written, as it changes the first row's value.
        if (rules_.secondForm) balanceToGross(totalisers_[key], totals[cab60m::vvb]);
        for (const Amounts& row : totalisers_[key]) {
            out_.printerLines.push_back(totaliserLine(key.day, row.serial, row.field, row.value));
        }
        for (const Amounts& row : itemDays_[key]) {
            // 20,00 at 17 gives 3,40; 18,50 at 17 gives 3,145, written as 3,15.
            const Decimal icms = row.rate > 0 ? percentOf(row.value, row.rate).rounded(2) : Decimal{};
            const std::string values[] = {
                key.day.ymd(),      serialOf(key),      row.code,  thousandthsOf(row.quantity),
                centsOf(row.value), centsOf(row.value), row.field, centsOf(icms)};
            out_.printerLines.push_back(writeRecord("60D", itemDayColumns, values));
            // The 60D line above keeps the code whole; the cut to thirteen characters applies to
            // the product list alone.
            const std::string named = rules_.deletedCouponSales ? left(row.code, shortCodeWidth) : row.code;
            out_.products.emplace_back(named, row.rate > 0 ? row.field : std::string(noRate));
        }
        for (std::string& line : couponItems_[key]) out_.printerLines.push_back(std::move(line));
    }
    // Written after all the days. The keys sort by year and then month, and each is turned round
    // to month first for the line.
    for (const auto& [yearMonth, rows] : months_) {
        const std::string month = monthYear(yearMonth);
        for (const Amounts& row : rows) {
            const std::string values[] = {
                month, row.code, thousandthsOf(row.quantity), centsOf(row.value), centsOf(row.value), row.field};
            out_.printerLines.push_back(writeRecord("60R", monthItemColumns, values));
        }
    }
}

void CouponSales::balanceToGross(std::vector<Amounts>& rows, Decimal gross) {
    if (rows.empty()) return;
    Decimal sum;
    for (const Amounts& row : rows) sum += row.value;
    // The first row takes the whole difference, whatever its field. Rows of 9,50, 18,50, 2,00 and
    // 5,00 make 35,00; against a gross of 100,00 the first becomes 74,50.
    rows.front().value += gross - sum;
}

}  // namespace coupons

Result<CouponSaleLines> couponSaleLines(const common::Station& station, Date first, Date last,
                                        const CouponSaleRules& rules) {
    return coupons::CouponSales(station, first, last, rules).run();
}

}  // namespace orvak::fiscalfiles
