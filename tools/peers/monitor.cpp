/*
 * Answers commands that arrive as text files in a folder, and writes each answer to a file beside
 * them. A command is parsed by MonitorCommand, looked up in a table of member functions and
 * performed; the text returned, or the error thrown, becomes the reply. Members that deal with the
 * authority or with transport documents hand over an XML, keep the proof of what was granted, and
 * put the verdict into sections of `Name=value` lines. Bank slips, mail recipients and attachments
 * gather in the object from one command to the next, so clearing, adding and then drawing or
 * sending must come in that order.
 */
#include "peers/monitor.h"

#include <map>

#include "peers/danfe.h"
#include "peers/monitor_command.h"
#include "platform/base/encoding.h"
#include "platform/base/text.h"
#include "platform/print/text_pdf.h"

namespace orvak::peers {
namespace {

using Command = MonitorCommand;

// Ends with a line end, so that another section or further fields can follow directly. Code 103
// gives a line `CStat=103` and then the reason in `XMotivo`.
std::string statusLines(const Status& status) {
    return format("CStat={}\nXMotivo={}\n", status.code, status.reason);
}

/// The monitor says "OK" whenever the authority answered, whatever the answer.
std::string report(std::string_view section, const Verdict& verdict, std::string_view key = {}) {
    // The reason stands alone on the first line, where servePair puts "OK: " in front of it; the
    // section follows.
    std::string text = format("{}\n[{}]\nVersao=4.00\nTpAmb=2\n", verdict.status.reason, section);
    text += statusLines(verdict.status);
    // Without a key the protocol is left out too, so the replies to voidings and to the service
    // status carry the status alone.
    if (!key.empty()) text += format("ChNFe={}\nNProt={}\n", key, verdict.protocol);
    return text;
}

std::string modelFolder(const AccessKey& key) {
    return key.isNfce() ? "NFCe" : "NFe";
}

// The sequence is padded to two digits: "1" becomes "01" and "12" stays. The extension is left to
// the caller, since sendEvent files an XML and drawEvent a PDF under the same name.
std::string eventName(std::string_view event) {
    return format("{}{}{:0>2}-procEventoNFe", valueIn(event, "tpEvento"), keyIn(event).digits,
                  valueIn(event, "nSeqEvento"));
}

/// "2026-12-31T23:59:59"
constexpr std::size_t localTimeLength = 19;

/// "31/12/2026 23:59:59" as the authority writes it.
std::string eventTime(const std::string& local) {
    // Only the date is parsed. The time is copied from offset 11 on, just after the space, so
    // "31/12/2026 23:59:59" becomes "2026-12-31T23:59:59-03:00".
    const std::optional<Date> date = Date::parse(left(local, 10));
    if (!date) throw refusal("Data do evento invalida");
    return format("{}T{}-03:00", date->iso(), mid(local, 11));
}

// Lives as long as the folder is served, since the lists for slips and mail must last from one
// command to the next.
class Monitor final : public Watcher {
public:
    Monitor(World& world, os::Path folder, std::string state)
        : world_{world}, files_{world.files}, folder_{std::move(folder)}, state_{std::move(state)} {
        // A folder from the settings that a link leads elsewhere, into a data folder too: nothing is made there.
        if (const os::Path leadsTo = files_.resolved(folder_); leadsTo != files_.absolute(folder_)) {
            // Thrown before anything is written, so a refused folder stays as it was.
            throw refusal(format("o monitor não trabalha na pasta {}, que leva a {}", folder_, leadsTo));
        }
        const os::Path program = folder_ / "ACBrMonitor.exe";
        // An empty file is enough to stand for the program. One that is already there is kept.
        if (!files_.exists(program)) world_.put(program, "");
    }

    std::vector<os::Path> folders() const override { return {folder_}; }

    // Each call handles at most one command from each pair, the pair for notes first. A pair
    // without a command file is passed over.
    void serve() override {
        servePair("ENTNFE.TXT", "SAINFE.TXT");
        servePair("ENT.TXT", "SAI.TXT");
    }

private:
    // What a command word leads to: the member that performs it, and the kind of errand that
    // World::reply is told when the answer goes out. Entries that name no errand are local.
    struct Service {
        std::string (Monitor::*perform)(const Command&);
        Errand errand = Errand::local;
    };

    static Service serviceFor(const std::string& word) {
        // The words must be in lower case here, because MonitorCommand lowers the one it reads; an
        // entry with a capital would never be found. Signing a transport document shares signNote,
        // which looks at nothing that belongs to one model.
        static const std::map<std::string, Service> services{
            {"acbr.datahora", {&Monitor::tellTime}},
            {"nfe.assinarnfe", {&Monitor::signNote}},
            {"nfe.validarnfe", {&Monitor::validateNote}},
            {"nfe.enviarnfe", {&Monitor::sendNote, Errand::change}},
            {"nfe.consultarnfe", {&Monitor::queryNote, Errand::query}},
            {"nfe.statusservico", {&Monitor::serviceStatus, Errand::query}},
            {"nfe.cancelarnfe", {&Monitor::cancelNote, Errand::change}},
            {"nfe.cartadecorrecao", {&Monitor::sendLetter, Errand::change}},
            {"nfe.inutilizarnfe", {&Monitor::voidNumbers, Errand::change}},
            {"nfe.imprimirdanfe", {&Monitor::printNote}},
            {"nfe.imprimirdanfepdf", {&Monitor::drawNote}},
            {"nfe.imprimireventopdf", {&Monitor::drawEvent}},
            {"nfe.enviaremail", {&Monitor::mailNote}},
            {"cep.buscarporcep", {&Monitor::findAddress, Errand::query}},
            {"boleto.limparlista", {&Monitor::clearSlips}},
            {"boleto.configurardados", {&Monitor::addSlip}},
            {"boleto.gerarpdf", {&Monitor::drawSlips}},
            {"email.novo", {&Monitor::startMail}},
            {"email.adicionapara", {&Monitor::addRecipient}},
            {"email.adicionaanexo", {&Monitor::addAttachment}},
            {"email.assunto", {&Monitor::acceptText}},
            {"email.textomensagem", {&Monitor::acceptText}},
            {"email.textoalternativo", {&Monitor::acceptText}},
            {"email.confirmarleitura", {&Monitor::acceptText}},
            {"email.enviar", {&Monitor::sendMail, Errand::change}},
            {"cte.assinarcte", {&Monitor::signNote}},
            {"cte.validarcte", {&Monitor::validateConsignment}},
            {"cte.enviarcte", {&Monitor::sendConsignment, Errand::change}},
            {"cte.cancelarcte", {&Monitor::cancelConsignment, Errand::change}},
            {"cte.cartadecorrecao", {&Monitor::sendConsignmentLetter, Errand::change}},
            {"cte.inutilizarcte", {&Monitor::voidConsignments, Errand::change}},
            {"cte.imprimirdactepdf", {&Monitor::drawConsignment}},
            {"cte.imprimireventopdf", {&Monitor::drawConsignmentEvent}},
            {"mdfe.imprimirdamdfepdf", {&Monitor::drawManifest}},
            {"mdfe.inutilizarmdfe", {&Monitor::voidManifests, Errand::change}},
        };
        const auto found = services.find(word);
        // Ends up in the reply as "ERRO: Comando invalido (...)", through the handler in
        // servePair.
        if (found == services.end()) throw refusal(format("Comando invalido ({})", word));
        return found->second;
    }

    void servePair(const char* commandFile, const char* replyFile) {
        // A missing file and an empty one both count as no command. An empty file is left in
        // place, since the function returns before the removal.
        const std::string text = fromWindows1252(files_.tryRead(folder_ / commandFile).valueOr(""));
        if (text.empty()) return;
        const bool silent = world_.is(Mode::silent);
        // The ledger gets the command only up to "Senha=", which keeps a password and what follows
        // it out of the record. Without that word `find` gives `npos`, and the whole text is
        // noted.
        world_.ledger.noteRequest(text.substr(0, text.find("Senha=")));
        // Removed before the command is performed, so that the next call doesn't perform it again,
        // even when it fails or is to stay unanswered.
        files_.remove(folder_ / commandFile);
        if (silent) return;

        // Stays local when the command can't be parsed or its word is unknown. Once the service is
        // found its errand holds, also for an error that the member then throws.
        Errand errand = Errand::local;
        std::string reply;
        try {
            const Command command{text};
            const Service service = serviceFor(command.word);
            errand = service.errand;
            // An empty result, as from validateNote, still gives "OK: ".
            reply = "OK: " + (this->*service.perform)(command);
        } catch (const Error& error) {
            reply = "ERRO: " + error.message();
        }
        if (!reply.ends_with('\n')) reply += '\n';
        // Members write plain "\n"; the line ends become "\r\n" here, in one place, before the
        // text is encoded for the file.
        world_.reply(folder_ / replyFile, toWindows1252(replaceAll(reply, "\n", "\r\n")), errand);
    }

    // A missing file becomes a refusal that names it, so that the sender of the command sees in
    // the reply which path was wrong.
    std::string read(const os::Path& file) const {
        if (!files_.isFile(file)) throw refusal(format("Arquivo {} nao encontrado", file));
        return files_.read(file);
    }

    // For the top "Arqs" and the model "NFe" this is `Arqs\<CNPJ>\NFe\<month>` in the monitor's
    // folder. The CNPJ comes from the key, but the month from the world. Callers add the last
    // folder themselves: the model's name once more, or "Evento" and the kind.
    os::Path monthFolder(std::string_view top, const AccessKey& key, std::string_view model) const {
        return folder_ / top / key.cnpj() / model / world_.month();
    }

    // Notes.

    std::string tellTime(const Command&) { return world_.clock.now().toString(); }

    std::string signNote(const Command& command) {
        const os::Path file = command.argument(0);
        const std::string note = read(file);
        // Noted before signing, so the ledger holds the note as the product wrote it; the file is
        // then overwritten with the signed text.
        world_.ledger.noteDocument(file.name(), note);
        files_.write(file, world_.signAsSender(note));
        // The path is the reply, and the signed note is found in the same file.
        return file.text();
    }

    std::string validateNote(const Command& command) {
        // An empty fault means that the note fits the schema. The reply is then a bare "OK: ".
        const std::string fault = world_.schemas.faultIn(read(command.argument(0)), noteSchema);
        if (!fault.empty()) throw refusal("Falha na validacao dos dados da nota: " + fault);
        return {};
    }

    std::string sendNote(const Command& command) {
        // The batch number and the file are both checked before the authority is asked, so a
        // refused command registers nothing.
        if (!allDigits(command.argument(1))) throw refusal("Numero do lote invalido");
        const std::string note = read(command.argument(0));
        const AccessKey key = keyIn(note);
        const Verdict verdict = world_.authority.authorise(note);
        // In the lost mode the authority has registered the note, but the file must not show it:
        // the protocol in there would tell the sender what the missing reply was to tell.
        if (verdict.granted() && !world_.is(Mode::lost)) fileNote(command.argument(0), verdict.proof);
        // Notes of the NF-e model also get an answer to the batch, written to the folder of the
        // note's file. The lost mode has to be tested here, because this answer goes out as a
        // local errand.
        if (!key.isNfce() && !world_.is(Mode::lost)) {
            world_.replyToBatch(os::Path{command.argument(0)}.parent(), command.argument(1), verdict, Errand::local);
        }

        // The reply has three parts: the receipt of the batch, which is always 103, the status of
        // the verdict under RETORNO, and a section named after the note. leadingInteger drops the
        // zeros in front of the number, so "000000123" gives [NFE123].
        const Status received{103, "Lote recebido com sucesso"};
        return format("{}\n[ENVIO]\n{}[RETORNO]\nVersao=4.00\n{}", received.reason, statusLines(received),
                      statusLines(verdict.status)) +
               report(format("NFE{}", leadingInteger(key.number())), verdict, key.digits);
    }

    /// The protocol goes into the file that the command named, and into the monitor's own copy.
    void fileNote(const os::Path& file, const std::string& proof) const {
        // The model is read from the key in the proof, so an NFC-e and an NF-e land in different
        // folders without the caller saying which it is.
        const AccessKey key = keyIn(proof);
        const std::string model = modelFolder(key);
        world_.put(file, proof);
        world_.put(monthFolder("Arqs", key, model) / model / (key.digits + "-nfe.xml"), proof);
    }

    std::string queryNote(const Command& command) {
        const std::string& named = command.argument(0);
        // The argument is either an access key, made of digits alone, or the path of a note that
        // has the key inside.
        const bool byKey = allDigits(named);
        const AccessKey key = byKey ? AccessKey{named} : keyIn(read(named));
        const Verdict verdict = world_.authority.query(key);
        // Only a query by file has a file to complete. After a lost reply this is how the protocol
        // still gets into the note, and into the monitor's copy.
        if (verdict.granted() && !byKey) fileNote(named, verdict.proof);
        return report("CONSULTA", verdict, key.digits);
    }

    std::string serviceStatus(const Command&) { return report("STATUS", world_.authority.serviceStatus()); }

    // Events.

    std::string cancelNote(const Command& command) {
        // The arguments are the key, the reason and the CNPJ, in that order. The state's code
        // comes from the key.
        const AccessKey key{command.argument(0)};
        if (!key.isSound()) throw refusal("Chave de acesso invalida");
        const std::string protocol = world_.authority.protocolOf(key.digits);
        // Without a protocol there is nothing to cancel: no event is made, and the reply is what
        // the authority says to a query of that key.
        if (protocol.empty()) return report("CANCELAMENTO", world_.authority.query(key), key.digits);
        const EventRequest event{.key = key,
                                 .organ = key.state(),
                                 .cnpj = command.argument(2),
                                 .time = world_.clock.now().iso() + "-03:00",
                                 .text = command.argument(1)};
        // The protocol is part of the request, which is why it had to be fetched first.
        return report("CANCELAMENTO", sendEvent(cancellationRequest(event, protocol), "Cancelamento"), key.digits);
    }

    std::string sendLetter(const Command& command) {
        // The values come as `name=value` lines in the first argument, and a missing one refuses
        // the command before anything is sent. They are given by position, so their order must
        // follow the fields of EventRequest: key, organ, CNPJ, time, sequence, text.
        const EventRequest event{{command.entry("chNFe")},    command.entry("cOrgao"),
                                 command.entry("CNPJ"),       eventTime(command.entry("dhEvento")),
                                 command.entry("nSeqEvento"), command.entry("xCorrecao")};
        const Verdict verdict = sendEvent(letterRequest(event), "CCe");
        // The status 128 is that of the batch and is fixed; the verdict on the letter stands under
        // [EVENTO001]. A refused letter therefore also begins with "OK: Lote de Evento
        // Processado", and only the second `cStat` tells the two apart.
        return format(
            "Lote de Evento Processado\n[EVENTO]\nidLote={}\ncStat=128\nxMotivo=Lote de Evento Processado\n"
            "[EVENTO001]\ncStat={}\nxMotivo={}\nchNFe={}\nnProt={}\n",
            command.entry("idLote"), verdict.status.code, verdict.status.reason, event.key.digits, verdict.protocol);
    }

    // Shared by cancellations and letters; `kind` is the name of the folder that keeps the proof.
    // The request is noted in the ledger whatever the verdict, while a proof is filed only for a
    // granted event.
    Verdict sendEvent(const std::string& request, const char* kind) {
        world_.ledger.noteDocument("evento.xml", request);
        Verdict verdict = world_.authority.registerEvent(request);
        const os::Path folder = monthFolder("Arqs", keyIn(request), "NFe") / "Evento" / kind;
        if (verdict.granted()) world_.put(folder / (eventName(request) + ".xml"), verdict.proof);
        return verdict;
    }

    /// A voiding of numbers, of notes or of transport documents alike: CNPJ, reason, year, model, series, first, last.
    VoidingRequest voidingOf(const Command& command) const {
        // The argument numbers jump because designated initialisers must follow the order of the
        // struct, not that of the command. The state isn't in the command: it is the one that the
        // monitor was made with.
        return {.state = state_,
                .year = command.argument(2),
                .cnpj = command.argument(0),
                .model = command.argument(3),
                .series = command.argument(4),
                .first = command.argument(5),
                .last = command.argument(6),
                .reason = command.argument(1)};
    }

    std::string voidNumbers(const Command& command) {
        const std::string request = voidingRequest(voidingOf(command));
        world_.ledger.noteDocument("inutilizacao.xml", request);
        return report("INUTILIZACAO", world_.authority.voidNumbers(request));
    }

    // Transport documents. The monitor keeps them beside the notes, each model in a folder of its own.

    std::string validateConsignment(const Command& command) {
        const std::string fault = world_.schemas.faultIn(read(command.argument(0)), cteSchema);
        if (!fault.empty()) throw refusal("Falha na validacao dos dados do CT-e: " + fault);
        return {};
    }

    // Goes the way of sendNote, with the transport authority in place of the other and without a
    // separate answer to the batch.
    std::string sendConsignment(const Command& command) {
        if (!allDigits(command.argument(1))) throw refusal("Numero do lote invalido");
        const std::string consignment = read(command.argument(0));
        const AccessKey key{documentKeyIn(consignment)};
        const Verdict verdict = world_.transport.authorise(consignment);
        // As with notes, a lost reply leaves the sender's file without the protocol, and the
        // monitor's folder without a copy.
        if (verdict.granted() && !world_.is(Mode::lost)) {
            world_.put(command.argument(0), verdict.proof);
            world_.put(monthFolder("Arqs", key, "CTe") / "CTe" / (key.digits + "-cte.xml"), verdict.proof);
        }
        const Status received{103, "Lote recebido com sucesso"};
        return format("{}\n[ENVIO]\n{}[RETORNO]\nVersao=2.00\n{}", received.reason, statusLines(received),
                      statusLines(verdict.status)) +
               report(format("CTE{}", leadingInteger(key.number())), verdict, key.digits);
    }

    /// The CNPJ may be left empty: it is then the emitter's, as the key has it.
    std::string cancelConsignment(const Command& command) {
        const AccessKey key{command.argument(0)};
        if (!key.isSound()) throw refusal("Chave de acesso invalida");
        // The count is tested first, because `argument` throws for a parameter that isn't there,
        // and here it may be missing as well as empty.
        const std::string cnpj =
            command.arguments.size() > 2 && !command.argument(2).empty() ? command.argument(2) : key.cnpj();
        const ConsignmentEvent event{.key = key,
                                     .cnpj = cnpj,
                                     .time = world_.clock.now().iso(),
                                     .protocol = world_.transport.protocolOf(key.digits),
                                     .text = command.argument(1)};
        return report("CANCELAMENTO", sendConsignmentEvent(consignmentCancellation(event), "Cancelamento"), key.digits);
    }

    std::string sendConsignmentLetter(const Command& command) {
        const AccessKey key{command.entry("chCTe")};
        const ConsignmentEvent event{.key = key,
                                     .cnpj = command.entry("CNPJ"),
                                     .time = left(eventTime(command.entry("dhEvento")), localTimeLength),
                                     .sequence = command.entry("nSeqEvento"),
                                     .text = command.entry("valorAlterado")};
        const std::string request =
            consignmentLetter(event, command.entry("grupoAlterado"), command.entry("campoAlterado"));
        return report("CCE", sendConsignmentEvent(request, "CCe"), key.digits);
    }

    // The counterpart of sendEvent for transport documents, with the same padded sequence in the
    // name. The verdict is returned whether or not a proof was filed, so the caller can report a
    // refusal.
    Verdict sendConsignmentEvent(const std::string& request, const char* kind) {
        world_.ledger.noteDocument("eventoCTe.xml", request);
        Verdict verdict = world_.transport.registerEvent(request);
        const AccessKey key{documentKeyIn(request)};
        const std::string name = format("{}{}{:0>2}-procEventoCTe.xml", valueIn(request, "tpEvento"), key.digits,
                                        valueIn(request, "nSeqEvento"));
        // Nothing is filed for a lost reply, since the proof on disk would give the registration
        // away.
        if (verdict.granted() && !world_.is(Mode::lost)) {
            world_.put(monthFolder("Arqs", key, "CTe") / "Evento" / kind / name, verdict.proof);
        }
        return verdict;
    }

    std::string voidConsignments(const Command& command) {
        // The command has the same seven parameters as for notes, so voidingOf reads both; only
        // the request built from them differs.
        const std::string request = consignmentVoiding(voidingOf(command));
        world_.ledger.noteDocument("inutCTe.xml", request);
        return report("INUTILIZACAO", world_.transport.voidNumbers(request));
    }

    std::string voidManifests(const Command&) { return report("INUTILIZACAO", world_.transport.voidManifestNumbers()); }

    std::string drawConsignment(const Command& command) {
        const std::string consignment = read(command.argument(0));
        // These lie directly in the PDF folder, without the folders by CNPJ and month that notes
        // and manifests have.
        return savePdf(folder_ / "PDF" / (documentKeyIn(consignment) + "-cte.pdf"), drawDanfe(consignment));
    }

    std::string drawConsignmentEvent(const Command& command) {
        const std::string event = read(command.argument(0));
        // The path must be given, but the file may be missing: the event is then drawn alone.
        const std::string consignment = files_.tryRead(command.argument(1)).valueOr("");
        const std::string name = format("{}{}{:0>2}-procEventoCTe.pdf", valueIn(event, "tpEvento"),
                                        documentKeyIn(event), valueIn(event, "nSeqEvento"));
        // The document comes first and its event after it, joined into one text.
        return savePdf(folder_ / "PDF" / name, drawDanfe(consignment + event));
    }

    std::string drawManifest(const Command& command) {
        const std::string manifest = read(command.argument(0));
        const AccessKey key{documentKeyIn(manifest)};
        return savePdf(monthFolder("PDF", key, "MDFe") / "MDFe" / (key.digits + "-mdfe.pdf"), drawDanfe(manifest));
    }

    // Paper, PDF and mail.

    std::string printNote(const Command& command) {
        // Nothing goes to a printer. The key in the ledger is the trace that a print leaves.
        world_.ledger.notePrint(keyIn(read(command.argument(0))).digits);
        return "Danfe impresso com sucesso";
    }

    std::string drawNote(const Command& command) {
        const std::string note = read(command.argument(0));
        const AccessKey key = keyIn(note);
        const std::string model = modelFolder(key);
        return savePdf(monthFolder("PDF", key, model) / model / (key.digits + "-nfe.pdf"), drawDanfe(note));
    }

    std::string drawEvent(const Command& command) {
        const std::string event = read(command.argument(0));
        const std::string note = files_.tryRead(command.argument(1)).valueOr("");
        // A correction letter is put directly into the PDF folder; other events, such as a
        // cancellation, go to the folder of the CNPJ and the month.
        const bool isLetter = valueIn(event, "tpEvento") == letterEvent;
        const os::Path folder = isLetter ? folder_ / "PDF" : monthFolder("PDF", keyIn(event), "NFe") / "NFe";
        return savePdf(folder / (eventName(event) + ".pdf"), drawDanfe(note + event));
    }

    std::string savePdf(const os::Path& file, std::string_view pdf) const {
        world_.put(file, pdf);
        // The folder is chosen here and not by the command, so the reply has to name the path.
        return "Arquivo criado em: " + file.text();
    }

    std::string mailNote(const Command& command) {
        // Complete in one command: it neither reads nor changes the recipients and attachments
        // gathered for sendMail.
        world_.ledger.noteMail(command.argument(0), {command.argument(1)});
        return "Email enviado com sucesso";
    }

    // sendMail leaves the lists as they are, so without this command the next message would go to
    // the earlier recipients too, with the earlier attachments.
    std::string startMail(const Command&) {
        recipients_.clear();
        attachments_.clear();
        return {};
    }

    // `emplace_back` returns the new element, so the reply repeats the address that was added.
    std::string addRecipient(const Command& command) { return recipients_.emplace_back(command.argument(0)); }
    std::string addAttachment(const Command& command) { return attachments_.emplace_back(command.argument(0)).text(); }
    // The subject, the texts and the wish for a receipt are acknowledged and dropped; the ledger
    // keeps only recipients and attachments.
    std::string acceptText(const Command&) { return {}; }

    std::string sendMail(const Command&) {
        // A message without recipients is refused in every mode that answers, not only when
        // refusals are asked for.
        if (recipients_.empty() || world_.is(Mode::reject)) throw refusal("O servidor recusou a mensagem");
        // One entry for each recipient, all with the same attachments.
        for (const std::string& recipient : recipients_) world_.ledger.noteMail(recipient, attachments_);
        return "E-mail enviado com sucesso";
    }

    // Addresses and bank slips.

    /// Every postal code but 00000-000 is of one street.
    std::string findAddress(const Command& command) {
        // Punctuation doesn't matter: "29000-000" becomes "29000000", which has eight digits and
        // isn't zero, and so is found. "00000-000" comes to zero and is refused.
        const std::string code = digitsOnly(command.argument(0));
        if (code.size() != 8 || leadingInteger(code) == 0 || world_.is(Mode::reject)) {
            throw refusal("CEP nao encontrado");
        }
        // The address is the same for every code; only CEP repeats what was asked.
        return format(
            "1 endereco encontrado\n[Endereco1]\nCEP={}\nTipo_Logradouro=Rua\nLogradouro=das Acácias\n"
            "Bairro=Centro\nMunicipio=Vitória\nUF=ES\nIBGE_Municipio=3205309\nIBGE_UF=32\n",
            code);
    }

    std::string clearSlips(const Command&) {
        slips_.clear();
        return {};
    }

    std::string addSlip(const Command& command) {
        // The form feed closes each slip, so that the slips stay apart in the one text that
        // drawSlips prints.
        slips_ += format("BOLETO - SEM VALOR FISCAL\r\nDocumento {}\r\nPagador {}\r\nVencimento {}\r\nValor {}\r\n\f",
                         command.entry("NumeroDocumento"), command.entry("Sacado.NomeSacado"),
                         command.entry("Vencimento"), command.entry("ValorDocumento"));
        return {};
    }

    std::string drawSlips(const Command&) {
        // The list isn't emptied by drawing. A second call draws the same slips again, until
        // clearSlips starts a new list.
        if (slips_.empty()) throw refusal("Lista de boletos vazia");
        return savePdf(folder_ / "PDF\\boleto.pdf", print::textToPdf(toWindows1252(slips_)));
    }

    // Held by reference, as is its file system below, so the world must outlive the monitor.
    World& world_;
    const os::FileSystem& files_;
    os::Path folder_;
    std::string state_;
    // Recipients, attachments and slips belong to the message and the list in progress, and are
    // changed only by their own commands.
    std::vector<std::string> recipients_;
    std::vector<os::Path> attachments_;
    std::string slips_;
};

}  // namespace

std::unique_ptr<Watcher> monitorIn(World& world, const os::Path& folder, std::string state) {
    return std::make_unique<Monitor>(world, folder, std::move(state));
}

}  // namespace orvak::peers
