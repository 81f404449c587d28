#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/station/station.h"
#include "platform/base/date.h"

// Whether the month's SPED, SINTEGRA and the NF-e notes of the installation say the same of every note.
namespace orvak::year {

/// The C100 lines of the firm's own NF-e against the notes from `first` to `last`: number, model, value, ICMS.
std::vector<std::string> spedAgainstNotes(const common::Station& station, std::string_view spedText, Date first,
                                          Date last);

/// The C100 lines of entries against the purchase NF-e of the period that carry their access key, each held on its
/// number, series, supplier (the CNPJ of its 0150 line), dates, value and ICMS; a C100 of an entry without a purchase
/// is a fault too. Counts the purchases compared in `purchases`.
std::vector<std::string> spedAgainstPurchases(const common::Station& station, std::string_view spedText, Date first,
                                              Date last, long long& purchases);

/// Register 50's lines of entries against the purchase notes of the period but freight documents: each note's lines,
/// summed over its CFOPs and rates, held on the supplier's CNPJ, number, model, series, date, value and ICMS; a line of
/// an entry without a purchase is a fault too. Counts the purchases compared in `purchases`.
std::vector<std::string> sintegraAgainstPurchases(const common::Station& station,
                                                  const std::vector<std::string>& sintegraLines, Date first, Date last,
                                                  long long& purchases);

/// Each of the firm's NF-e of the period that was given up or cancelled has a register 50 line of its own number with
/// no amounts and a situation other than normal.
std::vector<std::string> sintegraListsGivenUpNumbers(const common::Station& station,
                                                     const std::vector<std::string>& sintegraLines, Date first,
                                                     Date last);

/// Register 50's totals of each NF-e, summed over its CFOPs and rates, against its C100 line.
std::vector<std::string> sintegraAgainstSped(const std::vector<std::string>& sintegraLines, std::string_view spedText);

}  // namespace orvak::year
