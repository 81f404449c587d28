/*
 * Gathers the XML documents of a period from the month folders, packs them into one zip and mails
 * it. The form writes into a `Request`, and its button hands that to `packAndMail`, which checks
 * it, collects through `archivedDocuments`, packs, and only then calls `mail`. A refusal at any
 * step comes back as a `Result`, which the form's handler turns into either an open form or a
 * closing one. The zip is written to the archive before sending, so it outlasts a failed mail.
 */
#include "events/accountant_mail.h"

#include <set>

#include "common/settings/sealed_settings.h"
#include "data/tables/config.h"
#include "data/tables/email.h"
#include "data/tables/filial.h"
#include "fiscal/senders/exchange/xml_reply.h"
#include "platform/archive/zip.h"
#include "platform/base/text.h"
#include "platform/forms/form.h"
#include "platform/net/mail.h"

namespace orvak::events {
namespace {

namespace email = data::email;
using common::Station;

// Both days belong to the period. `addresses` is the text as typed, possibly several separated by
// semicolons, and is split only when needed.
struct Request {
    Date first;
    Date last;
    std::string addresses = {};
};

/// The folder that holds the months of the company's archive.
os::Path archiveOf(const Station& station) {
    return station.monthFolders().novodiretorio.parent();
}

/// UniNFe keeps its own archive, of which ours gets only what the monitor prints.
std::vector<os::Path> foldersOf(const Station& station, Date month) {
    // The first six digits of the date name the month's folder: 2026-02-01 is `20260201`, hence
    // `202602`.
    const std::string name = left(month.ymd(), 6);
    const std::string filedBySender = trim(station.config()[data::config::assinado]);
    std::vector<os::Path> folders{archiveOf(station) / name};
    // The two texts are joined without a separator, so the setting has to end in its own
    // backslash: `C:\UNI\` leads to `C:\UNI\202602`.
    if (!filedBySender.empty()) folders.emplace_back(filedBySender + name);
    return folders;
}

/// An event's date, a note's, or that of a voiding's receipt; else the first day of the month that it is filed under.
Date dateOf(const senders::XmlReply& document, Date month) {
    for (const char* element : {"dhEvento", "dhEmi", "dhRecbto"}) {
        // The first element that yields a date wins; one that yields an empty date lets the next
        // be tried.
        if (const Date date = Date::fromIso(document.value(element)); !date.empty()) return date;
    }
    return month;
}

/// A login never travels in the clear, so only an account without one goes unencrypted.
net::MailAccount accountOf(const os::FileSystem& files, const tables::Row& settings) {
    net::MailAccount account;
    account.server = trim(settings[email::em1]);
    account.port = static_cast<int>(leadingInteger(settings[email::em9]));
    // Leaves before user, password and security are set. Any other value, a blank one included,
    // takes the path with login and encryption.
    if (trim(settings[email::em8]) == "0") return account;
    account.security = net::mailSecurity(true, account.port);
    account.user = trim(settings[email::em2]);
    account.password = common::revealSetting(files, settings[email::em7]);
    return account;
}

Result<void> mail(Station& station, const Request& request, const os::Path& package) {
    const auto settings = station.open(email::table).rows().first();
    if (!settings || isBlank(settings->get(email::em1))) return refusal("Conta de e-mail não configurada");

    const std::string subject = format("XML de {} a {} - {}", request.first.toString(), request.last.toString(),
                                       trim(station.filial()[data::filial::nome]));
    const net::Mail message{.from = trim(settings->get(email::em2)),
                            .to = net::splitAddresses(request.addresses),
                            .subject = subject,
                            .body = format("Seguem em anexo os XML do CNPJ {}.", station.cnpj()),
                            .attachments = {{package.name(), station.files().read(package)}}};
    auto progress = station.desktop().progress("Aguarde enviando e-mail");
    net::MailAccount account = accountOf(station.files(), *settings);
    // The check refers to `progress` by reference, so `progress` has to live until `sendMail`
    // returns.
    account.connection.cancelled = [&] { return progress.cancelled(); };
    return net::sendMail(account, message);
}

/// Answers how many files went.
Result<std::size_t> packAndMail(Station& station, const Request& request) {
    // The period and the addresses are checked first, since collecting the documents reads every
    // candidate file.
    if (request.first.empty() || request.last < request.first) return refusal("Período inválido");
    if (net::splitAddresses(request.addresses).empty()) return refusal("Informe o e-mail do destinatário");
    const std::vector<os::Path> documents = archivedDocuments(station, request.first, request.last);
    if (documents.empty()) return refusal("Nenhum XML arquivado no período");

    // The name depends on the period alone, so sending the same period again uses the same path.
    const os::Path package = archiveOf(station) / format("XML_{}_{}.zip", request.first.ymd(), request.last.ymd());
    station.files().makeFolder(package.parent());
    if (const auto packed = archive::pack(station.files(), package, documents); !packed) return packed.error();
    if (const auto sent = mail(station, request, package); !sent) {
        return refusal(format("E-mail não enviado: {}\nOs XML estão em {}", sent.error().message(), package));
    }
    return documents.size();
}

}  // namespace

// The folder only narrows the search; the date inside each file decides. For February 2026 it
// walks `202602` and `202603`, takes a note of 28 February from the latter and leaves one of 1
// March. An empty `month` ends the walk.
std::vector<os::Path> archivedDocuments(const Station& station, Date first, Date last) {
    const os::FileSystem& files = station.files();
    std::vector<os::Path> documents;
    // Lower-case names, shared by all folders and months. The company's own folder comes first in
    // each month, so its copy is the one kept.
    std::set<std::string> names;
    // A note whose protocol was recovered late is filed under the month of that day.
    const Date lastMonth = std::min(last, station.clock().today()).plusMonths(1);
    // Taking the earlier of `last` and today keeps a far-off final date from walking through years
    // of future months.
    for (Date month = first.firstOfMonth(); !month.empty() && month <= lastMonth; month = month.plusMonths(1)) {
        for (const os::Path& folder : foldersOf(station, month)) {
            // The monitor's folder is another program's: a link or a pipe there is no document of ours to mail.
            for (const os::Path& file : files.plainFiles(folder / "*.xml")) {
                const Date date = dateOf(senders::XmlReply{files.read(file)}, month);
                // The name is recorded only after the date has passed, so a file outside the
                // period does not shut out a later one of the same name.
                if (date >= first && date <= last && names.insert(lower(file.name())).second) documents.push_back(file);
            }
        }
    }
    return documents;
}

void showAccountantMail(Station& station) {
    const Date lastMonth = station.day().plusMonths(-1);
    // The form opens with the whole previous month: any day in March 2026 gives 1 to 28 February.
    Request request{lastMonth.firstOfMonth(), lastMonth.lastOfMonth()};

    forms::Form form{station.desktop(), "enviaarq", "Enviar XML para a Contabilidade"};
    auto& period = form.row();
    period.date("Data inicial", request.first);
    period.date("Data final", request.last);
    form.text("E-mail", request.addresses, email::em2.width).width(50).hint("Separe os endereços com ;");
    const auto send = [&] {
        const auto sent = packAndMail(station, request);
        // After a failure the form stays open with what was typed, so the user can correct it and
        // send again.
        if (!station.succeeded(sent)) return;
        station.tell(format("{} arquivo(s) XML enviado(s) para {}", *sent, trim(request.addresses)));
        form.close();
    };
    form.buttons().button("&Enviar", forms::Icon::mail, send).primary();
    form.closeButton();
    form.run();
}

}  // namespace orvak::events
