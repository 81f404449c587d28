/*
 * Takes a built note through the NFe_Util component: staging, sending, fetching, filing, drawing
 * and mailing, with signing and cancelling as separate operations. `send` checks the folders,
 * stages the note and reads it into memory, then hands the text to a `Dispatch`, which owns the
 * one `Library` used for that note's sends and fetches. The receipt goes to disk before the result
 * is asked for, and the protocol is stored before the document is filed and mailed. The `Caller`
 * picks the web service, the layout version and how progress is shown.
 */
#include "fiscal/senders/nfeutil/operations.h"

#include "data/tables/cliente.h"
#include "data/tables/config.h"
#include "fiscal/senders/exchange/typed_text.h"
#include "fiscal/senders/exchange/xml_reply.h"
#include "fiscal/senders/nfeutil/library.h"
#include "platform/base/encoding.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/net/mail.h"

namespace orvak::senders::nfeutil {
namespace {

using namespace std::chrono_literals;

// The one status on which `signNfce` ends with success.
constexpr int nfceSigned = 5300;
constexpr auto pauseBetweenFetches = 500ms;

// The caller alone decides: the procedure gets the defaults (SVAN, 4.00), the NFC-e counter SVAN
// with 2.00, the NF-e counter SVRS with 3.10. `Dispatch` uses the same pair for sending and
// fetching, so that a receipt is looked up where it was issued.
Service serviceOf(Caller caller) {
    if (caller == Caller::procedure) return {};
    return caller == Caller::nfceCounter ? Service{"SVAN", "2.00"} : Service{"SVRS", "3.10"};
}

// Shared by the sending and the signing loops. Neither has a limit on attempts, so the operator's
// "no" is what ends a run of refusals.
bool triesAgain(Job& job, const Answer& answer) {
    job.tell("Resultado do envio " + answer.text);
    return job.attendant.confirm("Tentar Novamente");
}

// The three gaps are filled in order with the note's number, the portal's address from the
// settings and the customer's name.
std::string mailBody(const Job& job, const Note& note) {
    return format(
        "Prezado cliente,\r Você está recebendo a Nota Fiscal Eletrônica número {} ,  junto com a mercadoria seguirá "
        "o DANFE (Documento Auxiliar da Nota Fiscal Eletrônica), impresso em papel que acompanha o transporte das "
        "mesmas.\r"
        "Anexo à este e-mail você está recebendo também o arquivo XML da Nota Fiscal Eletrônica. Este arquivo deve ser "
        "armazenado eletronicamente por sua empresa pelo prazo de 05 (cinco) anos,"
        "conforme previsto na legislação tributária (Art. 173 do Código Tributário Nacional e § 4º da Lei 5.172 de "
        "25/10/1966).\r"
        "O DANFE em papel pode ser arquivado para apresentação ao fisco quando solicitado. Todavia, se sua empresa "
        "também for emitente de NF-e, o arquivamento eletrônico do XML de seus fornecedores é obrigatório, sendo "
        "passível de fiscalização.\r"
        "Para se certificar que esta NF-e é válida, queira por favor consultar sua autenticidade no site nacional do "
        "projeto NF-e ({}), utilizando a chave de acesso contida no DANFE.\r"
        "Atenciosamente,\r{}",
        note.nfeNumber, job.station.setting("nfeutil.portal"), job.customerOf(note)[data::cliente::nm_cli]);
}

/// `envianfpdf`: from and to the customer's address. A failure is not reported.
void mailToCustomer(Job& job, const Note& note, const os::Path& xml, const os::Path& pdf) {
    // Told before the checks below, so the operator sees the PDF's path even when no mail goes
    // out.
    job.tell(pdf.text(), untitled);
    const auto setting = [&](std::string_view name) { return job.station.setting(format("nfeutil.{}", name)); };
    const int port = static_cast<int>(leadingInteger(setting("porta")));
    // The connection's security is worked out from the port, so changing the port setting can
    // change both.
    const net::MailAccount account{setting("servidor"), port, net::mailSecurity(true, port), setting("usuario"),
                                   setting("senha"),    {}};
    net::Mail mail;
    mail.to = net::splitAddresses(job.addressOf(note));
    // Also keeps `front` below from being called on an empty list.
    if (mail.to.empty() || account.server.empty()) return;
    mail.from = mail.to.front();
    mail.subject = format("Nota Fiscal Eletrônica nº #{}#", note.nfeNumber);
    mail.body = mailBody(job, note);
    for (const os::Path& file : {xml, pdf}) {
        // A file that can't be read is left out and the mail goes without it, for instance with
        // the XML alone when no PDF was drawn.
        if (auto bytes = job.station.files().tryRead(file)) mail.attachments.push_back({file.name(), *bytes});
    }
    (void)net::sendMail(account, mail);
}

void logFailure(Job& job, const Answer& answer) {
    // The request, the raw reply and the result text are put together once, for both the message
    // and the log file.
    const std::string details =
        format("\rmsgDados =[{}]\rmsgRetWS =[{}]\rmsgResultado = [{}]", answer.sent, answer.received, answer.text);
    job.tell("log de Erro da usca de NFe:" + details, untitled);
    job.attendant.notice(
        "O envio da NF-e falhou, analise a mensagem de erro, caso necessite suporte anexe o conteúdo do log");
    job.save("c:\\log.txt", toWindows1252("log de Erro da Busca de NFe:" + details));
}

/// One note's way through the component.
class Dispatch {
public:
    // Job and note are held by reference, so this object must not outlive the call to `send`.
    // Building `library_` creates the component, which throws when it is not installed, before
    // anything has been sent.
    Dispatch(Job& job, Note& note, Caller caller, std::string certificate)
        : job_{job}, note_{note}, caller_{caller}, certificate_{std::move(certificate)}, library_{job} {}

    IssueResult run(const std::string& xml) {
        job_.attendant.status("Favor Aguardar enviando");
        Answer sent = library_.send(serviceOf(caller_), xml, certificate_);
        // Only 103 yields a receipt to fetch with. Any other status is shown and the operator
        // decides: with 108 then 103, one "yes" leads to a second send of the same text and on to
        // the fetch.
        while (sent.status != cstat::batchReceived) {
            if (!triesAgain(job_, sent)) return giveUp(sent);
            sent = library_.send(serviceOf(caller_), xml, certificate_);
        }
        announce("NF-e enviada com sucesso! Número do Recibo do lote : " + sent.number);
        // The batch is already with the authority here, so the outcome is `failed` and not
        // `notSent`.
        if (!keepReceipt(sent)) return {Outcome::failed};

        const Answer result = fetch(sent);
        // Still 105 after `fetch` means that the waiting was interrupted, not that the authority
        // refused. It is checked first so that it is not logged as a rejection.
        if (result.status == cstat::batchInProcess) return {Outcome::abandoned};
        // The status comes from the component and the key from the document, so both are checked.
        // A document that names no note at all passes this test.
        if (result.status == cstat::authorised && !XmlReply{result.xml}.namesAnotherThan(note_.key)) {
            return {finish(sent, result)};
        }
        if (result.status == cstat::authorised) {
            // Another note's document would be filed and stored as this one's.
            job_.tell(std::string{tornAnswer}, untitled);
            return {Outcome::failed};
        }
        logFailure(job_, result);
        return {Outcome::rejected};
    }

private:
    void announce(const std::string& text) {
        if (caller_ == Caller::procedure) return job_.tell(text, attention);
        job_.attendant.status(text);
    }

    IssueResult giveUp(const Answer& answer) {
        // Only the NF-e counter gets the refusal's text in ERRO.TXT. The `true` below is set for
        // every caller and asks for the counter to be closed.
        if (caller_ == Caller::nfeCounter)
            job_.save(job_.station.folders().company / "ERRO.TXT", toWindows1252(answer.text));
        return {Outcome::failed, true};
    }

    // Used in the names of the receipt files: note "123" gives "000123", hence
    // recibo_lote_nf_000123.txt and Recnfe000123.txt.
    std::string sixDigits() const { return zeroPadded(leadingInteger(note_.nfeNumber), 6); }
    /// Where the authorised note, its receipt and the sent copy are kept: judged, as `send` judged it first.
    common::ForeignFolder signedFolder() const { return job_.folder(common::folderSettings::authorised); }

    bool keepReceipt(const Answer& sent) {
        const common::ForeignFolder folder = job_.folder(common::folderSettings::replies);
        const std::string name = note_.key + "-nfe.xml";
        // The signed XML is delivered first, and a failure here ends the step before the receipt
        // number is written. With either file missing `run` stops, and no result is fetched.
        if (!job_.files.deliver(folder / name, sent.xml)) {
            const os::Path named = caller_ == Caller::procedure ? folder / name : signedFolder() / name;
            job_.tell("Arquivo nao existe na pasta " + named.text(), untitled);
            return false;
        }
        return job_.succeeded(job_.files.deliver(folder / format("recibo_lote_nf_{}.txt", sixDigits()), sent.number));
    }

    Answer fetch(const Answer& sent) {
        const auto fetchOnce = [&] {
            // Asks with the signed document that `send` returned, not with the staged text. The
            // receipt number is trimmed because it comes as the component wrote it.
            return library_.fetch(serviceOf(caller_), sent.xml, trim(sent.number), certificate_);
        };
        job_.attendant.status("Buscando resultado do lote " + trim(sent.number));
        Answer result = fetchOnce();
        job_.attendant.status("Resultado do envio " + result.text);
        // Answers of 105, 105 and 100 make three fetches with two pauses between them. The first
        // fetch is made without waiting.
        while (result.status == cstat::batchInProcess) {
            job_.attendant.status("LOTE EM PROCESSAMENTO");
            // An interrupted pause leaves the last 105 in `result`, by which `run` recognises the
            // abandoned wait.
            if (!job_.attendant.pause(pauseBetweenFetches)) break;
            result = fetchOnce();
        }
        return result;
    }

    Outcome finish(const Answer& sent, const Answer& result) {
        // The protocol quoted in the document for this key and environment comes first. The
        // component's own number is the fallback, and counts only when it is exactly fifteen
        // digits.
        const std::string filedProtocol = XmlReply{result.xml}.protocolFor(note_.key, job_.config[data::config::tpamb]);
        const bool stored =
            job_.storeProtocol(note_, filedProtocol.empty() ? wholeProtocol(result.number) : filedProtocol);
        const os::Path authorised = signedFolder() / (note_.key + "procNFe.xml");
        // Must come before `drawDanfe` and the mail, which both read this file.
        job_.save(authorised, result.xml);
        job_.save(signedFolder() / format("Recnfe{}.txt", sixDigits()), result.number + ";" + result.time);
        job_.save(signedFolder() / (note_.key + "-nfe.xml"), sent.xml);
        announce("NF-e autorizada! Protoco de Autorizacao de uso : " + result.number +
                 " Data do Protocolo  : " + result.time);
        drawDanfe(job_, authorised, signedFolder());
        // The DANFE is named after the note's key, so this is where the drawing just made is
        // looked for.
        mailToCustomer(job_, note_, authorised, signedFolder() / (note_.key + ".pdf"));
        // A protocol that could not be stored does not hold back the filing, drawing or mailing:
        // the note is authorised all the same, and only the outcome tells of the failure.
        return stored ? Outcome::done : Outcome::failed;
    }

    Job& job_;
    Note& note_;
    Caller caller_;
    std::string certificate_;
    Library library_;
};

}  // namespace

// Used by both `send` and `signNfce`. The name comes from the key, so staging the same note again
// aims at the same file. An unusable folder or a failed copy comes back as the error, with nothing
// told to the operator here.
Result<os::Path> stage(Job& job, const Note& note) {
    const auto folder = common::settingFolder(job.station, job.config, common::folderSettings::sending);
    if (!folder) return folder.error();
    const os::Path copy = *folder / (note.key + "-nfe.xml");
    if (auto copied = job.files.copy(job.station.folders().company / "NOTADOS.TXT", copy); !copied)
        return copied.error();
    return copy;
}

IssueResult send(Job& job, Note& note, Caller caller) {
    // The receipt is kept in the reply folder, and the authorised note in the signed one, once the authority has the
    // note: both judged before anything is sent.
    for (const auto* kept : {&common::folderSettings::replies, &common::folderSettings::authorised}) {
        if (auto folder = common::settingFolder(job.station, job.config, *kept); !folder) {
            return {job.attendant.report(folder.error())};
        }
    }
    const auto copy = stage(job, note);
    if (!copy) return {job.attendant.report(copy.error())};
    // Read before the sweep: from here on the note is sent from memory, however many attempts it
    // takes.
    const std::string xml = job.files.peek(*copy);
    job.files.sweep(*copy);

    const auto certificate = certificateOrTell(job);
    // Checked before a `Dispatch` exists, so without a certificate the component is not even
    // created.
    if (!certificate) return {Outcome::notSent, true};
    const IssueResult result = Dispatch{job, note, caller, *certificate}.run(xml);
    // Clears the progress text that `run` leaves in the status line, whatever the outcome.
    job.attendant.status("");
    return result;
}

bool signNfce(Job& job, const Note& note) {
    const auto copy = stage(job, note);
    if (!copy) return job.succeeded(copy.error());
    const auto certificate = certificateOrTell(job);
    if (!certificate) return false;
    Library library{job};
    while (true) {
        // Each attempt reads the staged copy again, while the component and the certificate stay
        // the same.
        const Answer answer = library.signNfce(job.files.peek(*copy), *certificate);
        if (answer.status == nfceSigned) {
            job.tell("Resultado do envio " + answer.text);
            return true;
        }
        if (!triesAgain(job, answer)) return false;
    }
}

Outcome cancel(Job& job, const Note& note, std::string_view justification) {
    const auto certificate = certificateOrTell(job);
    if (!certificate) return Outcome::notSent;
    // Line breaks are taken out of the justification, which travels as a single argument.
    const Answer answer = Library{job}.cancel(note, onOneLine(justification), *certificate);
    // Only 135 counts. With any other status no file is written and the outcome is `rejected`.
    const bool registered = answer.status == cstat::eventRegistered;
    if (registered) {
        job.save("C:\\KX360\\HN480\\ASSINADO\\CANCELAMENTO", answer.xml);
        job.save("C:\\KX360\\HN480\\ASSINADO\\PROTOCOLO", answer.number + ";" + answer.time);
    }
    job.tell(registered ? "NF-e (cancelamento de NF-e homologado)" : "NF-e (cancelamento de NF-e NAO FOI homologado)");
    // The request and the authority's reply are shown after success and refusal alike.
    job.tell(answer.sent);
    job.tell(answer.text + "\r\r" + answer.received, "Resultado da chamada do Web Service");
    return registered ? Outcome::done : Outcome::rejected;
}

}  // namespace orvak::senders::nfeutil
