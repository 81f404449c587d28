/*
 * Locks both work tables, groups the items by note number and CFOP, and walks the notes in runs of
 * adjacent rows with one number. For outgoing runs it first recomputes the ICMS of each row from
 * its items, then sets the totals of substitution rows and commits. Both tables are locked before
 * the first change, so a failed lock writes nothing.
 */
#include "fiscal/documents/procedures/sintegra_totals.h"

#include <algorithm>
#include <map>
#include <span>

#include "common/station/station.h"
#include "data/tables/tipo50.h"
#include "data/tables/tipo54.h"
#include "platform/base/text.h"

namespace orvak::documents {

using tables::LockedRow;
using tables::Row;
namespace tipo50 = data::tipo50;
namespace tipo54 = data::tipo54;

namespace {

constexpr std::size_t amountWidth = 13;
constexpr std::string_view noRate = "0000";

/// The items by note number and CFOP.
using Items = std::map<std::pair<std::string, std::string>, std::vector<LockedRow*>>;

/// Amounts and rates are kept as digits with two implied decimals.
Decimal amountIn(std::string_view digits) {
    // "1700" is read as 17.00 and "98765" as 987.65.
    return Decimal::scaled(leadingInteger(digits), 2);
}

std::string digitsOf(Decimal amount) {
    // 987.65 becomes "98765" and then "0000000098765".
    return padLeft(digitsOnly(amount.toString(2)), amountWidth, '0');
}

void reconcileIcms(Row& note, const std::vector<LockedRow*>& items) {
    Decimal base;
    for (LockedRow* item : items) {
        const Decimal own = amountIn(item->get(tipo54::baseicms));
        base += own;
        // An item without a base of its own gets the zero rate and is committed here, apart from
        // the note rows.
        if (own > 0) continue;
        item->set(tipo54::aliquotaic, noRate);
        item->commit();
    }
    const bool taxed = amountIn(note[tipo50::basecalicm]) > 0;
    // Whether the row is taxed was decided from its old base, before this line overwrites it.
    if (taxed) note.set(tipo50::basecalicm, digitsOf(base));
    if (taxed && base > 0) {
        // The rate must be read while it still stands; the other branch is the one that zeroes it.
        note.set(tipo50::valoricms, digitsOf(percentOf(base, amountIn(note[tipo50::aliquota]))));
    } else {
        note.set(tipo50::aliquota, noRate);
    }
}

void reconcileNote(std::span<LockedRow> rows, Items& items) {
    Decimal totalWithWithheld;
    for (LockedRow& row : rows) {
        const Decimal withheld = amountIn(row[tipo50::icmretido]);
        if (withheld > 0) totalWithWithheld = amountIn(row[tipo50::valortotal]) + withheld;
        // A row without items gets an empty list from the map, and so a base of zero.
        reconcileIcms(row, items[{row[tipo50::numero], row[tipo50::cfop]}]);
    }
    // A second pass, because the total is known only after all rows of the note have been read.
    for (LockedRow& row : rows) {
        const bool substitutes = isOneOf(row[tipo50::cfop], {"5401", "6401"}) && amountIn(row[tipo50::icmretido]) > 0;
        if (substitutes && rows.size() > 1) row.set(tipo50::valortotal, digitsOf(totalWithWithheld));
        row.commit();
    }
}

}  // namespace

Result<void> reconcileSintegraNotes(common::Station& station) {
    auto noteTable = station.open(tipo50::table);
    auto notes = noteTable.lockAll(noteTable.rows());
    if (!notes) return notes.error();
    auto itemTable = station.open(tipo54::table);
    auto itemRows = itemTable.lockAll(itemTable.rows());
    if (!itemRows) return itemRows.error();

    Items items;
    // The map points into `itemRows`, which must neither grow nor move while it is in use.
    for (LockedRow& item : *itemRows) items[{item[tipo54::numero], item[tipo54::cfop]}].push_back(&item);
    for (auto first = notes->begin(); first != notes->end();) {
        if (first->get(tipo50::tiporeg) != "S") {
            ++first;
            continue;
        }
        const std::string number = first->get(tipo50::numero);
        // Finds the end of the run; the row at `first` has this number itself, so a run is never
        // empty and the loop advances.
        const auto end =
            std::find_if(first, notes->end(), [&](const Row& row) { return row[tipo50::numero] != number; });
        reconcileNote({first, end}, items);
        first = end;
    }
    return {};
}

}  // namespace orvak::documents
