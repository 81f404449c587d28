#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/station/station.h"
#include "platform/tables/row.h"

// Registering a receivable as a slip at the bank, and asking after it.
namespace orvak::finance::slips {

/// What the include command is made of.
struct IncludeInput {
    const tables::Row& title;     ///< of `receber`
    const tables::Row& customer;  ///< of `cliente`, the payer
    const tables::Row& texts;     ///< of `mensbol`, its charge codes already marked
    const tables::Row& assignor;  ///< of `cedente`
    Date today;
};

/// The note or order number that a title's number begins with: 0045871/02 gives 45871, so that every instalment of
/// one note shares it.
std::string documentNumber(std::string_view numero);
/// Turns the interest and fine codes on for the rates above zero. They stay on when a rate returns to zero.
void markCharges(tables::Row& texts);
/// `INCLUIRBOLETO.TXT`, line by line. A charge is written only where its code is on and its rate above zero.
std::vector<std::string> includeLines(const IncludeInput& input);

/// `GerabolTEC` (key U of the account card): writes the include command for the title and its customer and submits
/// it. Answers the title as stored afterwards; nothing when nothing was stored.
std::optional<tables::Row> registerSlip(common::Station& station, const tables::Row& title,
                                        const tables::Row& customer);

/// `incluirBoltec`: submits `text`, logs the answer in `incluibol.txt` and, when the service registered the slip,
/// stores its id in the title. A rejected slip is discarded at the service and `rejection` opens its message.
/// Answers the title as stored afterwards; nothing when nothing was stored.
/// With `keepId` a title that has an id keeps it whatever the answer holds.
std::optional<tables::Row> submitInclude(common::Station& station, const tables::Row& title, const std::string& text,
                                         std::string_view rejection = "TITULO REJEITADO Motivo: ", bool keepId = false);

/// `situacaoBoltec`: records the slip's situation and, at the first payment seen, settles the title for its value
/// less `mensbol.vlbaixa`. Answers the title as stored afterwards; nothing when it was left alone.
/// A payment that the title's `pago` cannot keep leaves it alone, naming it.
std::optional<tables::Row> querySituation(common::Station& station, const tables::Row& title);
/// Asks after each slip of `ids` that a return carried and settles their titles as `querySituation` does, but only once
/// every payment was found to fit its title: one that does not is named and none is written. Whether every title is
/// stored as the bank has it, so that the return may go.
bool settleReturned(common::Station& station, const std::vector<std::string>& ids);

}  // namespace orvak::finance::slips
