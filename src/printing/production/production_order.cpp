/*
 * Writes a production order as text: for each product its total, followed by the materials its
 * composition asks for, multiplied by that total. The lines are grouped by product code on the
 * way. Printing first checks the file name made from the order number, then stores the same text
 * as a text file and as a PDF in the company folder, and opens the PDF.
 */
#include "printing/production/production_order.h"

#include <algorithm>

#include "common/printer/hand_off.h"
#include "data/tables/composi.h"
#include "data/tables/estoque.h"
#include "platform/base/encoding.h"
#include "platform/base/text.h"
#include "platform/print/text_pdf.h"

namespace orvak::printing {

using tables::Row;

namespace {

constexpr int fontSize = 8;
constexpr std::size_t descriptionWidth = 35;
constexpr std::size_t unitWidth = 2;
constexpr std::size_t quantityWidth = 8;

/// "9999.999" with the program's comma: eight characters, right-aligned.
std::string quantityText(Decimal quantity) {
    // A quantity of 2.5 becomes "2,500" and is padded to eight characters.
    return padLeft(replaceAll(quantity.rounded(3).toString(3), ".", ","), quantityWidth);
}

// Gives exactly the asked width, cutting long text and padding short text, so the columns after it
// line up.
std::string cut(std::string_view text, std::size_t width) {
    return padRight(left(text, width), width);
}

// An unknown code gives a blank row, so the print goes on with empty fields instead of stopping.
Row productRow(const common::Station& station, std::string_view code) {
    const tables::Table products = station.open(data::estoque::table);
    return products.find(data::estoque::byCodigo, trim(code)).value_or(products.blank());
}

void addProduct(std::string& text, const common::Station& station, const std::string& code, Decimal total) {
    const Row product = productRow(station, code);
    // The condition covers the product's own line; the materials below are listed for any total.
    if (total > 0) {
        text += "\r\nProduto -> " + product.padded(data::estoque::codigo) + "  " +
                cut(product[data::estoque::desc], descriptionWidth) + " " +
                cut(product[data::estoque::emb], unitWidth) + " " + quantityText(total);
    }
    std::vector<Row> bill = station.open(data::composi::table).matching(data::composi::byCodigo, trim(code)).toVector();
    // Orders the materials by their code and, being stable, keeps the order read for equal codes.
    std::ranges::stable_sort(bill, {}, [](const Row& material) { return material[data::composi::cod_baixa]; });
    for (const Row& material : bill) {
        const Row stocked = productRow(station, material[data::composi::cod_baixa]);
        text += "\r\nMateria Prima ->" + material.padded(data::composi::cod_baixa) + "  " +
                material.padded(data::composi::desc) + " " + cut(stocked[data::estoque::emb], unitWidth) + " " +
                quantityText(total * material[data::composi::quant]);
    }
}

}  // namespace

// Lines of one product must stand next to each other to be added together. Codes A, A, B with 2, 3
// and 1 pieces give A with 5 and B with 1, but A, B, A would list A twice.
std::string productionOrderText(const common::Station& station, const std::vector<OrderLine>& lines) {
    const std::string number = lines.empty() ? "" : padRight(lines.front().nota, 7);
    std::string text = "Pedido de Producao No " + number + " Data:" + station.day().toString() + "\n";
    for (std::size_t first = 0; first < lines.size();) {
        std::size_t end = first;
        Decimal total;
        while (end < lines.size() && lines[end].codigo == lines[first].codigo) total += lines[end++].quantidade;
        addProduct(text, station, lines[first].codigo, total);
        first = end;
    }
    return text;
}

Result<void> requireOrderFileName(std::string_view number) {
    return common::requireNumberedFileName("Pedido", number, "P" + trim(number) + ".txt");
}

Result<void> printProductionOrder(const common::Station& station, const std::vector<OrderLine>& lines) {
    const std::string number = lines.empty() ? "" : trim(lines.front().nota);
    // Checked before anything is written, because the number becomes part of both file names.
    if (Result<void> named = requireOrderFileName(number); !named) return named;
    const std::string stem = "P" + number;
    // Converted once, so that the text file and the PDF are made from the same Windows-1252 bytes.
    const std::string text = toWindows1252(productionOrderText(station, lines));
    const os::Path folder = station.folders().company;
    station.files().write(folder / (stem + ".txt"), text);
    station.files().write(folder / (stem + ".pdf"), print::textToPdf(text, fontSize));
    common::openPdf(station, stem + ".pdf", " GERANDO  PEDIDO.PDF ");
    return {};
}

}  // namespace orvak::printing
