/*
 * Sets a sale into stationery whose boxes are already printed, so a field reaches its box only
 * through counted spaces and lines. One pass over the items writes them, sums the pieces and
 * repeats the header after each full sheet; blank lines then fill the item box before the totals
 * and due dates. A line added or dropped in a helper shifts everything below it.
 */
#include "printing/text/preprinted_form.h"

#include "printing/text/fields.h"

namespace orvak::printing {
namespace {

constexpr int itemsOnSheet = 31;
// From the first header to the second are 66 lines: 5 of header, 2 below it, 31 items and these
// 28.
constexpr int linesBetweenSheets = 28;
constexpr int linesOfItemBox = 26;
// Later slots of the sale are not printed on this form.
constexpr int instalmentsShown = 8;
constexpr std::string_view amountPicture = " 999,999.99";

/// The first sheet and the following ones space the same fields differently.
struct HeaderGaps {
    std::size_t margin, beforeDate, beforeTelephone, beforePostalCode, beforeCity, beforeState;
};

constexpr HeaderGaps firstSheet{1, 19, 40, 42, 50, 28};
constexpr HeaderGaps laterSheet{0, 20, 35, 43, 41, 38};

// Writes five lines on either sheet; only the gaps between the fields differ.
void writeHeader(LineWriter& out, const Document& sale, const std::string& condition, const HeaderGaps& gaps) {
    const Row& header = sale.header;
    const Row& customer = sale.customer;
    out.line(spaces(gaps.margin), header.padded(nt::nota), spaces(gaps.beforeDate), shortDate(header[nt::data]),
             spaces(6), header.padded(nt::vendedor), " ", head(sale.seller, venda::nome, 20), spaces(9),
             header.padded(nt::modpag), " -  ", condition);
    out.line(spaces(10));
    out.line(spaces(17), head(customer, cliente::nm_cli, 40), spaces(5), header.padded(nt::cliente),
             spaces(gaps.beforeTelephone), customer.padded(cliente::fone_cli));
    out.line(spaces(17), customer.padded(cliente::end_cli), spaces(gaps.beforePostalCode), postalCodeOf(customer));
    out.line(spaces(17), customer.padded(cliente::bai_cli), spaces(gaps.beforeCity), customer.padded(cliente::cid_cli),
             spaces(gaps.beforeState), customer.padded(cliente::uf_cli));
}

void writeItem(LineWriter& out, const Item& item) {
    // The quantity is printed without sign(), while the amount is multiplied by it. The padding to
    // 32 holds the price column in place whether or not the return mark is there.
    out.line(strzero(item.quantity(), 4), spaces(10), item.line.padded(saida::codigo), "-",
             head(item.product, estoque::desc, 50), padRight(item.isReturned() ? " DEVOLUCAO" : "", 32),
             formatNumber(item.price(), " 9,999.99"), spaces(3), fitted(item.sign() * item.value(), " 99,999.99"));
}

void writeTotals(LineWriter& out, const Row& header, Decimal pieces) {
    const auto amount = [](Decimal value) { return formatNumber(value, amountPicture); };
    const Decimal discount = header[nt::desconto];
    out.line(spaces(4), "TOTAL PECAS -> ", formatNumber(pieces, "99999999"));
    // Indent, label and gap add up to the same column: 5 + 8 + 106 here, 5 + 7 + 107 and 5 + 18 +
    // 96 below are all 119.
    out.line(spaces(5), "SubTotal", spaces(106), amount(subtotalOf(header)));
    out.line(spaces(5), "Correio", spaces(107), amount(header[nt::enc_fin]));
    out.line(spaces(5), "Total sem Desconto", spaces(96), amount(header[nt::total] + discount));
    // The discount as a percentage of the subtotal; a zero subtotal gives 0,00.
    out.line(spaces(15), "Desconto ", amount(quotientOrZero(discount * 100, subtotalOf(header))), " %", spaces(83),
             amount(discount));
    out.line(spaces(4), "Credito", spaces(82), formatNumber(header[nt::descprom], "999,999.99"));
    out.line(spaces(4), head(header, nt::mensagem, 100), spaces(20), amount(header[nt::total]));
    out.line(spaces(10));
    out.line(spaces(10));
}

void writeDueDates(LineWriter& out, const Row& header) {
    for (int slot = 1; slot <= instalmentsShown; ++slot) {
        // Each slot takes its line before the test, so an empty one leaves a blank line and the
        // others keep their places.
        out.line();
        if (header[nt::valorN[slot]].isZero()) continue;
        out.add(spaces(5), std::to_string(slot), "o.Vencimento: ", shortDate(header[nt::vencN[slot]]),
                "   Valor  :      ", formatNumber(header[nt::valorN[slot]], " 9,999.99"));
    }
}

}  // namespace

std::string layOutPreprintedForm(const Document& sale, const std::string& condition) {
    LineWriter out;
    out.line(control::condensed);
    out.emptyLines(8);
    writeHeader(out, sale, condition, firstSheet);
    out.line(spaces(17), cnpjOf(sale.customer), spaces(53), sale.customer.padded(cliente::pf_ci));
    out.line();

    Decimal pieces;
    int printed = 0;
    int linesInBox = 0;
    for (const Item& item : sale.items) {
        writeItem(out, item);
        pieces += item.sign() * item.quantity();
        ++linesInBox;
        // The sheet changes right after the 31st item without looking for another, so a sale of
        // exactly 31 items has its totals on a second sheet.
        if (++printed % itemsOnSheet != 0) continue;
        out.emptyLines(linesBetweenSheets);
        writeHeader(out, sale, condition, laterSheet);
        out.line(spaces(10));
        out.line();
        out.line(" Continuacao da nota ..:", sale.header.padded(nt::nf_fiscal));
        // The continuation line already takes one line of the new box.
        linesInBox = 1;
    }
    // With 10 items this adds 16 lines; from 26 lines on it adds none.
    for (; linesInBox < linesOfItemBox; ++linesInBox) out.line(spaces(10));

    writeTotals(out, sale.header, pieces);
    writeDueDates(out, sale.header);
    out.emptyLines(7);
    return out.text();
}

}  // namespace orvak::printing
