/*
 * Builds the NFC-e of a note and returns it as a draft: the XML together with the header and items
 * that go with it. `build` checks the header, recomputes the items, makes the lines and totals,
 * completes the draft's header and only then assembles the elements in document order. The note
 * itself is never changed; corrections go into the draft's header, which the later groups read.
 * The two public functions differ only in dialect and header form, and a refusal at any step is
 * returned before any XML exists.
 */
#include "fiscal/documents/builders/builders.h"
#include "fiscal/documents/builders/checks.h"
#include "fiscal/documents/builders/closing_groups.h"
#include "fiscal/documents/builders/fields.h"
#include "fiscal/documents/builders/header_groups.h"
#include "fiscal/documents/builders/item_groups.h"
#include "fiscal/documents/builders/tax_rules.h"
#include "fiscal/documents/builders/totals.h"
#include "fiscal/documents/refusals.h"
#include "platform/base/text.h"

namespace orvak::documents {

using xml::Element;

namespace {

constexpr std::string_view offlineReason = "Problemas de conexao com a internet";
constexpr std::string_view rioDeJaneiro = "33";
constexpr std::string_view rioConsumerNotice =
    "PROCON: Av. Rio Branco, 25 - Centro RJ - Tel:151 ALERJ - Rua da Alfadenga,8, Tel 0800 2827060";
constexpr std::size_t operationWidth = 35;
constexpr Decimal oneCent = "0.01"_d;

// `recovery` states the full operation text, the summer offset, `indPag` and a destination worked
// out from the states, and has no contingency elements.
enum class HeaderForm { present, recovery };

Element identification(const Note& note, const AccessKey& key, HeaderForm form) {
    const bool recovery = form == HeaderForm::recovery;
    // Used for both `dhEmi` and `dhCont`, so the contingency starts at the very moment of issue.
    const std::string issued = timeStamp(note, note.header.data, recovery ? summerOffset : standardOffset);
    Element ide =
        identificationGroup(note, key,
                            {.operation = recovery ? note.operation : left(note.operation, operationWidth),
                             .indPag = recovery ? "1" : "",
                             .dhEmi = issued,
                             .idDest = recovery ? destinationOf(note.emitter, note.customer.address.state) : "1",
                             .tpImp = "4",
                             .indFinal = "1",
                             .indPres = "1"});
    if (key.emission == offlineEmission && !recovery) ide.add("dhCont", issued).add("xJust", offlineReason);
    if (!note.header.chaveref.empty()) ide.add(noteReference(note.header.chaveref));
    return ide;
}

/// A consumer need not be identified, nor an identified one located, so what the register lacks is left out.
Element recipient(const Note& note, HeaderForm form) {
    // A copy, because a missing house number is filled in below.
    Customer customer = transliteratedCustomer(note);
    const auto taxNumber = taxNumberOf(customer);
    Element dest{"dest"};
    if (note.header.isWalkIn() || !taxNumber) return dest;

    dest.add(*taxNumber).addIf(length(fiscalText(customer.name)) > 1, "xNome", recipientName(note, customer.name));
    // The emitter's number stands in, so that an address lacking nothing else is still written.
    if (customer.address.number.empty()) customer.address.number = note.emitter.address.number;
    if (!missingPartOf(customer.address) && isDigits(customer.townCode, 7)) {
        dest.add(recipientAddress(customer.address, customer.townCode));
    }
    // Only the recovery form declares a registered buyer. The number itself is added just for a
    // CNPJ, so a person with a registration gets `indIEDest` 1 and no `IE`.
    const bool statesRegistration = form == HeaderForm::recovery && !customer.registration.empty();
    dest.add("indIEDest", statesRegistration ? "1" : "9");
    if (statesRegistration && taxNumber->isNamed("CNPJ")) {
        dest.addOptional("IE", registrationDigits(customer.registration));
    }
    return dest;
}

/// The authority wants payments that add up to the note exactly. What was paid beyond it (interest, services billed
/// apart) is left out, and what was settled without a receivable (goods given back) becomes a payment of no kind.
std::vector<Instalment> paymentsOf(const std::vector<Instalment>& instalments, Decimal noteValue) {
    std::vector<Instalment> payments;
    Decimal owed = noteValue;
    for (Instalment instalment : instalments) {
        // Each payment is cut to what is still owed: for a note of 50.00, payments of 30.00 and
        // 24.00 become 30.00 and 20.00. Once nothing is owed, later ones fall to zero and are
        // dropped.
        instalment.valor = std::min(instalment.valor, owed);
        owed -= instalment.valor;
        if (instalment.valor > 0) payments.push_back(instalment);
    }
    // A single missing cent is taken for rounding and added to the last payment: 30.00 and 19.99
    // become 30.00 and 20.00. A larger gap becomes a payment of its own.
    if (owed == oneCent && !payments.empty()) {
        payments.back().valor += owed;
    } else if (owed > 0 || payments.empty()) {
        // Also reached for a note worth nothing, so the list is never empty and callers may use
        // `back`.
        payments.push_back({.valor = owed});
    }
    return payments;
}

// A number or brand that is not in the expected form is left out instead of being refused. Empty
// card data still gives a group with `tpIntegra`.
Element cardGroup(const CardData& card) {
    const std::string acquirer = digitsOnly(card.acquirerCnpj);
    Element group{"card"};
    group.add("tpIntegra", "2")
        .addIf(isDigits(acquirer, 14), "CNPJ", acquirer)
        .addIf(isDigits(trim(card.brand), 2), "tBand", trim(card.brand))
        .addOptional("cAut", fiscalText(card.authorisation));
    return group;
}

Element payment(const Note& note, Decimal noteValue, Dialect dialect) {
    std::vector<Instalment> payments = paymentsOf(note.instalments, noteValue);
    // The change is added to the last payment because `vTroco` states it separately: for a note of
    // 50.00 with 10.00 change, 60.00 is paid and 10.00 given back.
    payments.back().valor += note.header.troco;

    const bool statesCards = dialect == Dialect::component && note.settings.cardsApart;
    Element pag{"pag"};
    for (const Instalment& paid : payments) {
        Element detail = paymentDetail(paid.tpnfce, paid.valor);
        if (statesCards && paid.isByCard()) detail.add(cardGroup(note.card.value_or(CardData{})));
        pag.add(std::move(detail));
    }
    // In the file, `</pag>` follows the change on its line.
    pag.add(Element{"vTroco", money(note.header.troco)}.lineStyle(xml::LineStyle::runOn));
    return pag;
}

std::string buyerCpf(const Header& header) {
    return header.cpf_cli.empty() ? "" : " CPF:" + header.cpf_cli;
}

std::string lineRemarks(const Note& note) {
    const Header& header = note.header;
    // In this dialect the buyer is named only if both name and address are there; otherwise the
    // messages stand alone.
    if (header.nome.empty() || header.obsc.empty()) return messagesOf(note);
    return messagesOf(note) + "Nome:" + header.nome + buyerCpf(header) + " Endereco:" + header.obsc;
}

std::string componentRemarks(const Note& note, const AccessKey& key) {
    const Header& header = note.header;
    std::string buyer;
    if (!header.nome.empty()) {
        // Without an address the result is "Nome:ANA// CPF:" with the number and a closing "//";
        // with one, " Endereco:" and the address take the place of that closing mark.
        buyer = "Nome:" + header.nome + "//" + buyerCpf(header);
        if (!header.obsc.empty()) {
            buyer += " Endereco:" + header.obsc;
        } else if (!header.cpf_cli.empty()) {
            buyer += "//";
        }
    }
    // For this state the notice goes first and the buyer moves behind the messages.
    if (key.stateCode == rioDeJaneiro) return std::string{rioConsumerNotice} + messagesOf(note) + buyer;
    return buyer + messagesOf(note);
}

void addClosingTexts(Element& infNFe, const Note& note, const Header& header, const AccessKey& key, Dialect dialect) {
    const std::string seller = " Vend:" + header.vendedor;
    if (dialect == Dialect::component) {
        infNFe.add(additionalGroup(header, componentRemarks(note, key) + seller))
            .addOptional(softwareHouseGroup(note.settings.softwareHouse));
        return;
    }
    Element infAdic = additionalGroup(header, lineRemarks(note) + seller);
    addEmailObservations(infAdic, note.customer);
    infNFe.add(std::move(infAdic));
}

Result<Draft> build(const Note& note, Dialect dialect, HeaderForm form) {
    const auto key = checkHeader(note, Model::nfce);
    if (!key) return key.error();
    Draft draft{.header = note.header, .items = recomputedItems(note, Model::nfce)};
    // The lines are made from a copy, so the draft keeps the recomputed items as they were before
    // returns were taken off.
    const auto lines = nfceLines(note, draft.items);
    if (!lines) return lines.error();
    const Totals totals = totalsOf(*lines);

    Header& header = draft.header;
    const bool keepsOwnReason = header.isReversal() && !header.just.empty();
    // A reversal with a reason of its own keeps it, even under an offline key.
    if (key->emission == offlineEmission && form == HeaderForm::present && !keepsOwnReason) header.just = offlineReason;
    // Must follow the assignment above: an offline reversal without a reason has just been given
    // one in the present form, so it is not refused here.
    if (header.isReversal() && header.just.empty()) return missingJustification();
    if (header.datal.empty()) header.datal = header.data;
    // With no ICMS base the header keeps the figure it came with.
    if (totals.icms.base > 0) header.basecal = totals.icms.base;

    Element infNFe = noteElement(*key);
    infNFe.add(identification(note, *key, form)).add(emitterGroup(note, dialect)).addOptional(recipient(note, form));
    addItemGroups(infNFe, note, *lines, *key, dialect);
    infNFe.add(totalGroup(totals, false, header.data))
        .add(transportGroup(header.fret_p.empty() ? "9" : header.fret_p, {}, volumesGroup(header, header.quant_esp)))
        .add(payment(note, totals.noteValue(), dialect));
    addClosingTexts(infNFe, note, header, *key, dialect);
    draft.xml = documentText(std::move(infNFe), dialect);
    return draft;
}

}  // namespace

Result<Draft> buildNfce(const Note& note, Dialect dialect) {
    return build(note, dialect, HeaderForm::present);
}

// The offline reason is not put into this draft's header, even if the key is an offline one.
Result<Draft> buildRecoveryNfce(const Note& note) {
    return build(note, Dialect::lines, HeaderForm::recovery);
}

}  // namespace orvak::documents
