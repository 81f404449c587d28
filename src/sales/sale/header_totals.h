#pragma once

#include <optional>
#include <string>

#include "platform/base/decimal.h"
#include "platform/base/result.h"
#include "platform/tables/row.h"

namespace orvak::sale {

/// The first column of a sale's header that cannot keep `total`, of those that its close, its discount and its payment
/// write the sale's total into (`tot_dolar`, `total`, `totalpro`); nothing when every one that the header has keeps
/// it. A sale whose lines come to more is one that can never be closed.
std::optional<std::string> columnRefusingTotal(const tables::Row& header, Decimal total);

/// As a refusal that says the total does not fit, naming the column, after `what` ("Valor Invalido", "Pedido 0100001").
Result<void> checkTotal(const tables::Row& header, Decimal total, std::string_view what);

}  // namespace orvak::sale
