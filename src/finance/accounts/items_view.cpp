/*
 * Shows the item lines of one note, either a sale or a purchase, on a screen shared by both. Each
 * entry point reads its own table by note and party, turns the rows into a common line shape and
 * hands them to show(), which lays out the grid and totals and runs the form. The purchase flag
 * picks the columns, formats and conversion. Totals are not stored: they are worked out from the
 * current lines when a display asks for them, so a line refreshed or dropped by the row source is
 * reflected without further steps.
 */
#include "finance/accounts/items_view.h"

#include "data/tables/entra.h"
#include "data/tables/notasaid.h"
#include "data/tables/saida.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/forms/copied_rows.h"
#include "platform/forms/form.h"
#include "platform/forms/row_source.h"

namespace orvak::finance {
namespace {

using common::Station;
using tables::Row;
namespace saida = data::saida;
namespace entra = data::entra;

/// An entry note is known by six characters of the title, in a field of eleven.
constexpr std::size_t entryNoteLength = 6;
constexpr int termsShown = 6;

// One shape for rows of both tables, so that the grid and the totals need not know where a line
// came from.
struct ItemLine {
    std::string note;
    std::string code;
    std::string description;
    std::string type;  ///< "C" bought, "D" returned; empty on a purchase note
    Decimal quantity;
    Decimal unitPrice;
    Decimal total;
    Row read;  ///< the line of the note as it was read
};

// The total is the one stored with the sale line, not quantity times price, so a change to the
// quantity alone leaves it as it was.
ItemLine saleLine(const Row& item) {
    return {item[saida::nota],       item[saida::codigo],   item[saida::desc],   item[saida::tipo_c_d],
            item[saida::quantidade], item[saida::unitario], item[saida::total1], item};
}

ItemLine entryLine(const Row& item) {
    // The total is that of the exact unit cost, not of rounded line values.
    return {item[entra::n_fiscal],
            item[entra::codigo],
            item[entra::desc],
            "",
            item[entra::quant_e],
            item[entra::unitario],
            item[entra::quant_e] * item[entra::unitario],
            item};
}

/// The totals of the view: a purchase note has no returns.
struct ItemTotals {
    Decimal bought;
    Decimal returned;
    Decimal boughtValue;
    Decimal returnedValue;
};

// On a sale, a line whose type is neither "C" nor "D" is listed but counts in neither sum. Lines
// of C 3 for 30 and D 1 for 10 give 3 and 30 bought, 1 and 10 returned.
ItemTotals totalsOf(const std::vector<ItemLine>& lines, bool purchase) {
    ItemTotals totals;
    for (const ItemLine& line : lines) {
        // Purchase lines carry an empty type, so the flag has to let them in; without it they
        // would add nothing.
        if (purchase || line.type == "C") {
            totals.bought += line.quantity;
            totals.boughtValue += line.total;
        } else if (line.type == "D") {
            totals.returned += line.quantity;
            totals.returnedValue += line.total;
        }
    }
    return totals;
}

std::string termsOf(const Station& station, const std::string& sale) {
    const auto header = station.open(data::notasaid::table).find(data::notasaid::byNota, {sale});
    if (!header) return "";
    const auto& terms = data::notasaid::prazoN;
    // The first two terms alone decide between cash and a list: 30 and 60 add up to 90, so the
    // list is written.
    if ((*header)[terms[1]] + (*header)[terms[2]] == 0) return "Prazo -> Avista";
    std::string line = "Prazo -> ";
    // The terms are indexed from 1. Each is padded to three places, so 30 and 60 begin the list as
    // " 30/ 60/", and unused terms show as 0.
    for (int term = 1; term <= termsShown; ++term) line += format("{:>3}/", (*header)[terms[term]].toString());
    return line;
}

/// The lines come from `table`, where other stations may change or delete them while they are shown.
void show(Station& station, const std::string& id, const std::string& heading, std::vector<ItemLine> lines,
          bool purchase, const std::string& terms, const tables::TableDef& table) {
    forms::Form form{station.desktop(), id, "Itens da Nota"};
    if (!heading.empty()) form.heading(heading);
    // A row read again goes through the same conversion as at loading, so type, price and total
    // change together with the quantity.
    const auto take = [purchase](ItemLine& line, const Row& now) { line = purchase ? entryLine(now) : saleLine(now); };
    forms::VectorRows<ItemLine> rows{
        lines, forms::copiedFrom<ItemLine>(
                   station.open(table), [](const ItemLine& line) -> const Row& { return line.read; }, take)};

    auto& grid = form.grid(rows).lines(12);
    if (!purchase) {
        // Returned lines keep the normal tone and the others stand out. The emptiness test comes
        // first because there is no current line to ask for when the note has none or its last one
        // has gone.
        grid.rowTone(
            [&] { return !lines.empty() && rows.current().type == "D" ? forms::Tone::normal : forms::Tone::good; });
    }
    grid.text("Nota", rows.field(&ItemLine::note), purchase ? entra::n_fiscal.width : saida::nota.width);
    grid.text("Codigo", rows.field(&ItemLine::code), saida::codigo.width).skip();
    grid.text("Descrição", rows.field(&ItemLine::description), saida::desc.width).skip();
    if (!purchase) grid.text("Tipo", rows.field(&ItemLine::type), 1).skip();
    if (!purchase) grid.number("Qtd.", rows.field(&ItemLine::quantity), "9999").skip();
    grid.number("Unitario", rows.field(&ItemLine::unitPrice), purchase ? "99,999.999999" : "999,999.9999").skip();
    if (purchase) grid.number("Quant", rows.field(&ItemLine::quantity), "99,999.999").skip();
    if (!purchase) grid.number("Total", rows.field(&ItemLine::total), "9,999,999.99").skip();
    // A line taken again, or gone with its row, counts as it stands now.
    const auto sum = [&](Decimal ItemTotals::*figure) {
        // The member pointer is copied into the closure, as the parameter is gone once sum()
        // returns; the lines are held by reference, so the figure follows them.
        return [&lines, purchase, figure] { return totalsOf(lines, purchase).*figure; };
    };
    const auto net = [&](Decimal ItemTotals::*bought, Decimal ItemTotals::*returned) {
        return [&lines, purchase, bought, returned] {
            const ItemTotals totals = totalsOf(lines, purchase);
            return totals.*bought - totals.*returned;
        };
    };
    auto& sums = form.row();
    sums.display("Quantidade de Compra", sum(&ItemTotals::bought), "99,999.999");
    if (!purchase) sums.display("Quantidade Devolvida", sum(&ItemTotals::returned), "99,999.999");
    sums.display("Total de Compra", sum(&ItemTotals::boughtValue), "9,999,999.99");
    if (!purchase) sums.display("Total Devolvido", sum(&ItemTotals::returnedValue), "9,999,999.99");
    // On a purchase the returned figures stay zero, so the net equals what was bought. On a sale,
    // 3 bought and 1 returned show as 2.
    sums.display("Quantidade Geral", net(&ItemTotals::bought, &ItemTotals::returned), "99,999.999");
    sums.display("Total  Geral", net(&ItemTotals::boughtValue, &ItemTotals::returnedValue), "9,999,999.99");
    if (!purchase) form.label(terms);
    form.run();
}

}  // namespace

void showSaleItems(Station& station, const std::string& sale, const std::string& customer) {
    std::vector<ItemLine> lines;
    // A blank sale number matches nothing on purpose: the screen opens with no lines instead of
    // listing rows whose note is blank.
    if (!isBlank(sale)) {
        // The customer is part of the key, so lines with the same note number under another
        // customer stay out.
        for (const Row& item : station.open(saida::table).matching(saida::byNotaCliente, {sale, customer})) {
            lines.push_back(saleLine(item));
        }
    }
    show(station, "itemsai", "", std::move(lines), false, termsOf(station, sale), saida::table);
}

void showEntryItems(Station& station, const std::string& titleNumber, const std::string& supplier) {
    // Title "123456/1" is cut to "123456" and padded with blanks to the full width of the note
    // field before the lookup.
    const std::string note = padRight(left(titleNumber, entryNoteLength), entra::n_fiscal.width);
    std::vector<ItemLine> lines;
    for (const Row& item : station.open(entra::table).matching(entra::byNotaFornec, {note, supplier})) {
        lines.push_back(entryLine(item));
    }
    show(station, "itement", "Tabela de Itens da Nota", std::move(lines), true, "", entra::table);
}

}  // namespace orvak::finance
