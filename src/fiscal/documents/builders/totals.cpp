/*
 * Adds up the lines of a document and writes the sums as the group `total`. `totalsOf` starts from
 * empty sums and passes each line once to `Totals::add`; `totalGroup` then turns the result into
 * `ICMSTot` and, when a line was a service, `ISSQNtot`. Levies are rounded line by line before
 * they are added, so that the sums agree with the amounts written in the items.
 */
#include "fiscal/documents/builders/totals.h"

#include "fiscal/documents/builders/fields.h"

namespace orvak::documents {

using xml::Element;

namespace {

// Rounds before adding: two levies of 1.004 give 2.00, while rounding their sum of 2.008 would
// give 2.01 and disagree with the lines.
void addWritten(Levy& sum, const std::optional<Levy>& levy) {
    if (!levy) return;
    sum.base += levy->base.rounded(2);
    sum.value += levy->value.rounded(2);
}

Decimal writtenValue(const std::optional<Levy>& levy) {
    return levy ? levy->value.rounded(2) : 0;
}

Element icmsTotals(const Totals& totals, bool withShare) {
    Element group{"ICMSTot"};
    group.add("vBC", money(totals.icms.base)).add("vICMS", money(totals.icms.value)).add("vICMSDeson", "0.00");
    // The place of this call sets where the shares stand in the group: after `vICMSDeson` and
    // before `vFCP`.
    if (withShare) addShareTotals(group, totals.toDestination, totals.toOrigin);
    group.add("vFCP", "0.00")
        .add("vBCST", moneyOrZero(totals.substitution.base))
        .add("vST", moneyOrZero(totals.substitution.value))
        .add("vFCPST", "0.00")
        .add("vFCPSTRet", "0.00")
        .add("vProd", money(totals.goods))
        .add("vFrete", moneyOrZero(totals.freight))
        .add("vSeg", moneyOrZero(totals.insurance))
        .add("vDesc", moneyOrZero(totals.discount))
        .add("vII", "0")
        .add("vIPI", moneyOrZero(totals.ipi))
        .add("vIPIDevol", "0.00")
        .add("vPIS", money(totals.pis))
        .add("vCOFINS", money(totals.cofins))
        .add("vOutro", moneyOrZero(totals.otherCharges))
        .add("vNF", money(totals.noteValue()));
    addPositive(group, "vTotTrib", totals.approximateTax);
    return group;
}

}  // namespace

void Totals::add(const Line& line) {
    const Item& item = line.item;
    const Taxes& taxes = line.taxes;
    quantity += item.quantidade;
    (taxes.service ? services : goods) += item.value();
    // A negative freight counts as zero, so it cannot lower `vNF`.
    freight += std::max<Decimal>(0, item.frete);
    insurance += item.seguro;
    discount += item.desconto;
    otherCharges += line.otherCharges;
    if (taxes.icms) {
        addWritten(icms, taxes.icms->own);
        addWritten(substitution, taxes.icms->substitution);
    }
    // The first service creates the sum and later ones add to it. Its mere presence, even at zero,
    // makes `totalGroup` write `ISSQNtot`.
    if (taxes.service) addWritten(serviceTax ? *serviceTax : serviceTax.emplace(), taxes.service);
    ipi += writtenValue(taxes.ipi);
    pis += writtenValue(taxes.pis.levy);
    cofins += writtenValue(taxes.cofins.levy);
    approximateTax += taxes.approximate;
    if (taxes.share) {
        toDestination += taxes.share->toDestination;
        toOrigin += taxes.share->toOrigin;
    }
}

// Substitution and IPI come on top of the prices: goods of 10 with 0.68 of substitution make
// 10.68. ICMS, PIS, COFINS and the service tax are left out of the sum.
Decimal Totals::noteValue() const {
    return goods + services - discount + freight + insurance + otherCharges + substitution.value + ipi;
}

Totals totalsOf(const std::vector<Line>& lines) {
    Totals totals;
    for (const Line& line : lines) totals.add(line);
    return totals;
}

Element totalGroup(const Totals& totals, bool withShare, Date day) {
    Element total{"total"};
    total.add(icmsTotals(totals, withShare));
    if (totals.serviceTax) {
        Element& services = total.group("ISSQNtot");
        addPositive(services, "vServ", totals.services);
        addPositive(services, "vBC", totals.serviceTax->base);
        addPositive(services, "vISS", totals.serviceTax->value);
        services.add("dCompet", day.iso());
    }
    return total;
}

}  // namespace orvak::documents
