#pragma once

#include <string>
#include <string_view>

#include "platform/tables/row.h"

namespace orvak::common {

/// The note models that a sale's header states in `modelo`.
constexpr std::string_view nfeModel = "55";
constexpr std::string_view nfceModel = "65";

/// Whether the note of that number and model is a complementary one, which adds value or freight to a note issued
/// before: an NF-e whose number begins with "C", as every note of a terminal whose number does. An NFC-e sold at such a
/// terminal is none. Where the model is not known (empty: a header that does not say it yet, or none at all) the number
/// decides alone.
inline bool isComplementaryNote(std::string_view nota, std::string_view model = {}) {
    return nota.starts_with('C') && model != nfceModel;
}

/// The model that a sale's header (of `notasaid`, or a table that calls its fields as it does) states: its `modelo`,
/// or where that is blank the model digits of its access key; empty where neither says.
std::string noteModel(const tables::Row& header);

/// Whether the sale of that header is a complementary note.
bool isComplementaryNote(const tables::Row& header);

}  // namespace orvak::common
