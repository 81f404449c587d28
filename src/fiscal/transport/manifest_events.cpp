/*
 * Builds the unsigned XML of an MDF-e's cancellation or closing. buildManifestEvent writes the
 * head that both kinds share, detail adds the body that differs, and typeOf supplies the code that
 * ties the Id to tpEvento.
 */
#include "fiscal/transport/manifest_events.h"

#include "fiscal/transport/document_text.h"
#include "platform/base/text.h"

namespace orvak::transport {

using xml::Element;

namespace {

constexpr std::string_view eventOffset = "-02:00";
constexpr std::string_view sequence = "1";
constexpr std::string_view justification = "Emissao indenvida do MDFe";

Element detail(const ManifestEvent& event) {
    Element detEvento{"detEvento"};
    detEvento.set("versaoEvento", "3.00");
    if (event.kind == ManifestEventKind::cancellation) {
        detEvento.group("evCancMDFe")
            .add("descEvento", "Cancelamento")
            .add("nProt", trim(event.protocol))
            .add("xJust", justification);
    } else {
        // Reached for any kind but cancellation. Only this branch reads town, so a cancellation
        // may leave it empty; dtEnc takes its day from the same moment as dhEvento.
        detEvento.group("evEncMDFe")
            .add("descEvento", "Encerramento")
            .add("nProt", trim(event.protocol))
            .add("dtEnc", event.at.date.iso())
            .add("cUF", event.stateCode)
            .add("cMun", event.town);
    }
    return detEvento;
}

}  // namespace

std::string_view typeOf(ManifestEventKind kind) {
    return kind == ManifestEventKind::cancellation ? "110111" : "110112";
}

std::string buildManifestEvent(const ManifestEvent& event) {
    const std::string_view type = typeOf(event.kind);
    Element info{"infEvento"};
    // Two letters, six digits of type, the 44 of the key and a two-digit sequence make 54
    // characters. The fixed "0" pads a one-digit sequence only, and eventStem in the issuing code
    // repeats the same "01".
    info.set("Id", "ID" + std::string{type} + event.key + "0" + std::string{sequence});
    info.add("cOrgao", event.stateCode.empty() ? "32" : event.stateCode)
        .add("tpAmb", event.tpamb)
        .add("CNPJ", digitsOnly(event.cnpj))
        .add("chMDFe", event.key)
        .add("dhEvento", stamp(event.at, eventOffset))
        .add("tpEvento", type)
        .add("nSeqEvento", sequence)
        .add(detail(event));
    Element root = documentRoot("eventoMDFe", mdfeNamespace, std::move(info));
    root.set("versao", "3.00");
    return eventText(root);
}

}  // namespace orvak::transport
