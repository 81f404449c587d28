#pragma once

#include <string>

#include "common/station/station.h"
#include "reports/frame/work_table.h"

namespace orvak::reports {

struct EntryFilters {
    Date first;
    Date last;
    std::string code;   ///< `vforn`: a prefix of the product codes, when one of its first five characters is filled
    std::string group;  ///< `vgrupo`: blank for all
};

namespace entryLine {
enum Field : std::size_t { code, description, date, quantity };
}  // namespace entryLine

/// This company's stock entries of the period, transfers and adjustments left out, by date and code.
WorkTable entriesByGroup(const common::Station& station, const EntryFilters& filters);

/// `rentra1`: "Relatório" > "Entrada" > "Entrada/Grupo".
void showEntriesByGroup(common::Station& station);

}  // namespace orvak::reports
