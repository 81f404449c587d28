/*
 * Turns a loaded quote into two forms: fixed-column text for the station's print file, and a
 * report with rows and variables for the preview. printBudget loads the quote once and feeds both,
 * so they show the same data, and it saves the text before it looks at the choice of paper. The
 * text is built line by line, with the customer block written again after each 31 items. The
 * report pairs its field names with the values of romaneioRow by position. Both forms take the
 * discount's percentage from discountPercent.
 */
#include "sales/quotes/budget_print.h"

#include "common/printer/hand_off.h"
#include "data/tables/cliente.h"
#include "data/tables/pnotasai.h"
#include "data/tables/proposta.h"
#include "data/tables/venda.h"
#include "platform/base/picture.h"
#include "platform/base/text.h"
#include "platform/print/line_writer.h"
#include "platform/print/output.h"
#include "printing/text/fields.h"
#include "sales/quotes/budget_layouts.h"

namespace orvak::quotes {
namespace {

namespace cliente = data::cliente;
namespace pnotasai = data::pnotasai;
namespace proposta = data::proposta;
using printing::Document;
using printing::Item;
using printing::taxNumberOf;
using tables::Row;

// Counts items, not printed lines: the customer block and the continuation line come on top of
// these.
constexpr int linesPerPage = 31;
/// The last page is filled with blank lines until its count passes this.
constexpr int lastPageLines = 25;
constexpr int codeWidth = 14;  ///< `m_tam`
constexpr int descriptionWidth = 50;
// The control code SI, which dot-matrix printers commonly take as condensed type. An item line is
// 133 columns wide: 4 + 10 + 14 + 1 + 50 + 32 + 9 + 3 + 10.
constexpr char condensed[] = "\x0f";
constexpr char tenBlanks[] = "          ";
constexpr char amountPicture[] = " 999,999.99";

// The parentheses matter: with braces the two arguments would be taken as a list of characters
// instead of a length and a fill.
std::string blanks(std::size_t count) {
    return std::string(count, ' ');
}

// Takes the product's description, not the one stored on the quote's line, and cuts it to 50
// characters. The text copy and the report both use it, so they agree.
std::string descriptionOf(const Item& item) {
    return left(item.product[data::estoque::desc], descriptionWidth);
}

// Writes six lines: one of ten blanks, four of data and an empty one. The data lines start at
// column 18 and depend on padded values to keep what follows in its column.
void writeCustomer(print::LineWriter& out, const Document& quote) {
    const Row& customer = quote.customer;
    out.line(tenBlanks);
    // The name is cut to 40 and then padded to 40, so the customer's number starts at the same
    // column for short and long names.
    out.line(blanks(17), padRight(left(customer[cliente::nm_cli], 40), 40), blanks(5),
             quote.header.padded(pnotasai::cliente), blanks(40), customer.padded(cliente::fone_cli));
    out.line(blanks(17), customer.padded(cliente::end_cli), blanks(42),
             formatText(customer[cliente::cep_cli], "99.999-999"));
    out.line(blanks(17), customer.padded(cliente::bai_cli), blanks(50), customer.padded(cliente::cid_cli), blanks(28),
             customer.padded(cliente::uf_cli));
    out.line(blanks(17), taxNumberOf(customer), blanks(53), customer.padded(cliente::pf_ci));
    out.line();
}

// The header's total already includes postage and has the discount taken off, so the other figures
// are worked back from it. With a total of 45, postage of 10 and a discount of 5, the subtotal is
// 40 and the total without discount is 50.
void writeTotals(print::LineWriter& out, const Row& header, Decimal pieces) {
    const Decimal total = header[pnotasai::total];
    const Decimal discount = header[pnotasai::desconto];
    const Decimal charges = header[pnotasai::enc_fin];
    const auto amount = [](Decimal value) { return formatNumber(value, amountPicture); };
    out.line(blanks(4), "TOTAL PECAS -> ", formatNumber(pieces, "99999999"));
    out.line(blanks(4), " SubTotal           ", blanks(95), amount(total - charges + discount));
    out.line(blanks(4), " Correio            ", blanks(95), amount(charges));
    out.line(blanks(4), " Total sem Desconto ", blanks(95), amount(total + discount));
    out.line(blanks(4), "           Desconto ", formatNumber(discountPercent(header), "999.99"), " %", blanks(83),
             amount(discount));
    out.line(blanks(4), blanks(95), amount(total));
    out.line(tenBlanks);
    out.line(tenBlanks);
    out.emptyLines(7);
}

print::Value dateValue(Date date) {
    return date;
}

// The order must match the field list in budgetReport, value for value, 19 in both; a value added
// or moved in one alone would put later ones under the wrong names. Header and customer values
// repeat on each row.
std::vector<print::Value> romaneioRow(const Document& quote, const Item& item) {
    const Row& header = quote.header;
    const Row& customer = quote.customer;
    return {header[pnotasai::nota],
            descriptionOf(item),
            item.quantity(),
            left(item.line[proposta::codigo], codeWidth),
            item.price(),
            header[pnotasai::desconto],
            item.value(),
            left(quote.seller[data::venda::nome], 20),
            dateValue(header[pnotasai::data]),
            left(customer[cliente::nm_cli], 40),
            header[pnotasai::cliente],
            customer[cliente::fone_cli],
            customer[cliente::end_cli],
            formatText(customer[cliente::cep_cli], "99.999-999"),
            customer[cliente::bai_cli],
            customer[cliente::cid_cli],
            customer[cliente::uf_cli],
            taxNumberOf(customer),
            customer[cliente::pf_ci]};
}

}  // namespace

// The base is the value of the lines before discount, without postage. A total of 15 with a
// discount of 5 and no postage gives a base of 20, and 500 / 20 is 25.00. Rounding comes last,
// after the division.
Decimal discountPercent(const Row& header) {
    const Decimal base = header[pnotasai::total] - header[pnotasai::enc_fin] + header[pnotasai::desconto];
    if (base == 0) return 0;
    return (header[pnotasai::desconto] * 100 / base).rounded(2);
}

std::string budgetText(const Document& quote) {
    print::LineWriter out;
    out.line();
    out.line(condensed);
    out.emptyLines(8);
    writeCustomer(out, quote);

    Decimal pieces;
    int onPage = 0;
    int written = 0;
    for (const Item& item : quote.items) {
        // The quantity is printed as a whole number of four digits, 2 as 0002, but the sum of
        // pieces below adds it unrounded.
        out.line(zeroPadded(item.quantity().rounded(0).toInt(), 4), tenBlanks,
                 padRight(left(item.line[proposta::codigo], codeWidth), codeWidth), "-",
                 padRight(descriptionOf(item), descriptionWidth), blanks(32), formatNumber(item.price(), " 9,999.99"),
                 blanks(3), formatNumber(item.value(), " 99,999.99"));
        pieces += item.quantity();
        ++onPage;
        // The test runs after the item is written, so a quote of exactly 31 items still gets a
        // second head, followed by filler and totals alone.
        if (++written % linesPerPage != 0) continue;
        out.emptyLines(28);
        writeCustomer(out, quote);
        out.line(" Continuacao do orcamento ..:", quote.header[pnotasai::nota]);
        // The continuation line counts as the first line of the new page. After 31 items the
        // filler below therefore runs from 1 to 25 and writes 25 lines; with no items it runs from
        // 0 and writes 26.
        onPage = 1;
    }
    for (; onPage <= lastPageLines; ++onPage) out.line(tenBlanks);
    writeTotals(out, quote.header, pieces);
    return out.text();
}

print::Report budgetReport(const Document& quote, std::string_view condition, BudgetPaper paper,
                           const std::map<std::string, std::string>& pictures) {
    print::Report report{.name = "Orçamento " + quote.number,
                         .layout = paper == BudgetPaper::a4 ? orcamen() : orca2(),
                         .rows = {.fields = {"nota", "desc", "quantidade", "codigo", "unitario", "desconto", "total1",
                                             "nomevend", "datadia", "nm_cli", "clientec", "fone_cli", "end_cli",
                                             "cep_cli", "bai_cli", "cid_cli", "uf_cli", "cpf", "pf_ci"}},
                         .pictures = pictures};
    // A quote without items leaves the rows empty; the variables below are still set from its
    // header.
    for (const Item& item : quote.items) report.rows.values.push_back(romaneioRow(quote, item));
    const Row& header = quote.header;
    report.variables = {{"condicao1", std::string{condition}},
                        {"firm", quote.company[data::empresa::nome]},
                        {"nota", header[pnotasai::nota]},
                        {"datadia", header[pnotasai::data]},
                        {"nm_cli", quote.customer[cliente::nm_cli]},
                        {"clientec", header[pnotasai::cliente]},
                        {"nomevend", quote.seller[data::venda::nome]},
                        {"total", header[pnotasai::total]},
                        {"desconto", header[pnotasai::desconto]},
                        {"percentual", discountPercent(header)},
                        {"enc_fin", header[pnotasai::enc_fin]},
                        {"semdesconto", header[pnotasai::total] + header[pnotasai::desconto]}};
    return report;
}

// Compares the whole text, so "01" or "1 " also gives no layout.
std::optional<BudgetPaper> budgetPaperOf(std::string_view relop) {
    if (relop == "1") return BudgetPaper::a4;
    if (relop == "2") return BudgetPaper::roll;
    return std::nullopt;
}

void printBudget(common::Station& station, const std::string& quote, std::string_view condition,
                 std::optional<BudgetPaper> paper) {
    const Document budget = printing::loadQuote(station, quote);
    common::savePrintFile(station, budgetText(budget));
    if (!paper) return;
    // The keys are the names under which the layouts ask for their pictures. A file that can't be
    // read gives empty content instead of stopping the budget.
    const std::map<std::string, std::string> pictures{
        {"img", station.files().tryRead("C:\\ORVAK-e\\IMG\\IMAGEM1.BMP").valueOr("")},
        {"img2", station.files().tryRead("C:\\ORVAK-e\\IMG\\IMAGEM2.BMP").valueOr("")}};
    print::preview(station.desktop(), station.files(), budgetReport(budget, condition, *paper, pictures));
}

}  // namespace orvak::quotes
