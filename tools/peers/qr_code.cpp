#include "peers/qr_code.h"

#include "peers/papers.h"
#include "platform/base/error.h"
#include "platform/base/format.h"
#include "platform/base/sha1.h"
#include "platform/base/text.h"

namespace orvak::peers {
namespace {

// The make-believe authority's pages, which the consumer's copy names.
constexpr const char* lookUpByCode = "https://nfce.autoridade-simulada.invalid/qrcode";
constexpr const char* lookUpByKey = "https://nfce.autoridade-simulada.invalid/consulta";
constexpr char offlineEmission = '9';

std::string hexadecimal(std::string_view text) {
    std::string digits;
    for (const unsigned char byte : text) digits += format("{:02X}", byte);
    return digits;
}

/// The parameters, then the SHA-1 of them followed by the security code, which only the firm and the authority know.
std::string withHash(std::string_view lead, std::string_view parameters, std::string_view separator,
                     const SecurityCode& code) {
    return format("{}?{}{}{}{}", lookUpByCode, lead, parameters, separator, sha1(std::string{parameters} + code.code));
}

std::string firstForm(std::string_view note, const AccessKey& key, const SecurityCode& code) {
    const std::string totals = partOf(note, "ICMSTot");
    const std::string recipient = partOf(note, "dest");
    const std::string consumer =
        valueIn(recipient, "CNPJ") + valueIn(recipient, "CPF") + valueIn(recipient, "idEstrangeiro");
    const std::string parameters = format(
        "chNFe={}&nVersao=100&tpAmb={}{}&dhEmi={}&vNF={}&vICMS={}&digVal={}&cIdToken={:0>6}", key.digits,
        valueIn(note, "tpAmb"), consumer.empty() ? "" : "&cDest=" + consumer, hexadecimal(valueIn(note, "dhEmi")),
        valueIn(totals, "vNF"), valueIn(totals, "vICMS"), hexadecimal(valueIn(note, "DigestValue")), trim(code.id));
    return withHash("", parameters, "&cHashQRCode=", code);
}

/// Offline, the consumer's copy is all that the authority may see for a while: it carries the day, the value and the
/// signature's digest.
std::string secondForm(std::string_view note, const AccessKey& key, const SecurityCode& code) {
    std::string parameters = format("{}|2|{}|", key.digits, valueIn(note, "tpAmb"));
    if (key.digits[34] == offlineEmission) {
        parameters += format("{}|{}|{}|", mid(valueIn(note, "dhEmi"), 8, 2), valueIn(partOf(note, "ICMSTot"), "vNF"),
                             hexadecimal(valueIn(note, "DigestValue")));
    }
    parameters += std::to_string(leadingInteger(trim(code.id)));
    return withHash("p=", parameters, "|", code);
}

}  // namespace

bool SecurityCode::isSet() const {
    return !isBlank(id) && !isBlank(code);
}

std::string signedWithQrCode(std::string_view note, const SecurityCode& code, std::string_view version) {
    if (!code.isSet()) throw refusal("CSC nao informado");
    std::string document = sign(note);
    if (const std::string earlier = partOf(document, "infNFeSupl"); !earlier.empty()) {
        document = replaceAll(document, earlier, "");
    }
    const AccessKey key = keyIn(document);
    xml::Element supplement{"infNFeSupl"};
    supplement.add("qrCode", version == "100" ? firstForm(document, key, code) : secondForm(document, key, code));
    supplement.add("urlChave", lookUpByKey);

    constexpr std::string_view noteEnd = "</infNFe>";
    return document.insert(document.find(noteEnd) + noteEnd.size(), fragment(supplement));
}

}  // namespace orvak::peers
