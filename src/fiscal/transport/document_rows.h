#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "fiscal/documents/access_key.h"
#include "platform/base/result.h"
#include "platform/tables/table.h"

namespace orvak::common {
class Station;
}

// The rows of one MDF-e in `mdfeidoc`, or of one CT-e in `cte`: they share the control number `nota`, and what belongs
// to the document is written to all of them. The tables have no index: rows are found by looking at each.
namespace orvak::transport {

/// Which of the two, and its table and counters.
struct DocumentBook {
    documents::Model model;
    const tables::TableDef& rows;
    const tables::TableDef& counter;       ///< Of the fiscal numbers.
    const tables::TextField& lastControl;  ///< In `filial`.
};

const DocumentBook& manifestBook();
const DocumentBook& consignmentBook();

/// The rows of a control number, in stored order.
std::vector<tables::Row> rowsOf(const common::Station& station, const DocumentBook& book, std::string_view control);

/// Locks every row of the control, then lets `change` at each and writes it. Nothing is written when another station
/// holds one, nor when there is none.
Result<void> changeAll(const common::Station& station, const DocumentBook& book, std::string_view control,
                       const std::function<void(tables::Row&)>& change);

/// `numerodenotaMDFE`, `numerodenotaCTE`: the next control number, the terminal's own two digits before five that all
/// terminals share. Nothing when they have run out, which the operator has been told.
std::optional<std::string> nextControlNumber(const common::Station& station, const DocumentBook& book);

/// `gerachave` and `calchave`: gives the document its fiscal number unless it has one, dates it `issued` and stores its
/// number, code and key in every row. The key's month is that of `issued`.
Result<documents::AccessKey> numberDocument(const common::Station& station, const DocumentBook& book,
                                            std::string_view control, Date issued);

/// The first row, in stored order, whose field holds that value; nothing for a blank value.
std::optional<tables::Row> firstWith(const common::Station& station, const tables::TableDef& table,
                                     const tables::TextField& field, std::string_view value);

/// The row for a page to write over or delete: the one it read while its key is still the one shown, as it was read,
/// so that what another terminal saved or deleted since is told and kept; else the one stored under the key now.
std::optional<tables::Row> rowToWrite(const std::optional<tables::Row>& read, const tables::TextField& key,
                                      std::string_view shown, std::optional<tables::Row> stored);

/// `filial.cod_mun`, filled from the state's table where it is blank.
std::string emitterTown(const common::Station& station);

}  // namespace orvak::transport
