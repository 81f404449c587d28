#pragma once

#include <string>

#include "common/station/station.h"
#include "platform/base/result.h"

namespace orvak::exchange {

/// How the products of the order reach the other folder.
enum class OrderProducts {
    replaced,    ///< `transped`: the target's rows become the source's
    addedIfNew,  ///< `transL` (profiles 250 and 23): only products that the target lacks are registered there
};

/// `transped`: copies the order `nota` with its items, receivables, customer and products into the company folder of
/// `trq`, every unit price times `factor`; the first ten instalment values of the copy are 0 and its total is the
/// re-priced items'. A later transfer replaces the earlier copy, unless the target has issued a document for it. The
/// source is never changed: a folder that is this installation's own, or holds it, is refused before anything is read.
Result<void> transferOrder(const common::Station& station, const std::string& nota, Decimal factor);
/// The same into the folder of the installation 1 or 2 of the settings `transferencia.pasta1` and `2`, with the
/// products replaced: the transfer of the chooser `nabrumo`. A note that the target cancelled under the order's number
/// does not keep it out; a copy there that carries a fiscal document does.
Result<void> transferOrderTo(const common::Station& station, int installation, const std::string& nota, Decimal factor);

/// After the user answered Yes to "Transferir Pedido?": the folder and the order number are checked, then come the
/// factor dialog `desacr1`, the confirmation and the transfer.
void offerOrderTransfer(common::Station& station, const std::string& nota);

/// `nabrumo`: once the order number is known to be given, the chooser of the two installations of the settings
/// `transferencia.*`; once the folder of the one chosen is known to exist and be foreign, the factor dialog (which
/// starts at 0.00000, kept by Esc), the confirmation and the transfer of the order into the one chosen.
void chooseOrderTransfer(common::Station& station, const std::string& nota);

}  // namespace orvak::exchange
