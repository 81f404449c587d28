#pragma once

#include <set>
#include <string>
#include <vector>

#include "platform/print/placed_text.h"
#include "platform/tables/row.h"
#include "platform/tables/table.h"

// The cutting sheet of the production orders: what the order totals (`totalv`) and the stand-alone orders (`rordav`)
// print for each reference of a cutting order. The rows are those of `envio` or of `ordpro`, which share its fields.
namespace orvak::reports::cutting {

/// What a run asks for.
struct Selection {
    std::string order;      ///< padded to its six characters
    std::string reference;  ///< a model code, trimmed; empty when not filled
    Date first;             ///< the dates choose the references only, and only when one is filled
    Date last;

    bool inDates(const tables::Row& row) const;
};

/// Whether some row's production order begins with the typed one, both trimmed.
bool hasOrder(const tables::Table& rows, const std::string& typed);

/// Answers the selection of the typed order, reference and dates; a reference counts when one of its first four
/// characters is filled.
Selection selectionOf(const std::string& order, const std::string& reference, Date first = {}, Date last = {});

/// The references to print, each once and in order; the one model code when a reference is filled.
std::set<std::string> referencesOf(const std::vector<tables::Row>& rows, const Selection& selection);

/// How the rows of a model code are ordered: by the code that stands for their reference (the order totals), or by
/// their own reference (the stand-alone order).
enum class ModelOrder { byModelCode, byReference };

/// The rows of one reference in the order, a colour's row with the longest list of sizes first. A model code stands
/// for the reference of each.
std::vector<tables::Row> colourRows(const std::vector<tables::Row>& rows, const Selection& selection,
                                    const std::string& reference, ModelOrder order = ModelOrder::byModelCode);

/// How a customer order joins the list: once it is not found inside the list's text (the order totals, where
/// "PED1" is found inside "PED10/"), or once it is not yet one of the list's orders (the stand-alone order).
enum class ListedOrders { notInsideTheText, distinct };

/// " 000007/000008/": each customer order once, padded to 58 characters.
std::string orderList(const std::vector<tables::Row>& colours, ListedOrders listed = ListedOrders::notInsideTheText);

/// One row for each colour: `summed` sizes added up, the rest from its first row, and `qtdet` the sum of the first
/// `counted` sizes.
std::vector<tables::Row> byColour(const std::vector<tables::Row>& colours, int summed, int counted);

/// The quantity in the picture's width; blanks when it is zero or less.
std::string quantityOrBlank(Decimal quantity, std::string_view picture);

/// The "CORTADO" row and the table of the production sectors that the shop floor fills in, from `row` on.
void cuttingGrid(print::PlacedText& out, int& row);

}  // namespace orvak::reports::cutting
