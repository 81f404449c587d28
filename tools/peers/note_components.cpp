/*
 * Provides two components, for NF-e and for NFC-e, whose methods a caller reaches by name. The
 * common base signs, sends, queries, cancels and voids through the world's authority, and the two
 * derived classes add their own names for shared methods and say what a document argument means.
 * Requests are noted in the ledger, verdicts pass through World::reply, which applies the mode,
 * and proofs and logs go to fixed folders. The property UF must be set before a cancellation, a
 * letter or a voiding, since the authority addressed is derived from it.
 */
#include "peers/components.h"
#include "peers/danfe.h"
#include "peers/named_members.h"
#include "platform/archive/gzip.h"
#include "platform/base/base64.h"
#include "platform/base/text.h"

namespace orvak::peers {
namespace {

constexpr const char* documentFolder = "C:\\ORVAK-e\\tecDEST";
constexpr int certificateDaysLeft = 365;

/// What the components for NF-e and for NFC-e have in common.
class NoteComponent : public NamedMembers {
protected:
    /// `model` is "NFe" or "NFCe".
    NoteComponent(World& shared, std::string model, std::string state)
        : NamedMembers{shared}, model_{std::move(model)}, state_{std::move(state)} {
        properties({"UF", "PinCode", "ValidarEsquemaAntesEnvio", "EmailRemetente", "EmailDestinatario"});
        // Configuration calls succeed without reading their arguments.
        method("LoadConfig", 1, [](Arguments&) { return true; });
        method("ConfigurarSoftwareHouse", 2, [](Arguments&) { return true; });
        method("AssinarNota", 1, &NoteComponent::signNote);
        method("EnviarNFSincrono", 3, &NoteComponent::send);
        method("ConsultarNF", 1, &NoteComponent::query);
        method("StatusDoServico", 0, &NoteComponent::serviceStatus);
        method("InutilizarNF", 8, &NoteComponent::voidNumbers);
        method("EnviarNotaDestinatarioAnexos", 3, &NoteComponent::mail);
    }

public:
    /// key, protocol, justification, time, sequence, offset
    std::string cancel(Arguments& given) {
        // The time and its offset come apart and are joined: "2026-12-31T23:59:59" and "-03:00".
        // The sequence in `given[4]` isn't read.
        const EventRequest event = eventOf(given[0].text(), given[2].text(), given[3].text() + given[5].text());
        return sendEvent(cancellationRequest(event, given[1].text()), "-caneve.xml");
    }

    /// key, log of the batch, log of the query, target
    void recreate(Arguments& given) {
        const std::string batch = world.files.tryRead(given[1].text()).valueOr("");
        const std::string answer = world.files.tryRead(given[2].text()).valueOr("");
        // The digest of the logged batch must equal the one in the answer, or the protocol would
        // be joined to a note with other contents. When they differ, or the batch is missing,
        // nothing is written and no error is raised.
        if (batch.empty() || valueIn(batch, "DigestValue") != valueIn(answer, "digVal")) return;
        world.put(given[3].text(), withProtocol(batch, answer));
    }

    // In the three calls below the document is the second argument. What it holds differs by
    // component, so documentIn resolves it.
    void print(Arguments& given) { world.ledger.notePrint(keyIn(documentIn(given[1].text())).digits); }
    // The drawing is discarded; only an error from reading or drawing reaches the caller.
    void show(Arguments& given) { drawDanfe(documentIn(given[1].text())); }
    void exportPdf(Arguments& given) { world.put(given[4].text(), drawDanfe(documentIn(given[1].text()))); }

protected:
    /// The XML that an argument of the printing calls stands for.
    virtual std::string documentIn(const std::string& argument) const = 0;

    /// Addressed to the authority of the state that the product set.
    EventRequest eventOf(const std::string& digits, const std::string& text, const std::string& time) {
        const AccessKey key{digits};
        // Checked before the parts of the key are used for the CNPJ of the event.
        if (!key.isSound()) throw refusal("Chave de acesso invalida");
        return {.key = key, .organ = stateCodeOf(get("UF").text()), .cnpj = key.cnpj(), .time = time, .text = text};
    }

    std::string sendEvent(const std::string& request, std::string_view suffix) {
        // Leaves before the ledger and the authority are touched, so a silent call registers
        // nothing.
        if (world.is(Mode::silent)) return {};
        world.ledger.noteDocument("evento.xml", request);
        const Verdict verdict = world.authority.registerEvent(request);
        if (verdict.granted()) file(keyIn(request), suffix, verdict.proof);
        return world.reply(verdict.answer, Errand::change);
    }

private:
    void file(const AccessKey& key, std::string_view suffix, std::string_view proof) const {
        world.put(os::Path{documentFolder} / format("{}{}", key.digits, suffix), proof);
    }

    void log(const AccessKey& key, std::string_view suffix, std::string_view text) const {
        // The folder differs by model, while `file` above uses one folder for both.
        const os::Path folder = format("C:\\ORVAK-e\\{}\\Arquivos\\Log", model_);
        // Counts the logs of this key and suffix from every day, since the pattern leaves the date
        // open. With two there already, the next is numbered 003, so a repeated request doesn't
        // overwrite an earlier log.
        const std::size_t earlier = world.files.list(folder / format("*{}{}", key.digits, suffix)).size();
        world.put(folder / format("{}-{:03}-{}{}", world.clock.today().iso(), earlier + 1, key.digits, suffix), text);
    }

    std::string signNote(Arguments& given) {
        const std::string note = given[0].text();
        world.ledger.noteDocument(keyIn(note).digits + "-nfe.xml", note);
        return world.signAsSender(note);
    }

    std::string send(Arguments& given) {
        const std::string note = given[1].text();
        const AccessKey key = keyIn(note);
        // Each component takes only its own model; a note of the other is refused before it is
        // logged.
        if (key.isNfce() != (model_ == "NFCe")) throw refusal("Modelo de documento invalido para este componente");
        // Logged before the authority is asked, so the batch is on disk even when no answer comes.
        // `recreate` can later join such a log with that of a query.
        log(key, "-env-sinc-lot.xml", wrapped("enviNFe", "4.00", partOf(note, "NFe")));
        if (world.is(Mode::silent)) return {};

        const Verdict verdict = world.authority.authorise(note);
        const std::string answer = world.reply(verdict.answer, Errand::change);
        // World::reply returned something other than the full answer, so the caller didn't get it
        // whole. Neither the answer nor the proof is written then, although the authority has
        // already decided.
        if (answer != verdict.answer) return answer;
        log(key, "-env-sinc-ret.xml", answer);
        // The suffix is "-nfe.xml" or "-nfce.xml", after the model.
        if (verdict.granted()) file(key, format("-{}.xml", lower(model_)), verdict.proof);
        return answer;
    }

    std::string query(Arguments& given) {
        if (world.is(Mode::silent)) return {};
        // Anything but digits is dropped first, so a key written with separators works too.
        const AccessKey key{digitsOnly(given[0].text())};
        const std::string answer = world.reply(world.authority.query(key).answer, Errand::query);
        // The log holds the answer as it was handed over, after the mode has had its effect.
        log(key, "-sit.xml", answer);
        return answer;
    }

    std::string serviceStatus(Arguments&) {
        return world.is(Mode::silent) ? "" : world.reply(world.authority.serviceStatus().answer, Errand::query);
    }

    std::string voidNumbers(Arguments& given) {
        if (world.is(Mode::silent)) return {};
        const std::string request =
            voidingRequest({stateCodeOf(get("UF").text()), given[1].text(), given[2].text(), given[3].text(),
                            given[4].text(), given[5].text(), given[6].text(), given[7].text()});
        world.ledger.noteDocument("inutilizacao.xml", request);
        return world.reply(world.authority.voidNumbers(request).answer, Errand::change);
    }

    void mail(Arguments& given) {
        // The recipient is a property, to be set before the call; the arguments read are the two
        // attachments.
        world.ledger.noteMail(get("EmailDestinatario").text(), {given[0].text(), given[1].text()});
    }

    std::string model_;
    std::string state_;
};

class NfceComponent final : public NoteComponent {
public:
    NfceComponent(World& shared, std::string state) : NoteComponent{shared, "NFCe", std::move(state)} {
        properties({"ParamsAvancados", "ServidorSmtp", "AutenticacaoEmail", "AssuntoEmail", "MensagemEmail",
                    "SenhaEmail", "PortaEmail", "Usuario", "UsuarioEmail"});
        // These five methods are public in the base because a derived class can't take the address
        // of a protected member through the base's name.
        method("ImprimirDanfce", 4, &NoteComponent::print);
        method("ExportarDanfce", 5, &NoteComponent::exportPdf);
        method("VisualizarDanfce", 3, &NoteComponent::show);
        method("GerarXMLEnvioDestinatario", 4, &NoteComponent::recreate);
        method("CancelarNF", 7, &NoteComponent::cancel);
    }

private:
    /// It takes a file, or those of a note and its event joined by a comma.
    std::string documentIn(const std::string& argument) const override {
        std::string xml;
        // "note.xml,event.xml" gives both texts in a row, the note first, as one document to draw.
        for (const std::string& file : split(argument, ',')) xml += world.files.read(file);
        return xml;
    }
};

class NfeComponent final : public NoteComponent {
public:
    NfeComponent(World& shared, std::string state) : NoteComponent{shared, "NFe", std::move(state)} {
        properties({"EmailServidor", "EmailAutenticacao", "EmailAssunto", "EmailMensagem", "EmailSenha", "EmailPorta",
                    "EmailUsuario"});
        method("ImprimirDanfe", 4, &NoteComponent::print);
        method("ExportarDanfe", 5, &NoteComponent::exportPdf);
        method("VisualizarDanfe", 3, &NoteComponent::show);
        method("GeraXMLEnvioDestinatario", 4, &NoteComponent::recreate);
        method("CancelarNFeEvento", 6, &NoteComponent::cancel);
        method("EnviarCCe", 7, &NfeComponent::sendLetter);
        method("ExportarCCe", 2, &NfeComponent::exportLetter);
        method("GetVencimentoCertificado", 0, &NfeComponent::certificateExpiry);
        method("ConsultarDistribuicaoDFe", 4, &NfeComponent::distribute);
        method("ConsultarDistribuicaoDFeChave", 3, &NfeComponent::distributeByKey);
        method("DescompactarXmlZip", 1, &NfeComponent::unpack);
    }

private:
    // Here the argument is the XML itself, not a path.
    std::string documentIn(const std::string& argument) const override { return argument; }

    /// key, text, time, state, batch, sequence, offset
    std::string sendLetter(Arguments& given) {
        EventRequest event = eventOf(given[0].text(), given[1].text(), given[2].text() + given[6].text());
        // eventOf has filled in the organ from UF; the letter names its own, which replaces it.
        // The batch number in `given[4]` isn't read.
        event.organ = given[3].text();
        event.sequence = given[5].text();
        return sendEvent(letterRequest(event), "-cce.xml");
    }

    void exportLetter(Arguments& given) { world.put(given[1].text(), drawDanfe(world.files.read(given[0].text()))); }

    // Counted from the world's today, so it stays a year ahead whenever it is asked.
    std::string certificateExpiry(Arguments&) { return (world.clock.today() + certificateDaysLeft).toString(); }

    std::string distribute(Arguments& given) {
        if (world.is(Mode::silent)) return {};
        return world.reply(world.authority.distribute(given[2].integer()).answer, Errand::query);
    }

    std::string distributeByKey(Arguments& given) {
        if (world.is(Mode::silent)) return {};
        return world.reply(world.authority.distributeNote(given[2].text()).answer, Errand::query);
    }

    // The content is gzip inside Base64, so the Base64 is undone first.
    std::string unpack(Arguments& given) { return *archive::gunzip(fromBase64(given[0].text()).value_or("")); }
};

}  // namespace

// The component keeps a reference to the world, which must outlive it.
std::shared_ptr<os::Component> nfeComponent(World& world, std::string state) {
    return std::make_shared<NfeComponent>(world, std::move(state));
}

std::shared_ptr<os::Component> nfceComponent(World& world, std::string state) {
    return std::make_shared<NfceComponent>(world, std::move(state));
}

}  // namespace orvak::peers
