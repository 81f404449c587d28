/*
 * Lays out quotes and orders on short forms, with one shared routine that turns the pages and
 * three public functions that supply what differs. Each of these fills a Form with its width, two
 * headers, a function for the item line and one for the totals, and hands it to layOut. There the
 * items are written one by one while a line count and a running amount are kept; both steer the
 * carry from page to page. The totals come last, on the same page if there is room and otherwise
 * under the closing header. The functions in a Form refer to the caller's document, so it must not
 * outlive the call.
 */
#include "printing/text/carried_pages.h"

#include "printing/text/carried_headers.h"

namespace orvak::printing {
namespace {

constexpr std::size_t wide = 132;
constexpr std::size_t narrow = 80;

// The form is counted in lines below its header.
constexpr int fullPage = 18;
// Up to this count the totals still go on the page of the last item; from 11 on they move to a new
// one.
constexpr int lastLineBeforeTotals = 10;
constexpr int linesOfCarry = 2;
// The feeds are measured from the end of the header and include the lines already used. A full
// page of 18 items leaves 24 - 18 - 2 = 4 empty lines before the next header.
constexpr int feedAmongItems = 24;
// Totals that move after 11 lines are preceded by 23 - 11 - 2 = 10 empty lines.
constexpr int feedBeforeTotals = 23;
constexpr int feedAtEnd = 9;

using HeaderWriter = void (*)(LineWriter&, const Document&, int page);

/// What sets one of the layouts apart.
struct Form {
    std::size_t width;
    HeaderWriter firstHeader;
    HeaderWriter closingHeader;
    std::function<std::string(const Item&)> itemLine;
    std::function<void(LineWriter&)> writeTotals;
};

std::string amount(Decimal value) {
    return fitted(value, " 999,999.99");
}

std::string layOut(const Document& document, const Form& form) {
    LineWriter out;
    int page = 1;
    int line = 0;
    Decimal running;
    // Reads line and running as they stand at the moment of the call, and raises the page before
    // the header prints it. It leaves line alone, so the caller has to reset it afterwards.
    const auto carry = [&](HeaderWriter writeHeader, int feed) {
        out.line("A TRANSPORTAR ", amount(running));
        out.line(repeat("=", form.width));
        out.emptyLines(feed - line - linesOfCarry);
        writeHeader(out, document, ++page);
        out.line(repeat("-", form.width));
        out.line("                     A TRANSPORTAR ", amount(running));
        out.line(spaces(20), repeat("-", 112));
    };

    form.firstHeader(out, document, page);
    for (const Item& item : document.items) {
        // The item is added before the page can turn, so the carried amount includes the line just
        // printed.
        running += item.value();
        out.line(form.itemLine(item));
        // The page turns as soon as the eighteenth line is written, even if no item follows.
        // Exactly 18 items therefore give a second page with the carry and the totals. Since the
        // count restarts at 2, later pages take 16 items.
        if (++line < fullPage) continue;
        carry(form.firstHeader, feedAmongItems);
        line = linesOfCarry;
    }
    if (line > lastLineBeforeTotals) {
        carry(form.closingHeader, feedBeforeTotals);
        line = 1;
    } else {
        out.line(repeat("-", form.width));
    }
    form.writeTotals(out);

    out.line();
    out.line(" __________________________________________________");
    out.line("              ASSINATURA DO CLIENTE                ");
    // Fewer lines used above the totals mean more feed below the signature: a count of 3 gives 6
    // empty lines, and 4 more follow in any case. This counts on totals of a steady height.
    out.emptyLines(feedAtEnd - line);
    out.emptyLines(4);
    return out.text();
}

struct Turnover {
    Decimal quantity;
    Decimal value;
};

/// Of the sold lines, or of all the others.
Turnover turnoverOf(const Document& document, bool sold) {
    Turnover sum;
    for (const Item& item : document.items) {
        if (item.isSold() == sold) sum = {sum.quantity + item.quantity(), sum.value + item.value()};
    }
    return sum;
}

// The slots in use run from 1 to 4 and index the field arrays directly, without subtracting one.
bool hasInstalment(const Document& document, int slot) {
    return document.header[nt::valorN[slot]] > 0;
}

std::string instalment(const Document& document, int slot, std::string_view picture = " 999,999.99") {
    const Row& header = document.header;
    return strzero(header[nt::prazoN[slot]], 3) + "    " + header[nt::vencN[slot]].toString() + "       " +
           fitted(header[nt::valorN[slot]], picture);
}

std::string paymentTypeOf(const Document& document, int slot) {
    return document.paymentType(document.header[nt::tipoN[slot]]);
}

// The description must already contain the unit and all padding up to the price. The quote, for
// example, passes 40 + 1 + 6 + 10 + 14 = 71 characters.
std::string wideItemLine(const Item& item, const std::string& description) {
    return item.kind() + " " + item.line.padded(saida::codigo) + item.product.padded(estoque::codfor) + "  " +
           fitted(item.quantity(), "9999.999") + "  " + description + fitted(item.price(), " 9,999.99") + spaces(11) +
           fitted(item.value(), " 99,999.99");
}

/// The left halves of the three lines that end in subtotal, discount and net amount, and those amounts.
struct WideTotals {
    std::string titles;
    Decimal subtotal;
    std::string firstLine;
    std::string secondLine;
    Decimal net;
    std::function<std::string(int slot)> instalmentLine;
};

void writeWideTotals(LineWriter& out, const Document& document, const WideTotals& totals) {
    const Turnover sold = turnoverOf(document, true);
    const Turnover returned = turnoverOf(document, false);
    if (sold.quantity > 0) {
        out.line("Quantidade Vendida...:    ", fitted(sold.quantity, "99.999"), spaces(68),
                 "            Valor.:", amount(sold.value));
    }
    if (returned.quantity > 0) {
        out.line("Quantidade Devolvida.:    ", fitted(returned.quantity, "99.999"),
                 "            Valor.:", amount(returned.value));
    }
    out.line(repeat("-", wide));
    out.line(totals.titles, spaces(34), "SUB-TOTAL...:R$      ", amount(totals.subtotal));
    out.line(totals.firstLine, "DESCONTOS...:R$      ", amount(document.header[nt::desconto]));
    out.line(totals.secondLine, "LIQUIDO.....:R$      ", amount(totals.net));
    // The first two instalments have no line of their own here; an order prints them to the left
    // of the discount and the net amount.
    for (const int slot : {3, 4}) {
        if (hasInstalment(document, slot)) out.line(totals.instalmentLine(slot));
    }
    // One empty line stands in when neither returned goods nor a third or fourth instalment has
    // added a line.
    if (returned.quantity <= 0 && !hasInstalment(document, 3) && !hasInstalment(document, 4)) out.line();
}

// A quote's stored total is its subtotal, and the net amount is worked out from it: 100 with a
// discount of 10 and no charges gives 90. Orders go the other way.
void writeQuoteTotals(LineWriter& out, const Document& quote) {
    const Row& header = quote.header;
    writeWideTotals(
        out, quote,
        {
            .titles = "FORMA DE PAGAMENTO                                              ",
            .subtotal = header[nt::total],
            .firstLine = header.padded(pnotasai::condicao) + "    " + header.padded(pnotasai::prazoent) +
                         " Validade  " + header.padded(pnotasai::validade) + "    " + spaces(36),
            .secondLine =
                hasInstalment(quote, 2) ? spaces(13) + instalment(quote, 2, "999,999.99") + spaces(36) : spaces(96),
            .net = header[nt::total] - header[nt::enc_fin] - header[nt::desconto],
            .instalmentLine = [&](int slot) { return spaces(13) + instalment(quote, slot); },
        });
}

constexpr char instalmentTitles[] = "FORMA DE PAGAMENTO          QTD    VENCIMENTO    VALOR PARCELA  ";

// An order's stored total is already the net amount, and the subtotal is worked back from it: 90
// with a discount of 10 and no charges gives 100.
void writeWideOrderTotals(LineWriter& out, const Document& order) {
    const auto instalmentLine = [&](int slot) {
        return paymentTypeOf(order, slot) + spaces(13) +
               instalment(order, slot, slot == 2 ? "999,999.99" : " 999,999.99");
    };
    writeWideTotals(out, order,
                    {
                        .titles = instalmentTitles,
                        .subtotal = subtotalOf(order.header),
                        .firstLine = instalmentLine(1) + spaces(30),
                        .secondLine = hasInstalment(order, 2) ? instalmentLine(2) + spaces(38) : spaces(98),
                        .net = order.header[nt::total],
                        .instalmentLine = instalmentLine,
                    });
}

void writeNarrowTotals(LineWriter& out, const Document& order, std::string_view extraMessage) {
    if (const Turnover sold = turnoverOf(order, true); sold.quantity > 0) {
        out.line("Quantidade Vendida...:    ", fitted(sold.quantity, "999"), spaces(33),
                 "Valor:", fitted(sold.value, "999,999.99"));
    }
    out.line(repeat("-", narrow));
    out.line(spaces(46), "SUB-TOTAL...:R$      ", amount(subtotalOf(order.header)));
    out.line(spaces(46), "DESCONTOS...:R$      ", amount(order.header[nt::desconto]));
    out.line(spaces(46), "LIQUIDO.....:R$      ", amount(order.header[nt::total]));
    out.line();
    // The blank test also spares the empty line after the message, which writeWrapped would not do
    // by itself.
    if (order.switches.mensagemnanota && !isBlank(extraMessage)) {
        writeWrapped(out, extraMessage, 50);
        out.line();
    }
    out.line(instalmentTitles);
    for (const int slot : {1, 2, 3, 4}) {
        // The first slot is printed even when its amount is zero, so the titles never stand alone.
        if (slot > 1 && !hasInstalment(order, slot)) continue;
        out.line(paymentTypeOf(order, slot), spaces(8), instalment(order, slot, "999,999.99"));
    }
    // Fills up the block under the titles: two, three or four instalments, taken in order, come to
    // five lines with their blanks, and a single one to four.
    out.emptyLines(hasInstalment(order, 4) ? 1 : hasInstalment(order, 3) ? 2 : 3);
}

}  // namespace

std::string layOutWideQuote(const Document& quote, const std::function<std::string(const std::string&)>& supplierName) {
    // The supplier's name is asked for once per item while the page is being written, and padded
    // to 10 characters to keep the price in its column.
    const auto itemLine = [&](const Item& item) {
        const std::string manufacturer = padRight(supplierName(item.product[estoque::codfor]), 10);
        return wideItemLine(item,
                            head(item.product, estoque::desc, 40) + " " + unitOf(item) + manufacturer + spaces(14));
    };
    return layOut(quote, {wide, writeQuoteHeader, writeQuoteClosingHeader, itemLine,
                          [&](LineWriter& out) { writeQuoteTotals(out, quote); }});
}

std::string layOutWideOrder(const Document& order) {
    // The description is the one stored on the order's line, not the product's as in the other two
    // layouts.
    const auto itemLine = [](const Item& item) {
        return wideItemLine(item, item.line.padded(saida::desc) + spaces(5) + unitOf(item) + spaces(9));
    };
    return layOut(order, {wide, writeOrderHeader, writeOrderClosingHeader, itemLine,
                          [&](LineWriter& out) { writeWideOrderTotals(out, order); }});
}

std::string layOutNarrowOrder(const Document& order, std::string_view extraMessage) {
    const auto itemLine = [](const Item& item) {
        return fitted(item.quantity(), "999") + "  " + item.product.padded(estoque::desc) + " " +
               left(unitOf(item), 3) + fitted(item.price(), "99,999.99") + " " + fitted(item.value(), "99,999.99");
    };
    // The same header serves for all pages, so the carried totals of a narrow order appear under
    // the full customer block.
    return layOut(order, {narrow, writeNarrowOrderHeader, writeNarrowOrderHeader, itemLine,
                          [&](LineWriter& out) { writeNarrowTotals(out, order, extraMessage); }});
}

}  // namespace orvak::printing
