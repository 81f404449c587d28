#include "fiscal/senders/acbr/notes.h"

#include <array>
#include <utility>

#include "data/tables/config.h"
#include "data/tables/notaf.h"
#include "data/tables/notanfce.h"
#include "fiscal/senders/acbr/printer.h"
#include "fiscal/senders/exchange/xml_reply.h"
#include "platform/base/format.h"
#include "platform/base/text.h"

namespace orvak::senders::acbr {
namespace {

constexpr const char* sending = "Aguarde enviando arquivo";

std::string xmlName(const Note& note) {
    return note.key + "-nfe.xml";
}

/// Where the monitor files the authorised document.
os::Path monitorCopy(const Job& job, const Note& note) {
    return (note.isNfce() ? job.month.origenfce : job.month.outrocaminho) / xmlName(note);
}

/// A query names the copy with this spelling of its folder.
os::Path queriedCopy(const Note& note) {
    return os::Path{"C:\\ORVAK-e\\ACBRENVIO"} / xmlName(note);
}

std::string filedProtocol(Job& job, const Note& note, std::initializer_list<os::Path> documents) {
    for (const os::Path& document : documents) {
        const std::string protocol = XmlReply{job.files.peek(document)}.protocolFor(note.key);
        if (!protocol.empty()) return protocol;
    }
    return {};
}

/// What the operator is told on leaving the wait for the signature, and for the validation.
struct OnEscape {
    std::string signing = cancelledByOperator;
    std::string validating = cancelledByOperator;
};

/// Places the document, has it signed and validated, and takes the number of its batch. When the operator leaves a
/// wait, the error's text is what they are to be told, which may be nothing.
Result<std::int64_t> prepare(Job& job, Channel& channel, const Note& note, const os::Path& copy, std::string_view xml,
                             const OnEscape& onEscape) {
    if (auto placed = job.files.deliver(copy, xml); !placed) return placed.error();
    const std::array<std::pair<const char*, const std::string&>, 2> steps{
        {{"NFE.ASSINARNFE", onEscape.signing}, {"NFE.VALIDARNFE", onEscape.validating}}};
    for (const auto& [step, leaving] : steps) {
        auto reply = channel.require(Command{step}.path(copy), {.key = note.key});
        if (reply) continue;
        if (reply.error().number() == ErrorNumber::cancelled) return Error{ErrorNumber::cancelled, leaving};
        return reply.error();
    }
    return job.takeBatch(note.isNfce() ? data::notanfce::table : data::notaf::table);
}

Outcome reportUnprepared(Job& job, const Error& error) {
    return job.attendant.report(error, error.message());
}

Result<Reply> transmit(Channel& channel, const os::Path& copy, std::int64_t batch, const Expected& expected) {
    return channel.require(Command{"NFE.ENVIARNFE"}.path(copy).number(batch), expected);
}

Result<XmlReply> awaitResultFile(Job& job, const os::Path& receiptFile) {
    const auto receipt = job.files.await(receiptFile, isWholeXml);
    if (!receipt) return receipt.error();
    const std::string number = trim(XmlReply{*receipt}.value("nRec"));
    if (!allDigits(number)) return refusal(XmlReply{*receipt}.failureText());

    const auto result = job.files.await(receiptFile.parent() / (number + "-pro-rec.xml"), isWholeXml);
    if (!result) return result.error();
    return XmlReply{*result};
}

Result<Reply> query(Channel& channel, const Note& note, const os::Path& copy) {
    return channel.ask(Command{"NFE.CONSULTARNFE"}.path(copy), {"CStat", note.key});
}

/// Stores the protocol that the reply or else the filed document gives.
void storeQueriedProtocol(Job& job, Note& note, const Reply& reply, bool authorised) {
    std::string protocol = authorised ? reply.protocol() : "";
    if (protocol.empty()) protocol = filedProtocol(job, note, {job.archived(xmlName(note)), monitorCopy(job, note)});
    if (authorised || !protocol.empty()) job.storeProtocol(note, protocol);
}

void printFiled(Job& job, Printer& printer, const Note& note) {
    const std::array filed{job.archived(xmlName(note)), monitorCopy(job, note), job.archivedWith(note, xmlName(note))};
    const auto xml = job.files.firstOf(filed);
    if (!xml) return job.tell("Arquivo não encontrado", untitled);
    if (*xml == filed[1]) job.succeeded(job.files.copy(*xml, filed[0]));
    printer.printNote(note, *xml);
}

/// A repetition under the same key means that an earlier send got through and its answer did not: the query says so.
SendVerdict settleRepetition(Channel& channel, const Note& note, const Reply& reply, SendVerdict verdict) {
    // In a batch, the note's own section tells the repetition, whatever the batch's result says.
    if (!resultFor(reply, note.key).statusIs(cstat::duplicateNote)) return verdict;
    const auto answer = query(channel, note, queriedCopy(note));
    if (!answer || !answer->anyStatusIs(cstat::authorised)) return verdict;
    return {.kind = SendVerdict::Kind::authorised, .protocol = answer->protocol()};
}

}  // namespace

os::Path sendCopy(const Job& job, const Note& note) {
    return job.station.folders().program / "ACBRENVIO" / xmlName(note);
}

Outcome send(Job& job, Note& note, const documents::Document& document) {
    job.attendant.status(sending);
    Printer printer{job};
    const os::Path copy = sendCopy(job, note);
    job.station.files().makeFolder(copy.parent());
    const auto batch = prepare(job, printer.channel(), note, copy, document.xml, {});
    if (!batch) return reportUnprepared(job, batch.error());
    const auto reply = transmit(printer.channel(), copy, *batch, {"CStat", note.key});
    if (!reply && reply.error().number() == ErrorNumber::malformedData) {
        // The note may stand authorised: it must not be sent again before it is queried.
        job.warnWithoutProtocol(note);
        return Outcome::failed;
    }
    if (!reply) return job.attendant.report(reply.error(), cancelledByOperator);

    SendVerdict verdict = judgeSend(*reply, note.key);
    if (verdict.mustQuery) {
        job.warnWithoutProtocol(note);
        return Outcome::failed;
    }
    if (verdict.kind == SendVerdict::Kind::rejected) {
        verdict = settleRepetition(printer.channel(), note, *reply, verdict);
    }
    if (verdict.kind != SendVerdict::Kind::authorised) {
        job.tell(verdict.message);
        return verdict.kind == SendVerdict::Kind::rejected ? Outcome::rejected : Outcome::failed;
    }
    const std::string protocol =
        verdict.protocol.empty() ? filedProtocol(job, note, {copy, monitorCopy(job, note)}) : verdict.protocol;
    const bool stored = job.storeProtocol(note, protocol, StoredProtocol::replaced);

    const os::Path archived = job.archived(xmlName(note));
    if (job.succeeded(job.files.copy(copy, archived))) {
        job.attendant.status(format("Aguarde imprimindo a {}", note.kind()));
        printer.printNote(note, archived);
        if (document.complementary) {
            printer.mail(job.addressOf(note), archived);
        } else {
            printer.mailToCustomerAndBranch(note, archived);
        }
    }
    return stored ? Outcome::done : Outcome::failed;
}

Outcome resend(Job& job, Note& note, const documents::Document& document) {
    job.attendant.status(sending);
    const common::ForeignFolder folder = job.folder(common::folderSettings::sending);
    Channel channel = channelFor(job, notePair(common::defaultMonitorFolder));
    const os::Path copy = folder / xmlName(note);
    // Only the wait for the signature is answered with a word when the operator leaves it.
    const auto batch = prepare(job, channel, note, copy, document.xml, {.validating = ""});
    if (!batch) return reportUnprepared(job, batch.error());

    const os::Path receiptFile = folder / format("{}-rec.xml", *batch);
    if (!job.succeeded(job.files.remove(receiptFile))) return Outcome::failed;
    // The processing answer decides here; the reply gives its protocol only where its key line names the note.
    const auto reply = transmit(channel, copy, *batch, {.key = note.key, .keyLineNeeded = false});
    if (!reply) return job.attendant.report(reply.error(), "");
    if (const SendVerdict verdict = judgeSend(*reply, note.key); !verdict.protocol.empty() && reply->names(note.key)) {
        job.storeProtocol(note, verdict.protocol);
    }

    const auto archive = [&] { job.succeeded(job.files.copy(copy, job.archived(copy.name()))); };
    const auto result = awaitResultFile(job, receiptFile);
    if (!result && note.isAuthorised()) archive();
    if (!result) return note.isAuthorised() ? Outcome::done : job.attendant.report(result.error(), "");
    const std::string environment = job.config[data::config::tpamb];
    const bool authorised = result->noteStatus(note.key, environment) == cstat::authorised;
    const bool stored = authorised && job.storeProtocol(note, result->protocolFor(note.key, environment));
    if (authorised) archive();
    job.tell(result->reason());
    if (authorised) return stored ? Outcome::done : Outcome::failed;
    job.tell(result->reason());
    return Outcome::rejected;
}

void reprint(Job& job, const Note& note) {
    const std::array filed{job.archived(xmlName(note)), job.archivedWith(note, xmlName(note))};
    Printer{job}.printNote(note, job.files.firstOf(filed).value_or(filed.front()));
}

Outcome serviceStatus(Job& job) {
    const auto reply = Printer{job}.channel().ask(Command{"NFe.StatusServico()"}, {.line = "XMotivo"});
    if (!reply) return job.attendant.report(reply.error());
    // A status changes nothing at the authority, so a reply without its reason is shown as it came.
    job.tell(reply->has("XMotivo") ? reply->line("XMotivo") + "\f" : reply->display());
    return reply->statusIs(cstat::serviceUp) ? Outcome::done : Outcome::failed;
}

bool queryNfce(Job& job, Note& note) {
    if (!job.files.has(sendCopy(job, note))) {
        job.tell("Não existe arquivo XML para proseguir com a a consulta " + queriedCopy(note).text(), attention);
        return false;
    }
    Printer printer{job};
    const auto reply = query(printer.channel(), note, queriedCopy(note));
    if (!reply) {
        job.attendant.report(reply.error());
        return false;
    }
    if (!reply->anyStatusIs(cstat::authorised)) {
        // Saying nothing means that the authority does not hold the note, which an outage leaves open.
        if (!reply->statusIs(cstat::unknownNote) && !reply->statusIs(cstat::noteCancelled)) {
            job.tell(reply->failureText());
        }
        return false;
    }

    storeQueriedProtocol(job, note, *reply, true);
    job.tell("NFC-e ja se encontra na base de dados do SEFAZ", attention);
    printFiled(job, printer, note);
    return true;
}

bool queryNfe(Job& job, Note& note) {
    Printer printer{job};
    const auto reply = query(printer.channel(), note, queriedCopy(note));
    if (!reply) {
        job.attendant.report(reply.error());
        return false;
    }
    const bool authorised = reply->statusIs(cstat::authorised);
    storeQueriedProtocol(job, note, *reply, authorised);
    job.tell(reply->has("XMotivo") ? reply->line("XMotivo") : reply->failureText());
    printFiled(job, printer, note);
    return authorised;
}

void queryLoggedNfe(Job& job, const Note& note) {
    Printer printer{job};
    const auto reply = query(printer.channel(), note, os::Path{"c:\\ACBrNFeMonitor\\logs"} / xmlName(note));
    if (!reply) {
        job.attendant.report(reply.error());
    } else if (!reply->has("XMotivo") && !isBlank(reply->text())) {
        job.tell(reply->failureText());
    }
}

}  // namespace orvak::senders::acbr
