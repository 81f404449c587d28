#pragma once

#include <string>

#include "common/station/station.h"

// An order typed by reference, colour and size is executed into a pending sale: one header bearing the order's
// number, an item for each size ordered, the finished products' stock lowered by it and, where the settings ask
// (`config.baixam`), the raw materials of their bills issued. The sale is left open, without receivables.
namespace orvak::stock::production {

struct OrderToExecute {
    std::string number;     ///< six digits
    std::string customer;   ///< `vcliente`
    std::string priceMode;  ///< `vmodpag`, the sale's `mod` and its items' `xmod`
};

enum class ExecutionOutcome {
    executed,
    alreadyExecuted,  ///< a sale bears the order's number, now or since the screen looked
    empty,            ///< no size of any line has pieces: nothing was written
};

/// The order number as sales and their items are sought by it: its six characters with any trailing blank, so that
/// a number typed short ("00050") does not find the sale of another order ("000501").
std::string orderKey(const std::string& number);

/// Whether the order was executed: some sale's number begins with the order's six characters, as "000501 " and
/// "0005010" both do for order 000501.
bool isExecuted(const common::Station& station, const std::string& number);

/// Whether a sale bears the order's whole number, trailing blanks aside: how the order-number field of the entry
/// screen knows an executed order, which it then loads for reading only.
bool bearsOrderNumber(const common::Station& station, const std::string& number);

/// Locks the order's header and lines and every product and material that it moves, looks again whether it was
/// executed meanwhile, and only then writes, the sale header last. A row held elsewhere fails the execution, which
/// has written nothing. A crash half-way is taken back by `recoverOrderExecution`.
Result<ExecutionOutcome> executeOrder(common::Station& station, const OrderToExecute& order);

/// Executes an executed order again (`EXEPEDIDO`): each size whose product its sale lacks gets its item, numbered
/// from 1, with its stock and raw materials; the lines' stamps and the sale header, its total too, stay as they are.
/// A sale without items gets nothing. `empty` when nothing was added, also when the order is not executed.
Result<ExecutionOutcome> executeOrderAgain(common::Station& station, const OrderToExecute& order);

/// Takes back an execution that a crash cut short before its sale header was written.
void recoverOrderExecution(common::Station& station);

}  // namespace orvak::stock::production
