#pragma once

#include <optional>
#include <string>

#include "common/station/station.h"

// Order lines that are typed into a grid with a column for each size.
namespace orvak::common {

struct SizeGridOrder {
    std::string number;
    std::string customer;
    Date date;
    std::string deliveryTerm;
    std::string carrier;
};

/// `ATGRAD`: stores a line of the grid (`ref`, `cor`, `mat`, `t27` to `t44`, `quant`, `valor`, `total`) in `pedido`,
/// over the order's line of that reference if it has one.
Result<void> storeSizeGridLine(const Station& station, const SizeGridOrder& order, const tables::Row& line);

/// `EXCREGGR1`: asks, then deletes the grid's current line and the batch's row of that reference in `envio`.
/// The grid keeps a row to type into. Answers whether it was done.
bool deleteProductionLine(const Station& station, tables::Table& grid, const std::optional<tables::Row>& line,
                          const std::string& batch, const std::string& reference);

}  // namespace orvak::common
