/*
 * Prints a stored sale, order or quote: it loads the document, lays it out and hands the result to
 * a viewer, WordPad, an editor, a PDF or the print batch. The text layouts go through one shared
 * print file, so each is saved before its hand-off. The standard and second notes also lock and
 * mark the rows they print. The previews and the preprinted form let the user edit the sale's
 * message instead, and fill the item table where they need it. printSale chooses among these
 * paths, and the first setting that applies wins.
 */
#include "printing/sale_print.h"

#include <algorithm>
#include <set>

#include "common/numbering/note_numbers.h"
#include "common/printer/hand_off.h"
#include "data/tables/grade.h"
#include "data/tables/modpag.h"
#include "data/tables/outroest.h"
#include "data/tables/receber.h"
#include "platform/base/text.h"
#include "platform/print/output.h"
#include "printing/banded/item_table.h"
#include "printing/banded/order_report.h"
#include "printing/dialogs.h"
#include "printing/hand_off.h"
#include "printing/item_grouping.h"
#include "printing/profile_traits.h"
#include "printing/text/booklets.h"
#include "printing/text/preprinted_form.h"
#include "printing/text/sale_note.h"
#include "printing/text/size_grid_page.h"

namespace orvak::printing {
namespace {

using common::Station;
using tables::LockedRow;
namespace receber = data::receber;

constexpr std::string_view orderPdf = "pedido.PDF";
constexpr std::string_view orderPdfNotice = " GERANDO  PEDIDO.PDF ";
constexpr int notePdfFont = 8;
constexpr int sizeGridPdfFont = 6;

/// Whether the print gives the sale its number: an order, still without one, takes its own.
bool numbersSale(const Row& header) {
    // Only the first four characters count, so a number that begins with four blanks is taken as
    // missing.
    return header[nt::tipo] == "S" && isBlank(left(header[nt::nf_fiscal], 4));
}

/// The rows that a text note marks as printed. All are locked before anything is written. The header is held with the
/// sale's lines when it marks some or gives the sale its number, which its lines carry as the header does.
struct PrintMarks {
    std::optional<LockedRow> header;            ///< the header alone
    std::optional<common::NoteNumbering> sale;  ///< or the header with the sale's lines
    std::set<tables::RecordNumber> printed;     ///< the lines that the note shows one by one

    bool holds() const { return header || sale; }
    // Needs holds() to be true, since with neither member set there is no row to answer.
    LockedRow& headerRow() { return sale ? sale->header() : *header; }

    void commit() {
        if (header) header->commit();
        if (!sale) return;
        for (LockedRow& line : sale->lines()) {
            // The held lines are all those of the sale. After a grouped print the set is empty, so
            // they take the number but no mark.
            if (printed.contains(line.number())) line.set(saida::impresso, "S");
        }
        sale->write();
    }
};

/// Nothing, after telling the user, when another terminal holds one of them.
std::optional<PrintMarks> lockForPrint(const Station& station, const Document& sale, bool withLines) {
    PrintMarks marks;
    // A sale that is not found gives empty marks, not nullopt: the print goes on, with nothing to
    // stamp or commit.
    if (!sale.isFound()) return marks;
    std::optional<LockedRow> header = station.locked(station.open(nt::table).lock(sale.header));
    if (!header) return std::nullopt;
    // The lines matter only when they are to be marked or must take a new number; otherwise the
    // header's lock is enough.
    if (!withLines && !numbersSale(*header)) {
        marks.header = std::move(header);
        return marks;
    }

    Result<common::NoteNumbering> held = common::NoteNumbering::hold(station, std::move(*header));
    if (!held) {
        (void)station.succeeded(held);
        return std::nullopt;
    }
    marks.sale = std::move(*held);
    if (withLines) {
        for (const Item& item : sale.items) marks.printed.insert(item.line.number());
    }
    return marks;
}

void stampAsPrinted(Row& header, const Document& sale) {
    header.set(nt::cpimp, "S");
    if (numbersSale(header)) header.set(nt::nf_fiscal, header[nt::nota]);
    // A sale without items keeps its date and its mark of printed returns as they are.
    if (sale.items.empty()) return;
    if (header[nt::data].empty()) header.set(nt::data, sale.day);
    if (std::ranges::any_of(sale.items, &Item::isReturned) && header[nt::dvimp].empty()) header.set(nt::dvimp, "S");
}

/// Writes the print file and marks the sale. False when a row is held elsewhere.
bool writeNote(Station& station, const std::string& nota, NoteOptions options) {
    Document sale = loadSale(station, nota);
    const bool byReference = options.layout == NoteLayout::standard && sale.has(trait::groupsItemsByReference);
    const bool grouped = byReference || sale.switches.juntar_item;
    // Locking comes before the extra message is asked for, so the user types nothing for a print
    // that cannot go ahead. Grouped items no longer stand for single lines, so those prints leave
    // the lines unmarked.
    auto marks = lockForPrint(station, sale, !grouped);
    if (!marks) return false;

    if (sale.switches.mensagemnanota) options.extraMessage = askExtraMessage(station).value_or("");
    // Grouping by reference wins when the switch for grouping by product is on as well.
    if (grouped) sale.items = byReference ? groupByReference(sale.items) : groupByProduct(sale.items);
    if (marks->holds()) {
        stampAsPrinted(marks->headerRow(), sale);
        // The layout reads this copy, so the note already shows the number and date that the stamp
        // has just given.
        sale.header = marks->headerRow();
    }
    // Has to follow the stamp: an order numbered by this print finds its titles under the new
    // number.
    options.titles = loadTitles(station, sale.header.padded(nt::nf_fiscal));
    common::savePrintFile(station, layOutNote(sale, options, station.kept<PrinterState>()));
    // Committed only once the print file is saved, so a save that throws leaves the marks
    // unwritten.
    marks->commit();
    return true;
}

void printStandardNote(Station& station, const std::string& nota, std::string_view priceMode) {
    if (!writeNote(station, nota, {NoteLayout::standard, std::string{priceMode}})) return;
    common::convertToPdf(station, orderPdf, notePdfFont);
    common::openInWordPad(station);
    common::openPdf(station, orderPdf, orderPdfNotice);
}

void printSecondNote(Station& station, const std::string& nota, std::string_view priceMode) {
    if (!writeNote(station, nota, {NoteLayout::second, std::string{priceMode}})) return;
    // With the switch off the user gets the viewer or the print batch; with it on, the editor
    // opens a copy in the reading folder.
    if (!station.switches().envendausarwordpadparaimprimirnota) return viewOrPrint(station, saleViewerTitle);
    common::openInEditor(station, common::copyToReadingFolder(station, "teste.txt"));
}

void copyMessageToTitles(const Station& station, const Document& sale) {
    const std::string message = sale.header[nt::mensagem];
    // A blank message must not wipe the notes that the receivables already have.
    if (isBlank(message)) return;
    tables::Table titles = station.open(receber::table);
    for (const Row& title : loadTitles(station, sale.number)) {
        // A title that cannot be locked is passed over, and the others still get the message.
        if (auto locked = station.locked(titles.lock(title))) {
            locked->set(receber::obsc, message);
            locked->commit();
        }
    }
}

/// Lets the user edit the sale's message, prints, and copies the message into the sale's receivables.
/// `print` is given the sale and the name of its payment condition.
void printWithMessage(Station& station, const std::string& nota,
                      const std::function<void(const Document&, const std::string&)>& print) {
    Document sale = loadSale(station, nota);
    if (sale.isFound()) {
        auto header = station.locked(station.open(nt::table).lock(sale.header));
        // Without the lock the message cannot be stored, so neither the print nor the copy to the
        // titles takes place.
        if (!header) return;
        header->set(nt::mensagem, editSaleMessage(station, header->get(nt::mensagem)));
        header->commit();
        // The print and the copy to the titles both read this header, so it must carry the edited
        // message.
        sale.header = *header;
    }

    const std::vector<Row> conditions = station.open(data::modpag::table).rows().toVector();
    const auto condition =
        std::ranges::find(conditions, sale.header[nt::modpag], [](const Row& row) { return row[data::modpag::tipo]; });
    // A payment condition that is not in the table prints as blanks of the name's full width.
    print(sale, (condition == conditions.end() ? Row{data::modpag::table} : *condition).padded(data::modpag::desc));
    copyMessageToTitles(station, sale);
}

/// `relasai` and `relabob8`.
void previewOnChosenPaper(Station& station, const std::string& nota) {
    const std::optional<PaperChoice> paper = choosePaper(station);
    // Leaving the paper menu ends the print before the message is asked for or anything is
    // written.
    if (!paper) return;
    printWithMessage(station, nota, [&](const Document& sale, const std::string& condition) {
        writeItemTable(station, sale, condition, Printed::sale);
        print::preview(station.desktop(), station.files(),
                       *paper == PaperChoice::a4 ? orderOnA4(sale, condition) : orderOnRoll(sale, condition));
    });
}

void printOnStationery(Station& station, const std::string& nota) {
    printWithMessage(station, nota, [&](const Document& sale, const std::string& condition) {
        common::savePrintFile(station, layOutPreprintedForm(sale, condition));
        viewOrPrint(station, "ROMANEIO");
    });
}

void writeSizeGrid(Station& station, const std::string& nota, const GridStyle& style) {
    Document order = loadSale(station, nota);
    takeCustomerOfFirstItem(station, order);
    // Only the first row of the grade is used here, or a blank one when the table has none.
    const SizeGrid grid = arrangeBySize(order.items, station.open(data::grade::table).firstOrBlank(), style);
    // Each stray reference is reported, but the sheet is still printed.
    for (const std::string& reference : grid.strayReferences) {
        station.tell(" O item de codigo: " + reference + " esta com tamanho fora da grade,verifique.");
    }
    common::savePrintFile(station, layOutSizeGrid(order, grid, style));
}

void printSizeGrid(Station& station, const std::string& nota) {
    writeSizeGrid(station, nota, pgrade);
    common::openInWordPad(station);
    // The file is saved and shown in WordPad before the question; answering no only keeps the
    // batch from starting.
    if (station.ask("Confirma Impressao")) common::startPrintBatch(station);
}

void showSizeGridAsPdf(Station& station, const std::string& nota) {
    writeSizeGrid(station, nota, pgrade1);
    common::convertToPdf(station, orderPdf, sizeGridPdfFont);
    common::openPdf(station, orderPdf, orderPdfNotice);
}

void printCoupons(Station& station, const std::string& nota,
                  std::string (*layOut)(const Document&, const std::vector<Row>&)) {
    const Document sale = loadSale(station, nota);
    // Stopping here keeps the batch from sending out whatever an earlier print left in the print
    // file.
    if (!sale.isFound()) return;
    common::savePrintFile(station, layOut(sale, loadTitles(station, sale.number)));
    common::startPrintBatch(station);
}

}  // namespace

void printSale(Station& station, const std::string& nota, std::string_view priceMode) {
    const Row settings = station.config();
    // The order of these tests is the rule: settings first, then the note type, then the firm's
    // profile. A firm with the size-grid trait and note type "2" gets the second note. The price
    // mode matters only to the standard and second notes.
    if (settings[config::tiporel] == "S") return previewOnChosenPaper(station, nota);
    if (settings[config::mncarne] == "S") return printBooklet(station, nota);
    if (station.switches().tipodenotaserimprimida == "2") return printSecondNote(station, nota, priceMode);
    if (station.has(trait::preprintedStationery)) return printOnStationery(station, nota);
    if (station.has(trait::sizeGridOnPrinter)) return printSizeGrid(station, nota);
    if (station.has(trait::sizeGridAsPdf)) return showSizeGridAsPdf(station, nota);
    printStandardNote(station, nota, priceMode);
}

void offerBooklet(Station& station, const std::string& nota) {
    // The trait is tested first, so other firms never see the question.
    if (station.has(trait::continuousBooklet) && station.askPlainly("Imprimir Carnê"))
        printContinuousBooklet(station, nota);
}

void printContinuousBooklet(Station& station, const std::string& nota) {
    printCoupons(station, nota, layOutContinuousBooklet);
}

void printBooklet(Station& station, const std::string& nota) {
    printCoupons(station, nota, layOutBooklet);
}

void printQuoteOnRoll(Station& station, const std::string& nota, std::string_view condicao) {
    const Document quote = loadQuote(station, nota, data::outroest::table, data::outroest::byCodigo);
    // A picture that cannot be read becomes an empty string, and the quote is previewed all the
    // same.
    const QuotePictures pictures{station.files().tryRead("C:\\ORVAK-e\\IMG\\IMAGEM1.BMP").valueOr(""),
                                 station.files().tryRead("C:\\ORVAK-e\\IMG\\IMAGEM2.BMP").valueOr("")};
    writeItemTable(station, quote, condicao, Printed::quote);
    print::preview(station.desktop(), station.files(), quoteOnRoll(quote, condicao, pictures));
}

}  // namespace orvak::printing
