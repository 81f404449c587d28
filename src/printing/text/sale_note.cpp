/*
 * Prints a sale's note in either of two layouts, from the header down to the closing messages.
 * NoteWriter goes over the items once, keeping an estimated line count that decides on page breaks
 * and three tallies that feed the subtotals, the return percentage and the totals. Profile tables
 * choose the kind of page break and the shape of the description column. Instalments and page
 * headers come from the sibling modules and write into the same LineWriter. A sale without items
 * yields only the optional extra message and the trailing empty lines.
 */
#include "printing/text/sale_note.h"

#include "data/tables/receber.h"
#include "printing/profile_traits.h"
#include "printing/text/instalments.h"

namespace orvak::printing {
namespace {

// The page is counted in estimated lines.
constexpr int linesOfHeader = 12;
// After a bare form feed the count starts here and not at zero.
constexpr int linesOfBareTop = 8;
// More than the two lines a subtotal writes, so the page breaks earlier.
constexpr int linesOfSubtotal = 6;
// Without subtotals a page that starts with a header takes 50 items, 12 + 50 = 62, and breaks
// before the 51st.
constexpr int linesOfFullPage = 62;
// The totals need room of their own: after a header 40 items leave the count at 52 and stay, 41
// force a break.
constexpr int lastLineBeforeTotals = 52;

enum class Break { none, formFeed, header };

struct PageBreaks {
    Break amongItems;
    Break beforeTotals;
};

// A missing profile gets a header at both places, so 107 needs its row to have no breaks at all.
constexpr auto standardBreaks = common::profileTable<PageBreaks>({
    {17, {Break::formFeed, Break::formFeed}},
    {47, {Break::formFeed, Break::formFeed}},
    {107, {Break::none, Break::none}},
    {129, {Break::formFeed, Break::header}},
});

// Here a missing profile gets no breaks, the opposite of the standard layout.
constexpr auto secondBreaks = common::profileTable<PageBreaks>({
    {13, {Break::header, Break::header}},
    {17, {Break::formFeed, Break::formFeed}},
    {129, {Break::formFeed, Break::header}},
});

PageBreaks breaksOf(common::Profile profile, NoteLayout layout) {
    if (layout == NoteLayout::second) return profile.pick(secondBreaks).value_or(PageBreaks{Break::none, Break::none});
    return profile.pick(standardBreaks).value_or(PageBreaks{Break::header, Break::header});
}

/// How an item line shows the description.
struct DescriptionColumn {
    std::size_t width = 19;
    bool condensed = false;
    std::string_view after;
    bool withUnit = false;
    std::string_view afterUnit;
    bool fromProduct = false;  ///< only in the standard layout
};

// The byte \x12 ends condensed print, so a condensed row without it prints the prices condensed
// too. Keep a blank after it: a hex digit there would become part of the escape.
constexpr auto descriptionColumns = common::profileTable<DescriptionColumn>({
    {84, {.width = 15, .condensed = true}},
    {86, {.width = 32, .condensed = true, .after = "\x12      ", .withUnit = true}},
    {114, {.width = 42}},
    {120, {.width = 42}},
    {124, {.width = 50, .condensed = true, .after = "\x12  "}},
    {127, {.width = 42}},
    {140, {.width = 50, .condensed = true, .after = "\x12   ", .withUnit = true, .afterUnit = "   "}},
    {212, {.width = 50}},
    {300, {.width = 60, .condensed = true, .fromProduct = true}},
    {700, {.width = 60, .condensed = true, .fromProduct = true}},
});

DescriptionColumn descriptionColumnOf(common::Profile profile, NoteLayout layout) {
    const DescriptionColumn column = profile.pick(descriptionColumns).value_or(DescriptionColumn{});
    // The second layout replaces such a row as a whole, so width and condensed print return to the
    // defaults as well.
    return column.fromProduct && layout == NoteLayout::second ? DescriptionColumn{} : column;
}

struct Tally {
    Decimal quantity;
    Decimal amount;

    void add(Decimal moreQuantity, Decimal moreAmount) {
        quantity += moreQuantity;
        amount += moreAmount;
    }
};

// Holds references to the sale, the options and the printer state, which must all outlive it.
class NoteWriter {
public:
    NoteWriter(const Document& sale, const NoteOptions& options, PrinterState& printer)
        : sale_{sale},
          header_{sale.header},
          options_{options},
          printer_{printer},
          narrow_{sale.has(trait::narrowPaper)} {}

    std::string write() {
        // writeItems takes the front of the list, so it must not run on an empty one.
        if (!sale_.items.empty()) {
            writeItems();
            writeTotals();
            writeOrderNumber();
            writeInstalments(out_, sale_);
            out_.line();
            if (!sale_.has(trait::bareTotal)) writeMessages();
        }
        if (sale_.switches.mensagemnanota) writeWrapped(out_, options_.extraMessage, 50);
        out_.emptyLines(sale_.switches.msalto);
        return out_.text();
    }

private:
    // With Break::none nothing is written and the count is not reset, so it keeps growing and
    // later calls still do nothing.
    void startPage(Break kind) {
        if (kind == Break::header) {
            writeNoteHeader(out_, sale_, options_.layout, printer_);
            line_ = linesOfHeader;
        } else if (kind == Break::formFeed) {
            out_.add(control::formFeed);
            line_ = linesOfBareTop;
        }
    }

    void writeItems() {
        const PageBreaks breaks = breaksOf(sale_.profile, options_.layout);
        // The first page has a header whatever the profile's table says.
        startPage(Break::header);
        const Item* previous = &sale_.items.front();
        for (const Item& item : sale_.items) {
            if (line_ >= linesOfFullPage) startPage(breaks.amongItems);
            if (item.isSold()) sold_.add(item.quantity(), item.value());
            if (item.kind() == "D") returned_.add(item.quantity(), item.value());
            if (item.kind() != previous->kind()) {
                // The finished group's tally is printed. Tallies are not reset, so a kind that
                // comes back later shows its earlier items in the subtotal again.
                writeSubtotal(previous->isSold() ? sold_ : returned_, previous->isSold() ? 41 : 44);
                out_.line();
                line_ += linesOfSubtotal;
            }
            writeItem(item);
            ++line_;
            net_.add(item.netSign() * item.quantity(), item.netSign() * item.storedTotal());
            previous = &item;
        }
        if (line_ > lastLineBeforeTotals) startPage(breaks.beforeTotals);
        // Returns at the end of the list have no change of kind after them, so their subtotal is
        // printed here.
        if (previous->kind() == "D") writeReturns();
    }

    void writeItem(const Item& item) {
        const bool describedAbove = sale_.has(trait::descriptionOnOwnLine);
        if (describedAbove) out_.line(item.line.padded(saida::desc));

        // Modes 1 and P stay invisible. Any other is put before the code and uses up part of its
        // 14 characters: mode 2 and code ABC print 2ABC.
        const std::string mode = isOneOf(options_.priceMode, {"1", "P"}) ? "" : options_.priceMode;
        const std::string code = mode + item.line.padded(saida::codigo);
        out_.line(item.kind(), fitted(item.quantity(), sale_.switches.decimalq ? "99.999" : "9999"), " ",
                  sale_.has(trait::uncutCode) ? code : left(code, 14), " ");
        if (!describedAbove) writeDescription(item);
        out_.add(formatNumber(item.price(), "9,999.99"),
                 formatNumber(item.storedTotal(), narrow_ ? "99,999.99" : " 99,999.99"));
    }

    void writeDescription(const Item& item) {
        const DescriptionColumn column = descriptionColumnOf(sale_.profile, options_.layout);
        std::string text = item.line[saida::desc];
        // An item that is not registered leaves the column blank here.
        if (column.fromProduct) text = item.isRegistered ? item.product[estoque::desc] : "";
        out_.add(" ", column.condensed ? control::condensed : "", padRight(text, column.width), column.after);
        if (column.withUnit) out_.add(item.product.padded(estoque::emb), column.afterUnit);
    }

    void writeSubtotal(const Tally& tally, std::size_t gap) {
        out_.line(" ", formatFixed(tally.quantity, 4), " ", spaces(gap), formatNumber(tally.amount, " 99,999.99"));
    }

    void writeReturns() {
        writeSubtotal(returned_, narrow_ ? 41 : 44);
        if (sale_.has(trait::noReturnPercentage)) return;
        // Returns of 30 against sales of 120 give 25; without sales the result is zero.
        out_.line(" Percentual Devolucao ",
                  formatNumber(quotientOrZero(returned_.amount * 100, sold_.amount), " 999.99"));
    }

    void writeTotals() {
        const Decimal discount = header_[nt::desconto];
        const Decimal freight = header_[nt::frete];
        const Decimal charges = header_[nt::enc_fin];
        out_.emptyLines(2);
        // Truncated and not rounded: 10.999 prints as 10.99.
        out_.line(formatNumber(net_.quantity, "999999"), "           <-- Totais -->", spaces(narrow_ ? 2 : 19),
                  formatNumber(net_.amount.truncated(2), " 999,999.99"));
        out_.line();
        if (!discount.isZero() && !sale_.has(trait::noDiscountPercentage)) {
            out_.line("DESCONTO ", formatNumber(quotientOrZero(discount * 100, net_.amount), " 999.99"), "%");
        }
        if (!freight.isZero()) out_.line("FRETE", spaces(51), formatNumber(freight, " 9,999.99"));
        if (!charges.isZero()) out_.line("ENCARGOS FINANCEIROS", spaces(36), formatNumber(charges, " 9,999.99"));
        out_.line();

        // Without the label the amount lands on the empty line begun just above.
        if (!sale_.has(trait::bareTotal)) writeTotalLabel(!discount.isZero());
        // Built from the items and not read from the header's total: 200 - 10 + 15 + 5 - 20 = 190.
        const Decimal total = net_.amount - discount + freight + charges - header_[nt::descprom];
        out_.add(formatNumber(total.truncated(2), " 999,999.99"));
        // Subtracting a negative discount has already raised the total: -15 adds 15 and is shown
        // as a credit of 15.
        if (discount < 0 && sale_.has(trait::negativeDiscountIsCredit)) {
            out_.line("CREDITO         ", spaces(36), formatNumber(-discount, " 9,999.99"));
        }
    }

    void writeTotalLabel(bool discounted) {
        if (discounted) return out_.line("** TOTAL COM DESCONTO ", spaces(narrow_ ? 8 : 21));
        out_.line("** T O T A L          ", spaces(narrow_ ? 8 : 23));
    }

    /// Only when the receivables are numbered after the fiscal note.
    void writeOrderNumber() {
        if (options_.titles.empty()) return;
        const Row& title = options_.titles.front();
        const std::string order = title.padded(data::receber::pedido);
        // The first title speaks for all: order 0100001 is not repeated when the title's number
        // begins with it.
        if (!title.padded(data::receber::numero).starts_with(order)) out_.line("Pedido: ", order);
    }

    void writeMessages() {
        const int perLine = sale_.switches.mcompri ? 1 : 2;
        const int last = config::mensagemN.last();
        out_.line(control::condensedOff, sale_.settings.padded(config::mensagem));
        for (int number = 1; number <= last; ++number) {
            // With two per line, message 1 joins the unnumbered one, 2 starts a line and 3 joins
            // it; with one per line each starts its own.
            if (number % perLine == 0) out_.line();
            const std::string message = sale_.settings.padded(config::mensagemN[number]);
            out_.add(number == last ? left(message, 35) : message);
        }
        out_.emptyLines(sale_.switches.mcompri ? 4 : 2);
    }

    const Document& sale_;
    const Row& header_;
    const NoteOptions& options_;
    PrinterState& printer_;
    bool narrow_;

    LineWriter out_;
    int line_ = 0;
    Tally sold_;      // quantity times price
    Tally returned_;  // likewise
    Tally net_;       // from the stored totals
};

}  // namespace

std::string layOutNote(const Document& sale, const NoteOptions& options, PrinterState& printer) {
    return NoteWriter{sale, options, printer}.write();
}

}  // namespace orvak::printing
