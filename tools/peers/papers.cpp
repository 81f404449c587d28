#include "peers/papers.h"

#include <algorithm>
#include <array>
#include <functional>

#include "platform/base/base64.h"
#include "platform/base/error.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/xml/reader.h"
#include "platform/xml/writer.h"

namespace orvak::peers {
namespace {

using xml::Element;

constexpr std::size_t keyLength = 44;
constexpr const char* testEnvironment = "2";

constexpr const char* letterConditions =
    "A Carta de Correcao e disciplinada pelo paragrafo 1o-A do art. 7o do Convenio S/N, de 15 de dezembro de 1970 e "
    "pode ser utilizada para regularizacao de erro ocorrido na emissao de documento fiscal, desde que o erro nao "
    "esteja relacionado com: I - as variaveis que determinam o valor do imposto tais como: base de calculo, aliquota, "
    "diferenca de preco, quantidade, valor da operacao ou da prestacao; II - a correcao de dados cadastrais que "
    "implique mudanca do remetente ou do destinatario; III - a data de emissao ou de saida.";

/// What is signed, and the element that holds it and the signature.
struct Signable {
    const char* content;
    const char* holder;
};
constexpr Signable signables[] = {{"infNFe", "NFe"},           {"infEvento", "evento"}, {"infInut", "inutNFe"},
                                  {"infCte", "CTe"},           {"infMDFe", "MDFe"},     {"infEvento", "eventoCTe"},
                                  {"infEvento", "eventoMDFe"}, {"infInut", "inutCTe"}};

std::string digestOf(std::string_view content) {
    return toBase64(format("{:020}", std::hash<std::string_view>{}(content)));
}

std::string signatureOf(const std::string& content) {
    constexpr const char* canonical = "http://www.w3.org/TR/2001/REC-xml-c14n-20010315";
    const std::string dsig = "http://www.w3.org/2000/09/xmldsig#";
    const std::string worthless = toBase64("SEM VALOR FISCAL");

    Element signature{"Signature"};
    Element& info = signature.set("xmlns", dsig).group("SignedInfo");
    info.group("CanonicalizationMethod").set("Algorithm", canonical);
    info.group("SignatureMethod").set("Algorithm", dsig + "rsa-sha1");
    Element& reference = info.group("Reference").set("URI", "#" + xml::parse(content)->attribute("Id"));
    Element& transforms = reference.group("Transforms");
    transforms.group("Transform").set("Algorithm", dsig + "enveloped-signature");
    transforms.group("Transform").set("Algorithm", canonical);
    reference.group("DigestMethod").set("Algorithm", dsig + "sha1");
    reference.add("DigestValue", digestOf(content));
    signature.add("SignatureValue", worthless).group("KeyInfo").group("X509Data").add("X509Certificate", worthless);
    return fragment(signature);
}

std::string eventRequest(const EventRequest& event, std::string_view type, Element detail) {
    Element signable{"evento"};
    Element& info = signable.set("versao", "1.00").group("infEvento");
    info.set("Id", format("ID{}{}{:0>2}", type, event.key.digits, event.sequence));
    info.add("cOrgao", event.organ).add("tpAmb", testEnvironment).add("CNPJ", event.cnpj);
    info.add("chNFe", event.key.digits).add("dhEvento", event.time).add("tpEvento", type);
    info.add("nSeqEvento", event.sequence).add("verEvento", "1.00").add(detail.set("versao", "1.00"));
    return sign(wrapped("envEvento", "1.00", "<idLote>1</idLote>" + fragment(signable)));
}

}  // namespace

bool AccessKey::isSound() const {
    if (digits.size() != keyLength || !allDigits(digits)) return false;
    std::size_t sum = 0;
    for (std::size_t place = 0; place + 1 < keyLength; ++place) {
        sum += static_cast<std::size_t>(digits[keyLength - 2 - place] - '0') * (2 + place % 8);
    }
    return static_cast<std::size_t>(digits.back() - '0') == (sum % 11 < 2 ? 0 : 11 - sum % 11);
}

AccessKey keyIn(std::string_view xml) {
    const std::string note = partOf(xml, "infNFe");
    const std::string key = note.empty() ? valueIn(xml, "chNFe") : digitsOnly(xml::parse(note)->attribute("Id"));
    if (key.size() != keyLength || !allDigits(key)) throw refusal("XML sem chave de acesso");
    return {key};
}

std::string valueIn(std::string_view xml, std::string_view name) {
    const Result<Element> element = xml::parse(partOf(xml, name));
    return element ? element->text() : "";
}

std::string partOf(std::string_view xml, std::string_view name) {
    return std::string{xml::verbatim(xml, name).value_or("")};
}

std::string fragment(const Element& element) {
    return xml::write(element, {.declaration = ""});
}

std::string wrapped(std::string_view root, std::string_view version, std::string_view inside) {
    return format(R"({0}<{1} xmlns="{2}" versao="{3}">{4}</{1}>)", xml::utf8Declaration, root, fiscalNamespace, version,
                  inside);
}

std::string sign(std::string_view xml) {
    const std::string earlier = partOf(xml, "Signature");
    std::string document = earlier.empty() ? std::string{xml} : replaceAll(xml, earlier, "");
    for (const Signable& kind : signables) {
        const std::string content = partOf(document, kind.content);
        const std::size_t end = document.find(format("</{}>", kind.holder));
        if (!content.empty() && end != std::string::npos) return document.insert(end, signatureOf(content));
    }
    return document;
}

bool signatureHolds(std::string_view xml) {
    const std::string digest = valueIn(xml, "DigestValue");
    return std::ranges::any_of(signables,
                               [&](const Signable& kind) { return digest == digestOf(partOf(xml, kind.content)); });
}

std::string withProtocol(std::string_view signedNote, std::string_view answer) {
    return wrapped("nfeProc", "4.00", partOf(signedNote, "NFe") + partOf(answer, "protNFe"));
}

std::string cancellationRequest(const EventRequest& event, std::string_view protocol) {
    Element detail{"detEvento"};
    detail.add("descEvento", "Cancelamento").add("nProt", protocol).add("xJust", event.text);
    return eventRequest(event, cancellationEvent, detail);
}

std::string letterRequest(const EventRequest& event) {
    Element detail{"detEvento"};
    detail.add("descEvento", "Carta de Correcao").add("xCorrecao", event.text).add("xCondUso", letterConditions);
    return eventRequest(event, letterEvent, detail);
}

std::string VoidingRequest::id() const {
    return format("ID{}{}{}{}{:0>3}{:0>9}{:0>9}", state, year, cnpj, model, series, first, last);
}

std::string voidingRequest(const VoidingRequest& voiding) {
    Element info{"infInut"};
    info.set("Id", voiding.id()).add("tpAmb", testEnvironment).add("xServ", "INUTILIZAR").add("cUF", voiding.state);
    info.add("ano", voiding.year).add("CNPJ", voiding.cnpj).add("mod", voiding.model).add("serie", voiding.series);
    info.add("nNFIni", voiding.first).add("nNFFin", voiding.last).add("xJust", voiding.reason);
    return sign(wrapped("inutNFe", "4.00", fragment(info)));
}

std::string stateCodeOf(std::string_view abbreviation) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 27> codes{{
        {"RO", "11"}, {"AC", "12"}, {"AM", "13"}, {"RR", "14"}, {"PA", "15"}, {"AP", "16"}, {"TO", "17"},
        {"MA", "21"}, {"PI", "22"}, {"CE", "23"}, {"RN", "24"}, {"PB", "25"}, {"PE", "26"}, {"AL", "27"},
        {"SE", "28"}, {"BA", "29"}, {"MG", "31"}, {"ES", "32"}, {"RJ", "33"}, {"SP", "35"}, {"PR", "41"},
        {"SC", "42"}, {"RS", "43"}, {"MS", "50"}, {"MT", "51"}, {"GO", "52"}, {"DF", "53"},
    }};
    const std::string wanted = upper(trim(abbreviation));
    const auto found =
        std::ranges::find(codes, std::string_view{wanted}, &std::pair<std::string_view, std::string_view>::first);
    return found == codes.end() ? "" : std::string{found->second};
}

}  // namespace orvak::peers
