/*
 * Writes the XML of a supplier's electronic invoice, its access key, and a small freight document.
 * The invoice is written from top to bottom into one text object. Each item works out its amounts,
 * writes its tax groups and adds the amounts to shared sums. The totals read those sums and store
 * the note's value among them, which the billing needs, so items, totals and billing must keep
 * that order.
 */
#include "support/basics/supplier_note.h"

#include <map>
#include <ranges>
#include <stdexcept>

namespace orvak::support {
namespace {

// Both opens the access key and fills `cUF`, so the two agree.
constexpr std::string_view stateCode = "32";
constexpr std::string_view cityCode = "3205309";
constexpr Decimal addedMargin = Decimal::scaled(140, 2);  // the ST base: the price and 40 %
// The factor 0.90, which leaves a base reduced by 10 %.
constexpr Decimal reducedBase = Decimal::scaled(90, 2);
// A percentage, 1.65, unlike the factors above; `writeContribution` divides it by 100.
constexpr Decimal pisRate = Decimal::scaled(165, 2);
constexpr Decimal cofinsRate = Decimal::scaled(760, 2);

std::string money(Decimal value) {
    return value.rounded(2).toString(2);
}

/// The text of a document, indented or on one line.
class Text {
public:
    // Calls chain, and the caller pairs each `open` with its `close`: the tags are not checked
    // against each other.
    explicit Text(bool indented) : indented_{indented} {}

    Text& open(const std::string& tag, const std::string& attributes = "") {
        line("<" + tag + (attributes.empty() ? "" : " " + attributes) + ">");
        ++depth_;
        return *this;
    }
    Text& close(const std::string& tag) {
        // The depth falls first, so that the closing tag lines up with its opening one.
        --depth_;
        return line("</" + tag + ">");
    }
    // The value goes in as it is, so a character such as `&` must already be written as an entity.
    Text& leaf(const std::string& tag, const std::string& value) {
        return line("<" + tag + ">" + value + "</" + tag + ">");
    }
    // The qualified name is needed because this member hides the free function.
    Text& money(const std::string& tag, Decimal value) { return leaf(tag, support::money(value)); }
    Text& raw(const std::string& piece) { return line(piece); }
    const std::string& text() const { return text_; }

private:
    Text& line(const std::string& piece) {
        if (indented_) text_ += std::string(2 * depth_, ' ');
        text_ += piece;
        if (indented_) text_ += '\n';
        return *this;
    }

    bool indented_;
    int depth_ = 0;
    std::string text_;
};

// Modulo 11 with the weights 2 to 9, repeated from the right. For `43` the sum is 3*2 + 4*3 = 18,
// the remainder 7 and the digit 11 - 7 = 4. Remainders 0 and 1 would give 11 and 10, which are no
// single digit, and become 0.
std::string checkDigitOf(const std::string& digits) {
    int sum = 0;
    int weight = 2;
    for (const char digit : std::ranges::reverse_view(digits)) {
        sum += (digit - '0') * weight;
        weight = weight == 9 ? 2 : weight + 1;
    }
    const int remainder = sum % 11;
    return remainder < 2 ? "0" : std::to_string(11 - remainder);
}

// 7 at width 3 gives `007`. The number must fit the width, because the unsigned subtraction would
// wrap.
std::string padded(long number, std::size_t width) {
    std::string digits = std::to_string(number);
    return std::string(width - digits.size(), '0') + digits;
}

// Totals by the name of their XML element. A name not met before starts from a default Decimal.
struct Sums {
    std::map<std::string, Decimal> by;
    void add(const std::string& name, Decimal value) { by[name] += value; }
};

/// An item's amounts, which its groups and the totals share.
struct Amounts {
    // Set before the tax groups are written. The other members keep their default where a group
    // does not carry them, and so add nothing to the totals.
    Decimal product;
    Decimal base;
    Decimal icms;
    Decimal stBase;
    Decimal st;
};

void icmsNormal(Text& text, const SupplierItem& item, Amounts& amounts, bool reduced) {
    amounts.base = reduced ? (amounts.product * reducedBase).rounded(2) : amounts.product;
    amounts.icms = (amounts.base * item.icmsRate / 100).rounded(2);
    text.leaf("modBC", "3");
    // States the reduction that `reducedBase` applies, so the two must change together.
    if (reduced) text.leaf("pRedBC", "10.00");
    text.money("vBC", amounts.base).money("pICMS", item.icmsRate).money("vICMS", amounts.icms);
}

// The tax substituted for later sales, less the own tax already charged. A product of 100.00 at 17
// % has the base 140.00 and the tax 23.80; less 17.00 that leaves 6.80.
void icmsSubstituted(Text& text, const SupplierItem& item, Amounts& amounts, Decimal ownTax) {
    amounts.stBase = (amounts.product * addedMargin).rounded(2);
    amounts.st = (amounts.stBase * item.icmsRate / 100).rounded(2) - ownTax;
    // The 40 written here is the margin within `addedMargin`; they must agree.
    text.leaf("modBCST", "4").money("pMVAST", 40).money("vBCST", amounts.stBase);
    text.money("pICMSST", item.icmsRate).money("vICMSST", amounts.st);
}

// A credit of 2 % of the product, 2.00 on 100.00. It is only written, not added to any total.
void simpleCredit(Text& text, const Amounts& amounts) {
    text.money("pCredSN", 2).money("vCredICMSSN", (amounts.product * 2 / 100).rounded(2));
}

// Writes the element named after the item's group. Several of the conditions below can hold for
// one group, and their order is the order of the elements: `70` writes its own tax, then the
// substituted one, then the relief.
void writeIcms(Text& text, const SupplierItem& item, Amounts& amounts) {
    const std::string& group = item.icms;
    const bool simple = group.starts_with("SN");
    // `SN101` gives the code `101`; `Part` and `ST` borrow a code, and the other groups are named
    // by theirs.
    const std::string code = simple ? group.substr(2) : group == "Part" ? "10" : group == "ST" ? "41" : group;
    text.open("ICMS").open("ICMS" + group).leaf("orig", "0").leaf(simple ? "CSOSN" : "CST", code);
    if (group == "00" || group == "20" || group == "10" || group == "70" || group == "90" || group == "Part" ||
        group == "SN900") {
        icmsNormal(text, item, amounts, group == "20" || group == "70");
        // Group `20` has its relief right here, whereas `30` and `70` write theirs after the
        // substituted tax.
        if (group == "20") text.money("vICMSDeson", 0).leaf("motDesICMS", "9");
    }
    if (group == "10" || group == "30" || group == "70" || group == "90" || group == "Part" || group == "SN201" ||
        group == "SN202" || group == "SN900") {
        // Needs `amounts.icms` from the step above. Groups that skipped that step, such as `30`,
        // pass the default and have nothing deducted.
        icmsSubstituted(text, item, amounts, amounts.icms);
    }
    if (group == "30" || group == "70") text.money("vICMSDeson", 0).leaf("motDesICMS", "9");
    if (group == "40") text.money("vICMSDeson", 0).leaf("motDesICMS", "9");
    if (group == "Part") text.money("pBCOp", 100).leaf("UFST", "SP");
    if (group == "ST") text.money("vBCSTRet", 0).money("vICMSSTRet", 0).money("vBCSTDest", 0).money("vICMSSTDest", 0);
    if (group == "SN101" || group == "SN201" || group == "SN900") simpleCredit(text, amounts);
    // This group and `15` and `61` carry fixed values and leave `amounts` alone, so the ICMS
    // totals do not include them.
    if (group == "02") text.leaf("adRemICMS", "1.0000").money("vICMSMono", 1);
    if (group == "15") {
        text.leaf("adRemICMS", "1.0000").money("vICMSMono", 1).leaf("adRemICMSReten", "1.0000");
        text.money("vICMSMonoReten", 1).money("pRedAdRem", 0).leaf("motRedAdRem", "1");
    }
    if (group == "61") text.leaf("adRemICMSRet", "1.0000").money("vICMSMonoRet", 1);
    text.close("ICMS" + group).close("ICMS");
}

// Returns the tax for the totals, where it also raises the note's value. A product of 200.00 at 5
// % gives 10.00; a rate of zero writes the untaxed group.
Decimal writeIpi(Text& text, const SupplierItem& item, const Amounts& amounts) {
    text.open("IPI").leaf("cEnq", "999");
    if (item.ipiRate.isZero()) {
        text.open("IPINT").leaf("CST", "53").close("IPINT").close("IPI");
        return {};
    }
    const Decimal value = (amounts.product * item.ipiRate / 100).rounded(2);
    text.open("IPITrib").leaf("CST", "50").money("vBC", amounts.product).money("pIPI", item.ipiRate);
    text.money("vIPI", value).close("IPITrib").close("IPI");
    return value;
}

/// PIS or COFINS.
Decimal writeContribution(Text& text, const std::string& tax, const SupplierItem& item, Decimal base, Decimal rate) {
    // The item's setting is the ending of the element's name: `PIS` and `Aliq` make `PISAliq`. A
    // setting not handled below gets a bare code and no amount.
    const std::string group = tax + item.pisCofins;
    const std::string value = "v" + tax;
    text.open(tax).open(group);
    Decimal amount;
    if (item.pisCofins == "Aliq" || item.pisCofins == "Outr") {
        // A base of 100.00 at 1.65 gives 1.65.
        amount = (base * rate / 100).rounded(2);
        text.leaf("CST", item.pisCofins == "Aliq" ? "01" : "99").money("vBC", base).money("p" + tax, rate);
        text.money(value, amount);
    } else if (item.pisCofins == "Qtde") {
        // Charged by quantity, at 0.10 a unit: 3 units give 0.30. The factor must match the
        // `vAliqProd` written below, and base and rate play no part.
        amount = (item.quantity * Decimal::scaled(10, 2)).rounded(2);
        text.leaf("CST", "03").leaf("qBCProd", item.quantity.toString(4)).leaf("vAliqProd", "0.1000");
        text.money(value, amount);
    } else {
        text.leaf("CST", "07");
    }
    text.close(group).close(tax);
    return amount;
}

void writeItem(Text& text, int number, const SupplierItem& item, Decimal freight, Sums& sums) {
    // Worked out first, since the taxes below start from it. The discount is not taken off here;
    // it only lowers the note's value.
    Amounts amounts{.product = (item.quantity * item.unitPrice).rounded(2)};
    text.open("det", "nItem=\"" + std::to_string(number) + "\"").open("prod");
    text.leaf("cProd", item.code)
        .leaf("cEAN", item.ean)
        .leaf("xProd", item.description.empty() ? "PRODUTO " + item.code : item.description)
        .leaf("NCM", "61091000");
    text.leaf("CFOP", item.cfop).leaf("uCom", item.unit).leaf("qCom", item.quantity.toString(4));
    text.leaf("vUnCom", item.unitPrice.toString(4)).money("vProd", amounts.product).leaf("cEANTrib", item.ean);
    text.leaf("uTrib", item.unit).leaf("qTrib", item.quantity.toString(4)).leaf("vUnTrib", item.unitPrice.toString(4));
    // Freight and discount have an element only when there is one, though the sums take them
    // either way.
    if (!freight.isZero()) text.money("vFrete", freight);
    if (!item.discount.isZero()) text.money("vDesc", item.discount);
    text.leaf("indTot", "1").close("prod").open("imposto");
    // Fills in the remaining amounts, so it must come before the sums below.
    writeIcms(text, item, amounts);
    const Decimal ipi = writeIpi(text, item, amounts);
    const Decimal pis = writeContribution(text, "PIS", item, amounts.product, pisRate);
    const Decimal cofins = writeContribution(text, "COFINS", item, amounts.product, cofinsRate);
    text.close("imposto").close("det");

    // `writeTotals` looks the sums up by these same names; one spelt differently would be read
    // there as nothing.
    sums.add("vBC", amounts.base);
    sums.add("vICMS", amounts.icms);
    sums.add("vBCST", amounts.stBase);
    sums.add("vST", amounts.st);
    sums.add("vProd", amounts.product);
    sums.add("vFrete", freight);
    sums.add("vDesc", item.discount);
    sums.add("vIPI", ipi);
    sums.add("vPIS", pis);
    sums.add("vCOFINS", cofins);
}

// A tag other than `emit` is written as the recipient, with its own address element and closing
// fields.
void writeParty(Text& text, const std::string& tag, const std::string& cnpj, const std::string& name,
                const std::string& phone) {
    const bool emitter = tag == "emit";
    text.open(tag).leaf("CNPJ", cnpj).leaf("xNome", name);
    if (emitter) text.leaf("xFant", "FORNECEDOR");
    text.open(emitter ? "enderEmit" : "enderDest").leaf("xLgr", emitter ? "RUA DAS FLORES" : "AV. BEIRA MAR");
    text.leaf("nro", emitter ? "120" : "45").leaf("xBairro", "CENTRO").leaf("cMun", std::string{cityCode});
    text.leaf("xMun", "VITORIA").leaf("UF", "ES").leaf("CEP", emitter ? "29010000" : "29020000");
    text.leaf("cPais", "1058").leaf("xPais", "BRASIL");
    if (!phone.empty()) text.leaf("fone", phone);
    text.close(emitter ? "enderEmit" : "enderDest");
    if (emitter) {
        text.leaf("IE", "082123456").leaf("CRT", "3");
    } else {
        text.leaf("indIEDest", "9");
    }
    text.close(tag);
}

void writeTotals(Text& text, Sums& sums) {
    auto& by = sums.by;
    // The taxes already within the price (ICMS, PIS, COFINS) are left out. Products of 100.00, a
    // discount of 5.00, ST of 6.80, freight of 10.00 and IPI of 5.00 make 116.80.
    const Decimal note = by["vProd"] - by["vDesc"] + by["vST"] + by["vFrete"] + by["vIPI"];
    text.open("total").open("ICMSTot").money("vBC", by["vBC"]).money("vICMS", by["vICMS"]).money("vICMSDeson", 0);
    text.money("vFCP", 0).money("vBCST", by["vBCST"]).money("vST", by["vST"]).money("vFCPST", 0);
    text.money("vFCPSTRet", 0).money("vProd", by["vProd"]).money("vFrete", by["vFrete"]).money("vSeg", 0);
    text.money("vDesc", by["vDesc"]).money("vII", 0).money("vIPI", by["vIPI"]).money("vIPIDevol", 0);
    text.money("vPIS", by["vPIS"]).money("vCOFINS", by["vCOFINS"]).money("vOutro", 0).money("vNF", note);
    text.close("ICMSTot").close("total");
    by["vNF"] = note;
}

// `total` is the note's value, known only once `writeTotals` has run.
void writeTransportAndBilling(Text& text, const SupplierNote& note, Decimal total) {
    text.open("transp").leaf("modFrete", note.freight.isZero() ? "9" : "0");
    // Carrier and volumes appear only when the note has freight.
    if (!note.freight.isZero()) {
        text.open("transporta").leaf("CNPJ", "33444555000181").leaf("xNome", "TRANSPORTES RAPIDO");
        text.leaf("IE", "081999888").leaf("xEnder", "RODOVIA 101").leaf("xMun", "SERRA").leaf("UF", "ES");
        text.close("transporta").open("vol").leaf("qVol", "3").leaf("esp", "CAIXA").leaf("pesoL", "12.500");
        text.leaf("pesoB", "13.000").close("vol");
    }
    text.close("transp");
    if (!note.duplicates.empty()) {
        text.open("cobr").open("fat").leaf("nFat", std::to_string(note.number)).money("vOrig", total);
        text.money("vDesc", 0).money("vLiq", total).close("fat");
        // The instalments are written as given; nothing makes them add up to the total.
        for (const SupplierDuplicate& duplicate : note.duplicates) {
            text.open("dup").leaf("nDup", duplicate.number).leaf("dVenc", duplicate.due);
            text.money("vDup", duplicate.value).close("dup");
        }
        text.close("cobr");
    }
    // Code and amount go together: without instalments the payment is zero, with them it is the
    // whole total.
    text.open("pag").open("detPag").leaf("tPag", note.duplicates.empty() ? "90" : "15");
    text.money("vPag", note.duplicates.empty() ? Decimal{} : total).close("detPag").close("pag");
}

/// A signature of the right shape over the note's Id; nothing here checks its values.
void writeSignature(Text& text, const std::string& key) {
    // Ends in `#`, so the names of the single algorithms can be appended to it below.
    const std::string algorithm = "http://www.w3.org/2000/09/xmldsig#";
    const std::string canonical = "http://www.w3.org/TR/2001/REC-xml-c14n-20010315";
    text.open("Signature", "xmlns=\"" + algorithm + "\"").open("SignedInfo");
    text.raw("<CanonicalizationMethod Algorithm=\"" + canonical + "\"/>");
    text.raw("<SignatureMethod Algorithm=\"" + algorithm + "rsa-sha1\"/>");
    // Must point to the `Id` that `supplierXml` gives to `infNFe`.
    text.open("Reference", "URI=\"#NFe" + key + "\"").open("Transforms");
    text.raw("<Transform Algorithm=\"" + algorithm + "enveloped-signature\"/>");
    text.raw("<Transform Algorithm=\"" + canonical + "\"/>").close("Transforms");
    text.raw("<DigestMethod Algorithm=\"" + algorithm + "sha1\"/>").leaf("DigestValue", "AAAA").close("Reference");
    text.close("SignedInfo").leaf("SignatureValue", "AAAA").open("KeyInfo").open("X509Data");
    text.leaf("X509Certificate", "AAAA").close("X509Data").close("KeyInfo").close("Signature");
}

}  // namespace

// Joins 43 digits and their check digit into the 44 of the key. This takes an issue date such as
// 2026-03-10, of which `26` and `03` are used, a CNPJ of 14 digits and a model of two.
std::string supplierKey(const SupplierNote& note) {
    const std::string digits = std::string{stateCode} + note.issued.substr(2, 2) + note.issued.substr(5, 2) +
                               note.emitterCnpj + std::to_string(note.model) + padded(note.series, 3) +
                               padded(note.number, 9) + "1" + padded(note.number % 100'000'000, 8);
    return digits + checkDigitOf(digits);
}

std::string supplierXml(const SupplierNote& note) {
    if (note.items.empty()) throw std::invalid_argument{"a note needs an item"};
    // Made once, because the Id, the code `cNF`, the check digit, the signature and the protocol
    // must all agree on it.
    const std::string key = supplierKey(note);
    Text text{note.indented};
    // The namespace stands on the outermost element, which is `nfeProc` with a protocol and `NFe`
    // without.
    if (note.withProtocol) text.open("nfeProc", R"(versao="4.00" xmlns="http://www.portalfiscal.inf.br/nfe")");
    text.open("NFe", note.withProtocol ? "" : R"(xmlns="http://www.portalfiscal.inf.br/nfe")");
    text.open("infNFe", "versao=\"4.00\" Id=\"NFe" + key + "\"").open("ide").leaf("cUF", std::string{stateCode});
    // The eight digits from offset 35 are the numeric code that `supplierKey` put there; the check
    // digit follows at 43.
    text.leaf("cNF", key.substr(35, 8)).leaf("natOp", "VENDA DE MERCADORIA").leaf("mod", std::to_string(note.model));
    text.leaf("serie", std::to_string(note.series)).leaf("nNF", std::to_string(note.number));
    text.leaf("dhEmi", note.issued + "T10:15:00-03:00").leaf("dhSaiEnt", note.issued + "T11:00:00-03:00");
    text.leaf("tpNF", "1").leaf("idDest", "1").leaf("cMunFG", std::string{cityCode}).leaf("tpImp", "1");
    text.leaf("tpEmis", "1").leaf("cDV", key.substr(43)).leaf("tpAmb", "1").leaf("finNFe", "1");
    text.leaf("indFinal", "0").leaf("indPres", "9").leaf("procEmi", "0").leaf("verProc", "OUTRO 2.1").close("ide");
    writeParty(text, "emit", note.emitterCnpj, note.emitterName, note.emitterPhone);
    writeParty(text, "dest", note.recipientCnpj, "COMPRADOR LTDA", note.recipientPhone);
    Sums sums;
    for (std::size_t index = 0; index < note.items.size(); ++index) {
        // The first item carries the whole freight, so that the items add up to the note's.
        writeItem(text, static_cast<int>(index) + 1, note.items[index], index == 0 ? note.freight : Decimal{}, sums);
    }
    writeTotals(text, sums);
    writeTransportAndBilling(text, note, sums.by["vNF"]);
    text.open("infAdic").leaf("infCpl", note.additionalInfo).close("infAdic").close("infNFe");
    // Stands beside `infNFe`, within `NFe`, and so has to be written before `NFe` closes.
    if (note.isSigned) writeSignature(text, key);
    text.close("NFe");
    if (note.withProtocol) {
        text.open("protNFe", "versao=\"4.00\"").open("infProt").leaf("tpAmb", "1").leaf("verAplic", "SVRS202603");
        text.leaf("chNFe", key).leaf("dhRecbto", note.issued + "T10:16:00-03:00").leaf("nProt", "132260000012345");
        text.leaf("digVal", "q1w2e3r4t5y6u7i8o9p0a1s2d3E=").leaf("cStat", "100");
        text.leaf("xMotivo", "Autorizado o uso da NF-e").close("infProt").close("protNFe").close("nfeProc");
    }
    // The line break follows the declaration only in an indented note; otherwise the document
    // stays on one line.
    return R"(<?xml version="1.0" encoding="UTF-8"?>)" + std::string{note.indented ? "\n" : ""} + text.text();
}

// `parties` is put in as it is, so it must be finished XML elements, or empty. The key appears in
// the Id and, when authorised, again in the protocol.
std::string consignmentXml(const std::string& key, const std::string& parties, bool authorised) {
    const std::string document = "<CTe><infCte Id=\"CTe" + key +
                                 "\" versao=\"2.00\"><ide><cUF>32</cUF><cCT>00000500</cCT><natOp>FRETE &amp; CIA"
                                 "</natOp><mod>57</mod><serie>1</serie><nCT>5</nCT>"
                                 "<dhEmi>2026-03-10T08:00:00</dhEmi><cMunEnv>3205309</cMunEnv></ide>"
                                 "<emit><CNPJ>99888777000166</CNPJ><IE>082999999</IE><xNome>TRANSPORTES ES</xNome>"
                                 "<enderEmit><cMun>3205309</cMun><xMun>VITORIA</xMun><UF>ES</UF></enderEmit></emit>" +
                                 parties + "<vPrest><vTPrest>150.00</vTPrest></vPrest></infCte></CTe>";
    // Without authorisation the bare `CTe` is the whole document, with neither wrapper nor
    // protocol.
    if (!authorised) return document;
    return "<cteProc versao=\"2.00\">" + document + "<protCTe><infProt><chCTe>" + key +
           "</chCTe><nProt>132260000000777</nProt><cStat>100</cStat></infProt></protCTe></cteProc>";
}

}  // namespace orvak::support
