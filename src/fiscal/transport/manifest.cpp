/*
 * Turns a filled Manifest into the unsigned MDF-e text, or into a refusal with the operator's
 * message. buildManifest runs check and then totals first, because these two can fail; the group
 * builders after them return plain elements and rely on what check has established. Each builder
 * reads the same const Manifest and hands back its own element, which buildManifest appends in the
 * sequence that the layout prescribes. No state is kept between calls.
 */
#include "fiscal/transport/manifest.h"

#include <algorithm>
#include <map>

#include "fiscal/documents/builders/fields.h"
#include "fiscal/documents/builders/header_groups.h"
#include "fiscal/transport/document_text.h"
#include "platform/base/format.h"
#include "platform/base/text.h"

namespace orvak::transport {

using documents::fiscalText;
using xml::Element;

namespace {

/// The offset that the manifests have always carried.
constexpr std::string_view manifestOffset = "-02:00";
constexpr std::string_view noPortAgent = "0000000000000000";
// Integer digits allowed to each total. They agree with the masks in askLoad: 99,999,999.99 has
// eight before the point, 99,999.9999 has five and 9999 has four, so a change here needs the same
// change there.
constexpr int cargoValueIntegers = 8;
constexpr int weightIntegers = 5;
constexpr int countDigits = 4;

Element identification(const Manifest& manifest) {
    const std::string issued = stamp(manifest.issued, manifestOffset);
    const Trip& trip = manifest.trip;
    // One flag chooses both the code and the name of the loading town, so the two cannot come from
    // different towns.
    const bool ownTown = isBlank(trip.loadingTown);
    Element ide{"ide"};
    // The numbering fields come from the key that also forms the Id, so they agree with it. For
    // key 32261211222333000181580010000000071700000005, serie is 1 and nMDF is 7, both without
    // leading zeros, cMDF is 70000000 and cDV is the last digit, 5.
    ide.add("cUF", manifest.key.stateCode)
        .add("tpAmb", manifest.tpamb)
        .add("tpEmit", manifest.tpemit)
        .add("tpTransp", "2")
        .add("mod", "58")
        .add("serie", std::to_string(manifest.key.series))
        .add("nMDF", std::to_string(manifest.key.number))
        .add("cMDF", manifest.key.code)
        .add("cDV", right(manifest.key.text(), 1))
        .add("modal", "1")
        .add("dhEmi", issued)
        .add("tpEmis", std::string(1, manifest.key.emission))
        .add("procEmi", "0")
        .add("verProc", "1.00")
        .add("UFIni", trip.startState)
        .add("UFFim", trip.endState);
    ide.group("infMunCarrega")
        .add("cMunCarrega", ownTown ? manifest.emitterTown : trim(trip.loadingTown))
        .add("xMunCarrega", fiscalText(ownTown ? manifest.emitter.address.city : trip.loadingTownName));
    // Crossed states keep the order of the trip, one infPercurso each; blank entries leave no
    // empty group.
    for (const std::string& state : trip.statesCrossed) {
        if (!isBlank(state)) ide.group("infPercurso").add("UFPer", trim(state));
    }
    // The start of the trip repeats the issue stamp. It stands after the route groups because the
    // layout fixes the sequence.
    ide.add("dhIniViagem", issued);
    return ide;
}

Element emitter(const Manifest& manifest) {
    const documents::Address& address = manifest.emitter.address;
    const std::string number = isBlank(address.number) ? "S/N" : fiscalText(address.number);
    Element emit = emitterGroup(manifest.emitter, manifest.emitterTown, number);
    // The result of find is used at once, so emitterGroup must have made the enderEmit group.
    emit.find("enderEmit")->addOptional("email", trim(manifest.email));
    return emit;
}

/// The operation's code belongs with whoever answers for it: the emitter.
Element roadModal(const Manifest& manifest) {
    const Vehicle& vehicle = manifest.vehicle;
    Element rodo{"rodo"};
    Element& antt = rodo.group("infANTT");
    antt.addOptional("RNTRC", trim(vehicle.rntrc));
    if (!isBlank(vehicle.ciot)) {
        antt.group("infCIOT").add("CIOT", trim(vehicle.ciot)).add("CNPJ", digitsOnly(manifest.emitter.cnpj));
    }
    Element& traction = rodo.group("veicTracao");
    traction.add("placa", trim(vehicle.placa)).add("tara", std::to_string(leadingInteger(trim(vehicle.tara))));
    traction.group("condutor").add("xNome", fiscalText(manifest.driver.name)).add("CPF", manifest.driver.cpf);
    traction.add("tpRod", vehicle.tprod).add("tpCar", vehicle.tpcar).add("UF", vehicle.uf);
    rodo.add("codAgPorto", noPortAgent);
    Element infModal{"infModal"};
    infModal.set("versaoModal", "3.00").add(std::move(rodo));
    return infModal;
}

/// One group for each unloading town, by its code; the documents of a town keep their order.
Element documentsGroup(const Manifest& manifest) {
    const bool consignments = manifest.carriesConsignments();
    // The map sorts towns by code, whatever the order of the documents. With documents for
    // 3205309, 3201209 and 3205309, the group of 3201209 comes first with the second document,
    // then 3205309 with the first and third.
    std::map<std::string, Element> towns;
    for (const CarriedDocument& carried : manifest.documents) {
        // The trimmed code is the key, so padding cannot split a town in two. The town's code and
        // name are written only when its group is new, which makes the first document's townName
        // the one that counts.
        auto [town, added] = towns.try_emplace(trim(carried.town), "infMunDescarga");
        if (added) {
            town->second.add("cMunDescarga", trim(carried.town)).add("xMunDescarga", fiscalText(carried.townName));
        }
        // The manifest's tpemit decides the tag for the whole list, not the model inside each key.
        if (consignments) {
            town->second.group("infCTe").add("chCTe", carried.key);
        } else {
            town->second.group("infNFe").add("chNFe", carried.key);
        }
    }
    Element infDoc{"infDoc"};
    for (auto& [code, town] : towns) infDoc.add(std::move(town));
    return infDoc;
}

// Formats the three amounts before building anything, so the first that does not fit is returned
// as the error and no partial group exists. The count is the declared one, not the size of the
// document list.
Result<Element> totals(const Manifest& manifest) {
    const auto count = fixedAmount(manifest.count, 0, countDigits, "Quantidade de documentos");
    if (!count) return count.error();
    const auto value = fixedAmount(manifest.cargoValue, 2, cargoValueIntegers, "Valor da carga");
    if (!value) return value.error();
    const auto weight = fixedAmount(manifest.weight, 4, weightIntegers, "Peso bruto da carga");
    if (!weight) return weight.error();
    Element tot{"tot"};
    tot.add(manifest.carriesConsignments() ? "qCTe" : "qNFe", *count)
        .add("vCarga", *value)
        .add("cUnid", manifest.unit)
        .add("qCarga", *weight);
    return tot;
}

// Stops at the first failure, so the operator gets one message at a time. Codes and states are
// tested here for form only, not looked up in a table.
Result<void> check(const Manifest& manifest) {
    if (isBlank(manifest.vehicle.cint) || isBlank(manifest.vehicle.placa)) {
        return refusal("Veículo não cadastrado: cadastre-o na página Dados do Veiculo");
    }
    if (isBlank(manifest.driver.name) || !documents::isDigits(manifest.driver.cpf, 11)) {
        return refusal("Motorista não cadastrado ou com CPF incompleto: " + manifest.driver.cpf);
    }
    if (manifest.documents.empty()) return refusal("MDF-e sem documentos");
    for (const CarriedDocument& carried : manifest.documents) {
        if (!isWholeKey(carried.key)) return refusal("Chave de acesso inválida: " + carried.key);
        // The town is trimmed just as documentsGroup trims it, so the text tested is the text
        // written.
        if (!documents::isDigits(trim(carried.town), 7))
            return refusal("Município de descarga inválido: " + carried.key);
    }
    if (isBlank(manifest.trip.startState) || isBlank(manifest.trip.endState)) {
        return refusal("Informe a UF de início e a UF de fim do percurso");
    }
    return {};
}

}  // namespace

Result<std::string> buildManifest(const Manifest& manifest) {
    if (const auto checked = check(manifest); !checked) return checked.error();
    const auto tot = totals(manifest);
    if (!tot) return tot.error();
    Element info{"infMDFe"};
    info.set("versao", "3.00").set("Id", "MDFe" + manifest.key.text());
    info.add(identification(manifest))
        .add(emitter(manifest))
        .add(roadModal(manifest))
        .add(documentsGroup(manifest))
        .add(*tot);
    // The group is left out when the cleaned remarks are empty, and it must stay after tot, where
    // the layout expects it.
    if (const std::string remarks = fiscalText(manifest.trip.remarks, 5000); !remarks.empty()) {
        info.group("infAdic").add("infCpl", remarks);
    }
    return documentText(documentRoot("MDFe", mdfeNamespace, std::move(info)));
}

}  // namespace orvak::transport
