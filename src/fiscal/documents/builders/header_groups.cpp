/*
 * Builds the frame of a fiscal document and its `ide`, `emit` and `dest` groups from a note and
 * its access key. noteElement opens `infNFe`, the caller adds the groups in the order the layout
 * wants, and documentText wraps the result in the root and writes it. The Dialect chooses between
 * two renderings, which differ in line layout and in a few fields. Nothing here changes the note:
 * where a value must be converted, a copy is altered.
 */
#include "fiscal/documents/builders/header_groups.h"

#include "fiscal/documents/builders/fields.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/xml/writer.h"

namespace orvak::documents {

using xml::Element;

namespace {

constexpr std::string_view declaration = R"(<?xml version="1.0" encoding="utf-8"?>)";
constexpr std::string_view nfeNamespace = "http://www.portalfiscal.inf.br/nfe";
// Stands in for the emitter's town code when the emitter has none.
constexpr std::string_view vitoria = "3205309";
constexpr std::string_view brazil = "1058";
constexpr std::string_view municipalRegistration = "000001";
constexpr std::string_view activityCode = "6209100";

std::string operationText(const Note& note, std::string_view operation) {
    // A reversal states this fixed text whatever operation was passed in.
    if (note.header.isReversal()) return "999 Estorno de NF-e nao cancelada no prazo legal";
    // Transliteration comes first because fiscalText turns characters outside printable Latin-1
    // into blanks, after which there would be nothing left to convert.
    const std::string text = fiscalText(note.transliterate(operation));
    // natOp must not be empty, so a blank operation falls back on the fiscal code: 6201 gives
    // "CFOP 6201".
    return text.empty() ? trim("CFOP " + note.header.cd_fiscal) : text;
}

bool isForFinalConsumer(const Note& note) {
    // One of three grounds is enough: a customer outside ES, any digit in the CPF field, or one of
    // the listed fiscal codes.
    return note.customer.address.state != "ES" || !digitsOnly(note.customer.cpf).empty() ||
           isOneOf(note.header.cd_fiscal, {"1202", "1914", "1949", "5101"});
}

/// "1" pays ICMS, "2" is exempt from registration, "9" pays none. Only a registration with digits makes a taxpayer:
/// the authority refuses "1" without the registration, and one typed as "ISENTO" is the exemption that "2" states.
std::string_view taxpayerKind(const Customer& customer, Dialect dialect) {
    // Comes before the CNPJ test, so a person with a registration and only a CPF also counts as a
    // taxpayer.
    if (!registrationDigits(customer.registration).empty()) return "1";
    if (digitsOnly(customer.cnpj).empty()) return "9";
    const std::string& state = customer.address.state;
    // A company without registration gets "9" in SP but "2" in ES. PA is on the list for the
    // component dialect only, so there the same customer gets "9" in one dialect and "2" in the
    // other.
    const bool stateRefusesExempt =
        isOneOf(state, {"AM", "BA", "CE", "GO", "MG", "MS", "MT", "PE", "RN", "SE", "SP"}) ||
        (dialect == Dialect::component && state == "PA");
    return stateRefusesExempt ? "9" : "2";
}

Element addressGroup(std::string_view name, const Address& address, std::string_view municipality,
                     std::string_view country) {
    // Punctuation is dropped before the length is tested: "29000-000" gives eight digits and is
    // written, while a shorter or longer code leaves CEP out.
    const std::string postalCode = digitsOnly(address.postalCode);
    Element group{name};
    // Serves both enderEmit and enderDest. A blank number becomes "S/N"; complement and telephone
    // disappear when empty, whereas street, district and town are written even then.
    group.add("xLgr", fiscalText(address.street))
        .add("nro", isBlank(address.number) ? "S/N" : fiscalText(address.number))
        .addOptional("xCpl", fiscalText(address.complement))
        .add("xBairro", fiscalText(address.district))
        .add("cMun", municipality)
        .add("xMun", fiscalText(address.city))
        .add("UF", upper(address.state))
        .addIf(isDigits(postalCode, 8), "CEP", postalCode)
        .add("cPais", brazil)
        .add("xPais", country)
        .addOptional("fone", phoneDigits(address.phone));
    return group;
}

}  // namespace

Element noteElement(const AccessKey& key, std::string_view layout) {
    Element infNFe{"infNFe"};
    // The Id is the key's text behind the prefix "NFe".
    infNFe.set("Id", "NFe" + key.text()).set("versao", layout);
    return infNFe;
}

std::string documentText(Element infNFe, Dialect dialect) {
    Element root{"NFe"};
    root.set("xmlns", nfeNamespace).add(std::move(infNFe));
    // The lines dialect is indented over several lines; any other goes on a single one.
    const auto layout = dialect == Dialect::lines ? xml::Layout::indented : xml::Layout::oneLine;
    return xml::write(root, {.layout = layout, .declaration = declaration});
}

std::string timeStamp(const Note& note, Date day, std::string_view offset) {
    // The day comes from the caller but the time from the note's clock, so a note dated earlier
    // still carries the present time. An empty day gives an empty text, which addOptional then
    // leaves out.
    return day.empty() ? "" : format("{}T{}{}", day.iso(), note.now.timeText(), offset);
}

// Whatever the key also holds is taken from the key, so that the two agree even after the settings have changed.
Element identificationGroup(const Note& note, const AccessKey& key, const Identification& identification) {
    const Header& header = note.header;
    Element ide{"ide"};
    // The elements follow in the order the layout prescribes. finNFe takes etipo1 only when it is
    // 2, 3 or 4, and any other value counts as a normal note, 1.
    ide.add("cUF", key.stateCode)
        .add("cNF", key.code)
        .add("natOp", operationText(note, identification.operation))
        .addOptional("indPag", identification.indPag)
        .add("mod", std::to_string(static_cast<int>(key.model)))
        .add("serie", std::to_string(key.series))
        .add("nNF", std::to_string(key.number))
        .add("dhEmi", identification.dhEmi)
        .addOptional("dhSaiEnt", identification.dhSaiEnt)
        .add("tpNF", header.tiponota.empty() ? "1" : "0")
        .addOptional("idDest", identification.idDest)
        .add("cMunFG", municipalityOf(note.emitter))
        .add("tpImp", identification.tpImp)
        .add("tpEmis", std::string(1, key.emission))
        .add("cDV", right(key.text(), 1))
        .add("tpAmb", note.settings.tpamb)
        .add("finNFe", isOneOf(header.etipo1, {"2", "3", "4"}) ? header.etipo1 : "1")
        .addOptional("indFinal", identification.indFinal)
        .addOptional("indPres", identification.indPres)
        .add("procEmi", "0")
        .add("verProc", "1.0");
    return ide;
}

Element nfeIdentificationGroup(const Note& note, const AccessKey& key, Dialect dialect) {
    const Header& header = note.header;
    // indPag is not set, so it stays empty and is not written.
    Element ide = identificationGroup(note, key,
                                      {.operation = note.operation,
                                       .dhEmi = timeStamp(note, header.data, summerOffset),
                                       .dhSaiEnt = timeStamp(note, header.exitDate(), summerOffset),
                                       .idDest = destinationOf(note.emitter, note.customer.address.state),
                                       .tpImp = "1",
                                       .indFinal = isForFinalConsumer(note) ? "1" : "0",
                                       .indPres = "9"});
    // chaveref is the switch for both dialects: without it, referencedKeys is not looked at.
    if (!header.chaveref.empty()) {
        // The lines dialect refers to the one key in the header, the component dialect to each key
        // in the list, giving one NFref apiece.
        const auto keys = dialect == Dialect::lines ? std::vector{header.chaveref} : note.referencedKeys;
        for (const std::string& referenced : keys) ide.add(noteReference(referenced));
    }
    if (!header.cupomf.empty()) ide.add(couponReference(note, header.cupomf));
    return ide;
}

std::string destinationOf(const Emitter& emitter, std::string_view customerState) {
    // Letter case does not matter, so "es" matches "ES". An empty customer state counts as another
    // state, unless the emitter's is empty too.
    return equalIgnoringCase(customerState, emitter.address.state) ? "1" : "2";
}

Element noteReference(std::string_view key) {
    Element reference{"NFref"};
    reference.add("refNFe", key);
    return reference;
}

Element couponReference(const Note& note, std::string_view coupon) {
    // The remainders keep the counters within their width: a coupon 1234567 is stated as 234567,
    // and a printer number 1002 as 2.
    Element reference{"NFref"};
    // A fiscal printer's counters have three and six digits, and start again when they run over.
    reference.group("refECF")
        .add("mod", "2D")
        .add("nECF", std::to_string(leadingInteger(note.settings.cnose) % 1000))
        .add("nCOO", std::to_string(leadingInteger(coupon) % 1'000'000));
    return reference;
}

std::string municipalityOf(const Emitter& emitter) {
    return emitter.municipality.empty() ? std::string{vitoria} : emitter.municipality;
}

std::string emitterRegistration(const Emitter& emitter) {
    // Tested first because registrationDigits would find no digits in the word and return an empty
    // text.
    return equalIgnoringCase(emitter.registration, "ISENTO") ? "ISENTO" : registrationDigits(emitter.registration);
}

Element emitterGroup(const Note& note, Dialect dialect) {
    const Emitter& emitter = note.emitter;
    Element emit{"emit"};
    // The emitter's name serves as trade name, xFant, as well.
    emit.add("CNPJ", digitsOnly(emitter.cnpj))
        .add("xNome", fiscalText(emitter.name))
        .add("xFant", fiscalText(emitter.name))
        .add(addressGroup("enderEmit", emitter.address, municipalityOf(emitter), "Brasil"))
        .add("IE", emitterRegistration(emitter));
    // These two must be added before CRT, which closes the group in both dialects.
    if (dialect == Dialect::lines) emit.add("IM", municipalRegistration).add("CNAE", activityCode);
    emit.add("CRT", note.settings.simples);
    return emit;
}

std::string recipientName(const Note& note, std::string_view name) {
    // In the homologation environment a fixed text replaces the name, whoever the customer is.
    return note.settings.tpamb == "2" ? std::string{homologationRecipient} : fiscalText(name);
}

Customer transliteratedCustomer(const Note& note) {
    Customer customer = note.customer;
    Address& address = customer.address;
    // Only these four texts are converted, in the copy; complement, number and state stay as
    // typed.
    for (std::string* text : {&customer.name, &address.street, &address.district, &address.city}) {
        *text = note.transliterate(*text);
    }
    return customer;
}

std::optional<Element> taxNumberOf(const Customer& customer) {
    // A CNPJ counts only with exactly 14 digits. One with 13 is passed over and the CPF is tried.
    if (const std::string cnpj = digitsOnly(customer.cnpj); isDigits(cnpj, 14)) return Element{"CNPJ", cnpj};
    // A CPF field with more than 11 digits is cut to the first 11, while one with fewer gives no
    // number.
    if (const std::string cpf = left(digitsOnly(customer.cpf), 11); isDigits(cpf, 11)) return Element{"CPF", cpf};
    return std::nullopt;
}

Element recipientAddress(const Address& address, std::string_view municipality) {
    return addressGroup("enderDest", address, municipality, "BRASIL");
}

bool isAnonymous(const Note& note) {
    // Both conditions are needed: a walk-in sale for which a CPF was given names its recipient.
    return note.header.isWalkIn() && !taxNumberOf(note.customer);
}

Element nfeRecipientGroup(const Note& note, Dialect dialect) {
    Element dest{"dest"};
    // Returned empty rather than absent, so the caller can tell by its lack of children that there
    // is no recipient.
    if (isAnonymous(note)) return dest;

    Customer customer = transliteratedCustomer(note);
    // Changes the copy only. The lines dialect keeps the telephone of the address.
    if (dialect == Dialect::component && !customer.companyPhone.empty()) customer.address.phone = customer.companyPhone;

    // value() throws when there is no tax number. Walk-in customers without one have left above,
    // so for the others the check of the parties must come before this call.
    const Element taxNumber = taxNumberOf(customer).value();
    dest.add(taxNumber)
        .add("xNome", recipientName(note, customer.name))
        .add(recipientAddress(customer.address, customer.townCode))
        .add("indIEDest", taxpayerKind(customer, dialect));
    // Uses the same digits as taxpayerKind, so IE is present exactly when indIEDest is "1".
    dest.addOptional("IE", registrationDigits(customer.registration));
    return dest;
}

}  // namespace orvak::documents
