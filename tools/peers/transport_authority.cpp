/*
 * Plays the tax authority for CT-e and MDF-e: it judges documents, events and voided number
 * ranges, and keeps what it accepts as files. authorise(), registerEvent() and voidNumbers()
 * follow one course under one mutex: look for an objection, draw a protocol if there is none,
 * build the answer, then write the file. Those files are the state: later checks find duplicates,
 * cancellations and voided ranges by file name, so the name patterns and the key layout must stay
 * in step. The consignment functions build the signed requests that a sender submits.
 */
#include "peers/transport_authority.h"

#include <algorithm>

#include "platform/base/text.h"
#include "platform/xml/reader.h"
#include "platform/xml/writer.h"

namespace orvak::peers {
namespace {

using xml::Element;

// Indexed by isManifest: 0 for CT-e, 1 for MDF-e.
constexpr const char* eventSchemas[] = {"../cte-2.00/eventoCTe_v2.00.xsd", "../mdfe-3.00/eventoMDFe_v3.00.xsd"};
constexpr const char* voidingSchema = "../cte-2.00/inutCTe_v2.00.xsd";

/// What a document calls itself and its parts.
struct Kind {
    const char* name;     ///< "CT-e"
    const char* root;     ///< `CTe`
    const char* info;     ///< `infCte`
    const char* letters;  ///< of `nCT` and `cCT`
    const char* space;
    const char* version;
    const char* prefix;  ///< of the files kept
    const char* proof;   ///< The document with its protocol.
};

// letters completes tag names, so nCT and cCT here are nMDF and cMDF for a manifest. prefix keeps
// the files of the two kinds apart in one folder.
constexpr Kind consignment{"CT-e", "CTe", "infCte", "CT", cteNamespace, "2.00", "cte-", "cteProc"};
constexpr Kind manifest{"MDF-e", "MDFe", "infMDFe", "MDF", mdfeNamespace, "3.00", "mdfe-", "mdfeProc"};

const Kind& kindOf(bool isManifest) {
    return isManifest ? manifest : consignment;
}

// The model stands at positions 20 and 21, after state (2), year and month (4) and CNPJ (14).
bool isManifestKey(const AccessKey& key) {
    return key.digits.substr(20, 2) == "58";
}

// digitsOnly() drops the letters in front of the key in Id. A part that does not parse leaves the
// key empty, and so throws like one that does not have 44 digits.
std::string documentKey(std::string_view document, const Kind& kind) {
    const Result<Element> info = xml::parse(partOf(document, kind.info));
    const std::string key = info ? digitsOnly(info->attribute("Id")) : "";
    if (key.size() != 44) throw refusal("XML sem chave de acesso");
    return key;
}

// A request names its key in one of two tags and the absent one adds nothing, so joining them
// gives the key for either kind. Both at once would make 88 digits and throw.
std::string eventKey(std::string_view request) {
    const std::string key = valueIn(request, "chCTe") + valueIn(request, "chMDFe");
    if (key.size() != 44) throw refusal("Evento sem chave de acesso");
    return key;
}

// Puts the key together from the fields, for comparison with Id: 2 + 2 + 2 + 14 + 2 + 3 + 9 + 1 +
// 8 + 1 makes 44. Series 1 becomes 001 and number 25 becomes 000000025. The check digit is copied
// from cDV and not computed, so this comparison does not prove it right.
std::string keyFromFields(std::string_view document, const Kind& kind) {
    const auto field = [&](std::string_view name) { return valueIn(partOf(document, "ide"), name); };
    const std::string issued = field("dhEmi");
    return format("{}{}{}{:0>14}{}{:0>3}{:0>9}{}{}{}", field("cUF"), mid(issued, 2, 2), mid(issued, 5, 2),
                  valueIn(partOf(document, "emit"), "CNPJ"), field("mod"), field("serie"),
                  field(format("n{}", kind.letters)), field("tpEmis"), field(format("c{}", kind.letters)),
                  field("cDV"));
}

std::string eventFile(std::string_view key, std::string_view type, std::string_view sequence) {
    return format("{}-{}-{:0>2}.xml", key, type, sequence);
}

// Filled by position, so the order here has to follow the members of VoidingRequest.
VoidingRequest voidingIn(std::string_view request) {
    const auto field = [&](std::string_view name) { return valueIn(request, name); };
    return {field("cUF"),   field("ano"),    field("CNPJ"),   field("mod"),
            field("serie"), field("nCTIni"), field("nCTFin"), field("xJust")};
}

// Must give the same text as AccessKey::book(), because isVoided() is asked with either one.
std::string bookOf(const VoidingRequest& voiding) {
    return format("{}{}{:0>3}", voiding.cnpj, voiding.model, voiding.series);
}

// Numbers 5 to 7 of series 1 end the Id in 001000000005000000007. objectionToVoiding() builds it
// again from the fields and rejects a request whose Id differs.
std::string voidingId(const VoidingRequest& voiding) {
    return format("ID{}{}{}{:0>3}{:0>9}{:0>9}", voiding.state, voiding.cnpj, voiding.model, voiding.series,
                  voiding.first, voiding.last);
}

// Id takes the sequence padded to two places while nSeqEvento has it bare; objectionToEvent() pads
// the latter before it compares. Signing comes last, on the finished text, as a later change to
// the signed part would spoil the signature.
std::string signedEvent(const ConsignmentEvent& event, std::string_view type, Element detail) {
    Element info{"infEvento"};
    info.set("Id", format("ID{}{}{:0>2}", type, event.key.digits, event.sequence));
    info.add("cOrgao", event.key.state()).add("tpAmb", "2").add("CNPJ", event.cnpj).add("chCTe", event.key.digits);
    info.add("dhEvento", event.time).add("tpEvento", type).add("nSeqEvento", event.sequence);
    info.group("detEvento").set("versaoEvento", "2.00").add(std::move(detail));
    Element root{"eventoCTe"};
    root.set("xmlns", cteNamespace).set("versao", "2.00").add(std::move(info));
    return sign(xml::write(root));
}

}  // namespace

// Puts inside in as it is, without escaping, so it must be well-formed XML already.
std::string wrappedIn(std::string_view space, std::string_view root, std::string_view version,
                      std::string_view inside) {
    return format(R"({0}<{1} xmlns="{2}" versao="{3}">{4}</{1}>)", xml::utf8Declaration, root, space, version, inside);
}

// event.text is the justification here; in consignmentLetter() the same member holds the corrected
// value.
std::string consignmentCancellation(const ConsignmentEvent& event) {
    Element detail{"evCancCTe"};
    detail.add("descEvento", "Cancelamento").add("nProt", event.protocol).add("xJust", event.text);
    return signedEvent(event, cancellationEvent, detail);
}

// Carries no nProt, which is why objectionToEvent() does not compare the protocol of a letter.
std::string consignmentLetter(const ConsignmentEvent& event, std::string_view group, std::string_view field) {
    Element detail{"evCCeCTe"};
    detail.add("descEvento", "Carta de Correcao");
    detail.group("infCorrecao")
        .add("grupoAlterado", group)
        .add("campoAlterado", field)
        .add("valorAlterado", event.text);
    detail.add("xCondUso",
               "A Carta de Correcao e disciplinada pelo Art. 58-B do CONVENIO/SINIEF 06/89: Fica permitida a "
               "utilizacao de carta de correcao, para regularizacao de erro ocorrido na emissao de documentos fiscais "
               "relativos a prestacao de servico de transporte, desde que o erro nao esteja relacionado com: I - as "
               "variaveis que determinam o valor do imposto tais como: base de calculo, aliquota, diferenca de preco, "
               "quantidade, valor da prestacao;II - a correcao de dados cadastrais que implique mudanca do emitente, "
               "tomador, remetente ou do destinatario;III - a data de emissao ou de saida.");
    return signedEvent(event, letterEvent, detail);
}

std::string consignmentVoiding(const VoidingRequest& voiding) {
    Element info{"infInut"};
    info.set("Id", voidingId(voiding)).add("tpAmb", "2").add("xServ", "INUTILIZAR").add("cUF", voiding.state);
    info.add("ano", voiding.year).add("CNPJ", voiding.cnpj).add("mod", voiding.model).add("serie", voiding.series);
    info.add("nCTIni", voiding.first).add("nCTFin", voiding.last).add("xJust", voiding.reason);
    return sign(wrappedIn(cteNamespace, "inutCTe", "2.00", fragment(info)));
}

TransportAuthority::TransportAuthority(os::FileSystem files, const Clock& clock, Schemas& schemas)
    : AuthorityDesk{std::move(files), clock, schemas} {}

// The lock spans check and write, so of two equal documents sent at once the second meets the file
// of the first. A document without a usable key throws and gets no verdict.
Verdict TransportAuthority::authorise(std::string_view document) {
    const std::lock_guard lock{mutex_};
    const bool isManifest = !partOf(document, "infMDFe").empty();
    const Kind& kind = kindOf(isManifest);
    const AccessKey key{documentKey(document, kind)};
    const std::optional<Status> objection = objectionToDocument(document, isManifest);
    const Status granted{100, format("Autorizado o uso do {}", kind.name)};
    Verdict verdict{objection.value_or(granted), objection ? "" : newProtocol(key.state())};

    Element protocol{format("prot{}", kind.root)};
    Element& info = protocol.set("versao", kind.version).group("infProt");
    info.add("tpAmb", "2").add("verAplic", "SIMULADO").add(format("ch{}", kind.root), key.digits);
    info.add("dhRecbto", now()).addOptional("nProt", verdict.protocol);
    info.add("cStat", std::to_string(verdict.status.code)).add("xMotivo", verdict.status.reason);
    // The outer status is 104 for both outcomes; whether the document passed stands in the cStat
    // of the inner protocol.
    verdict.answer = wrappedIn(kind.space, format("retConsReci{}", kind.root), kind.version,
                               statusElements({104, "Lote processado"}) + fragment(protocol));
    if (objection) return verdict;

    // The proof sets the document's own element beside its protocol. Its file name is what
    // protocolOf() and the duplicate checks look for.
    verdict.proof = wrappedIn(kind.space, kind.proof, kind.version, partOf(document, kind.root) + fragment(protocol));
    files_.write(folder_ / format("{}{}.xml", kind.prefix, key.digits), verdict.proof);
    return verdict;
}

Verdict TransportAuthority::registerEvent(std::string_view request) {
    const std::lock_guard lock{mutex_};
    const bool isManifest = !valueIn(request, "chMDFe").empty();
    const Kind& kind = kindOf(isManifest);
    const AccessKey key{eventKey(request)};
    const std::optional<Status> objection = objectionToEvent(request, isManifest);
    const Status registered{135, format("Evento registrado e vinculado ao {}", kind.name)};
    Verdict verdict{objection.value_or(registered), objection ? "" : newProtocol(key.state())};

    // nProt is left out for a rejected event. The answer below wraps the infEvento part alone,
    // while the proof takes this whole element after the event from the request.
    const std::string event = format(
        R"(<retEvento{0} versao="{1}"><infEvento>{2}<ch{0}>{3}</ch{0}>{4}{5}<dhRegEvento>{6}</dhRegEvento>{7})"
        "</infEvento></retEvento{0}>",
        kind.root, kind.version, statusElements(verdict.status), key.digits, partOf(request, "tpEvento"),
        partOf(request, "nSeqEvento"), now(), verdict.protocol.empty() ? "" : fragment({"nProt", verdict.protocol}));
    verdict.answer = wrappedIn(kind.space, format("retEvento{}", kind.root), kind.version,
                               xml::verbatim(event, "infEvento").value_or(""));
    if (objection) return verdict;

    verdict.proof = wrappedIn(kind.space, format("procEvento{}", kind.root), kind.version,
                              partOf(request, format("evento{}", kind.root)) + event);
    const std::string type = valueIn(request, "tpEvento");
    files_.write(folder_ / eventFile(key.digits, type, valueIn(request, "nSeqEvento")), verdict.proof);
    return verdict;
}

Verdict TransportAuthority::voidNumbers(std::string_view request) {
    const std::lock_guard lock{mutex_};
    const VoidingRequest voiding = voidingIn(request);
    const std::optional<Status> objection = objectionToVoiding(request);
    Verdict verdict{objection.value_or(Status{102, "Inutilizacao de numero homologado"}),
                    objection ? "" : newProtocol(voiding.state)};
    verdict.answer = wrappedIn(cteNamespace, "retInutCTe", "2.00",
                               format("<infInut>{}{}</infInut>", statusElements(verdict.status),
                                      verdict.protocol.empty() ? "" : fragment({"nProt", verdict.protocol})));
    // Keeps the request itself, because isVoided() reads the range back out of it. The protocol in
    // the name keeps several ranges of one book apart.
    if (!objection) files_.write(folder_ / format("void-{}-{}.xml", bookOf(voiding), verdict.protocol), request);
    return verdict;
}

// Needs neither lock nor request, as the outcome is the same rejection whatever is asked.
Verdict TransportAuthority::voidManifestNumbers() const {
    const Status none{999, "Rejeicao: O MDF-e nao tem inutilizacao de numeracao"};
    return {none, "", wrappedIn(mdfeNamespace, "retInutMDFe", "3.00", statusElements(none))};
}

// Empty when no such document is kept, which the objections take to mean that the key is unknown.
std::string TransportAuthority::protocolOf(const std::string& key) const {
    const Kind& kind = kindOf(isManifestKey(AccessKey{key}));
    return valueIn(stored(format("{}{}.xml", kind.prefix, key)), "nProt");
}

bool TransportAuthority::hasEvent(const std::string& key, std::string_view type) const {
    return !files_.list(folder_ / eventFile(key, type, "??")).empty();
}

std::size_t TransportAuthority::letterCount(const std::string& key) const {
    return files_.list(folder_ / eventFile(key, letterEvent, "??")).size();
}

// Both ends belong to the range: a request for 5 to 7 covers 5, 6 and 7. The files have to be
// read, since their names tell the book but not the range.
bool TransportAuthority::isVoided(const std::string& book, std::int64_t number) const {
    return std::ranges::any_of(files_.list(folder_ / format("void-{}-*", book)), [&](const os::Path& file) {
        const VoidingRequest voiding = voidingIn(files_.read(file));
        return leadingInteger(voiding.first) <= number && number <= leadingInteger(voiding.last);
    });
}

// The first objection wins, so the order decides which code a document with several faults gets.
// The schema comes first, so that later steps work on a document of known shape.
std::optional<Status> TransportAuthority::objectionToDocument(std::string_view document, bool isManifest) {
    const Kind& kind = kindOf(isManifest);
    if (auto objection = objectionTo(partOf(document, kind.root), isManifest ? mdfeSchema : cteSchema)) {
        return objection;
    }
    const AccessKey key{documentKey(document, kind)};
    if (!key.isSound()) return rejection(253, "Digito Verificador da chave de acesso composta invalida");
    if (key.digits != keyFromFields(document, kind)) {
        return rejection(502, "Erro na Chave de Acesso - Campo Id nao corresponde");
    }
    if (!servesState(key.state())) {
        return rejection(226, "Codigo da UF do Emitente diverge da UF autorizadora");
    }
    // As the real one does, it names the protocol of the document that came first.
    if (const std::string earlier = protocolOf(key.digits); !earlier.empty()) {
        return rejection(204, format("Duplicidade de {} [nProt:{}]", kind.name, earlier));
    }
    // Finds a document of the same number under another key. The full key has to be tested before
    // this, since an identical one would match here too and get 539 instead of 204. The key starts
    // after the prefix: 4 characters for cte-, 5 for mdfe-.
    const auto sameNumber = [&](const os::Path& file) {
        return AccessKey{mid(file.name(), std::string_view{kind.prefix}.size(), 44)}.number() == key.number();
    };
    // The six wildcards stand for state, year and month, so a number counts as taken in whatever
    // month it was issued.
    const auto others = files_.list(folder_ / format("{}??????{}*", kind.prefix, key.book()));
    if (std::ranges::any_of(others, sameNumber)) {
        return rejection(539, format("Duplicidade de {}, com diferenca na Chave de Acesso", kind.name));
    }
    // Manifests are passed over, as their numbers cannot be voided.
    if (!isManifest && isVoided(key.book(), leadingInteger(key.number()))) {
        return rejection(206, "Numero de CT-e ja inutilizado na Base de dados da SEFAZ");
    }
    return std::nullopt;
}

std::optional<Status> TransportAuthority::objectionToEvent(std::string_view request, bool isManifest) {
    const auto field = [&](std::string_view name) { return valueIn(request, name); };
    if (auto objection = objectionTo(request, eventSchemas[isManifest ? 1 : 0])) return objection;
    const AccessKey key{eventKey(request)};
    const std::string type = field("tpEvento");
    const bool known =
        isManifest ? isOneOf(type, {cancellationEvent, closingEvent}) : isOneOf(type, {cancellationEvent, letterEvent});
    if (!known) return rejection(491, "Tipo de evento invalido");
    const Result<Element> info = xml::parse(partOf(request, "infEvento"));
    if (info->attribute("Id") != format("ID{}{}{:0>2}", type, key.digits, field("nSeqEvento"))) {
        return rejection(572, "Erro Atributo ID do evento nao corresponde a concatenacao dos campos");
    }
    // Tested before the cancellation below, so the same cancellation sent twice gets 573 and not
    // 218.
    if (!stored(eventFile(key.digits, type, field("nSeqEvento"))).empty()) {
        return rejection(573, "Duplicidade de Evento");
    }
    const std::string protocol = protocolOf(key.digits);
    if (protocol.empty()) return rejection(494, "Chave de Acesso inexistente");
    if (field("cOrgao") != key.state()) return rejection(250, "UF diverge da UF autorizadora");
    if (field("CNPJ") != key.cnpj()) return rejection(574, "O autor do evento diverge do emissor do documento");
    if (hasEvent(key.digits, cancellationEvent)) return rejection(218, "Documento ja esta cancelado");
    // Closing events are kept for manifests alone, as the type check above turns them away for a
    // CT-e. A closed manifest can no longer be cancelled.
    if (hasEvent(key.digits, closingEvent)) return rejection(609, "MDF-e ja esta encerrado");
    if (type != letterEvent && field("nProt") != protocol) {
        return rejection(222, "Protocolo de Autorizacao de Uso difere do cadastrado");
    }
    return std::nullopt;
}

std::optional<Status> TransportAuthority::objectionToVoiding(std::string_view request) {
    if (auto objection = objectionTo(request, voidingSchema)) return objection;
    const VoidingRequest voiding = voidingIn(request);
    const Result<Element> info = xml::parse(partOf(request, "infInut"));
    if (info->attribute("Id") != voidingId(voiding)) return rejection(502, "Campo Id nao corresponde aos campos");
    if (!servesState(voiding.state)) {
        return rejection(226, "Codigo da UF do Emitente diverge da UF autorizadora");
    }
    const std::int64_t first = leadingInteger(voiding.first);
    const std::int64_t last = leadingInteger(voiding.last);
    // Equal ends make a range of one number and pass.
    if (first > last) return rejection(224, "A faixa inicial e maior que a faixa final");
    // Goes through the authorised documents of that book from any month. A number equal to either
    // end lies within the range, and the 4 skips "cte-".
    for (const os::Path& file : files_.list(folder_ / format("cte-??????{}*", bookOf(voiding)))) {
        const std::int64_t used = leadingInteger(AccessKey{mid(file.name(), 4, 44)}.number());
        if (first <= used && used <= last) return rejection(241, "Um numero da faixa ja foi utilizado");
    }
    if (isVoided(bookOf(voiding), first) || isVoided(bookOf(voiding), last)) {
        return rejection(256, "Um CT-e da faixa ja esta inutilizado na Base de dados da SEFAZ");
    }
    return std::nullopt;
}

}  // namespace orvak::peers
