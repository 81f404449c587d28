/*
 * Holds small operator screens: the certificate and its expiry, a trial connection to the tax
 * authority, the state of the ACBr Monitor, and the data of a card payment. The certificate screen
 * starts the trial connection and learns its result from the answer file alone, so the trial
 * removes the old file before it posts. The certificate and monitor screens build an errand whose
 * job does the outside work, and their handlers write into local variables that the form displays.
 * The card screen works from two tables and hands back codes, not captions.
 */
#include "fiscal/senders/screens.h"

#include "data/tables/admcar.h"
#include "data/tables/bande.h"
#include "data/tables/config.h"
#include "data/tables/email.h"
#include "fiscal/senders/acbr/notes.h"
#include "fiscal/senders/acbr/printer.h"
#include "fiscal/senders/components/certificate.h"
#include "fiscal/senders/exchange/errand.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/forms/form.h"
#include "platform/net/http.h"
#include "platform/os/shell.h"

namespace orvak::senders {
namespace {

using common::Station;
using forms::Form;
using forms::Icon;

constexpr std::chrono::seconds heartbeatLimit{3};
constexpr int authorisationCodeLength = 20;

/// The rows of a small table, as the captions of a list and the codes that they stand for.
struct Choices {
    // A row without a code is left out of both lists, which keeps them parallel: the position
    // chosen among the captions is also the position of its code.
    Choices(const tables::Table& table, const tables::TextField& caption, const tables::TextField& code) {
        for (const tables::Row& row : table.rows()) {
            if (isBlank(row[code])) continue;
            captions.push_back(row[caption]);
            codes.push_back(trim(row[code]));
        }
    }

    // Throws `std::out_of_range` when there are no rows, so the lists must be checked for
    // emptiness before this is called.
    const std::string& code() const { return codes.at(static_cast<std::size_t>(chosen)); }

    std::vector<std::string> captions;
    std::vector<std::string> codes;
    int chosen = 0;
};

std::string validityOf(Job& job) {
    Date expiry;
    job.withComponents([&] { expiry = components::certificateExpiry(job); });
    // `expiry` stays empty when the component gives no date or its work does not finish.
    if (expiry.empty()) return "Não informada";
    const int daysLeft = expiry - job.station.clock().today();
    // With expiry on 20 March and today the 10th, the difference is 10 and the text ends in
    // "(faltam 10 dias)". On the last day it is 0 and still counts as valid; "vencido" begins the
    // day after.
    return format("{} ({})", expiry.toString(), daysLeft < 0 ? "vencido" : format("faltam {} dias", daysLeft));
}

Result<net::HttpResponse> postToAuthority(Station& station) {
    auto progress = station.desktop().progress("Aguarde Verificando Certificado");
    net::HttpRequest request;
    request.url = format("https://{}/NfeRecepcao2/NfeRecepcao2.asmx", station.setting("sefaz.servidor"));
    request.method = "POST";
    // Ties the request to the progress box, so that the operator can cancel while the authority is
    // awaited.
    request.connection.cancelled = [&] { return progress.cancelled(); };
    return net::fetch(request);
}

}  // namespace

void showCertificateScreen(Station& station) {
    Errand errand{station};
    // The configured name is trimmed first, so a field of blanks also shows "Nenhum certificado
    // configurado".
    const std::string name = trim(errand.job.mailSettings()[data::email::certifi]);
    std::string validity;

    Form form{station.desktop(), "certificado", "Certificado Digital"};
    form.display("Certificado", name.empty() ? std::string{"Nenhum certificado configurado"} : name, 250).width(70);
    form.display("Validade", validity, 34);
    form.buttons().button("&Testar Conexão", Icon::certificate, [&] {
        showCertificateCheck(station);
        // The check returns nothing; since it begins by removing the old file, a file found here
        // comes from this very try.
        if (station.files().isFile(certificateCheckAnswer)) station.tell("A SEFAZ aceitou a conexão.");
    });
    form.closeButton();
    form.onOpen([&] { validity = validityOf(errand.job); });
    form.run();
}

void showCertificateCheck(Station& station) {
    // Must come before the request: an answer left by an earlier try would otherwise pass for a
    // success of this one.
    station.files().remove(certificateCheckAnswer);
    Form form{station.desktop(), "vpimped", ""};
    form.heading("Aguarde Verificando Certificado").icon(Icon::certificate);
    form.showDuring([&] {
        const auto answer = postToAuthority(station);
        if (!answer) return station.tell("Erro ao tentar executar funcao");
        station.files().replace(certificateCheckAnswer, answer->body);
    });
}

void showMonitorScreen(Station& station) {
    // Declared before the errand, whose status line writes into it, and displayed by the label
    // below. Progress texts of the job thus appear on this screen.
    std::string status;
    Errand errand{station, [&](std::string_view text) { status = text; }};
    Job& job = errand.job;
    const os::Path program = acbr::monitorProgram(station);
    const auto test = [&] {
        job.attendant.status("Aguarde verificando o ACBr Monitor");
        const os::Path monitor = job.monitor().path();
        const bool answers = acbr::monitorAnswers(job.files, job.attendant, monitor, heartbeatLimit);
        // Done whether or not the monitor answered, so that the next test does not meet the traces
        // of this one.
        acbr::clearHeartbeat(job.files, monitor);
        job.attendant.status(answers ? "O ACBr Monitor está respondendo." : "O ACBr Monitor não respondeu.");
    };
    const auto askAuthority = [&] {
        job.attendant.status("Aguarde testando conexao com o SEFAZ...");
        acbr::serviceStatus(job);
        job.attendant.status("");
    };

    Form form{station.desktop(), "MENUACBR", "ACBr Monitor"};
    form.display("Pasta do monitor", common::monitorFolderNamed(station.config()[data::config::monitor]).text(), 60)
        .stretch();
    form.label(status).named("situacao");
    form.buttons().button("&Testar Monitor", Icon::refresh, test);
    form.buttons()
        .button("&Iniciar Monitor", Icon::forward, [&] { job.succeeded(station.shell().start({.program = program})); })
        .enable(job.files.has(program));
    form.buttons().button("Status Ser&vicos", Icon::send, askAuthority);
    form.closeButton();
    form.run();
}

std::optional<documents::CardData> askCardData(Station& station) {
    Choices acquirers{station.open(data::admcar::table), data::admcar::desc, data::admcar::cnpjcar};
    Choices brands{station.open(data::bande::table), data::bande::descban, data::bande::tband};
    // An empty list would leave nothing to choose and make `code()` throw, so the operator is told
    // and the form is not opened.
    if (acquirers.codes.empty() || brands.codes.empty()) {
        station.tell("Cadastre as operadoras e as bandeiras de cartão para informar os dados do cartão.", attention);
        return {};
    }
    std::string code;
    Form form{station.desktop(), "autoriza", "Dados do Cartão"};
    form.dropDown("Operadora", acquirers.chosen, acquirers.captions).width(30);
    form.dropDown("Bandeira", brands.chosen, brands.captions).width(30);
    form.text("Código de Autorização", code, authorisationCodeLength).width(30).onLeave([&](forms::Key key) {
        // Only Enter judges the code. Any other key leaves the field unchecked, so the operator
        // can go back to the lists with the code still blank.
        if (key != forms::Key::enter) return forms::Verdict::goOn();
        return isBlank(code) ? form.refuse("Informe o código de autorização") : form.accept();
    });
    form.closeButton("Cancelar");
    if (!form.run()) return {};
    // The acquirer is given by its `cnpjcar` and the brand by its `tband`, both trimmed when the
    // lists were read.
    return documents::CardData{acquirers.code(), brands.code(), trim(code)};
}

}  // namespace orvak::senders
