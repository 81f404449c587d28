/*
 * Draws a fiscal document as a plain text page and turns that into a PDF. `drawDanfe` cuts the
 * main group of a known kind out of the XML, parses it, and lets the matching function add its
 * lines to one shared list. The protocol is passed separately, because it stands in another group,
 * outside the one parsed. A kind that is absent parses to nothing and is skipped, so XML of no
 * known kind still yields a page with the heading and key line.
 */
#include "peers/danfe.h"

#include "peers/papers.h"
#include "platform/base/encoding.h"
#include "platform/base/format.h"
#include "platform/base/picture.h"
#include "platform/base/text.h"
#include "platform/print/text_pdf.h"
#include "platform/xml/reader.h"

namespace orvak::peers {
namespace {

using Lines = std::vector<std::string>;
using xml::Element;

constexpr std::size_t pageWidth = 80;

std::string amount(const Element& element, std::string_view path) {
    return formatAmount(Decimal::leading(element.textOf(path)));
}

void addParty(Lines& lines, std::string_view role, const Element* party) {
    // Some documents have no such party, such as a consumer's note without a recipient.
    if (party == nullptr) return;
    lines.push_back(format("{}: {}", role, party->textOf("xNome")));
    // A party has either a CNPJ or a CPF and the other reads as empty, so joining them prints the
    // one it has. The town and state are searched for by name because the address group is named
    // differently for each role.
    lines.push_back(format("  CNPJ/CPF {}{}  {} {}", party->textOf("CNPJ"), party->textOf("CPF"),
                           party->searchText("xMun"), party->searchText("UF")));
}

void addNote(Lines& lines, const Element& note, const std::string& protocol) {
    // Model 65 is the consumer's note, and any other model is headed as an NF-e.
    lines.push_back(format("{} numero {}  serie {}  emitida em {}", note.textOf("ide/mod") == "65" ? "NFC-e" : "NF-e",
                           note.textOf("ide/nNF"), note.textOf("ide/serie"), note.textOf("ide/dhEmi")));
    lines.push_back(protocol.empty() ? "PENDENTE DE AUTORIZACAO" : "Protocolo de autorizacao: " + protocol);
    addParty(lines, "Emitente", note.find("emit"));
    addParty(lines, "Destinatario", note.find("dest"));

    const auto addRow = [&](auto... cells) {
        // The widths and the four spaces between them add up to 80, the page width. The first two
        // columns are cut to fit, while the amounts are only padded: a longer amount pushes the
        // row past the edge rather than lose digits.
        lines.push_back(format("{:14.14} {:31.31} {:>10} {:>10} {:>11}", cells...));
    };
    lines.push_back(repeat("-", pageWidth));
    addRow("Codigo", "Descricao", "Quantidade", "Unitario", "Total");
    for (const Element* item : note.findAll("det/prod")) {
        addRow(item->textOf("cProd"), item->textOf("xProd"), amount(*item, "qCom"), amount(*item, "vUnCom"),
               amount(*item, "vProd"));
    }
    lines.push_back(repeat("-", pageWidth));
    lines.push_back(padLeft("Desconto " + amount(note, "total/ICMSTot/vDesc"), pageWidth));
    lines.push_back(padLeft("TOTAL R$ " + amount(note, "total/ICMSTot/vNF"), pageWidth));
}

void addEvent(Lines& lines, const Element& event, const std::string& protocol) {
    lines.push_back(format("EVENTO: {} numero {}, em {}", event.searchText("descEvento"), event.textOf("nSeqEvento"),
                           event.textOf("dhEvento")));
    // There is no wording for a pending event: without a protocol, the label stands alone.
    lines.push_back("Protocolo do evento: " + protocol);
    // A cancellation carries `xJust` and a correction letter `xCorrecao`, so joining them gives
    // whichever is there.
    for (const std::string& line : wrapWords(event.searchText("xJust") + event.searchText("xCorrecao"), pageWidth)) {
        lines.push_back(line);
    }
}

void addDocuments(Lines& lines, const Element& info) {
    for (const Element* town : info.findAll("infDoc/infMunDescarga")) {
        lines.push_back(format("Descarga em {} ({})", town->textOf("xMunDescarga"), town->textOf("cMunDescarga")));
        // Takes all children of the town, since notes and consignments sit in groups of different
        // names. The town's own code and name have no key inside and fall out at the check for an
        // empty one.
        for (const Element* carried : town->findAll("*")) {
            if (const std::string key = carried->textOf("chNFe") + carried->textOf("chCTe"); !key.empty()) {
                lines.push_back("  " + key);
            }
        }
    }
}

void addManifest(Lines& lines, const Element& manifest, const std::string& protocol) {
    lines.push_back(format("DAMDFE - MDF-e numero {}  serie {}  emitido em {}", manifest.textOf("ide/nMDF"),
                           manifest.textOf("ide/serie"), manifest.textOf("ide/dhEmi")));
    lines.push_back(protocol.empty() ? "PENDENTE DE AUTORIZACAO" : "Protocolo de autorizacao: " + protocol);
    addParty(lines, "Emitente", manifest.find("emit"));
    lines.push_back(format("Percurso: {} a {}", manifest.textOf("ide/UFIni"), manifest.textOf("ide/UFFim")));
    // Searched for at any depth, as the vehicle lies inside the group for the mode of transport. A
    // manifest without one just goes without this line.
    const Element* traction = manifest.search("veicTracao");
    if (traction != nullptr) {
        lines.push_back(
            format("Veiculo {}  Condutor {}", traction->textOf("placa"), traction->textOf("condutor/xNome")));
    }
    lines.push_back(repeat("-", pageWidth));
    addDocuments(lines, manifest);
    lines.push_back(repeat("-", pageWidth));
    lines.push_back(padLeft("Valor da carga R$ " + amount(manifest, "tot/vCarga"), pageWidth));
}

void addConsignment(Lines& lines, const Element& consignment, const std::string& protocol) {
    lines.push_back(format("DACTE - CT-e numero {}  serie {}  emitido em {}", consignment.textOf("ide/nCT"),
                           consignment.textOf("ide/serie"), consignment.textOf("ide/dhEmi")));
    lines.push_back(protocol.empty() ? "PENDENTE DE AUTORIZACAO" : "Protocolo de autorizacao: " + protocol);
    addParty(lines, "Emitente", consignment.find("emit"));
    addParty(lines, "Remetente", consignment.find("rem"));
    addParty(lines, "Destinatario", consignment.find("dest"));
    lines.push_back(repeat("-", pageWidth));
    // Here the notes carry their key in `chave`, not in `chNFe` as in a manifest.
    for (const Element* carried : consignment.findAll("infCTeNorm/infDoc/infNFe")) {
        lines.push_back("NF-e " + carried->textOf("chave"));
    }
    lines.push_back(repeat("-", pageWidth));
    lines.push_back(padLeft("Valor da prestacao R$ " + amount(consignment, "vPrest/vTPrest"), pageWidth));
}

}  // namespace

std::string documentKeyIn(std::string_view xml) {
    // The document's own Id must be tried before the named keys below: a manifest lists its
    // consignments by `chCTe`, and one of those would otherwise pass for its own key.
    for (const char* info : {"infCte", "infMDFe"}) {
        if (const Result<Element> document = xml::parse(partOf(xml, info))) {
            // The Id is the key with letters in front, such as CTe or MDFe, and only the digits
            // are kept.
            return digitsOnly(document->attribute("Id"));
        }
    }
    // Reached by events, which have no main group of these kinds and name the document they
    // concern. What is neither consignment nor manifest falls through to the note's key.
    for (const char* named : {"chCTe", "chMDFe"}) {
        if (const std::string key = valueIn(xml, named); !key.empty()) return key;
    }
    return keyIn(xml).digits;
}

std::string drawDanfe(std::string_view xml) {
    Lines lines{padCenter("DOCUMENTO AUXILIAR - SEM VALOR FISCAL", pageWidth), repeat("=", pageWidth),
                "Chave de acesso: " + documentKeyIn(xml)};
    // A transport document lists its notes in groups of the same name.
    const bool isTransport = !partOf(xml, "infMDFe").empty() || !partOf(xml, "infCte").empty();
    // The empty text fails to parse, which skips this section. Without it, the first note listed
    // in a manifest would be drawn as if it were the document.
    if (const Result<Element> note = xml::parse(isTransport ? "" : partOf(xml, "infNFe"))) {
        addNote(lines, *note, valueIn(partOf(xml, "protNFe"), "nProt"));
    }
    if (const Result<Element> manifest = xml::parse(partOf(xml, "infMDFe"))) {
        addManifest(lines, *manifest, valueIn(partOf(xml, "protMDFe"), "nProt"));
    }
    if (const Result<Element> consignment = xml::parse(partOf(xml, "infCte"))) {
        addConsignment(lines, *consignment, valueIn(partOf(xml, "protCTe"), "nProt"));
    }
    // An event's answer has an `infEvento` of its own, so the request must come first in the XML
    // for its description and text to be found.
    if (const Result<Element> event = xml::parse(partOf(xml, "infEvento"))) {
        // The protocol is read from the answer alone, because a cancellation request also holds an
        // `nProt`, that of the note it cancels. The answer's group is named by the kind of
        // document, and the names that don't occur add nothing.
        const std::string answer =
            partOf(xml, "retEvento") + partOf(xml, "retEventoCTe") + partOf(xml, "retEventoMDFe");
        addEvent(lines, *event, valueIn(answer, "nProt"));
    }
    // The change to Windows-1252 comes last, after the lines have been cut, wrapped and padded.
    return print::textToPdf(toWindows1252(join(lines, "\r\n")));
}

}  // namespace orvak::peers
