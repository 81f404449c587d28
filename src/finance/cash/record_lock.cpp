#include "finance/cash/record_lock.h"

namespace orvak::finance {

bool lockAlone(const common::Station& station, std::vector<tables::LockedRow>& held, tables::Table& table,
               const tables::Row& row) {
    // Released first, so that a row that this station held already is taken again rather than refused.
    held.clear();
    std::optional<tables::LockedRow> locked = station.locked(
        table.lock(row), "O registro no momento esta travado pela rede, nao sera possivel continuar o processamento");
    if (!locked) return false;
    held.push_back(std::move(*locked));
    return true;
}

}  // namespace orvak::finance
