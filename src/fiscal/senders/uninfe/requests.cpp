/*
 * Builds the XML that UniNFe picks up and the file names that go with it; nothing here touches the
 * disk, so writing the text and finding the reply is left to the caller. Cancellation and letter
 * share eventText and differ by an EventKind and their closing elements, while the other requests
 * build their own root. Apart from the emission change, whose names are fixed, the names come from
 * the key, the time or the number range, so that a reply can be matched to its request.
 */
#include "fiscal/senders/uninfe/requests.h"

#include "fiscal/senders/exchange/typed_text.h"
#include "fiscal/senders/sender.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/xml/writer.h"

namespace orvak::senders {

// Sent word for word as xCondUso: the NF-e schema takes a fixed wording there, so a changed letter
// makes the correction letter invalid. The pieces are joined without a separator, hence the space
// that ends each one but the last.
const std::string_view letterConditions =
    "A Carta de Correcao e disciplinada pelo paragrafo 1o-A do art. 7o do Convenio S/N, de 15 de dezembro de 1970 "
    "e pode ser utilizada para regularizacao de erro ocorrido na emissao de documento fiscal, "
    "desde que o erro nao esteja relacionado com: I - as variaveis que determinam o valor do imposto tais como: "
    "base de calculo, aliquota, diferenca de preco, quantidade, valor da operacao ou da prestacao; "
    "II - a correcao de dados cadastrais que implique mudanca do remetente ou do destinatario; "
    "III - a data de emissao ou de saida.";

}  // namespace orvak::senders

namespace orvak::senders::uninfe {
namespace {

using xml::Element;

constexpr std::string_view nfeNamespace = "http://www.portalfiscal.inf.br/nfe";
constexpr std::string_view eventVersion = "1.00";

// What tells one kind of event from another. batchDigits is the width to which idLote is padded:
// batch 42 becomes 000000000000042 in a cancellation and 00000000000042 in a letter.
struct EventKind {
    std::string_view code;
    std::string_view description;
    std::size_t batchDigits;
};
constexpr EventKind cancellation{"110111", "Cancelamento", 15};
constexpr EventKind letter{"110110", "Carta de Correcao", 14};

std::string written(const Element& root) {
    return xml::write(root, {.layout = xml::Layout::linePerElement});
}

// The particulars follow descEvento in the order given, and the schema fixes that order, so
// callers put nProt before xJust and xCorrecao before xCondUso.
std::string eventText(const Emitter& emitter, const Event& event, const EventKind& kind, int sequence,
                      std::initializer_list<Element> particulars) {
    Element root{"envEvento"};
    root.set("xmlns", nfeNamespace).set("versao", eventVersion);
    root.add("idLote", zeroPadded(event.batch, kind.batchDigits));
    Element& info = root.group("evento").set("xmlns", nfeNamespace).set("versao", eventVersion).group("infEvento");
    // The sequence has two digits in the Id but is plain in nSeqEvento: for letter 2 the Id ends
    // in 02 and the element holds 2.
    info.set("Id", format("ID{}{}{:02}", kind.code, event.key, sequence))
        .add("cOrgao", emitter.stateCode)
        .add("tpAmb", emitter.environment)
        .add("CNPJ", emitter.cnpj)
        .add("chNFe", event.key)
        .add("dhEvento", event.time)
        .add("tpEvento", kind.code)
        .add("nSeqEvento", std::to_string(sequence))
        .add("verEvento", eventVersion);
    Element& detail = info.group("detEvento").set("versao", eventVersion).add("descEvento", kind.description);
    for (const Element& particular : particulars) detail.add(particular);
    return written(root);
}

}  // namespace

Request serviceStatusRequest(const Emitter& emitter, const DateTime& stamp, std::string_view version) {
    Element root{"consStatServ"};
    root.set("xmlns", nfeNamespace).set("versao", version);
    root.add("tpAmb", emitter.environment).add("cUF", emitter.stateCode).add("xServ", "STATUS");
    const std::string name = format("{}t{}", stamp.date.ymd(), digitsOnly(stamp.timeText()));
    return {written(root), "consulta.txt", name + "-ped-sta.xml", name + "-sta"};
}

Request noteStatusRequest(const Emitter& emitter, std::string_view key) {
    Element root{"consSitNFe"};
    root.set("versao", "4.00").set("xmlns", nfeNamespace);
    root.add("tpAmb", emitter.environment).add("xServ", "CONSULTAR").add("chNFe", key);
    return {written(root), "cnota.txt", format("{}-ped-sit.xml", key), format("{}-sit", key)};
}

Request voidingRequest(const Emitter& emitter, const NumberRange& range) {
    // State, year, CNPJ and model, then series 2 as 002 and number 123 as 000000123, first and
    // last. The same digits form the Id and the file names, while the elements below carry series
    // and numbers unpadded.
    const std::string id = format("{}{}{}{}{:03}{:09}{:09}", emitter.stateCode, range.year, emitter.cnpj,
                                  range.modelText(), range.series, range.first, range.last);
    Element root{"inutNFe"};
    root.set("versao", "4.00").set("xmlns", nfeNamespace);
    root.group("infInut")
        .set("Id", "ID" + id)
        .add("tpAmb", emitter.environment)
        .add("xServ", "INUTILIZAR")
        .add("cUF", emitter.stateCode)
        .add("ano", range.year)
        .add("CNPJ", emitter.cnpj)
        .add("mod", range.modelText())
        .add("serie", std::to_string(range.series))
        .add("nNFIni", std::to_string(range.first))
        .add("nNFFin", std::to_string(range.last))
        .add("xJust", "Ocorreu uma falha no sistema que pulou a sequencia de numeracao");
    return {written(root), "inutnota.txt", id + "-ped-inu.xml", id + "-inu"};
}

Request cancellationRequest(const Emitter& emitter, const Event& event, std::string_view protocol,
                            std::string_view justification) {
    return {eventText(emitter, event, cancellation, 1, {{"nProt", protocol}, {"xJust", onOneLine(justification)}}),
            "canceven.xml", event.key + "-env-canc.xml", event.key + "-ret-env-canc"};
}

Request letterRequest(const Emitter& emitter, const Event& event, int sequence, std::string_view correction) {
    const std::string name = format("{}-{:02}", event.key, sequence);
    return {eventText(emitter, event, letter, sequence,
                      {{"xCorrecao", onOneLine(correction)}, {"xCondUso", letterConditions}}),
            "carta.xml", name + "-env-cce.xml", name + "-ret-env-cce"};
}

Request emissionChangeRequest(char emission) {
    Element root{"altConfUniNFe"};
    // No key or time enters the names, so a second change uses the same files as the first.
    root.add("tpEmis", std::string(1, emission));
    return {written(root), "", "uninfe-alt-con.xml", "uninfe-ret-alt-con"};
}

}  // namespace orvak::senders::uninfe
