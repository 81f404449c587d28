/*
 * Decides by its tax code whether a sale line's IPI counts, and yields zero where it does not.
 */
#include "common/taxes/stated_ipi.h"

#include "data/tables/saida.h"
#include "platform/base/text.h"

namespace orvak::common {

bool statesIpi(std::string_view code) {
    // Only a leading zero is dropped: "010" becomes "10", but "110" stays whole and matches
    // nothing.
    const std::string_view withoutOrigin = code.size() == 3 && code.front() == '0' ? code.substr(1) : code;
    return isOneOf(withoutOrigin, {"201", "202", "203", "900", "00", "10", "20"});
}

Decimal statedIpiOf(const tables::Row& line) {
    return statesIpi(line[data::saida::st]) ? line[data::saida::totalipi] : Decimal{};
}

}  // namespace orvak::common
