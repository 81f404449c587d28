#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "common/sintegra/taxpayer_registers.h"
#include "platform/base/decimal.h"
#include "platform/base/result.h"
#include "platform/tables/row.h"

namespace orvak::common {
class Station;
}

// Registers 74 and 75: the stock at a date, and one line for each product that the file names, with the rate under
// which it first came.
namespace orvak::fiscalfiles {

struct PeriodNotes;

class ProductRegister {
public:
    ProductRegister(const common::Station& station, const common::SintegraPeriod& period);

    /// The products of the period's notes, purchases before sales, lower numbers first, each with the rate of its
    /// note's first register 50 line. Refuses a note without such a line, a product that is not in stock and one
    /// without unit, as the user's messages.
    Result<void> addNoteProducts(const PeriodNotes& notes);

    /// Which stocked products register 74 declares.
    struct InventoryRule {
        bool withTypeI = false;    ///< those of `tipo` "I" too
        bool costRequired = true;  ///< only those with a purchase cost
        /// Register 75 names the first 13 characters of each code, found by them; a longer code needs no unit.
        bool shortCodes = false;
    };

    /// Register 74 at `day`, summed from the movements; its products are named without rate. Refuses a product
    /// without unit.
    Result<std::vector<std::string>> inventoryLines(Date day, InventoryRule rule);

    /// A product of the printer's or the consumer notes' items: the rate of its tax code when it has one. A code
    /// `cutShort` names the first product whose code begins with it.
    void addSoldProduct(const std::string& code, const std::string& rate, bool cutShort = false);

    /// Register 75, one line for each code in code order, the first one named.
    std::vector<std::string> lines() const;

private:
    const tables::Row* product(const std::string& code) const;
    const tables::Row* productBeginningWith(const std::string& code) const;
    void name(const std::string& code, const std::string& rate);
    /// The product as the user's message names it: as its code field holds it, blanks included.
    std::string named(const std::string& code) const;

    const common::Station& station_;
    common::SintegraPeriod period_;
    std::map<std::string, tables::Row> products_;
    std::map<std::string, std::string> rates_;  ///< by code, the first one named
    std::set<std::string> cutShort_;
};

}  // namespace orvak::fiscalfiles
