#pragma once

#include <string>
#include <vector>

#include "common/station/station.h"
#include "platform/forms/row_source.h"
#include "stock/production/size_lines.h"

// The lines of an order being typed live in the screen's grid, one row a reference and colour, and in the table that
// keeps them for every station. The keeper keeps the two in step; the screen's totals are those of its grid.
namespace orvak::stock::production {

/// What every stored line of an order repeats of its header.
struct OrderHeader {
    std::string number;           ///< `lote`, six digits
    std::string productionOrder;  ///< `ordem`
    std::string customer;
    std::string seller;
    Date date;
    Date delivery;
    std::string priceMode;  ///< `vmod`, the mode last chosen, stored in each line's `modpag`
};

/// The table that keeps a screen's lines and how a line is found there.
struct LineTarget {
    const tables::TableDef& table;
    const tables::IndexDef& byLine;  ///< the order's key + `ref` + `cor`
    bool keyedByProductionOrder;     ///< `ordem` leads the key, not `lote`
};

/// `envio`: the orders typed by reference, colour and size.
const LineTarget& orderLines();
/// `ordpro`: the stand-alone production orders.
const LineTarget& standAloneLines();

/// The grid row of a reference and colour, the first from the top; none when the grid has no such line.
tables::Row* findLine(std::vector<tables::Row>& grid, const std::string& reference, const std::string& colour);

class OrderLineKeeper {
public:
    OrderLineKeeper(const common::Station& station, const LineTarget& target);

    /// `ATPCP`, `ATPCP1`: stores the line's quantities and labels in its grid row and in its stored row, which is
    /// added when missing. The stored row is locked first: when another terminal holds it, the grid is left as it was.
    Result<void> post(const OrderHeader& header, std::vector<tables::Row>& grid, const SizeLine& line) const;

    /// `excluipcp`, `EXCPCP`, `EXCPCPR`: asks, then removes the line from the stored table and from the grid, which
    /// keeps a blank row to type into. A stored row held elsewhere is told and nothing is removed; one changed or
    /// removed elsewhere since the grid row was read is told too, and the grid row taken again. Answers whether the
    /// line went.
    bool remove(const OrderHeader& header, std::vector<tables::Row>& grid, const std::string& reference,
                const std::string& colour) const;

    /// The stored lines of an order (`ordem` for the stand-alone orders), in the order they were stored.
    std::vector<tables::Row> linesOf(const std::string& key) const;

    /// After a write refused because the line's stored row was changed, stored or removed elsewhere since the grid row
    /// was read: the grid row takes the stored row as it stands now, or becomes a line not stored yet, without
    /// quantities, where that went. Answers the place of the grid row; none where the grid has no row of the line.
    std::optional<std::size_t> takeAgain(const OrderHeader& header, std::vector<tables::Row>& grid,
                                         const std::string& reference, const std::string& colour) const;

private:
    tables::KeyValues keyOf(const OrderHeader& header, const std::string& reference, const std::string& colour) const;

    const common::Station& station_;
    const LineTarget& target_;
};

/// The colour of a line accepted: the grid's line of that reference and colour is taken up again as stored, after
/// telling so; otherwise the first blank row, or a row added, gets the header's fields, `mode` as its price mode,
/// and the line. Answers the place of the line's row in the grid.
std::size_t openLine(const common::Station& station, std::vector<tables::Row>& grid, const tables::Row& blank,
                     const OrderHeader& header, const std::string& mode, SizeLine& line);

/// Posts the line as `OrderLineKeeper::post` does, telling a refusal. Where the line's stored row was changed or
/// removed elsewhere since the grid row was read, its grid row is taken again (`takeAgain`), the grid is told of the
/// refusal (`VectorRows::refuse`), and `line` takes the quantities of the row taken again: what is typed on is then
/// written over what the user sees.
bool postOrTakeAgain(const common::Station& station, const OrderLineKeeper& keeper, const OrderHeader& header,
                     forms::VectorRows<tables::Row>& rows, std::vector<tables::Row>& grid, SizeLine& line);

/// `ATPCPenv`: stores the line in its grid row only.
void postToGrid(std::vector<tables::Row>& grid, const SizeLine& line);

}  // namespace orvak::stock::production
