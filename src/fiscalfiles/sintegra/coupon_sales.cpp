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
#include "data/tables/config.h"
#include "data/tables/estoque.h"
#include "data/tables/notasaid.h"
#include "data/tables/ntexclui.h"
#include "data/tables/saida.h"
#include "fiscalfiles/sintegra/coupon_registers.h"
#include "fiscalfiles/sintegra/fixed_width.h"
#include "platform/base/text.h"

namespace orvak::fiscalfiles {
namespace {

using enum Form;
using tables::Row;
namespace cab60m = data::cab60m;
namespace cfiscal = data::cfiscal;
namespace estoque = data::estoque;
namespace notasaid = data::notasaid;
namespace saida = data::saida;

constexpr Column itemDayColumns[] = {
    {"dataemi", 8, digits}, {"nsfe", 20, text},     {"cp", 14, text}, {"quantidade", 13, digits},
    {"vp", 16, digits},     {"bcicms", 16, digits}, {"st", 4, text},  {"vicms", 13, digits},
};
constexpr Column couponItemColumns[] = {
    {"dataemi", 8, digits}, {"nsfe", 20, text},    {"mdcf", 2, text},          {"nodf", 6, digits},
    {"ndi", 3, digits},     {"cp", 14, text},      {"quantidade", 13, digits}, {"vm", 13, digits},
    {"bcicms", 12, digits}, {"aliquota", 4, text}, {"vicms", 12, digits},
};
constexpr Column monthItemColumns[] = {
    {"mesano", 6, digits}, {"cp", 14, text},       {"quantidade", 13, digits},
    {"vp", 16, digits},    {"bcicms", 16, digits}, {"sticms", 4, text},
};
constexpr Column consumerItemColumns[] = {
    {"mesano", 6, digits}, {"codigo", 14, text},     {"quantidade", 13, digits},
    {"valor", 16, digits}, {"baseicms", 16, digits}, {"aliquota", 4, digits},
};

constexpr std::string_view noRate = "0000";
constexpr std::size_t couponDigits = 6;
constexpr std::size_t couponFieldWidth = 9;  ///< `cupomf`

/// A rate code's rate as four digits with two implied decimals, or, for a code without rate, its letter.
struct RateOf {
    Decimal rate;
    std::string field;
    bool service = false;
};

struct TaxRow {
    Decimal rate;
    bool service = false;  ///< `tipoaliq` "S"
};

std::string fourDigits(Decimal rate) {
    return padLeft(centsOf(rate), 4, '0');
}

/// The month of a date or month written year first ("20260310", "202603") as the month records write it: "032026".
std::string monthYear(std::string_view yearFirst) {
    return std::string{yearFirst.substr(4, 2)} + std::string{yearFirst.substr(0, 4)};
}

/// A coupon note, or one of its parts by rate code.
struct CouponHeader {
    std::string note;
    Date day;
    std::string coupon;
    std::string order;  ///< the printer's order number
    std::string rateCode;
    Decimal discount;
    Decimal gross;
    Decimal total;
};

struct DayKey {
    std::string order;
    Date day;
    auto operator<=>(const DayKey&) const = default;
};

struct Amounts {
    std::string serial;
    std::string code;
    std::string field;
    Decimal quantity;
    Decimal value;
    Decimal rate;
    int firstSeen = 0;
};

class CouponSales {
public:
    CouponSales(const common::Station& station, Date first, Date last, const CouponSaleRules& rules)
        : station_(station), first_(first), last_(last), rules_(rules) {}

    Result<CouponSaleLines> run() {
        loadProducts();
        loadRates();
        loadItems();
        gatherHeaders();
        splitByRate();
        settleNegativeTotals();
        std::ranges::stable_sort(
            headers_, {}, [](const CouponHeader& header) { return std::tie(header.order, header.day, header.coupon); });
        if (auto made = totalisers(); !made) return made.error();
        if (auto made = itemRegisters(); !made) return made.error();
        addPrinterDays();
        writePrinterLines();
        if (rules_.consumerNotes) consumerNotes();
        return std::move(out_);
    }

private:
    bool inPeriod(Date day) const { return !day.empty() && first_ <= day && day <= last_; }

    void loadProducts() {
        for (const Row& product : station_.open(estoque::table).rows()) {
            if (product[estoque::emp] == station_.emp())
                productRate_.try_emplace(trim(product[estoque::codigo]), trim(product[estoque::cf]));
        }
    }

    void loadRates() {
        for (const Row& row : station_.open(cfiscal::table).rows()) {
            const TaxRow tax{row[cfiscal::al], row[cfiscal::tipoaliq] == "S"};
            byCode_.try_emplace(trim(row[cfiscal::cf]), tax);
            bySecondCode_.try_emplace(trim(row[cfiscal::nicf]), tax);
        }
    }

    /// The rate table holds a code as its code, else (when `secondCode`) as its second code.
    std::optional<RateOf> rateOf(const std::string& code, bool secondCode = true) const {
        std::optional<TaxRow> tax;
        if (const auto found = byCode_.find(code); found != byCode_.end()) {
            tax = found->second;
        } else if (const auto second = bySecondCode_.find(code); secondCode && second != bySecondCode_.end()) {
            tax = second->second;
        }
        if (!tax) return std::nullopt;
        return RateOf{tax->rate, tax->rate > 0 ? fourDigits(tax->rate) : left(code, 1), tax->service};
    }

    Result<RateOf> requiredRate(const std::string& code) const {
        auto rate = rateOf(code);
        if (!rate) return refusal("Aliquota fiscal " + code + " nao definida favor verificar tabela");
        return *rate;
    }

    /// Every sale item by note; one without rate code takes its product's.
    void loadItems() {
        const auto take = [&](const Row& line) {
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

    void gatherHeaders() {
        for (const Row& note : station_.open(notasaid::table).rows()) addHeader(note);
        if (!rules_.deletedCouponSales) return;
        for (const Row& note : station_.open(data::ntexclui::table).rows()) {
            addHeader(Row(notasaid::table).copyFrom(note));
        }
    }

    void addHeader(const Row& note) {
        const std::string coupon = trim(note[notasaid::cupomf]);
        if (coupon.empty() || !inPeriod(note[notasaid::data])) return;
        if (note[notasaid::total] == 0 && !rules_.deletedCouponSales) return;
        if (leadingInteger(coupon) > 0 && coupon.size() < couponDigits) {
            // The second form names the coupon as its field holds it, blanks included.
            const std::string named = rules_.secondForm ? padRight(note[notasaid::cupomf], couponFieldWidth) : coupon;
            out_.warnings.push_back("Cupom Fiscal de numero-> " + named + " do dia " +
                                    Date(note[notasaid::data]).toString() + " do Pedido ->" +
                                    std::string(note[notasaid::nota]) + "Invalido com menos de 6 digitos");
        }
        headers_.push_back({.note = note[notasaid::nota],
                            .day = note[notasaid::data],
                            .coupon = note[notasaid::cupomf],
                            .order = note[notasaid::nose],
                            .rateCode = trim(note[notasaid::cf]),
                            .discount = note[notasaid::desconto],
                            .gross = note[notasaid::tot_dolar],
                            .total = note[notasaid::total]});
        situations_[headers_.back().note] = trim(note[notasaid::tipont]);
    }

    /// A note without situation becomes one part per rate code of its items in the period, each with the sums of
    /// its items' earliest day.
    void splitByRate() {
        std::vector<CouponHeader> split;
        for (const CouponHeader& header : headers_) {
            if (!situations_[header.note].empty()) {
                split.push_back(header);
                continue;
            }
            std::map<std::string, std::pair<Date, std::pair<Decimal, Decimal>>> byRate;
            for (const Row& item : itemsOf(header.note)) {
                const std::string code = trim(item[saida::tb]);
                const Date day = item[saida::datal];
                if (code.empty() || !inPeriod(day)) continue;
                auto [found, added] = byRate.try_emplace(code, day, std::pair<Decimal, Decimal>{});
                if (day < found->second.first) found->second = {day, {}};
                if (day != found->second.first) continue;
                found->second.second.first += item[saida::total1];
                found->second.second.second += item[saida::desconto];
            }
            if (byRate.empty()) {
                split.push_back(header);
                continue;
            }
            for (const auto& [code, sums] : byRate) {
                CouponHeader part = header;
                const auto [total, discount] = sums.second;
                part.rateCode = code;
                part.discount = discount;
                part.gross = total + discount;
                part.total = total - discount;
                split.push_back(part);
            }
        }
        headers_ = std::move(split);
    }

    /// A part left negative by its discount takes its gross, and the coupon's other parts bear the discount: one pass.
    /// A coupon number is the printer's own count, so only the parts of the same printer and day are one coupon.
    void settleNegativeTotals() {
        for (CouponHeader& negative : headers_) {
            if (negative.total >= 0) continue;
            const Decimal discount = negative.discount;
            negative.total = negative.gross;
            for (CouponHeader& other : headers_) {
                const bool sameCoupon =
                    other.coupon == negative.coupon && other.order == negative.order && other.day == negative.day;
                if (!sameCoupon || &other == &negative) continue;
                if (other.gross <= discount) continue;
                other.total = other.gross - discount;
                other.discount = discount;
            }
        }
    }

    const std::vector<Row>& itemsOf(const std::string& note) const {
        static const std::vector<Row> none;
        const auto found = itemsByNote_.find(note);
        return found == itemsByNote_.end() ? none : found->second;
    }

    std::optional<Row> daysTotals(const DayKey& key) {
        if (dayTotals_.empty()) {
            for (const Row& row : station_.open(cab60m::table).rows()) {
                dayTotals_.try_emplace(DayKey{row[cab60m::nose], row[cab60m::dataemi]}, row);
            }
        }
        const auto found = dayTotals_.find(key);
        if (found == dayTotals_.end()) return std::nullopt;
        return found->second;
    }

    /// 60M and 60A from the coupon parts: a 60A per rate field of a day, then the day's discounts and cancellations.
    Result<void> totalisers() {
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
                return refusal("Data do cupom  não existe no arquivo 60M, PEDIDO->" + header.note + " CUPOM FISCAL->" +
                               header.coupon + "data do cupom" + header.day.toString() +
                               "validação cancelada favor verificar");
            }
            lastTotals = totals;
            cancelled = (*totals)[cab60m::cancela];
            days_.try_emplace(key, *totals);
            auto rate = requiredRate(header.rateCode);
            if (!rate) return rate.error();
            std::string field = rate->field;
            if (rate->rate <= 0 && field == "C") field = header.rateCode;
            if (rules_.secondForm && rate->service) field = "ISS";
            addTotaliser(key, (*totals)[cab60m::nsfe], field, header.total);
            const bool last = place + 1 == headers_.size();
            if (rules_.secondForm) {
                // The second form closes each printer's day with the day's own discount and cancellations.
                if (!last && headers_[place + 1].day == header.day && headers_[place + 1].order == header.order) {
                    continue;
                }
                if (discount > 0) addTotaliser(key, (*totals)[cab60m::nsfe], "DESC", (*totals)[cab60m::desconto]);
                if (cancelled > 0) addTotaliser(key, (*totals)[cab60m::nsfe], "CANC", cancelled);
                discount = {};
                continue;
            }
            if (!last && headers_[place + 1].day == current) continue;
            if (discount > 0) addTotaliser(key, (*lastTotals)[cab60m::nsfe], "DESC", discount);
            if (cancelled > 0 && !rules_.deletedCouponSales)
                addTotaliser(key, (*lastTotals)[cab60m::nsfe], "CANC", cancelled);
            discount = {};
            cancelled = {};
            if (!last) current = headers_[place + 1].day;
        }
        return {};
    }

    void addTotaliser(const DayKey& key, const std::string& serial, const std::string& field, Decimal amount) {
        auto& rows = totalisers_[key];
        const auto found = std::ranges::find(rows, field, &Amounts::field);
        if (found != rows.end() && field != "DESC" && field != "CANC") {
            found->value += amount;
            return;
        }
        rows.push_back({.serial = serial, .field = field, .value = amount});
    }

    std::string serialOf(const DayKey& key) const {
        const auto found = totalisers_.find(key);
        return found == totalisers_.end() || found->second.empty() ? std::string{} : found->second.front().serial;
    }

    /// 60D per day and product, 60I per item, 60R per month and product, each note's items once.
    Result<void> itemRegisters() {
        std::set<std::string> walked;
        std::map<DayKey, int> numbered;
        for (const CouponHeader& header : headers_) {
            if (!walked.insert(header.note).second) continue;
            const DayKey key{header.order, header.day};
            // The second form numbers each coupon's items from 001; the first, each day's.
            if (rules_.secondForm) numbered[{"", header.day}] = 0;
            for (const Row& item : itemsOf(header.note)) {
                const std::string code = trim(item[saida::codigo]);
                const auto product = productRate_.find(code);
                auto rate = requiredRate(product == productRate_.end() ? std::string{} : product->second);
                if (!rate) return rate.error();
                const bool shortCodes = rules_.deletedCouponSales;
                addAmounts(itemDays_[key], code, *rate, item, rules_.secondForm, shortCodes);
                addAmounts(months_[header.day.ymd().substr(0, 6)], code, *rate, item, false, shortCodes);
                const Decimal value = couponItemBase(item);
                const Decimal icms = rate->rate > 0 ? percentOf(value, rate->rate) : Decimal{};
                const std::string values[] = {header.day.ymd(),
                                              serialOf(key),
                                              "2C",
                                              rules_.secondForm
                                                  ? zeroPadded(leadingInteger(header.coupon) % 1'000'000, 6)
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

    /// VM of a 60I line.
    Decimal couponItemValue(const Row& item) const {
        if (rules_.secondForm) return couponItemBase(item);
        if (rules_.deletedCouponSales) return item[saida::total1];
        return item[saida::unitario] - item[saida::desconto];
    }

    /// The 60I line's base: the item's total; in the second form, less its discount, and by unit under profile 991.
    Decimal couponItemBase(const Row& item) const {
        if (!rules_.secondForm) return item[saida::total1];
        const Decimal value = item[saida::total1] - item[saida::desconto];
        const bool byUnit = station_.config()[data::config::mrelf] == 991;
        // A line without quantity has no unit value to give.
        if (!byUnit || item[saida::quantidade] == 0) return value;
        return (value / item[saida::quantidade]).rounded(2);
    }

    /// `shortCodes`: a row is found by the first 13 characters of its code, so that a code of 14 never sums.
    static void addAmounts(std::vector<Amounts>& rows, const std::string& code, const RateOf& rate, const Row& item,
                           bool lessDiscount = false, bool shortCodes = false) {
        auto found = std::ranges::find_if(rows, [&](const Amounts& row) {
            return shortCodes ? trimRight(left(row.code, shortCodeWidth)) == code : row.code == code;
        });
        if (found == rows.end()) {
            rows.push_back({.code = code});
            found = std::prev(rows.end());
        }
        found->quantity += item[saida::quantidade];
        found->value += item[saida::total1];
        if (lessDiscount) found->value -= item[saida::desconto];
        found->rate = rate.rate;
        found->field = rate.field;
    }

    /// The configured printer's days without coupons: their 60M and a "1700" of nothing.
    void addPrinterDays() {
        for (const Row& day : printerDays(station_, first_, last_, rules_.deletedCouponSales)) {
            const DayKey key{day[cab60m::nose], day[cab60m::dataemi]};
            if (!days_.try_emplace(key, day).second) continue;
            addTotaliser(key, day[cab60m::nsfe], "1700", {});
            if (rules_.secondForm && day[cab60m::cancela] > 0) {
                addTotaliser(key, day[cab60m::nsfe], "CANC", day[cab60m::cancela]);
            }
        }
    }

    void writePrinterLines() {
        for (const auto& [key, totals] : days_) {
            out_.printerLines.push_back(printerDayLine(totals, key.order));
            if (rules_.secondForm) balanceToGross(totalisers_[key], totals[cab60m::vvb]);
            for (const Amounts& row : totalisers_[key]) {
                out_.printerLines.push_back(totaliserLine(key.day, row.serial, row.field, row.value));
            }
            for (const Amounts& row : itemDays_[key]) {
                const Decimal icms = row.rate > 0 ? percentOf(row.value, row.rate).rounded(2) : Decimal{};
                const std::string values[] = {
                    key.day.ymd(),      serialOf(key),      row.code,  thousandthsOf(row.quantity),
                    centsOf(row.value), centsOf(row.value), row.field, centsOf(icms)};
                out_.printerLines.push_back(writeRecord("60D", itemDayColumns, values));
                const std::string named = rules_.deletedCouponSales ? left(row.code, shortCodeWidth) : row.code;
                out_.products.emplace_back(named, row.rate > 0 ? row.field : std::string(noRate));
            }
            for (std::string& line : couponItems_[key]) out_.printerLines.push_back(std::move(line));
        }
        for (const auto& [yearMonth, rows] : months_) {
            const std::string month = monthYear(yearMonth);
            for (const Amounts& row : rows) {
                const std::string values[] = {
                    month, row.code, thousandthsOf(row.quantity), centsOf(row.value), centsOf(row.value), row.field};
                out_.printerLines.push_back(writeRecord("60R", monthItemColumns, values));
            }
        }
    }

    /// The second form's day: its 60A values, discounts and cancellations included, add up to its gross sales.
    static void balanceToGross(std::vector<Amounts>& rows, Decimal gross) {
        if (rows.empty()) return;
        Decimal sum;
        for (const Amounts& row : rows) sum += row.value;
        rows.front().value += gross - sum;
    }

    /// The second form's 61: the current stage's runs of model 2 notes; 61R from their coupon items.
    void currentConsumerNotes() {
        std::vector<ConsumerRun> runs = consumerRuns(station_, first_, last_);
        std::erase_if(runs, [](const ConsumerRun& run) { return run.nfce; });
        out_.consumerLines = consumerNoteLines(runs);
        if (runs.empty()) return;
        std::vector<Amounts> byProduct;
        for (const Row& note : station_.open(notasaid::table).rows()) {
            const bool taken = !trim(note[notasaid::nf_fiscal]).empty() && note[notasaid::notatn] == "M2" &&
                               inPeriod(note[notasaid::data]);
            if (taken) addConsumerItems(byProduct, note, true);
        }
        writeConsumerProducts(monthYear(runs.back().day.ymd()), byProduct);
    }

    /// Adds the note's items to the sums by product; `secondCode` lets a rate be found by its second code too.
    void addConsumerItems(std::vector<Amounts>& byProduct, const Row& note, bool secondCode) const {
        for (const Row& item : itemsOf(note[notasaid::nota])) {
            auto rate = rateOf(trim(item[saida::tb]), secondCode);
            const RateOf taken = rate && rate->rate > 0 ? *rate : RateOf{{}, std::string(noRate)};
            addAmounts(byProduct, trim(item[saida::codigo]), taken, item);
        }
    }

    /// 61R by product of the month's consumer notes.
    void writeConsumerProducts(const std::string& month, const std::vector<Amounts>& byProduct) {
        for (const Amounts& row : byProduct) {
            // The base of a product's consumer-note sales is their value.
            const std::string values[] = {
                month, row.code, thousandthsOf(row.quantity), centsOf(row.value), centsOf(row.value), row.field};
            out_.consumerLines.push_back(writeRecord("61R", consumerItemColumns, values));
            out_.products.emplace_back(row.code, row.field);
        }
    }

    /// 61 by day of the model 2 notes, without rate or ICMS; 61R by product of their items.
    void consumerNotes() {
        if (rules_.secondForm) {
            currentConsumerNotes();
            return;
        }
        std::vector<Row> notes;
        for (const Row& note : station_.open(notasaid::table).rows()) {
            if (trim(note[notasaid::nf_fiscal]).empty() || note[notasaid::notatn] != "M2") continue;
            if (inPeriod(note[notasaid::data])) notes.push_back(note);
        }
        std::ranges::stable_sort(notes, {}, [](const Row& note) {
            return std::tuple{Date(note[notasaid::data]), std::string(note[notasaid::nf_fiscal])};
        });
        std::vector<ConsumerRun> runs;
        for (const Row& note : notes) {
            const std::int64_t number = leadingInteger(trim(note[notasaid::nf_fiscal]));
            if (runs.empty() || runs.back().day != Date(note[notasaid::data])) {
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

    const common::Station& station_;
    Date first_;
    Date last_;
    CouponSaleRules rules_;
    std::map<std::string, std::string> productRate_;  ///< the product's rate code
    std::map<std::string, TaxRow> byCode_;
    std::map<std::string, TaxRow> bySecondCode_;
    std::map<std::string, std::vector<Row>> itemsByNote_;
    std::vector<CouponHeader> headers_;
    std::map<std::string, std::string> situations_;
    std::map<DayKey, Row> dayTotals_;
    std::map<DayKey, Row> days_;  ///< in order number and date order
    std::map<DayKey, std::vector<Amounts>> totalisers_;
    std::map<DayKey, std::vector<Amounts>> itemDays_;
    std::map<DayKey, std::vector<std::string>> couponItems_;
    std::map<std::string, std::vector<Amounts>> months_;  ///< by YYYYMM, so that December comes before January
    CouponSaleLines out_;
};

}  // namespace

Result<CouponSaleLines> couponSaleLines(const common::Station& station, Date first, Date last,
                                        const CouponSaleRules& rules) {
    return CouponSales(station, first, last, rules).run();
}

}  // namespace orvak::fiscalfiles
