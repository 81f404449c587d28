/*
 * Defines the rule set of each counter as a constant that the sale code reads through `Policy`. A
 * field that is not named keeps its default from the header, so each set lists little more than
 * its differences. Fields must be named in the order of their declaration, and the header must
 * stay included, since its `extern` gives these constants external linkage.
 */
#include "sales/sale/policy.h"

#include "common/numbering/complementary_note.h"
#include "data/tables/cfopnfce.h"
#include "data/tables/cfopnfe.h"
#include "data/tables/estoque.h"
#include "data/tables/notasaid.h"
#include "data/tables/outroest.h"
#include "data/tables/pnotasai.h"
#include "data/tables/proposta.h"
#include "data/tables/saida.h"

namespace orvak::sale {

const Policy nfcePolicy{
    .headers = &data::notasaid::table,
    .lines = &data::saida::table,
    .products = &data::estoque::table,
    .taxCodes = &data::cfopnfce::table,
    .readsScaleLabels = true,
    .needsTaxEstimateOffline = true,
    .mendsPrinterRate = true,
    .keepsLots = true,
    .totalsByProfile = true,
    .model = common::nfceModel,
};

// With `mayKeepTitles` set, new titles are issued under the sale's own date, not that of the
// titles they replace.
const Policy nfePolicy{
    .headers = &data::notasaid::table,
    .lines = &data::saida::table,
    .products = &data::estoque::table,
    .taxCodes = &data::cfopnfe::table,
    .followsCustomerState = true,
    .hasReturnLines = true,
    .hasFreeCodes = true,
    .alwaysRoundsPrices = true,
    .sumsLongPrices = true,
    .percent = PercentDiscount::spread,
    .substitution = SubstitutionRule::invoice,
    .alwaysChargesExpenses = true,
    .chargesInsurance = true,
    .readsTypeByFirstLetter = true,
    .mayKeepTitles = true,
    .clearsPendingLines = true,
    .model = common::nfeModel,
};

// Without `readsTypeByFirstLetter`, a type such as "PX" does not count as pending here.
const Policy presalePolicy{
    .headers = &data::notasaid::table,
    .lines = &data::saida::table,
    .products = &data::estoque::table,
    .taxCodes = &data::cfopnfe::table,
    .hasReturnLines = true,
    .alwaysRoundsPrices = true,
    .sumsLongPrices = true,
    .subtotalDecimals = 3,
    .percent = PercentDiscount::headerOnly,
    .respreadsLineDiscounts = true,
    .substitution = SubstitutionRule::order,
    .alwaysChargesExpenses = true,
    .chargesEverythingAlways = true,
    .mayKeepTitles = true,
    .clearsPendingLines = true,
    .model = common::nfeModel,
};

// No `taxCodes` and no `model`: its lines carry no tax codes and it issues no notes.
const Policy quotePolicy{
    .headers = &data::pnotasai::table,
    .lines = &data::proposta::table,
    .products = &data::estoque::table,
    .movesStock = false,
    .needsNcm = false,
    .alwaysRoundsPrices = true,
    .keepsStoredDescriptions = true,
    .datesOnClose = true,
};

// Differs from `quotePolicy` only in `products`, so a rule meant for both kinds of quote has to be
// changed in both.
const Policy otherStoreQuotePolicy{
    .headers = &data::pnotasai::table,
    .lines = &data::proposta::table,
    .products = &data::outroest::table,
    .movesStock = false,
    .needsNcm = false,
    .alwaysRoundsPrices = true,
    .keepsStoredDescriptions = true,
    .datesOnClose = true,
};

}  // namespace orvak::sale
