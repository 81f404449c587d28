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

/// The way back; a number may have a decimal point too. Refuses what is not of the field's type or does not fit it.
Result<tables::Value> readCell(const tables::FieldSpec& field, std::string_view typed);

/// Room for any value of the field, or for the start of a memo.
int cellWidth(const tables::FieldSpec& field);

}  // namespace orvak::maintenance
