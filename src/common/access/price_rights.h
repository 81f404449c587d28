#pragma once

#include <initializer_list>
#include <memory>
#include <span>

#include "common/station/station.h"
#include "platform/tables/column_guard.h"

// The price rights guard the prices themselves, not the screens that show them: the columns that each guards are
// declared here once, and every table that a station opens bears a guard that refuses a write to one of them whose
// right the user lacks. A new road to a price therefore asks the right without a word of its own; a screen only keeps
// the field from taking input, as the product form does. The jobs whose writes to a price are the company's own flow
// of figures, and no act of the user on the price, say so where they open the table (`ownFlow`).
namespace orvak::common {

/// `acprvenda`, `acprprazo`, `acprcusto`.
enum class PriceRight { sale, term, cost };

/// A column that a price right guards.
struct PricedColumn {
    const tables::TableDef* table;
    const tables::FieldSpec* column;
    PriceRight right;
};

/// The sale, term and cost prices of the products, the clothing references and the raw materials.
std::span<const PricedColumn> pricedColumns();

/// Whether the table keeps one of them.
bool keepsPrices(const tables::TableDef& table);

bool holds(const Permissions& permissions, PriceRight right);
/// What a write that needs the right is refused with.
Error lackOf(PriceRight right);

/// Whether the user may change the column of the table: a field bound to it takes no input where he may not.
bool mayChange(const Station& station, const tables::TableDef& table, const tables::FieldSpec& column);

/// The guard of the priced columns whose rights the user lacks, those of `trusted` aside; null where it closes none.
std::shared_ptr<const tables::ColumnGuard> priceGuard(const Permissions& permissions,
                                                      std::initializer_list<PriceRight> trusted = {});

/// The table as the station gives it (`Station::file`), with the columns of the `trusted` rights open: for a job whose
/// writes to them are the company's own flow of figures, not an act of the user on a price (a purchase's cost, what the
/// head office sends, products made of their references, a put-back).
tables::TableFile ownFlow(const Station& station, const tables::TableFile& file,
                          std::initializer_list<PriceRight> trusted = {PriceRight::sale, PriceRight::term,
                                                                       PriceRight::cost});

}  // namespace orvak::common
