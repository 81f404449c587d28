#pragma once

namespace orvak::common {

class Station;

/// `indexa`, in the progress window: repairs incomplete rows, recomputes the stock balances and builds every index file
/// of the company folder anew. Where days need not be closed it also merges the booklets and settles overdue titles.
///
/// It is for the server, and needs the tables to itself: close your own first. False, after telling the user, when it
/// could not run because a table is open elsewhere or `cest` or `ncm` is missing; no row or index has then changed.
[[nodiscard]] bool reindex(const Station& station);

/// `INDEXA`: packs the main movement tables, recomputes the balances and builds their indexes. It repairs nothing.
[[nodiscard]] bool packAndReindexMovements(const Station& station);

}  // namespace orvak::common
