#pragma once

#include <optional>
#include <string>

#include "common/station/station.h"

// What the counters want to know of a customer, a row of `cliente`.
namespace orvak::sale {

inline constexpr std::string_view walkInCustomer = "0000000";

std::optional<tables::Row> findCustomer(const common::Station& station, std::string_view code);

/// Refuses an address that a fiscal document cannot carry.
Result<void> checkAddress(const tables::Row& customer);

/// Whether he lives in the emitter's state.
bool livesInState(const common::Station& station, const tables::Row& customer);

bool isBlocked(const tables::Row& customer);

/// His open, overdue and paid titles in a few lines. Empty for the walk-in customer and where `cad_cli` has no row.
std::string creditNotice(const common::Station& station, const tables::Row& customer);

struct Situation {
    std::vector<std::string> lines;
    /// For a message box; empty when nothing is overdue.
    std::string warning;
};

/// `Situacao`: the same facts in their short form, for a sale of that date.
Situation situationOf(const common::Station& station, const tables::Row& customer, Date saleDate);

}  // namespace orvak::sale
