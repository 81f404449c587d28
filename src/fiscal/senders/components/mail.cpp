#include "fiscal/senders/components/mail.h"

#include "common/settings/sealed_settings.h"
#include "data/tables/email.h"
#include "fiscal/senders/components/objects.h"
#include "fiscal/senders/exchange/typed_text.h"
#include "platform/base/attempt.h"
#include "platform/base/format.h"
#include "platform/base/text.h"

namespace orvak::senders::components {
namespace {

struct Message {
    std::string server;
    std::string sender;  ///< Also the login.
    std::string recipients;
    std::string authentication;
    std::string subject;
    std::string body;
    std::string password;
    std::string port;
};

/// The two objects name the same things differently.
struct Property {
    std::string Message::*value;
    std::string_view ofNfce;
    std::string_view ofNfe;
};

constexpr std::array<Property, 10> properties{{
    {&Message::server, "servidorsmtp", "emailservidor"},
    {&Message::sender, "emailremetente", "emailremetente"},
    {&Message::recipients, "emaildestinatario", "emaildestinatario"},
    {&Message::authentication, "autenticacaoemail", "emailautenticacao"},
    {&Message::subject, "assuntoemail", "EmailAssunto"},
    {&Message::body, "mensagememail", "EmailMensagem"},
    {&Message::password, "senhaemail", "emailsenha"},
    {&Message::port, "portaemail", "emailporta"},
    {&Message::sender, "usuario", "emailusuario"},
    {&Message::sender, "usuarioemail", ""},
}};

/// Attaches the PDF and the XML that are named as `files` is.
void send(Job& job, Model model, const Message& message, const os::Path& files) {
    os::Component& object = objectFor(job, model);
    for (const Property& property : properties) {
        const std::string_view name = model == Model::nfce ? property.ofNfce : property.ofNfe;
        if (!name.empty()) object.set(name, message.*property.value);
    }
    object.call("enviarnotadestinatarioanexos", {files.text() + ".pdf", files.text() + ".xml", ""});
}

void mailToCustomer(Job& job, const Note& note, const std::string& stem) {
    namespace email = data::email;
    const std::string address = onOneLine(job.addressOf(note));
    if (address.empty()) return;
    const tables::Row account = job.mailSettings();
    const Message message{.server = trim(account[email::em1]),
                          .sender = trim(account[email::em2]),
                          .recipients = address,
                          .authentication = trim(account[email::em8]),
                          .subject = trim(account[email::em4]),
                          .body = trim(account[email::em5]),
                          .password = common::revealSetting(job.station.files(), account[email::em7]),
                          .port = trim(account[email::em9])};
    const bool inOwnMonthOnly =
        !job.files.has(job.archived(stem + ".xml")) && job.files.has(job.archivedWith(note, stem + ".xml"));
    send(job, note.model, message, inOwnMonthOnly ? job.archivedWith(note, stem) : job.archived(stem));
}

void mailToSupport(Job& job, const std::string& subject, const std::string& body) {
    const auto setting = [&](std::string_view name) { return job.station.setting(format("erros.{}", name)); };
    const Message message{.server = setting("servidor"),
                          .sender = setting("usuario"),
                          .recipients = join(supportMailboxes(job.station), ","),
                          .authentication = setting("autenticacao"),
                          .subject = subject,
                          .body = format("\"{}\"", body),
                          .password = setting("senha"),
                          .port = setting("porta")};
    if (message.recipients.empty()) return;
    // The operator can do nothing about a failure, and the error handler must not be entered from itself.
    (void)attempt([&] { send(job, Model::nfce, message, "C:\\ORVAK-e\\nfce"); });
}

}  // namespace

void mailNote(Job& job, const Note& note) {
    mailToCustomer(job, note, fileName(note, ""));
}

void mailLetter(Job& job, const Note& note) {
    mailToCustomer(job, note, note.key + "-cce");
}

void offerMail(Job& job, const Note& note, const std::string& question) {
    if (job.addressOf(note).empty() || !job.attendant.confirm(question)) return;
    job.attendant.status(format("Um momento enviando email da {} para o cliente", note.kind()));
    mailNote(job, note);
}

void offerMailAtCounter(Job& job, const Note& note) {
    offerMail(job, note, "Deseja enviar nota para o cliente?" + spaces(38));
}

void mailError(Job& job, std::string_view report) {
    mailToSupport(job, "Erro no sistema ORVAK-e versao 5.00 20/05/2020",
                  format("{}\r\n\r\n{}", report, companyLine(job.station)));
}

void mailContingencyNotice(Job& job) {
    const std::vector<Note> waiting = waitingNotes(job.station);
    mailToSupport(job,
                  waiting.empty() ? "Sitema com XML na pasta de contigencia "
                                  : "Sistema com pendecia de Contigencia desde a data->" + waiting[0].date.toString(),
                  "Empresa com contigencia pendente\r\n" + companyLine(job.station));
}

}  // namespace orvak::senders::components
