/*
 * Prints the top of a sale's note, from the opening rule down to the titles over the item columns.
 * The profile's traits, the switches and the layout choose among variants of each part, and the
 * parts follow one another in a fixed order in the caller's LineWriter. PrinterState is the only
 * thing that outlives a call: it tells a later note that a page is already in use.
 */
#include "printing/text/note_header.h"

#include "printing/profile_traits.h"

namespace orvak::printing {
namespace {

struct ColumnTitles {
    // Set independently of the text, which may be longer than the rule.
    std::size_t ruleWidth;
    std::string_view text;
};

constexpr ColumnTitles usualTitles{60, "TP QTD  CODIGO    DESCRICAO                UNITARIO    TOTAL"};
constexpr std::string_view letterheadTitles =
    "TP QTD  CODIGO    DESCRICAO                                UNITARIO     TOTAL";

// Profiles without a row fall back to usualTitles. All rows but 17 have a counterpart in
// descriptionColumns of sale_note.cpp, so a changed description width has to be matched in both
// tables.
constexpr auto ownTitles = common::profileTable<ColumnTitles>({
    {17, {60, "TP QTD  CODIGO          DESCRICAO                UNITARIO    TOTAL"}},
    {86, {78, "TP QTD  CODIGO     DESCRICAO           UNIDADE     UNITARIO     TOTAL"}},
    {114, {60, letterheadTitles}},
    {120, {78, letterheadTitles}},
    {124, {78, "TP QTD  CODIGO    DESCRICAO                     UNITARIO     TOTAL"}},
    {127, {60, letterheadTitles}},
    {140, {78, "TP QTD  CODIGO     DESCRICAO                   UNIDADE     UNITARIO     TOTAL"}},
    {212, {78, "TP QTD  CODIGO    DESCRICAO                                           UNITARIO     TOTAL"}},
});

void writeOpening(LineWriter& out, const Document& sale) {
    if (sale.has(trait::forcesCondensed)) out.add(control::condensedOff, control::condensed, control::condensed);
    if (sale.has(trait::letterhead)) {
        out.emptyLines(3);
    } else if (sale.switches.mcompri && !sale.has(trait::wideOpeningRule)) {
        out.line(control::condensed, repeat("=", 60));
    } else {
        out.line(repeat("=", 80));
    }
    out.line("NAO E VALIDO COMO COMPROVANTE FISCAL");
}

void writeCompany(LineWriter& out, const Document& sale, NoteLayout layout) {
    if (sale.switches.cabecalho) out.line(sale.company.padded(empresa::empresa));
    if (!sale.switches.mcabe_emp) return;
    const std::string telephone = "Telefone: " + sale.company.padded(empresa::telefone);
    writeCompanyBlock(out, sale.company, layout == NoteLayout::standard ? telephone : "");
}

void writeCustomer(LineWriter& out, const Document& sale, NoteLayout layout) {
    const Row& customer = sale.customer;
    out.line(customer.padded(cliente::codigo), " ", trim(customer[cliente::nm_cli]), " - ",
             trim(customer[cliente::j_fantasia]));
    // line() breaks before its text, so add() still continues the customer's line here.
    if (layout == NoteLayout::second) out.add(" - ", customer[cliente::datac].toString());
    // writeAddress prints as well as answers, so it must stay on the left: behind the trait test,
    // profiles without that trait would lose the address.
    if (writeAddress(out, customer) && sale.has(trait::printsCustomerNotes)) {
        out.line("Ponto de Referencia ");
        writeWrapped(out, customer[cliente::obsm], 60);
    }
    // The same order matters here: with the layout tested first, the second layout would print no
    // tax numbers.
    if (writeTaxNumbers(out, customer) && layout == NoteLayout::standard) {
        out.line("Email: ", trim(customer[cliente::obs_]));
    }
}

void writeColumnTitles(LineWriter& out, const Document& sale) {
    const bool condensed = sale.switches.mcompri;
    if (condensed && sale.has(trait::forcesCondensed)) {
        out.add(control::condensedOff);
        out.line(control::condensed, repeat("-", 60));
        out.line(control::condensed, "TP QTD  CODIGO        DESCRICAO      UNITARIO      TOTAL");
    } else if (!condensed && sale.has(trait::titlesNameShelf)) {
        out.line("TP QTD CODIGO.         DESCRICAO                 UNIT     TOTAL LOCAL");
        out.line(repeat("-", 80));
    } else {
        // Condensed print ignores the profile's own titles and takes the usual ones.
        const ColumnTitles titles = condensed ? usualTitles : sale.profile.pick(ownTitles).value_or(usualTitles);
        out.line(repeat("-", titles.ruleWidth));
        out.line(titles.text);
    }
}

}  // namespace

void writeNoteHeader(LineWriter& out, const Document& sale, NoteLayout layout, PrinterState& printer) {
    const bool ejects = layout == NoteLayout::standard && !sale.has(trait::noFormFeed);
    // exchange returns the old flag and sets it, so the first standard note prints no form feed
    // and the second does. When ejects is false the flag is neither read nor set.
    if (ejects && std::exchange(printer.pageInUse, true)) out.add(control::formFeed);
    writeOpening(out, sale);
    writeCompany(out, sale, layout);
    out.line("Data :", sale.header[nt::data].toString(), ".Hora:", sale.header.padded(nt::hora),
             sale.has(trait::sellerIsWorkshop) ? "Faccao" : " Vendedor:", sale.header.padded(nt::vendedor), " ",
             head(sale.seller, venda::nome, 15));
    writeCustomer(out, sale, layout);
    writeColumnTitles(out, sale);
}

}  // namespace orvak::printing
