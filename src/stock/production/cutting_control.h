#pragma once

#include <array>
#include <string>
#include <vector>

#include "common/station/station.h"

// A cutting control plans, by hand, the pieces of one production order to cut in each colour and size, and numbers
// the lots that come of it. Each order keeps its plan ("B" and its number) and its lots (its number and "B") in the
// company folder; `ABN` holds the lots as they are printed, three to a row.
namespace orvak::stock::production {

/// A size of the plan: its column, its field and the code that its lots bear.
struct PlanSize {
    std::string_view heading;
    const tables::NumberField& field;
    std::string_view code;
};

/// The nineteen sizes in the order in which the plan shows them and its lots are numbered.
const std::array<PlanSize, 19>& planSizes();

/// What the screen's header copies into every plan row and lot.
struct PlanHeader {
    std::string reference;  ///< `xrefer`
    std::string model;
    Decimal quantity;
    std::string description;
    Date date;
};

/// The two tables of an order, held for this station alone.
struct CuttingControl {
    tables::Table plan;
    tables::Table lots;
};

/// `nordem`: the order's tables, made the first time with a blank row marked "X" each, and `ABN` emptied then. A plan
/// whose lots have gone gets its lot table again. Fails while another has either.
Result<CuttingControl> openCuttingControl(const common::Station& station, int order);

/// Copies the header into a plan row and sums its sizes into `total`.
void stamp(tables::Row& row, const PlanHeader& header);

/// The lots of the plan, numbered from 1, a colour row after another and within it by size. A colour and size that
/// has a lot already gets it rewritten; lots that the plan no longer gives are taken out, so none prints twice.
void generateLots(CuttingControl& control, const PlanHeader& header);

/// Fills `ABN`, made when it is missing, with the lots three to a row, and answers its rows.
std::vector<tables::Row> labelLots(const common::Station& station, const tables::Table& lots);

}  // namespace orvak::stock::production
