/*
 * Answers notes, events, voidings and queries with the XML replies of a simulated tax authority.
 * The files under `folder_` are its register: `authorise`, `registerEvent` and `voidNumbers` write
 * there what they accept, and the objection checks, `query` and the counting methods find it again
 * by file name, so the names are part of the rules. Those three take the mutex, look for an
 * objection, and only without one draw a protocol and write. The distribution methods read the
 * inbox under `homeFolder` instead.
 */
#include "peers/authority.h"

#include <algorithm>

#include "platform/archive/gzip.h"
#include "platform/base/base64.h"
#include "platform/base/text.h"
#include "platform/xml/reader.h"

namespace orvak::peers {
namespace {

using xml::Element;

constexpr const char* wrongState = "Codigo da UF do Emitente diverge da UF autorizadora";
constexpr const char* homologationRecipient = "NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL";

Status authorised() {
    return {100, "Autorizado o uso da NF-e"};
}

Status outage() {
    return {108, "Servico Paralisado Momentaneamente (curto prazo)"};
}

// A refused request has no protocol, and its element is then left out of the answer rather than
// sent empty.
std::string optionalElement(std::string_view name, std::string_view text) {
    return text.empty() ? "" : fragment({name, text});
}

std::string noteFile(std::string_view key) {
    return format("{}-nfe.xml", key);
}

std::string eventFile(std::string_view key, std::string_view type, std::string_view sequence) {
    return format("{}-{}-{:0>2}.xml", key, type, sequence);
}

std::string eventFileOf(std::string_view request) {
    return eventFile(valueIn(request, "chNFe"), valueIn(request, "tpEvento"), valueIn(request, "nSeqEvento"));
}

// A type that is neither a letter nor a cancellation is held against the confirmation schema.
std::string eventSchema(std::string_view type) {
    if (type == letterEvent) return "envCCe_v1.00.xsd";
    return type == cancellationEvent ? "envEventoCancNFe_v1.00.xsd" : "envConfRecebto_v1.00.xsd";
}

/// The key as the note's own fields spell it.
std::string keyFromFields(std::string_view note) {
    const auto field = [&](std::string_view name) { return valueIn(note, name); };
    const std::string issued = field("dhEmi");
    // Puts the 44 digits together in the key's order. A `dhEmi` of 2026-03-10 gives `26` and `03`,
    // series 1 becomes `001` and number 42 becomes `000000042`. The CNPJ is taken from within
    // `emit`, since the recipient's part of the note can hold one as well.
    return format("{}{}{}{:0>14}{}{:0>3}{:0>9}{}{}{}", field("cUF"), mid(issued, 2, 2), mid(issued, 5, 2),
                  valueIn(partOf(note, "emit"), "CNPJ"), field("mod"), field("serie"), field("nNF"), field("tpEmis"),
                  field("cNF"), field("cDV"));
}

/// What the schema leaves open: the QR code belongs to the NFC-e alone, which cannot go without it, and a note of the
/// homologation environment may not name a real recipient.
std::optional<Status> objectionToContent(std::string_view note) {
    const std::string document = partOf(note, "NFe");
    const std::string supplement = partOf(document, "infNFeSupl");
    const bool isNfce = keyIn(document).isNfce();
    if (!isNfce && !supplement.empty()) return rejection(393, "NF-e com o grupo de Informacoes Suplementares");
    if (isNfce && isBlank(valueIn(supplement, "qrCode"))) {
        return rejection(394, "Nota Fiscal sem a informacao do QR-Code");
    }
    const std::string recipient = partOf(document, "dest");
    // A note without a recipient's name passes; only a name that is there must be the prescribed
    // one, blanks at its ends aside.
    if (valueIn(document, "tpAmb") == "2" && !partOf(recipient, "xNome").empty() &&
        trim(valueIn(recipient, "xNome")) != homologationRecipient) {
        return rejection(598, format("NF-e emitida em ambiente de homologacao com Razao Social do destinatario "
                                     "diferente de {}",
                                     homologationRecipient));
    }
    return std::nullopt;
}

// Reads a request as it arrives and also the files that voidNumbers stored, which works because
// those are the requests unchanged.
VoidingRequest voidingIn(std::string_view request) {
    const auto field = [&](std::string_view name) { return valueIn(request, name); };
    return {field("cUF"),   field("ano"),    field("CNPJ"),   field("mod"),
            field("serie"), field("nNFIni"), field("nNFFin"), field("xJust")};
}

// CNPJ, model and series, the last padded to three digits, so series 1 of model 65 ends in
// `65001`. It must agree with the book of an access key, because isVoided looks for voidings by
// either.
std::string bookOf(const VoidingRequest& voiding) {
    return format("{}{}{:0>3}", voiding.cnpj, voiding.model, voiding.series);
}

// The element must be there, as the parse result is used without a check; both callers therefore
// validate the request against its schema first.
std::string idOf(std::string_view request, std::string_view element) {
    return xml::parse(partOf(request, element))->attribute("Id");
}

}  // namespace

Authority::Authority(os::FileSystem files, const Clock& clock, Schemas& schemas)
    : AuthorityDesk{std::move(files), clock, schemas} {}

Verdict Authority::authorise(std::string_view note) {
    const std::lock_guard lock{mutex_};
    const AccessKey key = keyIn(note);
    // Must come before the note is written below, or the note would meet itself in the register as
    // a duplicate.
    const std::optional<Status> objection = objectionToNote(note);
    // A protocol is drawn only for an accepted note; a refused one carries an empty string, which
    // addOptional is given further down.
    Verdict verdict{objection.value_or(authorised()), objection ? "" : newProtocol(key.state())};

    Element protocol{"protNFe"};
    Element& info = protocol.set("versao", "4.00").group("infProt");
    info.add("tpAmb", valueIn(note, "tpAmb")).add("verAplic", "SIMULADO").add("chNFe", key.digits);
    info.add("dhRecbto", now()).addOptional("nProt", verdict.protocol);
    info.addOptional("digVal", valueIn(note, "DigestValue"));
    info.add("cStat", std::to_string(verdict.status.code)).add("xMotivo", verdict.status.reason);
    // The batch counts as processed (104) even when the note is refused; the note's own result
    // stands in the `cStat` inside `infProt`.
    verdict.answer = wrapped("retEnviNFe", "4.00", statusElements({104, "Lote processado"}) + fragment(protocol));
    // A refused note leaves nothing in the register, so a corrected one can be sent again under
    // the same key.
    if (objection) return verdict;

    // The stored proof joins the note and its protocol, which is what protocolOf and `query` later
    // read out of the file.
    verdict.proof = withProtocol(note, verdict.answer);
    files_.write(folder_ / noteFile(key.digits), verdict.proof);
    return verdict;
}

Verdict Authority::registerEvent(std::string_view request) {
    const std::lock_guard lock{mutex_};
    const AccessKey key = keyIn(request);
    const std::optional<Status> objection = objectionToEvent(request);
    Verdict verdict{objection.value_or(Status{135, "Evento registrado e vinculado a NF-e"}),
                    objection ? "" : newProtocol(key.state())};

    const std::string event =
        format(R"(<retEvento versao="1.00"><infEvento>{}<chNFe>{}</chNFe>{}{}<dhRegEvento>{}</dhRegEvento>{})"
               "</infEvento></retEvento>",
               statusElements(verdict.status), key.digits, partOf(request, "tpEvento"), partOf(request, "nSeqEvento"),
               now(), optionalElement("nProt", verdict.protocol));
    // As with notes, 128 speaks for the batch alone; the event's own status is inside `retEvento`.
    verdict.answer = wrapped("retEnvEvento", "1.00", statusElements({128, "Lote de Evento Processado"}) + event);
    if (objection) return verdict;

    verdict.proof = wrapped("procEventoNFe", "1.00", partOf(request, "evento") + event);
    // For a cancellation, this file alone marks the note as cancelled; the note's own file stays
    // as it was.
    files_.write(folder_ / eventFileOf(request), verdict.proof);
    return verdict;
}

Verdict Authority::voidNumbers(std::string_view request) {
    const std::lock_guard lock{mutex_};
    const VoidingRequest voiding = voidingIn(request);
    const std::optional<Status> objection = objectionToVoiding(request);
    Verdict verdict{objection.value_or(Status{102, "Inutilizacao de numero homologado"}),
                    objection ? "" : newProtocol(voiding.state)};
    verdict.answer = wrapped(
        "retInutNFe", "4.00",
        format("<infInut>{}{}</infInut>", statusElements(verdict.status), optionalElement("nProt", verdict.protocol)));
    // The protocol in the name gives each voiding of a book a file of its own. The request is
    // stored rather than the answer, because isVoided reads the range of numbers from it, and the
    // answer does not hold them.
    if (!objection) files_.write(folder_ / format("void-{}-{}.xml", bookOf(voiding), verdict.protocol), request);
    return verdict;
}

Verdict Authority::query(const AccessKey& key) {
    const std::lock_guard lock{mutex_};
    const auto only = [](const Status& status) {
        return Verdict{status, "", wrapped("retConsSitNFe", "4.00", statusElements(status))};
    };
    if (isRejecting()) return only(outage());
    if (!key.isSound()) return only(rejection(236, "Chave de Acesso com digito verificador invalido"));
    const std::string note = stored(noteFile(key.digits));
    if (note.empty()) return only(rejection(217, "NF-e nao consta na base de dados da SEFAZ"));

    // The answer about a cancelled note still quotes its authorisation.
    const std::string cancellation = stored(eventFile(key.digits, cancellationEvent, "1"));
    const Status status = cancellation.empty() ? authorised() : Status{101, "Cancelamento de NF-e homologado"};
    // For a note that is not cancelled, `cancellation` is empty and the last part adds nothing.
    const std::string inside = statusElements(status) + fragment({"chNFe", key.digits}) + partOf(note, "protNFe") +
                               partOf(cancellation, "procEventoNFe");
    return {status, valueIn(note, "nProt"), wrapped("retConsSitNFe", "4.00", inside), note};
}

Verdict Authority::serviceStatus() {
    const Status status = isRejecting() ? outage() : Status{107, "Servico em Operacao"};
    return {status, "", wrapped("retConsStatServ", "4.00", statusElements(status))};
}

Verdict Authority::distribute(std::int64_t lastNsu) {
    if (isRejecting()) return {outage(), "", wrapped("retDistDFeInt", "1.01", statusElements(outage()))};
    Element batch{"loteDistDFeInt"};
    std::int64_t nsu = 0;
    for (const os::Path& file : files_.list(os::Path{homeFolder} / "inbox\\*.xml")) {
        // A document's NSU is its place in the listing, counted from 1. With three files and a
        // `lastNsu` of 2, the first two are skipped and the third is packed as NSU 3. The count
        // must go up for skipped files too, or the numbers would shift between calls.
        if (++nsu <= lastNsu) continue;
        const std::string document = files_.read(file);
        // The content decides, not the file name: a document with a `resNFe` is announced as a
        // summary, any other as a full note.
        const bool isSummary = !partOf(document, "resNFe").empty();
        Element& packed = batch.group("docZip").setText(toBase64(archive::gzip(document)));
        packed.set("NSU", zeroPadded(nsu, 15)).set("schema", isSummary ? "resNFe_v1.01.xsd" : "procNFe_v4.00.xsd");
    }
    const bool found = !batch.children().empty();
    const Status status = found ? Status{138, "Documento localizado"} : Status{137, "Nenhum documento localizado"};
    // The whole rest goes out in one batch, so the last NSU and the highest are the same number.
    // The larger of count and `lastNsu` is taken so that the answer does not go back: three files
    // and a `lastNsu` of 5 give 5.
    const std::string inside = format("{0}<ultNSU>{1:015}</ultNSU><maxNSU>{1:015}</maxNSU>{2}", statusElements(status),
                                      std::max(nsu, lastNsu), found ? fragment(batch) : "");
    return {status, "", wrapped("retDistDFeInt", "1.01", inside)};
}

Verdict Authority::distributeNote(std::string_view key) {
    if (isRejecting()) return {outage(), "", wrapped("retDistDFeInt", "1.01", statusElements(outage()))};
    for (const os::Path& file : files_.list(os::Path{homeFolder} / "inbox\\*.xml")) {
        const std::string document = files_.read(file);
        // A summary can quote the same key but has no `infNFe`, so it is passed over and the
        // search goes on to the full note.
        if (valueIn(document, "chNFe") != key || partOf(document, "infNFe").empty()) continue;
        Element batch{"loteDistDFeInt"};
        batch.group("docZip").setText(toBase64(archive::gzip(document))).set("schema", "procNFe_v4.00.xsd");
        const Status found{138, "Documento localizado"};
        return {found, "", wrapped("retDistDFeInt", "1.01", statusElements(found) + fragment(batch))};
    }
    const Status missing{137, "Nenhum documento localizado"};
    return {missing, "", wrapped("retDistDFeInt", "1.01", statusElements(missing))};
}

// Empty when no such note is stored, which the objection checks take to mean that it was not
// authorised.
std::string Authority::protocolOf(const std::string& key) const {
    return valueIn(stored(noteFile(key)), "nProt");
}

bool Authority::isCancelled(const std::string& key) const {
    return !stored(eventFile(key, cancellationEvent, "1")).empty();
}

std::size_t Authority::letterCount(const std::string& key) const {
    return files_.list(folder_ / eventFile(key, letterEvent, "??")).size();
}

std::size_t Authority::noteCount() const {
    return files_.list(folder_ / noteFile("*")).size();
}

// Both ends belong to the range: a voiding from 5 to 7 covers 5, 6 and 7. The files are read at
// each call, so a voiding counts as soon as it is written.
bool Authority::isVoided(const std::string& book, std::int64_t number) const {
    return std::ranges::any_of(files_.list(folder_ / format("void-{}-*", book)), [&](const os::Path& file) {
        const VoidingRequest voiding = voidingIn(files_.read(file));
        return leadingInteger(voiding.first) <= number && number <= leadingInteger(voiding.last);
    });
}

std::optional<Status> Authority::objectionToNote(std::string_view note) {
    // The schema comes first, since the checks after it read single fields out of the note and
    // count on its form.
    if (auto objection = objectionTo(partOf(note, "NFe"), noteSchema)) return objection;
    const AccessKey key = keyIn(note);
    if (!key.isSound()) return rejection(253, "Digito Verificador da chave de acesso composta invalida");
    if (key.digits != keyFromFields(note)) return rejection(502, "Erro na Chave de Acesso - Campo Id nao corresponde");
    if (!servesState(key.state())) return rejection(226, wrongState);
    if (auto objection = objectionToContent(note)) return objection;
    // Asked before the duplicate check: a cancelled note is still stored with its protocol and
    // would otherwise be answered with 204.
    if (isCancelled(key.digits)) return rejection(218, "NF-e ja esta cancelada na base de dados da SEFAZ");
    if (!protocolOf(key.digits).empty()) return rejection(204, "Duplicidade de NF-e");
    // The same key was answered just above, so a note found here has the same book and number
    // under another key, for instance from another month.
    if (!notesOf(key.book() + key.number()).empty()) {
        return rejection(539, "Duplicidade de NF-e, com diferenca na Chave de Acesso");
    }
    if (isVoided(key.book(), leadingInteger(key.number()))) {
        return rejection(206, "NF-e ja esta inutilizada na Base de dados da SEFAZ");
    }
    return std::nullopt;
}

std::optional<Status> Authority::objectionToEvent(std::string_view request) {
    const auto field = [&](std::string_view name) { return valueIn(request, name); };
    const AccessKey key = keyIn(request);
    const std::string type = field("tpEvento");
    if (auto objection = objectionTo(request, eventSchema(type))) return objection;
    // Sequence 1 is written as `01` at the end of the Id, whatever its spelling in the field.
    if (idOf(request, "infEvento") != format("ID{}{}{:0>2}", type, key.digits, field("nSeqEvento"))) {
        return rejection(572, "Erro Atributo ID do evento nao corresponde a concatenacao dos campos");
    }
    // Comes before the check for cancelled notes, so a cancellation sent twice is told that it is
    // a duplicate (573), not that the note must be authorised (580).
    if (!stored(eventFileOf(request)).empty()) return rejection(573, "Duplicidade de Evento");

    const std::string protocol = protocolOf(key.digits);
    if (protocol.empty()) return rejection(494, "Chave de Acesso inexistente");
    if (field("cOrgao") != key.state()) return rejection(250, "UF diverge da UF autorizadora");
    if (field("CNPJ") != key.cnpj()) return rejection(574, "O autor do evento diverge do emissor da NF-e");
    // Holds for every type of event: after its cancellation a note takes no further ones.
    if (isCancelled(key.digits)) return rejection(580, "O evento exige uma NF-e autorizada");
    if (type == letterEvent && key.isNfce()) return rejection(784, "NFC-e nao permite o evento de Carta de Correcao");
    // A cancellation must quote the protocol that `authorise` gave the note; for the other types
    // the field is not compared.
    if (type == cancellationEvent && field("nProt") != protocol) {
        return rejection(222, "Protocolo de Autorizacao de Uso difere do cadastrado");
    }
    return std::nullopt;
}

std::optional<Status> Authority::objectionToVoiding(std::string_view request) {
    if (auto objection = objectionTo(request, "inutNFe_v4.00.xsd")) return objection;
    const VoidingRequest voiding = voidingIn(request);
    if (idOf(request, "infInut") != voiding.id()) return rejection(502, "Campo Id nao corresponde aos campos");
    if (!servesState(voiding.state)) return rejection(226, wrongState);

    const std::int64_t first = leadingInteger(voiding.first);
    const std::int64_t last = leadingInteger(voiding.last);
    if (first > last) return rejection(224, "A faixa inicial e maior que a faixa final");
    for (const os::Path& file : notesOf(bookOf(voiding))) {
        // The file name starts with the access key, so the number is read from it without opening
        // the note.
        const std::int64_t used = leadingInteger(AccessKey{file.name()}.number());
        if (first <= used && used <= last) return rejection(241, "Um numero da faixa ja foi utilizado");
    }
    if (isVoided(bookOf(voiding), first) || isVoided(bookOf(voiding), last)) {
        return rejection(256, "Uma NF-e da faixa ja esta inutilizada na Base de dados da SEFAZ");
    }
    return std::nullopt;
}

// `book` may have the number added to it: objectionToNote asks that way for one number, while
// objectionToVoiding passes the book alone and gets all its notes.
std::vector<os::Path> Authority::notesOf(const std::string& book) const {
    // A key starts with state, year and month, none of which makes a number new.
    return files_.list(folder_ / noteFile("??????" + book + "*"));
}

}  // namespace orvak::peers
