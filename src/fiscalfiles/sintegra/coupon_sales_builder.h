#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/station/station.h"
#include "fiscalfiles/sintegra/coupon_registers.h"
#include "fiscalfiles/sintegra/coupon_sales.h"
#include "fiscalfiles/sintegra/fixed_width.h"

// The coupon stage of the SINTEGRA file: its coupons and totalisers (60M, 60A) in coupon_sales.cpp, its item
// registers (60D, 60I, 60R) and consumer notes (61, 61R) in coupon_items.cpp.
namespace orvak::fiscalfiles::coupons {

using enum Form;
using tables::Row;

constexpr Column itemDayColumns[] = {
    {"dataemi", 8, digits}, {"nsfe", 20, text},     {"cp", 14, text}, {"quantidade", 13, figure},
    {"vp", 16, figure},     {"bcicms", 16, figure}, {"st", 4, text},  {"vicms", 13, figure},
};
constexpr Column couponItemColumns[] = {
    {"dataemi", 8, digits}, {"nsfe", 20, text},    {"mdcf", 2, text},          {"nodf", 6, digits},
    {"ndi", 3, digits},     {"cp", 14, text},      {"quantidade", 13, figure}, {"vm", 13, figure},
    {"bcicms", 12, figure}, {"aliquota", 4, text}, {"vicms", 12, figure},
};
constexpr Column monthItemColumns[] = {
    {"mesano", 6, digits}, {"cp", 14, text},       {"quantidade", 13, figure},
    {"vp", 16, figure},    {"bcicms", 16, figure}, {"sticms", 4, text},
};
constexpr Column consumerItemColumns[] = {
    {"mesano", 6, digits}, {"codigo", 14, text},     {"quantidade", 13, figure},
    {"valor", 16, figure}, {"baseicms", 16, figure}, {"aliquota", 4, digits},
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

std::string fourDigits(Decimal rate);

/// The month of a date or month written year first ("20260310", "202603") as the month records write it: "032026".
std::string monthYear(std::string_view yearFirst);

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

    Result<CouponSaleLines> run();

private:
    bool inPeriod(Date day) const { return !day.empty() && first_ <= day && day <= last_; }
    void loadProducts();
    void loadRates();

    /// The rate table holds a code as its code, else (when `secondCode`) as its second code.
    std::optional<RateOf> rateOf(const std::string& code, bool secondCode = true) const;
    Result<RateOf> requiredRate(const std::string& code) const;

    /// Every sale item by note; one without rate code takes its product's.
    void loadItems();
    void gatherHeaders();
    void addHeader(const Row& note);

    /// A note without situation becomes one part per rate code of its items in the period, each with the sums of
    /// its items' earliest day.
    void splitByRate();

    /// Orders the parts by printer, day and coupon. A part left negative by its discount takes its gross, and then
    /// every part of its coupon, itself included, bears that discount, until no part is negative. A coupon number is
    /// the printer's own count, so only the parts of the same printer and day are one coupon.
    void settleNegativeTotals();
    const std::vector<Row>& itemsOf(const std::string& note) const;
    std::optional<Row> daysTotals(const DayKey& key);

    /// 60M and 60A from the coupon parts: a 60A per rate field of a day, then the day's discounts and cancellations.
    Result<void> totalisers();
    void addTotaliser(const DayKey& key, const std::string& serial, const std::string& field, Decimal amount);
    /// The first form sums a code without rate in the day's row that begins with the code's letter, so that two
    /// codes of "C" share the row that the first of them named.
    std::string untaxedField(const DayKey& key, const std::string& field) const;
    std::string serialOf(const DayKey& key) const;

    /// 60D per day and product, 60I per item, 60R per month and product, each note's items once.
    Result<void> itemRegisters();

    /// VM of a 60I line.
    Decimal couponItemValue(const Row& item) const;

    /// The 60I line's base: the item's total; in the second form, less its discount, and by unit under profile 991.
    Decimal couponItemBase(const Row& item) const;

    /// `shortCodes`: a row is found by the first 13 characters of its code, so that a code of 14 never sums.
    static void addAmounts(std::vector<Amounts>& rows, const std::string& code, const RateOf& rate, const Row& item,
                           bool lessDiscount = false, bool shortCodes = false);

    /// The configured printer's days without coupons: their 60M and a "1700" of nothing.
    void addPrinterDays();
    void writePrinterLines();

    /// The second form's day: its 60A values, discounts and cancellations included, add up to its gross sales.
    static void balanceToGross(std::vector<Amounts>& rows, Decimal gross);

    /// The second form's 61: the current stage's runs of model 2 notes; 61R from their coupon items.
    void currentConsumerNotes();

    /// Adds the note's items to the sums by product; `secondCode` lets a rate be found by its second code too.
    void addConsumerItems(std::vector<Amounts>& byProduct, const Row& note, bool secondCode) const;

    /// 61R by product of the month's consumer notes.
    void writeConsumerProducts(const std::string& month, const std::vector<Amounts>& byProduct);

    /// 61 by day of the model 2 notes, without rate or ICMS; 61R by product of their items.
    void consumerNotes();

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

}  // namespace orvak::fiscalfiles::coupons
