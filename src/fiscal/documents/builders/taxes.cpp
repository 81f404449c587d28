/*
 * Turns the taxes chosen for an item into the XML groups of the NF-e layout. One function
 * assembles the whole `imposto` element from whichever taxes are present, with a helper for each
 * kind; PIS and COFINS are written even when they are zero. Elements are added in the order the
 * layout prescribes, so a call that is moved changes the document. The share has a complete and an
 * incomplete form, for the item as well as for the totals.
 */
#include "fiscal/documents/builders/taxes.h"

#include "fiscal/documents/builders/fields.h"
#include "fiscal/documents/builders/header_groups.h"
#include "platform/base/text.h"

namespace orvak::documents {

using xml::Element;

namespace {

constexpr std::string_view nationalOrigin = "0";
constexpr std::string_view withheldRate = "17.00";

// Several codes share a group: "41" goes into ICMS40 and "300" into ICMSSN102, while the element
// inside still states the code itself. Otherwise the length tells a two-digit CST from a
// three-digit CSOSN.
std::string icmsGroupName(const std::string& code) {
    if (isOneOf(code, {"41", "50"})) return "ICMS40";
    if (isOneOf(code, {"103", "300", "400"})) return "ICMSSN102";
    if (code == "203") return "ICMSSN202";
    return (code.size() == 2 ? "ICMS" : "ICMSSN") + code;
}

Element icmsGroup(const Icms& icms) {
    Element group{icmsGroupName(icms.code)};
    group.add("orig", nationalOrigin).add(icms.code.size() == 2 ? "CST" : "CSOSN", icms.code);
    if (const auto& own = icms.own) {
        group.add("modBC", "0");
        if (icms.reduction) group.add("pRedBC", money(*icms.reduction));
        group.add("vBC", money(own->base)).add("pICMS", money(own->rate)).add("vICMS", money(own->value));
    }
    if (const auto& substitution = icms.substitution) {
        group.add("modBCST", "0")
            .add("vBCST", money(substitution->base))
            .add("pICMSST", "0")
            .add("vICMSST", money(substitution->value));
    }
    if (const auto& withheld = icms.withheld) {
        // The rate is the fixed one; the rate held in the levy is not written.
        group.add("vBCSTRet", money(withheld->base)).add("pST", withheldRate).add("vICMSSTRet", money(withheld->value));
    }
    if (icms.credit) group.add("pCredSN", money(icms.credit->rate)).add("vCredICMSSN", money(icms.credit->value));
    // Code 201 comes without a credit from the item, so the two elements are added here as zeros.
    if (icms.code == "201") group.add("pCredSN", "0").add("vCredICMSSN", "0");
    return group;
}

Element serviceGroup(const Levy& service, const Emitter& emitter) {
    Element group{"ISSQN"};
    group.add("vBC", money(service.base))
        .add("vAliq", money(service.rate))
        .add("vISSQN", money(service.value))
        .add("cMunFG", municipalityOf(emitter))
        .add("cListServ", "01.01")
        .add("indISS", "1")         // The tax is due,
        .add("indIncentivo", "2");  // with no incentive.
    return group;
}

Element ipiGroup(const Levy& ipi) {
    Element group{"IPI"};
    group.add("cEnq", "999")
        .group("IPITrib")
        .add("CST", "99")
        .add("vBC", money(ipi.base))
        .add("pIPI", money(ipi.rate))
        .add("vIPI", money(ipi.value));
    return group;
}

Element contributionGroup(const std::string& tax, const Contribution& contribution) {
    const auto situation = leadingInteger(contribution.cst);
    // "01" gives PISAliq, "06" gives PISNT and "49" gives PISOutr; COFINS follows the same bounds.
    const std::string kind = situation <= 2 ? "Aliq" : situation <= 9 ? "NT" : "Outr";
    Element outer{tax};
    Element& group = outer.group(tax + kind).add("CST", contribution.cst);
    // The NT group holds nothing but its situation.
    if (kind == "NT") return outer;

    const auto& levy = contribution.levy;
    group.add("vBC", levy ? money(levy->base) : "0")
        .add("p" + tax, levy ? money(levy->rate) : "0")
        .add("v" + tax, levy ? money(levy->value) : "0");
    return outer;
}

}  // namespace

Element taxGroup(const Taxes& taxes, const Emitter& emitter) {
    Element group{"imposto"};
    // Left out when the approximate tax is zero.
    addPositive(group, "vTotTrib", taxes.approximate);
    if (taxes.icms) group.group("ICMS").add(icmsGroup(*taxes.icms));
    if (taxes.ipi) group.add(ipiGroup(*taxes.ipi));
    if (taxes.service) group.add(serviceGroup(*taxes.service, emitter));
    group.add(contributionGroup("PIS", taxes.pis)).add(contributionGroup("COFINS", taxes.cofins));
    if (taxes.share) group.add(shareGroup(*taxes.share));
    return group;
}

Element shareGroup(const InterstateShare& share) {
    Element group{"ICMSUFDest"};
    group.add("vBCUFDest", money(share.base))
        .add("pFCPUFDest", money(share.povertyFundRate))
        .add("pICMSUFDest", money(share.destinationRate))
        .add("pICMSInter", money(share.interstateRate))
        .add("pICMSInterPart", "100.00")
        .add("vFCPUFDest", money(share.povertyFund))
        .add("vICMSUFDest", money(share.toDestination))
        .add("vICMSUFRemet", money(share.toOrigin));
    return group;
}

void addShareTotals(Element& totals, Decimal toDestination, Decimal toOrigin) {
    addIncompleteShareTotals(totals, toDestination);
    totals.add("vICMSUFRemet", money(toOrigin));
}

Element incompleteShareGroup(const InterstateShare& share) {
    // Derived from the complete group, so a change to that one reaches this form too.
    Element group = shareGroup(share);
    group.remove("pICMSInter");
    return group;
}

void addIncompleteShareTotals(Element& totals, Decimal toDestination) {
    totals.add("vICMSUFDest", money(toDestination));
}

}  // namespace orvak::documents
