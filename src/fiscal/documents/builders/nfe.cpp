/*
 * Builds the NF-e of a note and returns it as a draft, which also says what is to become of the
 * note's receivables. All checks on header, parties, references and justification come first, then
 * the items are recomputed and made into lines and totals. The draft's header is completed from
 * these before the XML groups that read it are written. The decision on receivables also chooses
 * the payment group, so it has to be made before the elements are assembled.
 */
#include <algorithm>

#include "fiscal/documents/builders/builders.h"
#include "fiscal/documents/builders/checks.h"
#include "fiscal/documents/builders/closing_groups.h"
#include "fiscal/documents/builders/fields.h"
#include "fiscal/documents/builders/header_groups.h"
#include "fiscal/documents/builders/item_groups.h"
#include "fiscal/documents/builders/tax_rules.h"
#include "fiscal/documents/builders/totals.h"
#include "fiscal/documents/refusals.h"
#include "platform/base/format.h"
#include "platform/base/text.h"

namespace orvak::documents {

using xml::Element;

namespace {

/// The product that stands in a note for which nothing is charged.
constexpr std::string_view freeOfChargeCode = "0000";

// Decides both the stamping of the receivables and whether a `cobr` group is written. A note that
// undoes another is never billed.
bool isBilled(const Note& note) {
    return !note.header.undoesAnother() && std::ranges::any_of(note.instalments, &Instalment::isByBillOrSlip);
}

// The first list holds for both dialects; the second, and the free-of-charge product, count only
// in the component dialect. CFOP 1101 therefore has no payment there but keeps it in the other.
bool carriesNoPayment(const Note& note, Dialect dialect) {
    const std::string& cfop = note.header.cd_fiscal;
    if (note.header.undoesAnother()) return true;
    if (isOneOf(cfop, {"1949", "5949", "2949", "6949", "6915", "5915", "1915", "5202", "1202", "6202", "2202", "1914",
                       "5910", "6910", "1102", "2102"})) {
        return true;
    }
    if (dialect != Dialect::component) return false;
    return isOneOf(cfop, {"1556", "1101"}) ||
           std::ranges::any_of(note.items, [](const Item& item) { return item.codigo == freeOfChargeCode; });
}

/// The authority refuses an invoice that is not the sum of its duplicates.
Element billing(const Note& note, Dialect dialect) {
    std::vector<Instalment> instalments = note.instalments;
    // Dropped before the sum is taken, so that the invoice equals the duplicates listed: 100.00,
    // 50.00 and 0.00 give 150.00 and two duplicates.
    std::erase_if(instalments, [](const Instalment& instalment) { return instalment.valor <= 0; });
    // Sorted before numbering, so that in this dialect 001 is the first by `dt_venc`. The other
    // dialect numbers them in the note's order.
    if (dialect == Dialect::component) std::ranges::stable_sort(instalments, {}, &Instalment::dt_venc);
    Decimal invoiced;
    for (const Instalment& instalment : instalments) invoiced += instalment.valor;

    Element cobr{"cobr"};
    cobr.group("fat")
        .addOptional("nFat", note.header.nf_fiscal)
        .add("vOrig", money(invoiced))
        .add("vDesc", "0.00")
        .add("vLiq", money(invoiced));
    int number = 0;
    for (const Instalment& instalment : instalments) cobr.add(duplicateGroup(zeroPadded(++number, 3), instalment));
    return cobr;
}

// The instalments are written as they stand and are not fitted to the value of the note, as they
// are in an NFC-e.
Element payment(const std::vector<Instalment>& instalments) {
    if (instalments.empty()) return noPaymentGroup();
    Element pag{"pag"};
    for (const Instalment& instalment : instalments) pag.add(paymentDetail(instalment.tpnfce, instalment.valor));
    return pag;
}

Element additionalInformation(const Note& note, const Totals& totals) {
    std::string remarks = messagesOf(note);
    // Joining hides how many pieces were sold, so the total quantity is stated in words, without
    // decimals.
    if (note.settings.juntar_item) remarks += " Quantidade de itens na  nota = " + totals.quantity.toString(0);
    if (!digitsOnly(note.customer.cpf).empty() && totals.toDestination > 0) {
        // The amount is set right in seven places, so 12.50 is preceded by two more spaces.
        remarks += format(" ICMS UF Destino: R$ {:>7}", money(totals.toDestination));
    }
    Element infAdic = additionalGroup(note.header, remarks);
    addEmailObservations(infAdic, note.customer);
    return infAdic;
}

Result<AccessKey> check(const Note& note, Dialect dialect) {
    auto key = checkHeader(note, Model::nfe);
    if (!key) return key;
    const auto parties = checkParties(note);
    if (!parties) return parties.error();
    // The referenced keys are looked at only if the header has a reference of its own. Each must
    // then have exactly 44 digits, and the first that has not is named in the refusal.
    if (dialect == Dialect::component && !note.header.chaveref.empty()) {
        for (const std::string& referenced : note.referencedKeys) {
            if (!isDigits(referenced, 44)) return refusal("Chave de Referência inválida: " + referenced);
        }
    }
    if (note.header.isReversal() && note.header.just.empty()) return missingJustification();
    return key;
}

}  // namespace

Result<Draft> buildNfe(const Note& note, Dialect dialect) {
    const auto key = check(note, dialect);
    if (!key) return key.error();
    Draft draft{.header = note.header, .items = recomputedItems(note, Model::nfe)};
    if (dialect == Dialect::component) {
        // `nfeLines` sorts by these numbers, so renumbering makes the component dialect follow the
        // order of the recomputed items. In the other dialect the items' own numbers decide.
        int number = 0;
        for (Item& item : draft.items) item.item = ++number;
    }
    // Given a copy of the items, so the draft keeps them as they were before joining and netting.
    const auto lines = nfeLines(note, draft.items, dialect);
    if (!lines) return lines.error();
    const Totals totals = totalsOf(*lines);

    Header& header = draft.header;
    // Overwritten even with zero, while the tax below is replaced only if there is a base.
    header.basecal = totals.icms.base;
    if (totals.icms.base > 0) header.imposto = totals.icms.value;
    // Has to be set before the transport group is written, which reads it from this header.
    if (header.fret_p.empty()) header.fret_p = "0";
    if (isBilled(note)) draft.receivables = Receivables::stampedWithNumber;
    // Comes second so that it wins: a billed note with CFOP 5910 ends with its receivables
    // removed, not stamped.
    if (carriesNoPayment(note, dialect)) draft.receivables = Receivables::removed;

    Element infNFe = noteElement(*key);
    infNFe.add(nfeIdentificationGroup(note, *key, dialect))
        .add(emitterGroup(note, dialect))
        .addOptional(nfeRecipientGroup(note, dialect));
    addItemGroups(infNFe, note, *lines, *key, dialect);
    infNFe.add(totalGroup(totals, sharesIcms(note), header.data))
        .add(transportGroup(header.fret_p, note.carrier, volumesGroup(header, header.quant_esp)));
    if (isBilled(note)) infNFe.add(billing(note, dialect));
    // Follows the flag set above, so the document and the receivables tell the same story.
    infNFe.add(draft.receivables == Receivables::removed ? noPaymentGroup() : payment(note.instalments))
        .addOptional(additionalInformation(note, totals));
    if (dialect == Dialect::component) infNFe.addOptional(softwareHouseGroup(note.settings.softwareHouse));
    draft.xml = documentText(std::move(infNFe), dialect);
    return draft;
}

}  // namespace orvak::documents
