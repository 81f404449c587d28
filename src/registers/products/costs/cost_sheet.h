#pragma once

#include <span>
#include <string>
#include <vector>

#include "common/station/station.h"

// A cost sheet is a list of percentages that lead from a purchase price to a sale price. Tags in a line's description
// give its role: "(+)" or "(-)", on the cost side "(C)" or on the sale side "(V)". Item 013 is the profit.
namespace orvak::registers {

struct CostLine {
    std::string item;
    std::string description;
    Decimal percent;
    std::string emp = {};
};
using CostSheet = std::vector<CostLine>;

struct Pricing {
    Decimal cost;
    Decimal price;
};

enum class Formula {
    /// The sale-side additions are shares of the final price.
    share,
    /// The sale-side balance is put on top of the purchase price; the other lines play no part.
    markup,
};

/// Not rounded. Refuses sale-side shares of 100 % or more, and amounts too large to store.
Result<Pricing> priceOf(const CostSheet& sheet, Formula formula, Decimal purchase);

/// The lines of `itens`, as this company's.
CostSheet standardSheet(const common::Station& station);
/// A code's sheet as it was read, and the stored rows that it came from (none for the standard sheet).
struct ReadSheet {
    CostSheet lines;
    std::vector<tables::Row> stored;
};

/// A stored line of a code's sheet, as the sheet holds it.
CostLine storedCostLine(const tables::Row& stored);
/// The code's stored lines, this company's if it has any; without stored lines, the standard sheet.
ReadSheet readSheet(const common::Station& station, const std::string& code);
CostSheet sheetOf(const common::Station& station, const std::string& code);
/// Replaces the stored lines that `readSheet` read, `asRead`, only while they are still all there are and as they
/// were read: nothing is written if another terminal holds one, or has stored the code's sheet since.
Result<void> storeSheet(const common::Station& station, const std::string& code, const CostSheet& sheet,
                        std::span<const tables::Row> asRead);
/// Takes back a sheet that a crash cut short. Throws `os::SpoiltJournal`, changing nothing, when the journal is not
/// whole or not a sheet's.
void recoverCostSheet(common::Station& station);

/// Drops all of this company's stored sheets and gives the standard one to each of its products.
/// It needs the table `custo` to itself.
Result<void> giveStandardSheetToAll(const common::Station& station);
/// Reprices all of this company's products by the standard sheet, or none.
Result<void> repriceAll(const common::Station& station, Formula formula);

}  // namespace orvak::registers
