/*
 * Prints stored quotes and sales: each print loads the document by its number, lays it out as
 * text, saves that as the station's print file and passes it to a PDF, WordPad, an editor or the
 * viewer. The print file must be saved before the hand-over, since the later steps are given the
 * station and not the text. The proposals also use the number as a file name and check it before
 * anything is written.
 */
#include "printing/named_prints.h"

#include "common/printer/hand_off.h"
#include "data/tables/forneced.h"
#include "data/tables/receber.h"
#include "platform/base/text.h"
#include "printing/hand_off.h"
#include "printing/profile_traits.h"
#include "printing/text/carried_pages.h"
#include "printing/text/weighed_order.h"

namespace orvak::printing {
namespace {

using common::Station;

constexpr int proposalPdfFont = 8;
constexpr std::string_view budgetDocument = "Orçamento";

// Shared by the three proposals; the wide quote calls loadQuote() directly and keeps the customer
// as loaded.
Document loadProposal(const Station& station, const std::string& nota) {
    Document quote = loadQuote(station, nota);
    takeCustomerOfFirstItem(station, quote);
    return quote;
}

// The switch for WordPad takes precedence: when it is on, the viewer is not reached.
void handOn(Station& station, std::string_view text) {
    common::savePrintFile(station, text);
    if (station.switches().envendausarwordpadparaimprimirnota) return common::openInWordPad(station);
    viewOrPrint(station, saleViewerTitle);
}

}  // namespace

// Number 0000031 gives PRO0000031.PDF. A refused name throws before the print file is replaced,
// and the PDF has to be converted before it can be opened.
void printProposal(Station& station, const std::string& nota, const ProposalTerms& terms) {
    const std::string pdf = "PRO" + trim(nota) + ".PDF";
    common::requireNumberedFileName(budgetDocument, nota, pdf).orThrow();
    common::savePrintFile(station, layOutProposal(loadProposal(station, nota), terms));
    common::convertToPdf(station, pdf, proposalPdfFont);
    common::openPdf(station, pdf, " GERANDO " + pdf);
}

// The copy is named by the bare number, without an extension.
void printWideProposal(Station& station, const std::string& nota) {
    common::requireNumberedFileName(budgetDocument, nota, trim(nota)).orThrow();
    common::savePrintFile(station, layOutWideProposal(loadProposal(station, nota)));
    common::copyToReadingFolder(station, trim(nota));
    common::openInWordPad(station);
}

void printSecondProposal(Station& station, const std::string& nota) {
    common::requireNumberedFileName(budgetDocument, nota, trim(nota)).orThrow();
    common::savePrintFile(station, layOutSecondProposal(loadProposal(station, nota)));
    const os::Path copy = common::copyToReadingFolder(station, trim(nota));
    // With this trait the editor gets the copy, and the print ends without WordPad or the
    // question.
    if (station.has(trait::proposalOpensInEditor)) return common::openInEditor(station, copy);
    common::openInWordPad(station);
    if (station.ask("Imprimir Orçamento?" + spaces(38), common::Proposed::no)) viewOrPrint(station, "Nota Orçamento");
}

void printWeighedOrderTwice(Station& station, const std::string& nota) {
    handOn(station, layOutWeighedOrder(loadSale(station, nota, ItemOrder::asEntered), WeighedLayout::lestrami));
}

void printWeighedOrder(Station& station, const std::string& nota) {
    handOn(station, layOutWeighedOrder(loadSale(station, nota, ItemOrder::asEntered), WeighedLayout::melvor));
}

void printWideQuote(Station& station, const std::string& nota) {
    const tables::Table suppliers = station.open(data::forneced::table);
    const auto supplierName = [&](const std::string& code) {
        // A supplier code that is not found falls back to an empty row, so the quote is still
        // printed.
        return suppliers.find(data::forneced::byCodigo, code).value_or(Row{})[data::forneced::nm_for];
    };
    handOn(station, layOutWideQuote(loadQuote(station, nota), supplierName));
}

void printWideOrder(Station& station, const std::string& nota) {
    handOn(station, layOutWideOrder(loadSale(station, nota)));
}

void printNarrowOrder(Station& station, const std::string& nota, std::string_view extraMessage) {
    Document order = loadSale(station, nota);
    if (order.isFound() && order.header[nt::data].empty()) {
        const auto date = [&](Row& header) { header.set(nt::data, order.day); };
        // The loaded header gets the date only after the stored one was updated, so the print does
        // not show a date that was not saved.
        if (station.open(nt::table).update(order.header, date)) date(order.header);
    }
    handOn(station, layOutNarrowOrder(order, extraMessage));
}

Decimal openAmountElsewhere(const Station& station, const Document& sale) {
    namespace receber = data::receber;
    Decimal open;
    for (const Row& title : station.open(receber::table).matching(receber::byCodigo, sale.header[nt::cliente])) {
        // Counts titles without a payment date that belong to other sales. With 100 open on
        // another sale, 50 open on this one and 30 already paid, the result is 100.
        if (title[receber::dt_pag].empty() && title.padded(receber::pedido) != sale.number)
            open += title[receber::valor];
    }
    return open;
}

}  // namespace orvak::printing
