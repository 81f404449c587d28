/*
 * Answers questions about a user's rights from a private copy of one permission row, so a later
 * change to the table does not show here. Both constructors fill that copy and then override some
 * columns; the queries read it, and `block` closes further entries in memory without writing to
 * the table.
 */
#include "common/access/permissions.h"

#include "data/tables/kvrconf.h"

namespace orvak::common {
namespace {

namespace kvrconf = data::kvrconf;

// A blank or unknown level gives full access, so a new row restricts nothing here.
AccountAccess accessAt(std::string_view level) {
    if (level == "1") return AccountAccess::denied;
    return level == "2" ? AccountAccess::readOnly : AccountAccess::full;
}

}  // namespace

Permissions::Permissions() : row_{kvrconf::table} {
    row_.set(kvrconf::pcp2, true).set(kvrconf::excnota, "N").set(kvrconf::altcliente, "N");
}

Permissions::Permissions(const tables::Row& row) : row_{kvrconf::table} {
    row_.copyFrom(row);
    // The employee register is open to everybody, whatever the editor shows.
    row_.set(kvrconf::c11, false);
}

bool Permissions::blocks(const tables::LogicalField& flag) const {
    return row_[flag];
}

void Permissions::block(const tables::LogicalField& flag) {
    row_.set(flag, true);
}

// Blank permits: "N" alone forbids.
bool Permissions::mayChangeClosedSale() const {
    return row_[kvrconf::vendam1] != "N";
}

bool Permissions::mayChangePrintedSale() const {
    return row_[kvrconf::excnota] != "N";
}

// Stricter than its neighbours: blank forbids, and "S" has to be there.
bool Permissions::mayReturnOnOldSale() const {
    return row_[kvrconf::excnota] == "S";
}

bool Permissions::mayChangeCostPrice() const {
    return row_[kvrconf::acprcusto] != "N";
}

bool Permissions::mayChangeSalePrice() const {
    return row_[kvrconf::acprvenda] != "N";
}

bool Permissions::mayChangeTermPrice() const {
    return row_[kvrconf::acprprazo] != "N";
}

AccountAccess Permissions::receivables() const {
    return accessAt(row_[kvrconf::nivelrec]);
}

AccountAccess Permissions::payables() const {
    return accessAt(row_[kvrconf::nivelpag]);
}

}  // namespace orvak::common
