/*
 * Changes the value of a title's registered slip by way of a command file. alterSlip writes that
 * file and hands over to submitAlteration, which reads it back, sends it to the service, stores
 * the protocol in the title's int7 and then submits the same text as an inclusion.
 * submitAlteration also works alone on a file that already lies in the slip folder, and does
 * nothing when there is none.
 */
#include "finance/slips/alteration.h"

#include "data/tables/receber.h"
#include "finance/slips/command_file.h"
#include "finance/slips/registration.h"
#include "finance/slips/slip_service.h"
#include "finance/slips/titles.h"
#include "platform/base/text.h"

namespace orvak::finance::slips {
namespace {

using tables::Row;
namespace receber = data::receber;

os::Path alterationFile(const common::Station& station) {
    return slipFolder(station) / "INCLUIRALTERACAO.TXT";
}

/// Shows the slips that each remittance carries, and leaves the last one's text for the bank.
void showRemittances(common::Station& station, const std::string& protocol) {
    const RemittanceAnswer answer = SlipService::of(station).queryAlterationRemittance(protocol);
    for (const Remittance& remittance : answer.items) {
        for (std::size_t index = 0; index < remittance.titulos.size(); ++index) {
            station.tell("Integração : " + position(index + 1) + " - " + remittance.titulos[index], "ATENCAO");
        }
        writeText(station, slipFolder(station) / "REMESSA.TXT", trim(remittance.remessa));
    }
}

}  // namespace

std::string alterationText(const Row& title) {
    return linesOf({"INCLUIRALTERACAO", "idintegracao=" + trim(title[receber::int1]),
                    "TituloValor=" + plainAmount(title[receber::valor]), "SALVARALTERACAO"});
}

std::optional<Row> alterSlip(common::Station& station, const Row& title) {
    writeText(station, alterationFile(station), alterationText(title));
    return submitAlteration(station, title);
}

std::optional<Row> submitAlteration(common::Station& station, const Row& title) {
    const os::Path file = alterationFile(station);
    if (!station.files().exists(file)) return std::nullopt;
    const std::string text = readText(station, file);
    const Answer answer = SlipService::of(station).alterationRemittance(text);
    if (answer.status == "ERRO") {
        station.tell("ErroClasse: " + answer.erroclasse, "ATENCAO");
        return std::nullopt;
    }
    const std::string protocol = trim(answer.protocolo);
    // The protocol is stored before the inclusion is submitted, so it stays on the title whatever
    // that step answers. If the title cannot be changed, neither the remittance query nor the
    // inclusion runs.
    std::optional<Row> stored =
        changeTitle(station, title, [&protocol](Row& row) { row.set(receber::int7, protocol); });
    if (!stored) return std::nullopt;
    if (!protocol.empty()) showRemittances(station, (*stored)[receber::int7]);
    std::optional<Row> included = submitInclude(station, *stored, text, "TIRULO REJEITADO Motivo: ", true);
    // The row from the inclusion is the newer one; without it the caller still gets the row that
    // holds the protocol.
    return included ? included : stored;
}

}  // namespace orvak::finance::slips
