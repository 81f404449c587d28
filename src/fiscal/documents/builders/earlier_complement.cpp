/*
 * Builds two older forms of the complementary NF-e, one in layout 4.00 and one in layout 2.00.
 * Both get a checked key, then take `ide`, `emit` and `dest` from withHeader, where the Layout
 * value decides what differs. The 4.00 form leaves the rest to addComplementBody, while the 2.00
 * form adds its own totals, transport, instalments and remarks. Elements are written in the order
 * in which they are added, so the order of the calls is part of the format.
 */
#include "fiscal/documents/builders/builders.h"
#include "fiscal/documents/builders/checks.h"
#include "fiscal/documents/builders/closing_groups.h"
#include "fiscal/documents/builders/complement.h"
#include "fiscal/documents/builders/fields.h"
#include "fiscal/documents/builders/header_groups.h"
#include "fiscal/documents/profile_traits.h"
#include "platform/base/picture.h"
#include "platform/base/text.h"

namespace orvak::documents {

using xml::Element;

namespace {

// Applies to the flammables notice only; the other remarks take their message through
// messageWithMarker.
constexpr std::size_t shortMessageWidth = 62;

// Decides the form of the dates, whether a reference is written, where tpEmis comes from and the
// version stated on `infNFe`.
enum class Layout { version2, version4 };

Element identification(const Note& note, const AccessKey& key, Layout layout) {
    const Header& header = note.header;
    Element ide{"ide"};
    ide.add("cUF", key.stateCode)
        .add("cNF", key.code)
        .add("natOp", fiscalText(note.operation))
        .add("indPag", "1")
        .add("mod", "55")
        .add("serie", std::to_string(key.series))
        .add("nNF", std::to_string(key.number));
    // Layout 4.00 wants day, time and offset under dhEmi, layout 2.00 only the day under dEmi,
    // such as 2020-05-20. An empty exit date gives an empty time stamp, which addOptional leaves
    // out.
    if (layout == Layout::version4) {
        ide.add("dhEmi", timeStamp(note, header.data, summerOffset))
            .addOptional("dhSaiEnt", timeStamp(note, header.exitDate(), summerOffset));
    } else {
        ide.add("dEmi", header.data.iso()).addOptional("dSaiEnt", header.exitDate().iso());
    }
    // An empty tiponota means an outgoing note, 1; any text in it gives 0.
    ide.add("tpNF", header.tiponota.empty() ? "1" : "0").add("cMunFG", municipalityOf(note.emitter));
    if (layout == Layout::version4) ide.addOptional(noteReference(header.chaveref));
    ide.add("tpImp", "1")
        .add("tpEmis", layout == Layout::version4 ? "1" : note.settings.tpemis)
        .add("cDV", right(key.text(), 1))
        .add("tpAmb", note.settings.tpamb)
        .add("finNFe", "2")
        .add("procEmi", "0")
        .add("verProc", note.settings.programName);
    return ide;
}

Element recipient(const Note& note) {
    const Customer& customer = note.customer;
    // A customer without a whole CNPJ or CPF still gets an element, an empty CPF, so `dest` keeps
    // its shape and the build goes on.
    const Element taxNumber = taxNumberOf(customer).value_or(Element{"CPF"});
    // A copy, so that the number can be replaced while the note keeps the customer's real one.
    Address address = customer.address;
    address.number = "0";
    Element dest{"dest"};
    // IE is present even when empty: it carries digits only beside a CNPJ, and a customer named by
    // CPF gets an empty one.
    dest.add(taxNumber)
        .add("xNome", recipientName(note, customer.name))
        .add(recipientAddress(address, customer.townCode))
        .add("IE", taxNumber.isNamed("CNPJ") ? registrationDigits(customer.registration) : "");
    return dest;
}

Element withHeader(const Note& note, const AccessKey& key, Layout layout) {
    // The component dialect leaves IM and CNAE out of `emit`.
    Element emit = emitterGroup(note, Dialect::component);
    // Replaces the regime taken from the settings. The pointer is used unchecked, which holds as
    // long as emitterGroup adds CRT in both dialects.
    emit.find("CRT")->setText("1");
    Element infNFe = noteElement(key, layout == Layout::version4 ? "4.00" : "2.00");
    infNFe.add(identification(note, key, layout)).add(std::move(emit)).add(recipient(note));
    return infNFe;
}

Element layout2Totals(const Note& note) {
    const Header& header = note.header;
    Element total{"total"};
    Element& sums = total.group("ICMSTot");
    // Profiles without this trait have no vBC or vICMS at all, and their ICMSTot begins with
    // vBCST. With the trait, a note that is not a purchase return states both as "0".
    if (note.settings.profile.has(statesIcmsTotals)) {
        const bool returning = returnsPurchase(header);
        sums.add("vBC", returning ? money(header.total - header.desconto) : "0")
            .add("vICMS", returning ? money(percentOf(header.total, header.icm)) : "0");
    }
    sums.add("vBCST", "0")
        .add("vST", "0")
        .add("vProd", "0.00")
        .add("vFrete", moneyOrZero(header.frete))
        .add("vSeg", "0")
        .add("vDesc", moneyOrZero(header.desconto))
        .add("vII", "0")
        .add("vIPI", header.cd_fiscal == "6201" ? "0.00" : "0")
        .add("vPIS", "0")
        .add("vCOFINS", "0")
        .add("vOutro", "0")
        .add("vNF", money(complementValue(note)));
    return total;
}

/// A point both between the thousands and before the cents.
std::string pointedAmount(Decimal amount) {
    // 1500 becomes "  1,500.00" and then "  1.500.00". The picture is ten characters wide and its
    // padding stays, so a caller that wants none must trim.
    return replaceAll(formatNumber(amount, "999,999.99"), ",", ".");
}

std::string flammablesNotice(const Note& note) {
    const Header& header = note.header;
    const std::string hazard = "Numero de risco:33 Clase de risco:3  Descricao da classe de risco:Liquido Inflamavel";
    // The base keeps its padding and the tax is trimmed: 1500 at 17% reads "  1.500.00   ICMS->
    // 255.00".
    const std::string icms =
        pointedAmount(header.basecal) + "   ICMS-> " + trim(pointedAmount(percentOf(header.basecal, header.icm)));
    const std::string message = trim(left(header.mensagem, shortMessageWidth));
    // Customers of type "1" get the longer text with the legal grounds. There the e-mail marker
    // comes before the message and the credit sentence closes it; in the other text the message
    // comes first and the marker ends it.
    if (note.customer.tipo == "1") {
        return hazard +
               " OBS: Venda p/ util. em processo produtivo. Operacao nao sujeito a Subs.Trib. conf. clausula 1 parag.1 "
               "do conv. ICMS 74/94 e Alt. Pelo Conven/ICMS 104/08"
               " artigo 180, II   do decreto 1090-R/2002. "
               "Base Calculo ICMS-> " +
               icms +
               " DOCUMENTO EMITIDO POR ME OU EPP, OPTANTE PELO SIMPLES NACIONAL NAO GERA CREDITO FISCAL DE IPI."
               " PRODUTO ADEQUADAMENTE ACONDICIONADO PARA SUPORTAR"
               " CARGA E DESCARGA DE TRANSPORTE CONFORME REGULAMENTO EM VIGOR." +
               emailMarker(note.customer) + message + creditSentence(note);
    }
    return hazard + " Base Calculo ICMS-> " + icms +
           " DOCUMENTO EMITIDO POR ME OU EPP, OPTANTE PELO SIMPLES NACIONAL NAO GERA CREDITO FISCAL"
           " DE IPI  PRODUTO ADEQUADAMENTE ACONDICIONADO PARA SUPORTAR CARGA E DESCARGA DE TRANSPORTE CONFORME "
           "REGULAMENTO EM VIGOR." +
           message + emailMarker(note.customer);
}

std::string layout2Remarks(const Note& note) {
    const Header& header = note.header;
    const bool flammable = note.settings.profile.has(shipsFlammables);
    // Complementary notes come first, so even a profile that ships flammables sends its plain
    // message for them. A purchase return does the same, but only under that profile.
    if (header.isComplementary() || (flammable && returnsPurchase(header))) {
        return messageWithMarker(header, emailMarker(note.customer));
    }
    // Without the trait the text is empty and infCpl is left out.
    return flammable ? flammablesNotice(note) : "";
}

}  // namespace

Result<Draft> buildEarlierComplement(const Note& note) {
    // Tested before the key, so an ordinary note is refused for this reason whatever its key would
    // give.
    if (!note.header.isComplementary()) return refusal("A nota não é complementar");
    const auto key = checkedKey(note, Model::nfe);
    if (!key) return key.error();

    Element infNFe = withHeader(note, *key, Layout::version4);
    // Adds to the element in place and must follow withHeader, because the body comes after
    // `dest`.
    addComplementBody(infNFe, note);
    return Draft{documentText(std::move(infNFe), Dialect::lines), note.header, note.items};
}

// Unlike buildEarlierComplement this accepts ordinary notes too, and for them layout2Remarks may
// write the flammables notice.
Result<Draft> buildLayout2Complement(const Note& note) {
    const Header& header = note.header;
    const auto key = checkedKey(note, Model::nfe);
    if (!key) return key.error();

    Element infNFe = withHeader(note, *key, Layout::version2);
    // group("transp") returns the new child, so the calls chained after it fill `transp` and not
    // `infNFe`.
    infNFe.add(layout2Totals(note))
        .group("transp")
        .add("modFrete", header.fret_p)
        .add(carrierGroup(note.carrier))
        .addOptional(vehicleGroup(note.carrier))
        .add(volumesGroup(header, header.quant_esp));
    // Starts again from `infNFe` to get back to the top level. infAdic is created even when there
    // are no remarks to put in it.
    infNFe.addOptional(duplicatesGroup(note.instalments)).group("infAdic").addOptional("infCpl", layout2Remarks(note));
    return Draft{documentText(std::move(infNFe), Dialect::lines), header, note.items};
}

}  // namespace orvak::documents
