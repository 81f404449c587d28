#pragma once

#include "fiscal/senders/outcome.h"

// While the authority cannot be reached, NFC-e are only signed and printed, carry "CONT" for a protocol, and are
// authorised later. These are the entries of the menus.
namespace orvak::senders {

/// "Ativar Contingência" (`confatv`). True when it was switched on: the program must then end.
[[nodiscard]] bool switchContingencyOn(common::Station& station);

/// "Desativar Contingência" (`confdtv`); it also sends the waiting notes. True when the program must end.
[[nodiscard]] bool switchContingencyOff(common::Station& station);

/// "Validar Notas de Contingência": the screen `mencont`, which lists the waiting notes and sends them.
void showContingencyScreen(common::Station& station);

/// `verificacontigenciatec` and `verificacontigencia`: when notes of an ended contingency wait, says so and sends them.
void checkWaitingNotes(common::Station& station);

}  // namespace orvak::senders
