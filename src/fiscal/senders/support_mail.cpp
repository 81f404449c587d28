#include "fiscal/senders/support_mail.h"

#include "common/station/computer.h"
#include "fiscal/senders/acbr/services.h"
#include "fiscal/senders/components/mail.h"
#include "fiscal/senders/exchange/errand.h"
#include "platform/archive/zip.h"
#include "platform/base/text.h"
#include "platform/forms/form.h"

namespace orvak::senders {
namespace {

// What SALVE.zip carries, in this order.
constexpr std::array backupPatterns{"cliente.dbf", "cliente.fpt", "fornec*.*", "receber*.*",
                                    "empresa*.*",  "apagar*.*",   "filial*.*", "*.ini"};

/// The first empty field of the request, with what the user is told.
struct MissingField {
    int field;
    const char* message;
};

std::optional<MissingField> missingField(const acbr::SupportRequest& request) {
    const std::array<std::pair<const std::string*, const char*>, 5> required{{
        {&request.contact, "Contato tem que ser preenchido"},
        {&request.mail, "Favor digitar email para contato"},
        {&request.telephone, "Favor informar telefone para contato"},
        {&request.subject, "Favor Informar o Assunto"},
        {&request.message, "Favor Preencher o campo mensagem"},
    }};
    for (std::size_t field = 0; field < required.size(); ++field) {
        if (isBlank(*required[field].first)) return MissingField{static_cast<int>(field), required[field].second};
    }
    return std::nullopt;
}

}  // namespace

void mailErrorReport(common::Station& station, std::string_view report) {
    Errand errand{station};
    if (station.files().isFile(station.folders().program / "nfce.pdf")) {
        components::mailError(errand.job, report);
    } else {
        acbr::mailError(errand.job, report);
    }
}

void mailBackup(common::Station& station, bool afterClosing) {
    Errand errand{station};
    acbr::mailBackup(errand.job, afterClosing ? acbr::BackupMail::afterClosing : acbr::BackupMail::plain);
}

void packAndMailBackup(common::Station& station) {
    // Elsewhere the archive of an earlier backup stays as it is, and nothing is packed.
    if (!acbr::isSupportSite(station)) return;
    const os::Path folder = station.folders().company;
    std::vector<os::Path> contents;
    for (const char* pattern : backupPatterns)
        std::ranges::move(common::filesToCopy(station, station.files().walk(folder / pattern)),
                          std::back_inserter(contents));
    const os::Path archive = folder / "SALVE.zip";
    station.files().remove(archive);
    if (!station.succeeded(archive::pack(station.files(), archive, contents))) return;
    mailBackup(station);
}

void showSupportRequest(common::Station& station) {
    forms::Form form{station.desktop(), "envioacbr", "Suporte Tecnico"};
    acbr::SupportRequest request;
    bool sending = false;
    form.heading("Solicitações de suporte tecnico ");
    std::array<forms::Control*, 5> fields{
        &form.text("Nome  para contato", request.contact, 50),
        &form.text("Email para Contato", request.mail, 50),
        &form.text("Telefone para contato", request.telephone, 20),
        &form.text("Assunto", request.subject, 60),
        &form.memo("Motivo da Solicitação             ", request.message, 60, 6),
    };
    form.label("Aguarde Enviando mensagem ").visibleWhen([&] { return sending; });
    form.buttons()
        .button("&Enviar",
                [&] {
                    if (const std::optional<MissingField> missing = missingField(request)) {
                        station.desktop().message(missing->message, {.title = "Atenção"});
                        fields[static_cast<std::size_t>(missing->field)]->focus();
                        return;
                    }
                    sending = true;
                    Errand errand{station};
                    const std::optional<acbr::Reply> reply = acbr::mailSupportRequest(errand.job, request);
                    if (!reply) return;
                    station.desktop().message(reply->text(), {.title = "ATENCAO"});
                    form.close();
                })
        .enabledWhen([&] { return !sending; });
    form.closeButton();
    form.run();
}

}  // namespace orvak::senders
