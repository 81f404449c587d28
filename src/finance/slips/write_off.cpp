/*
 * Passes the slip ids to the service, shows its answer and stores the remittance text.
 */
#include "finance/slips/write_off.h"

#include "finance/slips/command_file.h"
#include "finance/slips/slip_service.h"
#include "platform/base/text.h"

namespace orvak::finance::slips {

void writeOffRemittance(common::Station& station, const std::string& ids) {
    const RemittanceAnswer answer = SlipService::of(station).writeOffRemittance(trim(ids));
    station.tell(answer.mensagem, "Atencao");
    // The message is shown even on failure; the file is written only on success with an item.
    if (trim(answer.status) != "SUCESSO" || answer.items.empty()) return;
    writeText(station, slipFolder(station) / "REMESSA.TXT", trim(answer.items.front().remessa));
}

}  // namespace orvak::finance::slips
