/*
 * Turns a Consignment into the XML text of a CT-e, or into a refusal with the operator's message.
 * buildConsignment runs check first; the builders after it index and parse the document keys
 * without asking again, so they depend on that order. The groups are then appended in the sequence
 * that the layout prescribes: identification, emitter, parties, price, taxes and body. A builder
 * that can fail returns a Result, and the first failure ends the build, so no partial text gets
 * out.
 */
#include "fiscal/transport/consignment.h"

#include <algorithm>

#include "fiscal/documents/builders/fields.h"
#include "fiscal/documents/builders/header_groups.h"
#include "fiscal/transport/document_text.h"
#include "platform/base/format.h"
#include "platform/base/text.h"

namespace orvak::transport {

using documents::fiscalText;
using documents::isDigits;
using xml::Element;

namespace {

constexpr std::string_view brazil = "1058";
constexpr std::size_t componentWidth = 15;
constexpr std::size_t productWidth = 60;
constexpr std::size_t measureWidth = 20;
// Digits before the decimal mark, as handed to fixedAmount. Eight with two decimals match the
// dialog's 99,999,999.99, and five with four decimals match its 99,999.9999.
constexpr int amountIntegers = 8;
constexpr int quantityIntegers = 5;
/// The sender pays, and takes the service.
constexpr std::string_view paid = "0";
constexpr std::string_view senderTakes = "0";

// The enumerators are characters, so the cast yields the digit itself: substitute gives "3".
// Formatting the value as a number would give "51".
std::string kindCode(ConsignmentKind kind) {
    return std::string(1, static_cast<char>(kind));
}

// An exemption typed in any case, such as "isento", goes out in capitals; other text is reduced by
// registrationDigits and may end up empty.
std::string digitsOrIsento(std::string_view registration) {
    return equalIgnoringCase(trim(registration), "ISENTO") ? "ISENTO" : documents::registrationDigits(registration);
}

/// Where the service ends: with whoever is to get the cargo, else with the sender.
const Party& destinationOf(const Consignment& consignment) {
    // The recipient comes before the receiver. The result refers into the consignment, so it must
    // not outlive it.
    for (const Party* party : {&consignment.recipient, &consignment.receiver}) {
        if (!party->isMissing()) return *party;
    }
    return consignment.sender;
}

Element identification(const Consignment& consignment) {
    const documents::Address& home = consignment.emitter.address;
    const std::string homeTown = fiscalText(home.city);
    const Party& destination = destinationOf(consignment);
    // An operation without text still gets a natOp: with cfop "6353" it reads "CFOP 6353".
    const std::string operation = fiscalText(consignment.operation);
    Element ide{"ide"};
    ide.add("cUF", consignment.key.stateCode)
        .add("cCT", consignment.key.code)
        .add("CFOP", consignment.cfop)
        .add("natOp", operation.empty() ? "CFOP " + consignment.cfop : operation)
        .add("forPag", paid)
        .add("mod", "57")
        .add("serie", std::to_string(consignment.key.series))
        .add("nCT", std::to_string(consignment.key.number))
        .add("dhEmi", stamp(consignment.issued))
        .add("tpImp", "1")
        .add("tpEmis", std::string(1, consignment.key.emission))
        .add("cDV", right(consignment.key.text(), 1))
        .add("tpAmb", consignment.tpamb)
        .add("tpCTe", kindCode(consignment.kind))
        .add("procEmi", "0")
        .add("verProc", "3.0")
        .add("cMunEnv", consignment.emitterTown)
        .add("xMunEnv", homeTown)
        .add("UFEnv", home.state)
        .add("modal", "01")
        .add("tpServ", consignment.tpserv)
        .add("cMunIni", consignment.emitterTown)
        .add("xMunIni", homeTown)
        .add("UFIni", home.state)
        .add("cMunFim", destination.town)
        .add("xMunFim", fiscalText(destination.address.city))
        .add("UFFim", destination.address.state)
        .add("retira", "0");
    // Added last because this group follows retira in the layout.
    ide.group("toma03").add("toma", senderTakes);
    return ide;
}

Element emitter(const Consignment& consignment) {
    const documents::Address& address = consignment.emitter.address;
    // The integer that the typed house number starts with is what is sent, so "120 B" goes as
    // "120".
    const std::string number = std::to_string(leadingInteger(trim(address.number)));
    Element emit = emitterGroup(consignment.emitter, consignment.emitterTown, number);
    // The result of find is dereferenced at once, which relies on emitterGroup having made an
    // enderEmit.
    emit.find("enderEmit")->addOptional("fone", documents::phoneDigits(address.phone));
    return emit;
}

/// The groups of the parties differ in their names, and in whether they take a trade name or a registration.
struct PartyForm {
    // The group and address are element names; the caption appears in refusals, to tell the
    // operator which party is wrong.
    std::string_view group;
    std::string_view address;
    std::string_view caption;
    bool tradeName = false;
    // When true, IE is written even if it is empty; when false, it is left out unless there is
    // something to put in it.
    bool requiresRegistration = true;
};

constexpr PartyForm senderForm{"rem", "enderReme", "remetente", true};
constexpr PartyForm expeditorForm{"exped", "enderExped", "expedidor"};
constexpr PartyForm receiverForm{"receb", "enderReceb", "recebedor"};
// The one form with an optional registration, since the recipient of the cargo may be a person
// without any.
constexpr PartyForm recipientForm{"dest", "enderDest", "destinatário", false, false};

// Length alone decides after punctuation is stripped: "44.555.666/0001-81" leaves 14 digits and
// becomes a CNPJ, 11 digits become a CPF, and any other count is refused with the party's name.
Result<Element> taxNumberOf(const Party& party, const PartyForm& form) {
    const std::string digits = digitsOnly(party.taxNumber);
    if (digits.size() == 14) return Element{"CNPJ", digits};
    if (digits.size() == 11) return Element{"CPF", digits};
    return refusal(format("CNPJ ou CPF inválido no {}: {}", form.caption, party.name));
}

// A wrong tax number or town refuses the whole CT-e. The phone and postal code are softer: they
// are left out when they hold nothing usable.
Result<Element> partyGroup(const Party& party, const PartyForm& form) {
    const auto taxNumber = taxNumberOf(party, form);
    if (!taxNumber) return taxNumber.error();
    if (!isDigits(trim(party.town), 7))
        return refusal(format("Município inválido no {}: {}", form.caption, party.name));
    const documents::Address& address = party.address;
    const std::string registration = digitsOrIsento(party.registration);
    // Kept as bare digits, so "01310-100" becomes "01310100". Fewer or more than eight digits
    // leave CEP out below.
    const std::string postalCode = digitsOnly(address.postalCode);
    // A party without a trade name lends its own name, so xFant has text whenever the form asks
    // for it.
    const std::string tradeName = fiscalText(isBlank(party.tradeName) ? party.name : party.tradeName);
    Element group{form.group};
    group.add(*taxNumber);
    if (form.requiresRegistration || !registration.empty()) group.add("IE", registration);
    group.add("xNome", fiscalText(party.name))
        .addIf(form.tradeName, "xFant", tradeName)
        .addOptional("fone", documents::phoneDigits(address.phone));
    group.group(form.address)
        .add("xLgr", fiscalText(address.street))
        .add("nro", "0")
        .add("xBairro", fiscalText(address.district))
        .add("cMun", trim(party.town))
        .add("xMun", fiscalText(address.city))
        .addIf(isDigits(postalCode, 8), "CEP", postalCode)
        .add("UF", address.state)
        .add("cPais", brazil);
    return group;
}

// The caption is the element's name and also what fixedAmount is given to name the value, so a
// refusal points at the field concerned.
Result<Element> amount(Decimal value, std::string_view caption) {
    auto text = fixedAmount(value, 2, amountIntegers, caption);
    if (!text) return text.error();
    return Element{caption, *text};
}

Result<Element> price(const Consignment& consignment) {
    Element vPrest{"vPrest"};
    // The order of the pairs is the order of the elements: vTPrest, then vRec, both ahead of Comp.
    for (const auto& [name, value] : {std::pair{"vTPrest", consignment.vtprest}, {"vRec", consignment.vrec}}) {
        const auto element = amount(value, name);
        if (!element) return element.error();
        vPrest.add(*element);
    }
    const auto component = amount(consignment.vcomp, "vComp");
    if (!component) return component.error();
    // The price has a single component, which is called FRETE when the dialog's name is blank. The
    // name is limited to componentWidth.
    const std::string name = fiscalText(isBlank(consignment.xnomefre) ? "FRETE" : consignment.xnomefre, componentWidth);
    vPrest.group("Comp").add("xNome", name).add(*component);
    return vPrest;
}

/// Outside the Simples Nacional, the group that the service's tax situation names, with the values of the dialog.
Element taxes(const Consignment& consignment) {
    Element icms{"ICMS"};
    const std::string cst = trim(consignment.cst);
    // Shared by situations 00 and 90, whose groups differ just in their name and CST.
    const auto taxed = [&](std::string_view group, std::string_view situation) {
        icms.group(group)
            .add("CST", situation)
            .add("vBC", documents::money(consignment.base))
            .add("pICMS", documents::money(consignment.aliicms))
            .add("vICMS", documents::money(consignment.icms));
    };
    // The regime is asked before the situation: a carrier with simples "1" gets ICMSSN even if its
    // cst reads "60".
    if (consignment.simples == "1") {
        icms.group("ICMSSN").add("indSN", "1");
    } else if (cst == "00") {
        taxed("ICMS00", "00");
    } else if (isOneOf(cst, {"40", "41", "51"})) {
        // Three situations share this group, so the CST written is the one held in the
        // consignment.
        icms.group("ICMS45").add("CST", cst);
    } else if (cst == "60") {
        icms.group("ICMS60")
            .add("CST", "60")
            .add("vBCSTRet", documents::money(consignment.basest))
            .add("vICMSSTRet", documents::money(consignment.sub))
            .add("pICMSSTRet", documents::money(consignment.alist));
    } else {
        // What matches no branch above, a blank cst included, is declared as 90 with the dialog's
        // base, rate and value.
        taxed("ICMS90", "90");
    }
    Element imp{"imp"};
    imp.add(std::move(icms));
    return imp;
}

Result<Element> cargo(const Consignment& consignment) {
    // Both figures are formatted before the group is begun, so a value that does not fit ends the
    // build here.
    const auto value = amount(consignment.vcarga, "vCarga");
    if (!value) return value.error();
    const auto quantity = fixedAmount(consignment.qcarga, 4, quantityIntegers, "qCarga");
    if (!quantity) return quantity.error();
    Element infCarga{"infCarga"};
    infCarga.add(*value).add("proPred", fiscalText(consignment.propred, productWidth));
    infCarga.group("infQ")
        .add("cUnid", trim(consignment.cunid))
        .add("tpMed", fiscalText(consignment.tpmed, measureWidth))
        .add("qCarga", *quantity);
    return infCarga;
}

/// A substitute names the CT-e that it replaces, and the document by which the taker annulled it.
Element substitution(const Consignment& consignment) {
    // Index 1 exists and its key parses, because checkDocuments demands three whole keys of a
    // substitute. The model is not fixed there: an annulling CT-e goes under tomaNaoICMS, any
    // other document under tomaICMS.
    const std::string& annulling = consignment.documents[1];
    const bool byConsignment = documents::AccessKey::parse(annulling)->model == documents::Model::cte;
    Element infCteSub{"infCteSub"};
    infCteSub.add("chCte", consignment.documents[0]);
    if (byConsignment) {
        infCteSub.group("tomaNaoICMS").add("refCteAnu", annulling);
    } else {
        infCteSub.group("tomaICMS").add("refNFe", annulling);
    }
    return infCteSub;
}

Result<Element> normalBody(const Consignment& consignment) {
    const auto infCarga = cargo(consignment);
    if (!infCarga) return infCarga.error();
    const bool substitutes = consignment.kind == ConsignmentKind::substitute;
    Element body{"infCTeNorm"};
    body.add(*infCarga);
    // This refers to a child inside body. Its last use comes before the next group is added; keep
    // it so, as growing the parent may move its children.
    Element& infDoc = body.group("infDoc");
    // The first two keys of a substitute are references, not cargo. With keys A, B, N1 and N2,
    // infDoc lists N1 and N2; a normal CT-e lists all its keys from row 0.
    for (std::size_t row = substitutes ? 2 : 0; row < consignment.documents.size(); ++row) {
        infDoc.group("infNFe").add("chave", consignment.documents[row]);
    }
    body.group("seg").add("respSeg", "0");
    Element& modal = body.group("infModal");
    modal.set("versaoModal", "2.00");
    const std::string rntrc = trim(consignment.rntrc);
    modal.group("rodo").add("RNTRC", rntrc).add("dPrev", consignment.dprev.iso()).add("lota", "0");
    // The substitution has to follow infModal, so it is added at the end and not where its keys
    // are skipped.
    if (substitutes) body.add(substitution(consignment));
    return body;
}

Result<Element> body(const Consignment& consignment) {
    // A complement or an annulment has no cargo and no road data, just the CT-e it refers to.
    // Index 0 exists because checkDocuments demands at least one key of every kind.
    if (consignment.kind == ConsignmentKind::complement) {
        return Element{"infCteComp", {Element{"chave", consignment.documents[0]}}};
    }
    if (consignment.kind == ConsignmentKind::annulment) {
        // The date beside the key is the issue date of this document, not that of the annulled
        // CT-e.
        return Element{"infCteAnu",
                       {Element{"chCte", consignment.documents[0]}, Element{"dEmi", consignment.issued.date.iso()}}};
    }
    return normalBody(consignment);
}

/// How many of the keys name other CT-e rather than carried notes.
std::size_t referencesOf(ConsignmentKind kind) {
    switch (kind) {
        case ConsignmentKind::normal:
            return 0;
        case ConsignmentKind::substitute:
            return 2;
        // Complement and annulment: each refers to one CT-e.
        default:
            return 1;
    }
}

bool carriesNotes(ConsignmentKind kind) {
    return kind == ConsignmentKind::normal || kind == ConsignmentKind::substitute;
}

Result<void> checkDocuments(const Consignment& consignment) {
    // Every key is tested before the counts, since the parse results further on are dereferenced
    // without a test.
    for (const std::string& key : consignment.documents) {
        if (!isWholeKey(key)) return refusal("Chave de acesso inválida: " + key);
    }
    const std::size_t references = referencesOf(consignment.kind);
    // The least count is 0 + 1 for a normal CT-e, 2 + 1 for a substitute and 1 + 0 for a
    // complement or an annulment.
    const std::size_t least = references + (carriesNotes(consignment.kind) ? 1 : 0);
    if (consignment.documents.size() < std::max<std::size_t>(least, 1)) {
        return refusal(references == 0 ? "CT-e sem nota fiscal transportada"
                                       : "Informe primeiro a chave do CT-e complementado, anulado ou substituído");
    }
    // The list is not empty here, as the count has just been checked. Just the first key must be a
    // CT-e; the second one of a substitute may also be an NF-e.
    if (references > 0 && documents::AccessKey::parse(consignment.documents.front())->model != documents::Model::cte) {
        return refusal("A primeira chave deve ser a do CT-e complementado, anulado ou substituído");
    }
    return {};
}

Result<void> check(const Consignment& consignment) {
    if (const auto documents = checkDocuments(consignment); !documents) return documents;
    if (consignment.sender.isMissing()) return refusal("Remetente inexistente!");
    // The carrier's registration and the delivery date are written in infModal, which only these
    // kinds have, so the others are not asked for them.
    if (carriesNotes(consignment.kind)) {
        const std::string rntrc = trim(consignment.rntrc);
        if (!isDigits(rntrc, 8) && rntrc != "ISENTO") return refusal("RNTRC inválido: informe os oito dígitos");
        if (consignment.dprev.empty()) return refusal("Data prevista da entrega inválida");
    }
    return {};
}

}  // namespace

// Either a name or a tax number makes a party present. It is then written, and partyGroup insists
// on a valid tax number and town.
bool Party::isMissing() const {
    return isBlank(name) && isBlank(taxNumber);
}

Result<std::string> buildConsignment(const Consignment& consignment) {
    if (const auto checked = check(consignment); !checked) return checked.error();
    Element info{"infCte"};
    info.set("versao", "2.00").set("Id", "CTe" + consignment.key.text());
    info.add(identification(consignment)).add(emitter(consignment));
    // The order of the table is the order of the groups in the document. The sender is sure to be
    // present, since check refused a consignment without one; the other three are skipped when
    // missing.
    const std::pair<const Party*, const PartyForm*> parties[] = {{&consignment.sender, &senderForm},
                                                                 {&consignment.expeditor, &expeditorForm},
                                                                 {&consignment.receiver, &receiverForm},
                                                                 {&consignment.recipient, &recipientForm}};
    for (const auto& [party, form] : parties) {
        if (party->isMissing()) continue;
        const auto group = partyGroup(*party, *form);
        if (!group) return group.error();
        info.add(*group);
    }
    const auto vPrest = price(consignment);
    if (!vPrest) return vPrest.error();
    info.add(*vPrest).add(taxes(consignment));
    const auto documentBody = body(consignment);
    if (!documentBody) return documentBody.error();
    info.add(*documentBody);
    return documentText(documentRoot("CTe", cteNamespace, std::move(info)));
}

}  // namespace orvak::transport
