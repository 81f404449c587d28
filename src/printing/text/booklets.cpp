/*
 * Lays out payment booklets as text placed by row and column, with the left and right copies
 * written together through putTwice. The titles pass through couponsOf, which drops the unwanted
 * types and turns the rest into Coupon records with the amount already formatted. The two public
 * functions then walk down one PlacedText, moving a row counter on by the height of a coupon after
 * each. Both compare a running count of printed coupons with the sale's n_vezes, to shorten the
 * step after the last one. The plain booklet first cuts the titles with currentTitles, which
 * relies on their being sorted by number, and closes with a summary.
 */
#include "printing/text/booklets.h"

#include <algorithm>

#include "data/tables/receber.h"
#include "platform/print/placed_text.h"
#include "printing/text/fields.h"

namespace orvak::printing {
namespace {

using print::PlacedText;
namespace receber = data::receber;

// The pictures also fix the width of a column: 10, 7 and 11 characters. The leading blank keeps an
// amount apart from the text before it, until fitted needs the place: 1234.50 in summaryPicture
// becomes 1234,50, which fills all seven.
constexpr std::string_view couponPicture = "999,999.99";
constexpr std::string_view summaryPicture = " 999.99";
constexpr std::string_view totalPicture = " 999,999.99";
constexpr int rowsSavedAfterLast = 2;

// The amount is text and the number is free text, so that the down payment can stand among the
// titles with the word Entrada for its number.
struct Coupon {
    std::string amount;
    Date due;
    std::string number;
};

/// A field's column in each of the two copies.
struct Columns {
    int left;
    int right;
};

// The right copy is written before the caller's next field, which often lies further left in the
// same row. The page therefore has to accept texts out of column order.
void putTwice(PlacedText& page, int row, Columns columns, const std::string& text) {
    page.at(row, columns.left, text);
    page.at(row, columns.right, text);
}

void putCustomer(PlacedText& page, int row, const Document& sale) {
    putTwice(page, row, {10, 75}, sale.customer.padded(cliente::codigo) + " " + sale.customer.padded(cliente::nm_cli));
}

void putDueAndNumber(PlacedText& page, int row, const Coupon& coupon) {
    putTwice(page, row, {14, 80}, coupon.due.toString());
    putTwice(page, row, {40, 105}, coupon.number);
}

/// A sale paid on the spot has none.
std::vector<Coupon> couponsOf(const Document& sale, const std::vector<Row>& titles,
                              std::initializer_list<std::string_view> skippedTypes) {
    if (sale.header[nt::modpag].starts_with('1')) return {};
    std::vector<Coupon> coupons;
    for (const Row& title : titles) {
        // Skipping here, before anything is printed, makes the callers count printed coupons and
        // not titles.
        if (isOneOf(title[receber::tipo], skippedTypes)) continue;
        coupons.push_back(
            {fitted(title[receber::valor], couponPicture), title[receber::dt_venc], title.padded(receber::numero)});
    }
    return coupons;
}

/// A sale numbers its titles with a backslash or with a slash. Should it have both, the former hold.
std::vector<Row> currentTitles(const Document& sale, std::vector<Row> titles) {
    const auto numberOf = [](const Row& title) { return title[receber::numero]; };
    // The search needs the titles in ascending text order of their numbers. A slash sorts before a
    // backslash, so the first number from \1 on has all the slash titles in front of it, and the
    // erase below removes them. When nothing sorts that high, the second search starts the list at
    // /1.
    auto first = std::ranges::lower_bound(titles, sale.number + "\\1", {}, numberOf);
    if (first == titles.end()) first = std::ranges::lower_bound(titles, sale.number + "/1", {}, numberOf);
    titles.erase(titles.begin(), first);
    return titles;
}

// Fills the given row and the one below it. Coupons and summary share it, so a change of column
// here moves both.
void putCouponTop(PlacedText& page, int row, const Document& sale) {
    putTwice(page, row, {25, 94}, padRight(sale.switches.vemp, 2));
    putTwice(page, row, {45, 110}, sale.now.date.toString());
    putCustomer(page, row + 1, sale);
}

void putItem(PlacedText& page, int row, const Item& item) {
    // A long code pushes the description aside rather than lose its end.
    constexpr std::size_t codeWidth = 9;
    constexpr std::size_t descriptionWidth = 20;
    const std::string code = item.line[saida::codigo];
    // A code of 12 characters makes a lead of 13 and leaves 16 of the 29 places to the
    // description. Those 29 places end just before the quantity: from column 2 they reach column
    // 30, and the quantity starts at 32.
    const std::string lead = length(code) > codeWidth ? code + " " : padRight(code, codeWidth);
    putTwice(page, row, {2, 67}, padRight(lead + item.product[estoque::desc], codeWidth + descriptionWidth));
    putTwice(page, row, {32, 99}, fitted(item.quantity(), "999"));
    putTwice(page, row, {40, 106}, fitted(item.storedTotal(), summaryPicture));
}

/// One of the summary's lines of totals, in both copies.
void putTotalLine(PlacedText& page, int row, std::string_view label, Decimal amount) {
    putTwice(page, row, {1, 67}, "           " + padRight(label, 15) + spaces(12) + fitted(amount, summaryPicture));
}

void putSummary(PlacedText& page, int row, const Document& sale) {
    const Decimal total = sale.header[nt::total];
    const Decimal discount = sale.header[nt::desconto];
    const Decimal freight = sale.header[nt::frete];
    const Decimal charges = sale.header[nt::enc_fin];
    // A sale with no instalments shows 0,00 here instead of dividing by zero.
    const Decimal instalment = quotientOrZero(total, sale.header[nt::n_vezes]);
    page.at(row, 0, control::condensed);
    putCouponTop(page, row, sale);
    putTwice(page, row + 3, {10, 75}, fitted(total, totalPicture));
    page.at(row + 3, 35, fitted(instalment, totalPicture));
    page.at(row + 3, 100, fitted(instalment, couponPicture));
    row += 5;
    putTwice(page, row, {2, 67}, "Codigo   Descricao              Quant   Total");
    // The row is raised before each line is written, so it always names the last row used and the
    // next block can go on with another increment.
    for (const Item& item : sale.items) putItem(page, ++row, item);

    // The goods, then what was taken off and what was added to them, so that the lines add up to the total.
    constexpr Columns margins{1, 67};
    // With a total of 98, a discount of 10, freight of 5 and charges of 3, the goods come to 98 +
    // 10 - 5 - 3 = 100.
    putTwice(page, ++row, margins,
             "           <-- Totais -->  " + spaces(12) + fitted(total + discount - freight - charges, summaryPicture));
    // A line without an amount takes up no row, so the height of the summary varies with the sale.
    if (discount > 0) putTotalLine(page, ++row, "DESCONTO", discount);
    if (freight != 0) putTotalLine(page, ++row, "FRETE", freight);
    if (charges != 0) putTotalLine(page, ++row, "ENCARGOS", charges);
    if (discount > 0) {
        putTwice(page, ++row, margins, "** TOTAL COM DESCONTO ");
        putTwice(page, row, {36, 100}, fitted(total, totalPicture));
    }
    putTwice(page, ++row, margins, "Nota No=> " + sale.number + "     Vendedor " + sale.header.padded(nt::vendedor));
}

}  // namespace

std::string layOutBooklet(const Document& sale, const std::vector<Row>& titles) {
    constexpr int couponRows = 18;
    PlacedText page;
    page.add(control::condensed);
    int row = 1;
    int count = 0;
    for (const Coupon& coupon : couponsOf(sale, currentTitles(sale, titles), {"C", "A"})) {
        putCouponTop(page, row, sale);
        putTwice(page, row + 3, {10, 75}, fitted(sale.header[nt::total], couponPicture));
        putTwice(page, row + 3, {35, 100}, coupon.amount);
        putDueAndNumber(page, row + 5, coupon);
        // The count starts at 1 for the first coupon, so an n_vezes of zero never matches. Three
        // coupons with an n_vezes of 3 begin at rows 1, 19 and 37; the last step is 16 instead of
        // 18, which leads to row 53 and puts the summary at 55.
        row += couponRows - (++count == sale.header[nt::n_vezes] ? rowsSavedAfterLast : 0);
    }
    putSummary(page, row + 2, sale);
    return page.text();
}

std::string layOutContinuousBooklet(const Document& sale, const std::vector<Row>& titles) {
    constexpr int rowsFromName = 26;
    constexpr int cycle = 7;  // the form is no whole number of rows high: every seventh coupon takes up the slack
    std::vector<Coupon> coupons = couponsOf(sale, titles, {"A"});
    // A sale that has no other coupon gets none for its down payment either. The inserted coupon
    // takes part in the count below, for the seventh-coupon rule as well as for n_vezes.
    if (const Decimal down = sale.header[nt::evalor1]; down > 0 && !coupons.empty()) {
        coupons.insert(coupons.begin(), {fitted(down, couponPicture), sale.header[nt::evenc1], "Entrada"});
    }

    PlacedText page;
    page.add(control::condensed, control::tightLines);
    int row = 8;
    int count = 0;
    for (const Coupon& coupon : coupons) {
        putTwice(page, row, {20, 80}, padRight(sale.switches.vemp, 2));
        putTwice(page, row, {40, 100}, sale.now.date.toString());
        // The slack is taken between the top line and the customer's name. The first name stands
        // at row 8 + 4 = 12 and the next at 12 + 26 + 4 = 42, but the seventh follows the sixth by
        // 29 rows.
        row += ++count % cycle == 0 ? 3 : 4;
        putCustomer(page, row, sale);
        putTwice(page, row + 4, {10, 75}, fitted(sale.header[nt::total], couponPicture));
        putTwice(page, row + 4, {37, 105}, coupon.amount);
        putDueAndNumber(page, row + 8, coupon);
        row += rowsFromName - (count == sale.header[nt::n_vezes] ? rowsSavedAfterLast : 0);
    }
    // Ends the tight line spacing set at the start, at the row to which the last coupon's step has
    // led.
    page.at(row, 105, control::normalLines);
    return page.text();
}

}  // namespace orvak::printing
