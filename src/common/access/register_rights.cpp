/*
 * Maps registers to main menu actions and leaves the decision on access to the station's hooks, so
 * a register reached from another screen obeys the same answer as its menu entry.
 */
#include "common/access/register_rights.h"

#include "common/station/hooks.h"

namespace orvak::common {

std::string_view actionOf(Register target) {
    switch (target) {
        case Register::personCustomers:
            return "mc1";
        case Register::companyCustomers:
            return "mc2";
        case Register::groups:
            return "mc5";
        case Register::subgroups:
            return "MENUSUB";
    }
    return {};
}

bool mayWork(const Station& station, Register target) {
    return station.hooks().isOpenToUser(actionOf(target));
}

bool mayAddCustomers(const Station& station) {
    return mayWork(station, Register::personCustomers) || mayWork(station, Register::companyCustomers);
}

}  // namespace orvak::common
