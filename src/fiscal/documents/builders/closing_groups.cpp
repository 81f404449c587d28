#include "fiscal/documents/builders/closing_groups.h"

#include "common/text/numbers.h"
#include "fiscal/documents/builders/fields.h"
#include "fiscal/documents/profile_traits.h"
#include "platform/base/format.h"
#include "platform/base/text.h"

namespace orvak::documents {

using xml::Element;

namespace {

constexpr std::size_t justificationWidth = 2000;

std::string weightOf(std::string_view text) {
    return common::numberStoredAsText(text).abs().toString(3);
}

}  // namespace

Element carrierGroup(const std::optional<Carrier>& carrier) {
    Element group{"transporta"};
    if (!carrier) return group;
    const std::string taxNumber = digitsOnly(carrier->taxNumber);
    group.addOptional(taxNumber.size() > 11 ? "CNPJ" : "CPF", taxNumber)
        .addOptional("xNome", fiscalText(carrier->name))
        .addOptional("IE", registrationDigits(carrier->registration))
        .addOptional("xEnder", fiscalText(carrier->street))
        .addOptional("xMun", fiscalText(carrier->city))
        .addOptional("UF", upper(carrier->state));
    return group;
}

Element vehicleGroup(const std::optional<Carrier>& carrier) {
    Element group{"veicTransp"};
    if (!carrier || carrier->plate.empty()) return group;
    group.add("placa", upper(replaceAll(replaceAll(carrier->plate, "-", ""), " ", "")))
        .addOptional("UF", upper(carrier->state))
        .addOptional("RNTC", fiscalText(carrier->rntc));
    return group;
}

Element volumesGroup(const Header& header, std::string_view numbering) {
    const std::string count = trim(header.quant_esp);
    Element vol{"vol"};
    vol.addOptional("qVol", count.substr(0, count.find_first_not_of("0123456789")))
        .addOptional("esp", fiscalText(header.especie))
        .addOptional("marca", fiscalText(header.marca_esp))
        .addOptional("nVol", fiscalText(numbering))
        .add("pesoL", weightOf(header.pesol_esp))
        .add("pesoB", weightOf(header.pesob_esp));
    return vol;
}

Element transportGroup(std::string_view mode, const std::optional<Carrier>& carrier, Element volumes) {
    Element transp{"transp"};
    transp.add("modFrete", mode)
        .addOptional(carrierGroup(carrier))
        .addOptional(vehicleGroup(carrier))
        .add(std::move(volumes));
    return transp;
}

Element duplicateGroup(std::string_view number, const Instalment& instalment) {
    Element dup{"dup"};
    dup.addOptional("nDup", number).addOptional("dVenc", instalment.dt_venc.iso()).add("vDup", money(instalment.valor));
    return dup;
}

Element duplicatesGroup(const std::vector<Instalment>& instalments) {
    Element cobr{"cobr"};
    for (const Instalment& instalment : instalments) {
        const std::string number = trim(padRight(instalment.nf_fiscal, 7) + mid(instalment.numero, 7));
        if (instalment.valor > 0) cobr.add(duplicateGroup(number, instalment));
    }
    return cobr;
}

Element paymentDetail(std::string_view tpnfce, Decimal amount) {
    Element detail{"detPag"};
    detail.add("tPag", isDigits(tpnfce, 2) ? tpnfce : "99").add("vPag", money(amount));
    return detail;
}

Element noPaymentGroup() {
    Element pag{"pag"};
    pag.add(paymentDetail("90", 0));
    return pag;
}

std::string creditSentence(const Note& note) {
    const Decimal rate = note.settings.jaliquota;
    const Decimal amount = percentOf(note.header.total, rate);
    if (rate <= 0 || amount <= 0 || note.header.isComplementary() || note.settings.profile.has(statesNoCredit))
        return "";
    return format(
        " permite o aproveitamento do credito de icms no valor de R$ {:>7}  correspondente a aliquota de {:>5}%,"
        " nos termos do ART. 23 da lei complementar 123/2006",
        money(amount), money(rate));
}

std::string messagesOf(const Note& note) {
    return trim(note.header.mensagem) + trim(join(note.settings.messages, " ") + creditSentence(note));
}

Element additionalGroup(const Header& header, std::string_view remarks) {
    Element infAdic{"infAdic"};
    infAdic.addIf(header.isReversal(), "infAdFisco", fiscalText(header.just, justificationWidth))
        .addOptional("infCpl", fiscalText(remarks, remarksWidth));
    return infAdic;
}

void addEmailObservation(Element& infAdic, std::string_view field, std::string_view addresses) {
    std::string text = fiscalText(addresses, remarksWidth);
    while (length(text) > nameWidth) text = contains(text, ";") ? trim(text.substr(0, text.rfind(';'))) : "";
    if (!text.empty()) {
        infAdic.group("obsCont").lineStyle(xml::LineStyle::whole).set("xCampo", field).add("xTexto", text);
    }
}

void addEmailObservations(Element& infAdic, const Customer& customer) {
    const std::string_view emails = customer.emails;
    const std::size_t separator = emails.find(';');
    addEmailObservation(infAdic, "Email_Destinatario", emails.substr(0, separator));
    if (separator != std::string_view::npos) addEmailObservation(infAdic, "Email_CC", emails.substr(separator + 1));
}

Element softwareHouseGroup(const SoftwareHouse& house) {
    Element group{"infRespTec"};
    // The group is optional, but each of its four elements is required.
    const bool complete = isDigits(digitsOnly(house.cnpj), 14) && !isBlank(house.contact) && !isBlank(house.email) &&
                          !phoneDigits(house.phone).empty();
    if (!complete) return group;
    group.add("CNPJ", digitsOnly(house.cnpj))
        .add("xContato", fiscalText(house.contact))
        .add("email", fiscalText(house.email))
        .add("fone", phoneDigits(house.phone));
    return group;
}

}  // namespace orvak::documents
