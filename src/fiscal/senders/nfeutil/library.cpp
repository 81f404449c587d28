/*
 * Drives the NFe_Util component by method name, with answers that come back in the argument list
 * itself. Each `Library` method builds a positional list, hands it over by reference and reads the
 * slots that the component has filled. All but the PDF drawing go through `call`. The positions
 * are the contract: an entry inserted or dropped moves the indexes given to `answerOf`. The free
 * functions find the certificate's subject and wrap the PDF drawing in a message to the operator.
 */
#include "fiscal/senders/nfeutil/library.h"

#include "data/tables/config.h"
#include "data/tables/email.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/forms/desktop.h"

namespace orvak::senders::nfeutil {
namespace {

using Arguments = std::vector<os::Variant>;

// Results of the PDF call below this count as success: 7901 passes, 7902 is a refusal.
constexpr int firstPdfFailure = 7902;

/// Every call to the authority has these four answers in a row, from `first` on.
Answer answerOf(const os::Variant& returned, const Arguments& arguments, std::size_t first, std::size_t number) {
    // `first` is the slot of the request sent and `number` that of the receipt or protocol, whose
    // time is in the next slot. For `send`, 4 and 8 take the status from slot 6, the text from 7
    // and the time from 9. `at` throws on a list that is too short instead of reading past its
    // end.
    return {.xml = returned.text(),
            .sent = arguments.at(first).text(),
            .received = arguments.at(first + 1).text(),
            .status = static_cast<int>(arguments.at(first + 2).integer()),
            .text = arguments.at(first + 3).text(),
            .number = arguments.at(number).text(),
            .time = arguments.at(number + 1).text()};
}

// The setting is text, while the component is given a number: "2" becomes 2.
std::int64_t environmentOf(const Job& job) {
    return leadingInteger(job.config[data::config::tpamb]);
}

}  // namespace

// Only a reference to the job is kept, so the job must outlive this object.
Library::Library(const Job& job) : job_{job}, component_{*job.station.automation().create("NFe_util_2G.util")} {}

std::string Library::certificateName() {
    Arguments arguments{"", ""};
    call("PegaNomeCertificado", arguments);
    return arguments.at(0).text();
}

// Each list of arguments ends with a proxy's address, user and password, which are never used.

Answer Library::send(const Service& service, const std::string& xml, const std::string& certificate) {
    Arguments arguments{service.code, xml, certificate, service.version, "", "", 0, "", "", "", "", "", "", ""};
    const os::Variant returned = call("EnviaNFe2G", arguments);
    return answerOf(returned, arguments, 4, 8);
}

Answer Library::fetch(const Service& service, const std::string& signedXml, const std::string& receipt,
                      const std::string& certificate) {
    // The environment and the receipt come on top of what `send` passes, which moves the answers
    // two slots on: they start at 6, and the status is in 8.
    Arguments arguments{service.code,
                        environmentOf(job_),
                        signedXml,
                        receipt,
                        certificate,
                        service.version,
                        "",
                        "",
                        0,
                        "",
                        "",
                        "",
                        "",
                        "",
                        "",
                        "",
                        ""};
    const os::Variant returned = call("BuscaNFe2G", arguments);
    return answerOf(returned, arguments, 6, 10);
}

Answer Library::signNfce(const std::string& xml, const std::string& certificate) {
    const tables::Row settings = job_.mailSettings();
    Arguments arguments{xml,
                        certificate,
                        trim(settings[data::email::idtoken]),
                        trim(settings[data::email::tokennf]),
                        "100",
                        "",
                        "",
                        "1",
                        0,
                        "",
                        "",
                        ""};
    // Filled by hand, since the slots here do not follow the row that `answerOf` expects: status
    // in 8, text in 9. The remaining fields stay empty.
    Answer answer;
    answer.xml = call("assinarnfce400", arguments).text();
    answer.status = static_cast<int>(arguments.at(8).integer());
    answer.text = arguments.at(9).text();
    return answer;
}

Answer Library::cancel(const Note& note, const std::string& justification, const std::string& certificate) {
    // Key, protocol and justification (8 to 10) lie between the four answers (4 to 7) and the
    // event's number and time (12 and 13).
    Arguments arguments{Service{}.code,
                        environmentOf(job_),
                        certificate,
                        "1.00",
                        "",
                        "",
                        0,
                        "",
                        note.key,
                        note.protocol,
                        justification,
                        job_.station.clock().now().iso(),
                        "",
                        "",
                        "",
                        "",
                        ""};
    const os::Variant returned = call("CancelaNFEvento", arguments);
    return answerOf(returned, arguments, 4, 12);
}

Result<void> Library::drawDanfe(const std::string& xml, const os::Path& folder) {
    const std::string options = format("[RODAPE={}][VISUALIZAR][IMPRIMIR=0][NFeId.PDF][PASTA={}]",
                                       job_.station.setting("nfeutil.rodape"), folder);
    Arguments arguments{xml, "", "S", "S", "S", "", "T", options, ""};
    // Goes straight to the component: `call` would bring our own window to the front after the
    // DANFE is shown.
    if (component_->callByReference("geraPdfDANFE", arguments).integer() < firstPdfFailure) return {};
    return refusal(arguments.back().text());
}

os::Variant Library::call(std::string_view method, Arguments& arguments) {
    os::Variant returned = component_->callByReference(method, arguments);
    // The component may have asked for a certificate or a PIN in a window of its own.
    job_.station.desktop().bringToFront();
    return returned;
}

os::Path certificateFile(const common::Station& station) {
    return station.folders().company / "dadosCER.TXT";
}

std::optional<std::string> certificateOrTell(Job& job) {
    if (job.files.has(certificateFile(job.station))) return job.files.peek(certificateFile(job.station));
    job.tell("Falta Definir o certificado", untitled);
    return {};
}

void drawDanfe(Job& job, const os::Path& xml, const os::Path& folder) {
    // The document is read from its file, so it must have been saved before this is called.
    const Result<void> drawn = Library{job}.drawDanfe(job.files.peek(xml), folder);
    job.tell(drawn ? "sucesso na geracao do pdf" : "falha na geracao do pdf " + drawn.error().message());
}

}  // namespace orvak::senders::nfeutil
