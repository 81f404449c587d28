#include "fiscal/documents/builders/complement.h"

#include "fiscal/documents/builders/builders.h"
#include "fiscal/documents/builders/checks.h"
#include "fiscal/documents/builders/closing_groups.h"
#include "fiscal/documents/builders/fields.h"
#include "fiscal/documents/builders/header_groups.h"
#include "fiscal/documents/builders/item_groups.h"
#include "fiscal/documents/builders/tax_rules.h"
#include "fiscal/documents/builders/totals.h"
#include "fiscal/documents/profile_traits.h"
#include "platform/base/text.h"

namespace orvak::documents {

using xml::Element;

namespace {

constexpr std::size_t messageWidth = 240;

bool complementsFreight(const Header& header) {
    return header.frete > 0;
}

/// The ICMS that a purchase return gives back needs code 900; any other note follows the first item typed for it.
std::string csosnOf(const Note& note) {
    const Header& header = note.header;
    const bool statesIcms = header.basecal > 0 && header.icm > 0;
    if (statesIcms && returnsPurchase(header)) return "900";
    if (!note.items.empty() && simplesIcms(note.items.front().st, {})) return note.items.front().st;
    return statesIcms ? "900" : "102";
}

Icms icmsOf(const Note& note) {
    const Header& header = note.header;
    Levy own{header.basecal, header.icm, percentOf(header.basecal, header.icm)};
    if (returnsPurchase(header) && header.basecal > 0) {
        own.base = std::max<Decimal>(0, header.basecal - header.desconto);
        own.value = percentOf(header.total, header.icm);
    }
    // The authority refuses a CSOSN from a firm outside the Simples Nacional.
    if (!note.settings.isSimples()) return {.code = "90", .own = own, .substitution = Levy{}};

    const std::string csosn = csosnOf(note);
    if (csosn == "900") return {.code = csosn, .own = own, .substitution = Levy{}};
    if (csosn == "500") return {.code = csosn, .withheld = Levy{}};
    const Item amounts{.icms = {.rate = header.icm, .value = header.imposto},
                       .substitution = {.base = header.bassubst, .value = header.icmsubst}};
    return simplesIcms(csosn, amounts).value();
}

/// The price is whatever makes the line add up to the note's value.
Line lineOf(const Note& note) {
    const Header& header = note.header;
    Line line{.taxes = {.icms = icmsOf(note)}};
    if (complementsFreight(header)) {
        line.item.frete = header.frete;
        return line;
    }
    const Decimal substitution = line.taxes.icms->substitution.value_or(Levy{}).value;
    line.item.quantidade = 1;
    line.item.desconto = std::max<Decimal>(0, header.desconto.rounded(2));
    line.item.unitario = std::max<Decimal>(0, complementValue(note) - substitution) + line.item.desconto;
    return line;
}

Element itemGroup(const Note& note, const Line& line) {
    const Item& item = line.item;
    Element det = itemElement(1);
    Element& prod = det.group("prod");
    prod.add("cProd", "0000")
        .add("cEAN", noBarCode)
        .add("xProd", "NOTA FISCAL COMPLEMENTAR")
        .add("NCM", "48211000")
        .add("CFOP", note.header.cd_fiscal)
        .add("uCom", "UN")
        .add("qCom", item.quantidade.toString(4))
        .add("vUnCom", item.unitario.toString(4))
        .add("vProd", money(item.value()))
        .add("cEANTrib", noBarCode)
        .add("uTrib", "UN")
        .add("qTrib", item.quantidade.toString(4))
        .add("vUnTrib", item.unitario.toString(4));
    addPositive(prod, "vFrete", item.frete);
    addPositive(prod, "vDesc", item.desconto);
    prod.add("indTot", "1");
    det.add(taxGroup(line.taxes, note.emitter));
    return det;
}

Element totals(const Header& header, const Line& line) {
    Element total = totalGroup(totalsOf({line}), false, header.data);
    Element& sums = *total.find("ICMSTot");
    for (const std::string_view name : {"vBC", "vICMS", "vPIS", "vCOFINS"}) {
        if (sums.textOf(name) == "0.00") sums.find(name)->setText("0");
    }
    if (header.cd_fiscal == "6201") sums.find("vIPI")->setText("0.00");
    return total;
}

Element additionalInformation(const Note& note) {
    const std::string marker = note.settings.profile.has(noEmailMarker) ? "" : emailMarker(note.customer);
    Element infAdic{"infAdic"};
    infAdic.addOptional("infCpl", messageWithMarker(note.header, marker));
    addEmailObservation(infAdic, "Email_Destinatario", note.customer.emails);
    return infAdic;
}

}  // namespace

bool returnsPurchase(const Header& header) {
    return isOneOf(header.cd_fiscal, {"6202", "6201", "5202", "5201"});
}

Decimal complementValue(const Note& note) {
    const Header& header = note.header;
    const Decimal substitution = note.settings.profile.has(totalHoldsSubstitution) ? 0 : header.icmsubst;
    return header.total + header.frete + header.totalipi + substitution;
}

std::string emailMarker(const Customer& customer) {
    return customer.emails.empty() ? "" : "{{" + customer.emails + "}}";
}

std::string messageWithMarker(const Header& header, std::string_view marker) {
    return fiscalText(padRight(header.mensagem, messageWidth).append(marker), remarksWidth);
}

void addComplementBody(Element& infNFe, const Note& note) {
    const Header& header = note.header;
    const Line line = lineOf(note);
    infNFe.add(itemGroup(note, line))
        .add(totals(header, line))
        .add(transportGroup(header.fret_p.empty() ? "0" : header.fret_p, note.carrier, volumesGroup(header, "1.00")))
        .addOptional(duplicatesGroup(note.instalments))
        .add(noPaymentGroup())
        .addOptional(additionalInformation(note));
}

Result<Draft> buildComplement(const Note& note) {
    const Header& header = note.header;
    const auto key = checkHeader(note, Model::nfe);
    if (!key) return key.error();
    if (const auto parties = checkParties(note); !parties) return parties.error();
    if (!isDigits(header.cd_fiscal, 4)) return refusal("Nota sem CFOP");

    Element ide = nfeIdentificationGroup(note, *key, Dialect::lines);
    if (header.cupomf.empty() && !header.romaneio.empty()) ide.add(couponReference(note, header.romaneio));
    Element infNFe = noteElement(*key);
    infNFe.add(std::move(ide))
        .add(emitterGroup(note, Dialect::lines))
        .addOptional(nfeRecipientGroup(note, Dialect::lines));
    addComplementBody(infNFe, note);
    return Draft{documentText(std::move(infNFe), Dialect::lines), header, note.items};
}

}  // namespace orvak::documents
