/*
 * Plays the folder sender and its DANFE printer. On each pass serve lists the outbox and picks a
 * service by the end of a file's name; take then records and removes the file and runs the
 * service, which signs the XML, asks the authority or the transport in World, files the proof and
 * writes a reply. A failure becomes an .err file beside the replies. The printer is a script that
 * starts orvak-peers again, which ends in runDanfePrinter. The processes share nothing but the
 * files under one root.
 */
#include "peers/folder_sender.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include "peers/danfe.h"
#include "platform/base/text.h"
#include "platform/xml/reader.h"

namespace orvak::peers {
namespace {

// A quote cannot be escaped inside single quotes, so each one closes the text, adds an escaped
// quote and opens it again: it's becomes 'it'\''s'.
std::string shellQuoted(const std::string& text) {
    return "'" + replaceAll(text, "'", R"('\'')") + "'";
}

class FolderSender final : public Watcher {
public:
    FolderSender(World& world, SenderFolders folders)
        : world_{world}, folders_{std::move(folders)}, home_{os::Path{folderSenderHome} / folders_.cnpj} {
        for (const os::Path& folder : {folders_.outbox, folders_.replies, home_ / "Erro", validated()}) {
            world_.files.makeFolder(folder);
        }
        // Written only when absent, so settings that are already there survive a restart.
        const os::Path settings = home_ / "UniNfeConfig.xml";
        if (!world_.files.exists(settings)) world_.put(settings, "<nfe_configuracoes/>");
    }

    std::vector<os::Path> folders() const override { return {folders_.outbox, home_ / "Validar"}; }

    void serve() override {
        static constexpr Service services[] = {
            {"-nfe.xml", "-nfe", &FolderSender::sendNote},
            {"-sat-conv.xml", "-nfe", &FolderSender::sendNote},
            {"-ped-sta.xml", "-sta", &FolderSender::serviceStatus},
            {"-ped-sit.xml", "-sit", &FolderSender::queryNote},
            {"-env-canc.xml", "-ret-env-canc", &FolderSender::sendEvent},
            {"-env-cce.xml", "-ret-env-cce", &FolderSender::sendEvent},
            {"-ped-inu.xml", "-inu", &FolderSender::voidNumbers},
            {"-alt-con.xml", "-ret-alt-con", &FolderSender::changeSettings},
        };
        // The manifests go through these folders whatever sends the notes.
        static constexpr Service manifestServices[] = {
            {"-mdfe.xml", "-nfe", &FolderSender::sendManifest},
            {"-ped-eve.xml", "-eve", &FolderSender::sendManifestEvent},
        };
        for (const os::Path& file : world_.files.list(folders_.outbox / "*.xml")) {
            const auto fits = [&](const Service& service) { return file.name().ends_with(service.requestSuffix); };
            const auto* service = std::ranges::find_if(services, fits);
            // The question is asked only for a file that one of these services would take. On a no
            // the file stays in the outbox untouched, while the manifests below are taken
            // regardless.
            if (service != std::end(services) && folders_.isRunning()) take(file, *service);
            const auto* manifestService = std::ranges::find_if(manifestServices, fits);
            if (manifestService != std::end(manifestServices)) take(file, *manifestService);
        }
        for (const os::Path& file : world_.files.list(home_ / "Validar\\*.xml")) {
            // With an empty reply suffix a fault in abc.xml is reported as abc.err among the
            // replies. A sound note leaves no reply there, only its signed copy in the validated
            // folder.
            take(file, {".xml", "", &FolderSender::validateNote});
        }
    }

private:
    struct Request {
        std::string name;
        std::string xml;
        os::Path reply;
    };

    struct Service {
        std::string_view requestSuffix;
        /// Followed by ".xml" for an answer and by ".err" for a failure.
        std::string_view replySuffix;
        void (FolderSender::*perform)(const Request&);
    };

    // Takes one request from reading to reply. The file is removed before the service runs, so the
    // next pass cannot take it twice, and from then on the copy in memory is the only one outside
    // the ledger.
    void take(const os::Path& file, const Service& service) {
        const Result<std::string> xml = world_.files.tryRead(file);
        // A file that cannot be read or is still empty may be in the middle of being written. It
        // stays where it is and is tried again on the next pass.
        if (!xml || xml->empty()) return;
        // Read before the request is noted. Whoever watches the ledger may switch the mode as soon
        // as the name appears there, and this request must still be treated by the mode in which
        // it arrived.
        const bool silent = world_.is(Mode::silent);
        const std::string name = file.name();
        world_.ledger.noteRequest(name);
        // A request outside the fiscal namespace leaves only its name in the ledger.
        if (contains(*xml, "http://www.portalfiscal.inf.br/")) world_.ledger.noteDocument(name, *xml);
        world_.files.remove(file);
        if (silent) return;

        // For 123-ped-sta.xml the stem is 123, so the answer goes to 123-sta.xml and a failure to
        // 123-sta.err.
        const std::string stem = name.substr(0, name.size() - service.requestSuffix.size());
        const Request request{name, *xml, folders_.replies / format("{}{}.xml", stem, service.replySuffix)};
        try {
            (this->*service.perform)(request);
        } catch (const Error& error) {
            // The request has already left the outbox, so its text is written back here for
            // whoever looks into the failure.
            world_.put(home_ / "Erro" / name, *xml);
            world_.put(request.reply.withExtension(".err"), error.message() + "\r\n");
        }
    }

    os::Path validated() const { return home_ / "Validar\\Validado"; }

    void file(const AccessKey& key, std::string_view suffix, std::string_view proof) const {
        world_.put(os::Path{folders_.authorised + key.month()} / format("{}{}", key.digits, suffix), proof);
    }

    // The schema is applied to the signed text, so what is checked is exactly what is sent or
    // stored. An empty fault means that the document passed.
    std::string signedAndValid(const std::string& xml, const std::string& schema) const {
        std::string document = world_.signAsSender(xml);
        const std::string fault = world_.schemas.faultIn(document, schema);
        if (!fault.empty()) throw refusal("XML invalido: " + fault);
        return document;
    }

    void validateNote(const Request& request) {
        world_.put(validated() / request.name, signedAndValid(request.xml, noteSchema));
    }

    void sendNote(const Request& request) {
        const std::string note = signedAndValid(request.xml, noteSchema);
        // The batch number below is the count of requests in the ledger. It is at least 1 and
        // grows each time, because take has noted this request already and the ledger only
        // appends.
        const AccessKey key = keyIn(note);
        // Any number will do that never comes twice.
        const std::size_t batch = world_.ledger.requests().size();
        // This file ties the note to its batch and goes out before the authority is asked. With
        // batch 7 it holds 7, and the result follows under the name 000000000000007; a program
        // that knows only its key needs the first to find the second.
        world_.put(folders_.replies / (key.digits + "-num-lot.xml"),
                   format("<DadosLoteNfe><NumeroLoteGerado>{}</NumeroLoteGerado></DadosLoteNfe>", batch));

        const Verdict verdict = world_.authority.authorise(note);
        // In lost mode the authority has granted the note but no proof is filed, so only a later
        // query brings it to light.
        if (verdict.granted() && !world_.is(Mode::lost)) file(key, "-procNFe.xml", verdict.proof);
        world_.replyToBatch(folders_.replies, format("{:015}", batch), verdict, Errand::change);
    }

    void sendManifest(const Request& request) {
        const std::string manifest = signedAndValid(request.xml, mdfeSchema);
        // The Id is the key behind a prefix of letters, as in MDFe followed by 44 digits, so
        // keeping the digits leaves the key.
        const AccessKey key{digitsOnly(xml::parse(partOf(manifest, "infMDFe"))->attribute("Id"))};
        const std::size_t batch = world_.ledger.requests().size();
        world_.put(folders_.replies / (key.digits + "-num-lot.xml"),
                   format("<DadosLoteNfe><NumeroLoteGerado>{}</NumeroLoteGerado></DadosLoteNfe>", batch));

        const Verdict verdict = world_.transport.authorise(manifest);
        if (verdict.granted() && !world_.is(Mode::lost)) file(key, "-procMDFe.xml", verdict.proof);
        world_.replyToBatch(folders_.replies, format("{:015}", batch), verdict, Errand::change);
    }

    /// Filed in the month in which the authority registered it.
    void sendManifestEvent(const Request& request) {
        const Verdict verdict = world_.transport.registerEvent(sign(request.xml));
        const AccessKey key{valueIn(request.xml, "chMDFe")};
        // The sequence is padded to two places: event 110111 with sequence 1 gives a name ending
        // in _110111_01-procEventoMDFe.xml.
        const std::string name = format("{}_{}_{:0>2}-procEventoMDFe.xml", key.digits, valueIn(request.xml, "tpEvento"),
                                        valueIn(request.xml, "nSeqEvento"));
        if (verdict.granted() && !world_.is(Mode::lost)) {
            world_.put(os::Path{folders_.authorised + world_.month()} / name, verdict.proof);
        }
        world_.reply(request.reply, verdict.answer, Errand::change);
    }

    void serviceStatus(const Request& request) {
        // Called only for its check, which throws on a bad request; the signed text is not needed,
        // since the status does not depend on it.
        signedAndValid(request.xml, "consStatServ_v4.00.xsd");
        world_.reply(request.reply, world_.authority.serviceStatus().answer, Errand::query);
    }

    /// A query also files a note whose result never came back.
    void queryNote(const Request& request) {
        const AccessKey key = keyIn(signedAndValid(request.xml, "consSitNFe_v4.00.xsd"));
        const Verdict verdict = world_.authority.query(key);
        if (verdict.granted()) file(key, "-procNFe.xml", verdict.proof);
        world_.reply(request.reply, verdict.answer, Errand::query);
    }

    void sendEvent(const Request& request) {
        const Verdict verdict = world_.authority.registerEvent(sign(request.xml));
        const std::string type = valueIn(request.xml, "tpEvento");
        // A correction of type letterEvent carries no type in its name, as in
        // _01-procEventoNFe.xml; another type comes first, as in _110111_01-procEventoNFe.xml. The
        // key is put in front by file.
        const std::string suffix = format("{}_{:0>2}-procEventoNFe.xml", type == letterEvent ? "" : "_" + type,
                                          valueIn(request.xml, "nSeqEvento"));
        if (verdict.granted()) file(keyIn(request.xml), suffix, verdict.proof);
        world_.reply(request.reply, verdict.answer, Errand::change);
    }

    void voidNumbers(const Request& request) {
        world_.reply(request.reply, world_.authority.voidNumbers(sign(request.xml)).answer, Errand::change);
    }

    void changeSettings(const Request& request) {
        // A tpEmis of 1 or 9 is answered with cStat 1, any other with cStat 2. A refusal here is
        // an ordinary answer, not an .err file.
        const bool taken = isOneOf(valueIn(request.xml, "tpEmis"), {"1", "9"});
        world_.reply(request.reply,
                     format("<retAltConfUniNFe><cStat>{}</cStat><xMotivo>Configuracao {}</xMotivo></retAltConfUniNFe>",
                            taken ? 1 : 2, taken ? "alterada" : "recusada"),
                     Errand::local);
    }

    World& world_;
    SenderFolders folders_;
    os::Path home_;
};

}  // namespace

std::unique_ptr<Watcher> folderSenderFor(World& world, SenderFolders folders) {
    return std::make_unique<FolderSender>(world, std::move(folders));
}

void installDanfePrinter(const os::FileSystem& files) {
    namespace fs = std::filesystem;
    std::error_code unknown;
    const fs::path tool = fs::read_symlink("/proc/self/exe", unknown).replace_filename("orvak-peers");
    // Where the running program cannot be found through /proc, no printer is installed and the
    // caller is not told.
    if (unknown) return;
    const os::Path printer = os::Path{folderSenderHome} / danfePrinterName;
    files.makeFolder(printer.parent());
    // The root comes first and danfe second, the order in which main reads them. The quoted "$@"
    // passes on each argument whole, even a path with spaces.
    files.write(printer,
                format("#!/bin/sh\nexec {} {} danfe \"$@\"\n", shellQuoted(tool.string()), shellQuoted(files.root())));
    fs::permissions(files.nativePath(printer), fs::perms::owner_exec, fs::perm_options::add);
}

void runDanfePrinter(const World& world, const std::vector<std::string>& arguments) {
    world.ledger.noteRequest(format("{} {}", danfePrinterName, join(arguments, " ")));
    std::map<std::string, std::string> named;
    for (const std::string& argument : arguments) {
        const std::size_t equals = argument.find('=');
        if (equals == std::string::npos) {
            // A bare argument is the path of a note. It replaces whatever was named before it and
            // asks for one copy; names that follow are added to it.
            named = {{"arquivo", argument}, {"copias", "1"}};
        } else {
            // Names are matched in lower case and values kept as they are: Copias=2 is stored as
            // copias with 2.
            named[lower(argument.substr(0, equals))] = argument.substr(equals + 1);
        }
    }
    if (named.contains("configurar")) return;

    const os::Path file = named["arquivo"];
    const std::string note = world.files.read(file);
    // Each copy is a line of its own in the ledger, so copias=2 notes the key twice.
    for (std::int64_t copy = 0; copy < leadingInteger(named["copias"]); ++copy) {
        world.ledger.notePrint(documentKeyIn(note));
    }
    if (!named.contains("np")) return;
    const os::Path pdf = os::Path{named["pastapdf"]} / named["np"];
    world.put(pdf, drawDanfe(note));
    // The PDF must be written first, because noteMail throws when an attachment does not exist.
    if (named["enviaemail"] == "1" && named.contains("email")) world.ledger.noteMail(named["email"], {file, pdf});
}

}  // namespace orvak::peers
