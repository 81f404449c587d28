#pragma once

namespace orvak::common {
class Station;
}

namespace orvak::maintenance {

/// `geral`: asks the limit date and a confirmation, purges the movement up to it and reindexes the company's tables.
void showMovementPurge(common::Station& station);

}  // namespace orvak::maintenance
