/*
 * Turns the inventory lines into what the user sees: a listing for preview or HTML, a lot report,
 * or a plain text file for WordPad and the printer. `produceInventory` gets the lines once and
 * then picks the output by lots, paper, order and output, in that order, so an earlier choice can
 * overrule a later one. The layouts take the lines in the order they arrive and do not sort them
 * again.
 */
#include "common/printer/html_page.h"
#include "data/tables/empresa.h"
#include "data/tables/lote.h"
#include "platform/base/encoding.h"
#include "platform/base/picture.h"
#include "platform/base/text.h"
#include "platform/forms/desktop.h"
#include "platform/os/shell.h"
#include "platform/print/control_codes.h"
#include "platform/print/line_writer.h"
#include "platform/print/listing.h"
#include "platform/print/output.h"
#include "printing/text/fields.h"
#include "stock/inventory/inventory.h"

namespace orvak::stock {
namespace {

using namespace data;
using printing::shortDate;

constexpr const char* quantityPicture = "9,999,999.999";
constexpr const char* costPicture = "9,999,999.9999";
constexpr const char* valuePicture = "999,999,999.99";
// Counts products only; the heading lines of each page come on top of it.
constexpr int linesPerTextPage = 53;
constexpr std::string_view textInventoryFile = "inventa.txt";

/// `inventa1`, `inventa2`, `inventa3` and `contest2`.
enum class InventoryLayout { byCode, byGroup, bySubgroup, roll };

// The dash appears only when both parts are there. A blank reference with a date gives just "Saldo
// em" and the date, and with neither the filter text is empty.
print::Heading headingOf(const common::Station& station, const InventoryChoice& choice, std::string title) {
    std::string filters = trim(choice.reference).empty() ? "" : "Referente a: " + trim(choice.reference);
    if (!choice.upTo.empty()) {
        if (!filters.empty()) filters += " - ";
        filters += "Saldo em " + choice.upTo.toString();
    }
    return {station.empresa()[empresa::nome], std::move(title), filters, station.day()};
}

// One function serves all four layouts. The columns are declared first and the values follow in
// the same order, so each condition on a column has to be repeated for its value.
print::Report inventoryReport(const common::Station& station, const InventoryChoice& choice,
                              const std::vector<InventoryLine>& lines, InventoryLayout layout) {
    print::Listing listing{headingOf(station, choice, "Inventário Físico e Financeiro")};
    if (layout == InventoryLayout::byGroup) listing.group("Grupo");
    if (layout == InventoryLayout::bySubgroup) listing.group("SubGrupo");
    // The roll has little width: it takes a shorter description column and drops cost and total
    // even when the choice asks for them.
    const bool roll = layout == InventoryLayout::roll;
    listing.text("Código", 14).text("Descrição", roll ? 20 : 42).total("Saldo", quantityPicture);
    const bool withCost = choice.showsCost && !roll;
    const bool withTotal = choice.showsTotal && !roll;
    if (withCost) listing.number("Custo", costPicture);
    if (withTotal) listing.total("Total", valuePicture);

    for (const InventoryLine& line : lines) {
        std::vector<print::Value> values;
        // The group value comes first, matching the column declared first. Trimming leaves just
        // the code when the group has no name.
        if (layout == InventoryLayout::byGroup) values.emplace_back(trim(line.grupo + " " + line.groupName));
        if (layout == InventoryLayout::bySubgroup) values.emplace_back(trim(line.subgrupo + " " + line.subgroupName));
        values.insert(values.end(), {line.codigo, line.desc, line.quant});
        if (withCost) values.emplace_back(line.compra);
        // Rounded line by line, so the total column receives the amounts as shown: 3 units at
        // 0.3333 give 0.9999 and go in as 1.00.
        if (withTotal) values.emplace_back((line.compra * line.quant).rounded(2));
        listing.add(std::move(values));
    }
    print::Report report = listing.report();
    if (roll) report.layout.paper = print::roll80;
    return report;
}

/// `lote`: the lots that hold something, by product and lot.
print::Report lotReport(const common::Station& station, const InventoryChoice& choice) {
    // The choice feeds only the heading here; its group, code and balance filters do not narrow
    // the lots.
    print::Listing listing{headingOf(station, choice, "Estoque por Lote")};
    listing.text("Código", 14).text("Lote", 15).text("Descrição", 30).date("Data").total("Quantidade", quantityPicture);
    for (const tables::Row& lot : station.open(lote::table).rows(lote::byCodigoLote)) {
        // Used-up lots, and those below zero, are left out and do not lower the total.
        if (lot[lote::quantidade] <= 0) continue;
        listing.add({lot[lote::codigo], lot[lote::lote], lot[lote::desc], lot[lote::data], lot[lote::quantidade]});
    }
    return listing.report();
}

// Called for each page. It turns condensed print on before any text, as the lines are laid out for
// that narrower type.
void writeTextHeading(print::LineWriter& out, const common::Station& station, const InventoryChoice& choice, int page) {
    const tables::Row company = station.empresa();
    out.line(print::control::condensed, spaces(35), " INVENTARIO FISICO E FINANCEIRO");
    out.line("R. Social:", company.padded(empresa::nome), spaces(25), "PAGINA: ", zeroPadded(page, 4));
    out.line("C.N.P.J.:", company.padded(empresa::cgc), spaces(33),
             "INSC.ESTADUAL:", company.padded(empresa::inscricao));
    out.line("Data de Emissao:", shortDate(station.day()), spaces(20), "Referente a:", padRight(choice.reference, 25),
             spaces(15));
    out.line(std::string(102, '-'));
    out.line(padRight("CODIGO", 16), padRight("DESCRICAO", 59), padRight("SALDO", 11), padRight("CUSTO", 11), "TOTAL");
}

// Any output other than HTML ends in the preview, including `wordPad` and `none` when the roll or
// a grouped layout brings them here.
void send(common::Station& station, const InventoryChoice& choice, const print::Report& report) {
    if (choice.output == InventoryOutput::html) return common::showHtmlPage(station, report, station.folders().company);
    print::preview(station.desktop(), station.files(), report);
}

void showTextInventory(common::Station& station, const InventoryChoice& choice,
                       const std::vector<InventoryLine>& lines) {
    const os::Path file = station.folders().company / textInventoryFile;
    // Converted once, so the file and the printer get the same bytes, control codes included.
    const std::string bytes = toWindows1252(textInventory(station, choice, lines));
    // The file has to be complete before WordPad starts, which gets the bare name and finds it
    // through the working folder.
    station.files().replace(file, bytes);
    station.succeeded(
        station.shell().start({"WORDPAD.EXE", {std::string{textInventoryFile}}, station.folders().company}));
    const forms::MessageOptions question{.icon = forms::Icon::question, .preset = forms::Answer::no};
    // Printing does not depend on WordPad: the question comes even if it could not be started, and
    // the bytes come from memory, not from the file.
    if (station.desktop().confirm("Imprimi Inventario ?" + spaces(38), question))
        station.succeeded(station.shell().sendToPrinter("LPT1", bytes));
}

}  // namespace

std::string textInventory(const common::Station& station, const InventoryChoice& choice,
                          const std::vector<InventoryLine>& lines) {
    print::LineWriter out;
    Decimal totalBalance;
    Decimal totalValue;
    // The extra condition lets an empty list through once, so that it still gets a page with the
    // heading; the `break` below then leaves before `lines[0]` is read.
    for (std::size_t index = 0; index < lines.size() || index == 0; ++index) {
        // True at 0, 53, 106 and so on. Index 53 gives 53 / 53 + 1, page 2, and the form feed goes
        // out before its heading; page 1 gets none.
        if (index % linesPerTextPage == 0) {
            if (index > 0) out.line(print::control::formFeed);
            writeTextHeading(out, station, choice, static_cast<int>(index / linesPerTextPage) + 1);
        }
        if (lines.empty()) break;
        const InventoryLine& line = lines[index];
        // Not rounded here, unlike in `inventoryReport`: the total adds the full values, and only
        // the printed figure is cut to three decimals.
        const Decimal value = line.compra * line.quant;
        out.line(padRight(line.codigo, 14), spaces(3), padRight(line.desc, 50), spaces(3),
                 formatNumber(line.quant, "999,999.999"), formatNumber(line.compra, "999,999.999"),
                 formatNumber(value, "999,999.999"));
        totalBalance += line.quant;
        totalValue += value;
    }
    // The total line is left out when the balances add up to zero or less, which includes an empty
    // list.
    if (totalBalance > 0) {
        out.line(spaces(62), "Total ->", formatNumber(totalBalance, "99,999,999.999"), spaces(10),
                 formatNumber(totalValue, "99,999,999.999"), print::control::condensedOff);
    }
    return out.text();
}

void produceInventory(common::Station& station, const InventoryChoice& choice) {
    // Comes before any decision on the output, so the average costs are refreshed even for the lot
    // report and for `none`.
    const std::vector<InventoryLine> lines = inventoryLines(station, choice);
    // Lots overrule paper, order and output, and the report goes straight to the preview, even
    // when HTML was chosen.
    if (choice.lots) return print::preview(station.desktop(), station.files(), lotReport(station, choice));

    // The roll and the grouped layouts print whatever the output letter, but for the HTML page.
    if (choice.paper == InventoryPaper::roll)
        return send(station, choice, inventoryReport(station, choice, lines, InventoryLayout::roll));
    // The grouped orders return from here; only the code and description orders go on to the
    // output choice below.
    switch (choice.order) {
        case InventoryOrder::group:
            return send(station, choice, inventoryReport(station, choice, lines, InventoryLayout::byGroup));
        case InventoryOrder::subgroup:
            return send(station, choice, inventoryReport(station, choice, lines, InventoryLayout::bySubgroup));
        case InventoryOrder::code:
        case InventoryOrder::description:
            break;
    }
    switch (choice.output) {
        case InventoryOutput::report:
        case InventoryOutput::html:
            // Both remaining orders share the `byCode` layout and differ only in how the lines
            // were sorted.
            return send(station, choice, inventoryReport(station, choice, lines, InventoryLayout::byCode));
        case InventoryOutput::wordPad:
            return showTextInventory(station, choice, lines);
        case InventoryOutput::none:
            return;
    }
}

}  // namespace orvak::stock
