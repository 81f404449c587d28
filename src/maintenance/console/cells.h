#pragma once

#include <string>
#include <string_view>

#include "platform/base/result.h"
#include "platform/tables/row.h"

// Fields of any type, as the technician reads and types them.
namespace orvak::maintenance {

/// What stands for a password or security code that is filled in.
inline constexpr std::string_view hiddenSecret = "••••••••";

bool isSecret(const tables::FieldSpec& field);

/// On one line: "12,50", "31/12/2026", ".T.".
std::string showCell(const tables::Row& row, const tables::FieldSpec& field);

/// The way back; a number is typed as it is shown, or with points between its thousands ("1.500" is fifteen
/// hundred). Refuses what is not of the field's type or does not fit it, decimals that it does not keep too.
Result<tables::Value> readCell(const tables::FieldSpec& field, std::string_view typed);
/// The same for a value written in a statement, such as `REPLACE VENDA WITH 18.75`, whose numbers take a decimal
/// point or a comma and no thousands.
Result<tables::Value> readLiteral(const tables::FieldSpec& field, std::string_view written);

/// Room for any value of the field, or for the start of a memo.
int cellWidth(const tables::FieldSpec& field);

}  // namespace orvak::maintenance
