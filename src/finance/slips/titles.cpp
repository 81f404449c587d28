/*
 * Finds one receivable by customer and number, and changes a stored one under its lock.
 */
#include "finance/slips/titles.h"

#include "data/tables/receber.h"
#include "platform/base/text.h"

namespace orvak::finance::slips {

namespace receber = data::receber;

std::optional<tables::Row> findTitle(const common::Station& station, const std::string& codigo,
                                     const std::string& numero) {
    const tables::Table titles = station.open(receber::table);
    for (const tables::Row& title : titles.matching(receber::byCodigo, {trim(codigo)})) {
        // Both sides are trimmed, so padding in a stored field cannot hide a match; the first one
        // wins.
        if (trim(title[receber::codigo]) == trim(codigo) && trim(title[receber::numero]) == trim(numero)) return title;
    }
    return std::nullopt;
}

std::optional<tables::Row> changeTitle(const common::Station& station, const tables::Row& title,
                                       const std::function<void(tables::Row&)>& change) {
    // A row numbered 0 is turned away before the table is opened.
    if (title.number() == 0) return std::nullopt;
    tables::Table titles = station.open(receber::table);
    std::optional<tables::LockedRow> locked = station.locked(titles.lock(title));
    if (!locked) return std::nullopt;
    change(*locked);
    // The commit comes before the copy, so the caller gets the row with its changes written.
    locked->commit();
    return tables::Row{*locked};
}

}  // namespace orvak::finance::slips
