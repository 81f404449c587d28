#pragma once

#include <string_view>

#include "platform/tables/definition.h"

namespace orvak::sale {

/// What a discount in percent does to the lines.
enum class PercentDiscount {
    perLine,     ///< Each line gets that percentage, and the sale's discount is their sum.
    spread,      ///< The sale's discount is worked out first and spread over the lines.
    headerOnly,  ///< The lines get none.
};

/// Which profiles add the ICMS of tax substitution to the subtotal when the discount is an amount.
enum class SubstitutionRule { retail, invoice, order };

/// The rules in which the counters differ.
struct Policy {
    // Tables.
    /// `notasaid`, or a table with fields of the same names. Fields that it lacks are not written.
    const tables::TableDef* headers = nullptr;
    /// `saida`, or a table with fields of the same names. Fields that it lacks are not written.
    const tables::TableDef* lines = nullptr;
    /// Where the codes are looked up: `estoque`, or another store's catalogue in its layout.
    const tables::TableDef* products = nullptr;

    // Lines.
    /// The pairs of CFOP and CSOSN that a product sold here may have. Without them a line has no tax codes.
    const tables::TableDef* taxCodes = nullptr;
    /// A line lowers stock, and the product may not be sold beyond it. Without this it touches no product.
    bool movesStock = true;
    /// A product without an NCM may not be sold.
    bool needsNcm = true;
    /// A customer of another state buys under that table's interstate CFOP.
    bool followsCustomerState = false;
    bool readsScaleLabels = false;
    /// In offline contingency the product's NCM must have a tax estimate.
    bool needsTaxEstimateOffline = false;
    /// A product whose fiscal-printer rate code is unknown gets the standard one.
    bool mendsPrinterRate = false;
    /// A line also lowers its lot, and copies the balance into `estoque.qte`.
    bool keepsLots = false;
    /// Goods come back on lines of their own. Without them, a negative quantity may stand for a return.
    bool hasReturnLines = false;
    /// Codes that begin with "0000" may be sold at no price.
    bool hasFreeCodes = false;
    /// Sale prices are rounded to cents even where there is no fiscal printer.
    bool alwaysRoundsPrices = false;
    /// With long prices, lines add four decimals to the subtotal.
    bool sumsLongPrices = false;
    /// A line's description is the product's as stored, and not as the printers' conversion (`convert`) gives it.
    bool keepsStoredDescriptions = false;

    // Discount and totals.
    /// The subtotal is cut to so many decimals before the discount.
    int subtotalDecimals = 2;
    PercentDiscount percent = PercentDiscount::perLine;
    /// Of the discounts typed line by line only the sum is kept, and spread again.
    bool respreadsLineDiscounts = false;
    SubstitutionRule substitution = SubstitutionRule::retail;
    /// Other expenses are charged whatever the profile.
    bool alwaysChargesExpenses = false;
    bool chargesInsurance = false;
    /// The profile that charges everything does so after a discount by amount too.
    bool chargesEverythingAlways = false;

    // Payment.
    /// "D", "P" and "U" also stand for the two-letter payment types that begin with them.
    bool readsTypeByFirstLetter = false;
    /// A sale that is paid again may keep its titles. Otherwise they are replaced, under their old date of issue.
    bool mayKeepTitles = false;
    /// Paying with another type takes the pending mark off the lines.
    bool clearsPendingLines = false;
    /// The header's total follows the profile's credit and substitution rules.
    bool totalsByProfile = false;

    // Header.
    /// A header without a closing date is dated and closed on the day, recalled or not; so are the lines of a new
    /// one, which have none until then.
    bool datesOnClose = false;
    /// The model of the notes that it issues (`common::nfeModel`, `common::nfceModel`), which tells whether a sale at a
    /// terminal whose number begins with "C" is a complementary note. Empty where it issues none.
    std::string_view model{};
};

extern const Policy nfcePolicy;
extern const Policy nfePolicy;
extern const Policy presalePolicy;
/// Quotes: lines that move nothing, kept in `pnotasai` and `proposta`.
extern const Policy quotePolicy;
/// Quotes of another store's catalogue (`outroest`), whose products this store's stock supplies by reference.
extern const Policy otherStoreQuotePolicy;

}  // namespace orvak::sale
