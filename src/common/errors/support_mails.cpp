#include "common/errors/support_mails.h"

#include "common/errors/error_report.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/forms/desktop.h"
#include "platform/net/mail.h"

namespace orvak::common {
namespace {

/// `prefix` begins the keys of its settings.
struct Account {
    std::string_view prefix;
    bool encrypts;
    bool logsIn;
};

constexpr Account supportAccount{"suporte", true, true};
constexpr Account errorAccount{"erros", true, true};
constexpr Account noticeAccount{"aviso", false, false};
/// The two test mails': one logs in over an encrypted line, the other sends in the clear without a login.
constexpr Account testAccount{"teste", true, true};
constexpr Account plainTestAccount{"teste.erro", false, false};

net::MailAccount settingsOf(const Station& station, const Account& account) {
    const auto setting = [&](std::string_view name) { return station.setting(format("{}.{}", account.prefix, name)); };

    net::MailAccount settings;
    settings.server = setting("servidor");
    settings.port = static_cast<int>(leadingInteger(setting("porta")));
    settings.security = net::mailSecurity(account.encrypts, settings.port);
    settings.connection.trustedCertificates = station.setting("suporte.certificado");
    if (account.logsIn) {
        settings.user = setting("usuario");
        settings.password = setting("senha");
    }
    return settings;
}

net::Mail compose(const Station& station, const SupportMessage& message, std::string_view recipientsKey) {
    net::Mail mail;
    mail.from = message.from;
    mail.to = net::splitAddresses(station.setting(recipientsKey));
    mail.subject = message.subject;
    mail.body = message.body;
    return mail;
}

Result<void> send(const Station& station, const Account& account, net::Mail mail, const os::Path& attachment = {}) {
    const net::MailAccount settings = settingsOf(station, account);
    if (settings.server.empty() || mail.to.empty()) {
        return Error{ErrorNumber::componentFailed, "O servidor e o destinatário não foram informados em ORVAK.INI"};
    }
    if (!attachment.empty()) {
        auto bytes = station.files().tryRead(attachment);
        if (!bytes) return bytes.error();
        mail.attachments.push_back({attachment.name(), std::move(*bytes)});
    }
    return net::sendMail(settings, mail);
}

void inform(const Station& station, const std::string& text, const std::string& title = "Aviso") {
    station.desktop().message(text, {.title = title, .icon = forms::Icon::information});
}

/// Shows a failure, and answers whether the mail went.
bool went(const Station& station, const Result<void>& outcome) {
    if (outcome) return true;
    const Error& error = outcome.error();
    station.desktop().message(format("Error: {:10}\rLinea: {:10}\rMensaje: {}", static_cast<int>(error.number()),
                                     error.where().line(), error.message()),
                              {.title = "Error", .icon = forms::Icon::error});
    return false;
}

std::string cteNoticeText(std::string_view portal) {
    return format(
        "Prezado cliente,\r"
        "Você está recebendo o Conhecimento de Transporte Eletrônico número #numero_documento#, série "
        "#serie_documento# de #nome_emitente#, no valor de #valor_total_documento#.\r"
        "O DACTE acompanha a mercadoria, impresso em papel.\r"
        "Seguem em anexo o arquivo XML e uma cópia do DACTE.\r"
        "Confira a autenticidade do CT-e no portal nacional, {}, com a chave de acesso impressa no DACTE.\r"
        "Atenciosamente,",
        portal);
}

}  // namespace

void mailCompanyData(const Station& station, const SupportMessage& message) {
    const auto outcome = send(station, supportAccount, compose(station, message, "suporte.destinatarios"),
                              station.folders().program / "dadosemp.txt");
    if (went(station, outcome)) {
        inform(station, "Mensagem enviada com exito para o suporte favor aguarda o nosso contato");
    }
}

void mailErrorFile(const Station& station, std::string_view htmlBody) {
    net::Mail mail =
        compose(station, {station.setting("erros.usuario"), "", std::string{htmlBody}}, "erros.destinatario");
    // Asked for by hand, a mail with nowhere to go is a failure like any other: nothing may say it went.
    mail.html = true;
    const auto outcome = send(station, errorAccount, std::move(mail), errorFile(station));
    if (!outcome) throw Error{ErrorNumber::componentFailed, outcome.error().message()};
}

Result<void> mailDataArchive(const Station& station, const SupportMessage& message) {
    return send(station, supportAccount, compose(station, message, "suporte.destinatario.backup"),
                station.folders().company / "salve.zip");
}

void mailRemittanceFile(const Station& station, const SupportMessage& message, const std::string& to,
                        const os::Path& file) {
    net::Mail mail = compose(station, message, "suporte.destinatarios");
    mail.to = net::splitAddresses(to);
    if (went(station, send(station, supportAccount, std::move(mail), file)))
        inform(station, "Arquivo enviado com exito para o suporte");
}

void mailSintegraNotice(const Station& station, const SupportMessage& message) {
    if (!went(station, send(station, supportAccount, compose(station, message, "suporte.destinatario.sintegra"))))
        return;
    inform(station,
           format("Erro no Sistema Mensagem foi enviada para o suporte  favor entrar em contato com a {}"
                  " para solução do problema  Telefone {} !",
                  station.setting("suporte.empresa"), station.setting("suporte.telefone")),
           "Envio completo");
    inform(station, "Arquivo enviado com exito para o suporte");
}

void mailCteNotice(const Station& station, std::string_view number) {
    const SupportMessage notice{.from = station.setting("aviso.remetente"),
                                .subject = format("Conhecimento de Transporte Eletrônico nº {}", number),
                                .body = cteNoticeText(station.setting("aviso.portal"))};
    if (went(station, send(station, noticeAccount, compose(station, notice, "aviso.destinatario")))) {
        inform(station, "Arquivo em anexo enviado com exito para o cliente");
    }
}

void mailTestNotice(const Station& station) {
    // The mail names no sender, so the mailbox that logs in sends it. The subject names the note's field, not its
    // value.
    const SupportMessage notice{.from = station.setting("teste.usuario"),
                                .subject = "Conhecimento de Transporte Eletrônico nº nt->nf_fiscal",
                                .body = cteNoticeText(station.setting("aviso.portal"))};
    if (went(station, send(station, testAccount, compose(station, notice, "teste.destinatario")))) {
        inform(station, "Arquivo em anexo enviado com exito para o cliente");
    }
}

void mailTestWithErrorReport(const Station& station) {
    const SupportMessage test{.from = station.setting("teste.erro.remetente"),
                              .subject = "This is a test of CDO sending e-mail",
                              .body = "This is the HTML content of the mail message"};
    net::Mail mail = compose(station, test, "teste.erro.destinatario");
    mail.html = true;
    const auto outcome = send(station, plainTestAccount, std::move(mail), errorFile(station));
    if (!outcome) station.tell(outcome.error().message(), "");
}

}  // namespace orvak::common
