/*
 * Sends a bank return file to the service and turns its answer into logs and slip ids.
 * uploadReturn drives it: the user picks a file, the service takes it and gives a protocol, and a
 * loop queries that protocol until the processing is finished or the user cancels. Then the logs
 * are written, keep receives the ids and, if it agrees, removeSent takes the file away. The file
 * goes last, so a run that stops earlier leaves it in place to be sent again.
 */
#include "finance/slips/bank_return.h"

#include "finance/slips/command_file.h"
#include "platform/base/encoding.h"
#include "platform/base/format.h"
#include "platform/base/picture.h"
#include "platform/base/text.h"
#include "platform/forms/file_dialog.h"

namespace orvak::finance::slips {
namespace {

/// The logs are trimmed of blanks, as the service's texts come with them; their line ends stay.
std::string withoutBlanks(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return "";
    // For "  ab  " first is 2 and the last non-blank is 3, so 3 - 2 + 1 = 2 characters remain. A
    // final CR LF is not a blank, so it also keeps any spaces that stand before it.
    return std::string{text.substr(first, text.find_last_not_of(' ') - first + 1)};
}

/// The log of unreconciled payments shows whole amounts; the payment itself is known by its bank numbers.
std::string amount(Decimal value) {
    // The number is right-aligned in ten characters without decimals: 150,50 becomes seven blanks
    // and 151.
    return formatFixed(value, 10);
}

void writeLog(const common::Station& station, std::string_view name, std::string_view text) {
    writeText(station, returnFolder(station) / name, withoutBlanks(text));
}

// Both fields must agree: a SUCESSO with another situacao only says that the query worked, and
// uploadReturn then asks again.
bool finished(const ProcessingAnswer& answer) {
    return trim(answer.status) == "SUCESSO" && trim(answer.situacao) == "PROCESSADO";
}

/// The files that the dialog offers, and the only ones that the job removes.
constexpr std::string_view returnFiles = "*.RET";

/// A processed return is removed only while it is the file that was sent, and one of the bank's returns, from a folder
/// that does not lead into ours (`tryRemoveForeign`): a name typed into the dialog or a link may lead anywhere, and the
/// user is told why a file stays.
void removeSent(const common::Station& station, const os::Path& file, const std::string& sent) {
    // spendable carries the first refusal through to the end: each later step runs only while it
    // still holds, so the reason reported is that of the step that stopped the removal.
    Result<void> spendable = station.files().mayConsume(file, returnFiles);
    if (spendable) {
        // The file is read again and compared byte for byte with what was uploaded, because the
        // user may have taken a long time over the boxes in between. One that can no longer be
        // read is refused with the same message.
        const Result<std::string> now = station.files().tryRead(file, largestReturnFile);
        if (!now || *now != sent) spendable = refusal(format("{} mudou depois de enviado e fica onde está", file));
    }
    if (spendable) spendable = station.files().tryRemoveForeign(file);
    std::ignore = station.succeeded(spendable);
}

}  // namespace

os::Path returnFolder(const common::Station&) {
    return os::Path{"C:\\REMESSA\\RETORNO"};
}

std::string processedTitles(const ProcessingAnswer& answer) {
    std::vector<std::string> lines;
    for (std::size_t index = 0; index < answer.titulos.size(); ++index) {
        lines.push_back("Titulo: " + position(index + 1));
        lines.push_back("Idintegracao: " + answer.titulos[index]);
    }
    return linesOf(lines);
}

// Each payment gives a block of thirteen lines, of which the last is empty to part it from the
// next. Without unreconciled payments the text is empty.
std::string unreconciledPayments(const ProcessingAnswer& answer) {
    std::vector<std::string> lines;
    for (const Unreconciled& item : answer.naoConciliados) {
        lines.insert(lines.end(), {
                                      ".:: Não Conciliados::. ",
                                      "Codigo Movimento: " + item.codigomovimento,
                                      "Nosso Numero: " + item.titulonossonumero,
                                      "Nosso Numero Original: " + item.titulonossonumerooriginal,
                                      "Data Vencimeto: " + item.titulodatavencimento,
                                      "Valor Pago: " + amount(item.pagamentovalorpago),
                                      "Valor Crédito: " + amount(item.pagamentovalorcredito),
                                      "Valor Taxa Cobrança: " + amount(item.pagamentovalortaxacobranca),
                                      "Valor Acréscimos: " + amount(item.pagamentovaloracrescimos),
                                      "Data Pagamento: " + item.pagamentodata,
                                      "Data Credito: " + item.pagamentodatacredito,
                                      std::string{"Título Pago: "} + (item.pagamentorealizado ? "True" : "False"),
                                      "",
                                  });
    }
    return linesOf(lines);
}

std::vector<std::string> uploadReturn(common::Station& station, const KeepReturn& keep) {
    configure(station);
    const std::optional<os::Path> chosen = forms::chooseFile(station.desktop(), station.files(),
                                                             {.title = "Favor Escolher o RET a ser importado",
                                                              .patterns = std::string{returnFiles},
                                                              .nameCaption = "Browse arquivo XML:",
                                                              .acceptCaption = "Arquivo"});
    if (!chosen) {
        station.tell("Arquivo nao encontrado", "ATENCAO");
        return {};
    }
    const Result<std::string> bytes = station.files().tryRead(*chosen, largestReturnFile);
    if (!station.succeeded(bytes)) return {};
    SlipService& service = SlipService::of(station);
    // Only the service gets the UTF-8 text; the raw bytes are kept for the comparison in
    // removeSent.
    const Answer upload = service.uploadReturn(fromWindows1252(*bytes));
    if (trim(upload.status) != "SUCESSO") {
        station.tell("Arquivo ->" + upload.status, "Atencao");
        return {};
    }
    station.files().makeFolder(returnFolder(station));
    writeLog(station, "RET1.TXT",
             linesOf({":: Upload do Arquivo de Retorno ::.", "Mensagem: " + upload.mensagem,
                      "   Status: " + upload.status, "   Protocolo: " + upload.protocolo}));
    while (true) {
        const ProcessingAnswer processing = service.queryReturn(upload.protocolo);
        // This box also paces the loop: the service is asked again only once the user has closed
        // it. Its answer is looked at after the finished check, so cancelling on the round that
        // finishes still logs and keeps the slips.
        const forms::Answer closed = station.desktop().ask(trim(processing.situacao), forms::Buttons::ok,
                                                           {.title = "Atenção", .escapeCancels = true});
        if (finished(processing)) {
            writeLog(station, "RET2.TXT", processedTitles(processing));
            writeLog(station, "RET3.TXT", unreconciledPayments(processing));
            // keep is called, and the file removed, only when both logs are there. Otherwise the
            // ids are still answered and the file stays.
            const bool logged = station.files().exists(returnFolder(station) / "RET2.TXT") &&
                                station.files().exists(returnFolder(station) / "RET3.TXT");
            if (!logged) return processing.titulos;
            if (keep(processing.titulos)) {
                removeSent(station, *chosen, *bytes);
            } else {
                station.tell(
                    format("{} fica onde está, para ser lido de novo: nem tudo o que ele traz foi guardado", *chosen),
                    "Atencao");
            }
            return processing.titulos;
        }
        if (closed == forms::Answer::cancel) return {};
    }
}

}  // namespace orvak::finance::slips
