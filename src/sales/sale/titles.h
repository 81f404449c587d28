#pragma once

#include "sales/sale/sale.h"

// The receivables of a sale: one row of `receber` for each instalment, numbered after the sale.
namespace orvak::sale {

tables::Rows titlesOf(const common::Station& station, std::string_view number);
Result<std::vector<tables::LockedRow>> holdTitles(const common::Station& station, std::string_view number);

/// Whether a payment type's code is `kind`, one of those in instalments.h.
bool isType(const Policy& policy, std::string_view code, std::string_view kind);

/// The title for one slot of the header. `account` is that of its payment type.
tables::Row titleFor(const Sale& sale, const tables::Row& header, int slot, std::string_view account, Date issued);

}  // namespace orvak::sale
