/*
 * Builds the page descriptions for an order on A4 or on the roll and for a quote on the roll. No
 * sale is read here: the bands hold texts with names in braces, and order_report.cpp pairs the
 * finished layout with the variables, rows and pictures behind those names, so a name changed on
 * one side has to change on the other. Small functions return one band each and the public ones
 * join them: `tasquel` starts from `tirva`, while `relsai` and `orcsai` hand their own title and
 * summary to `roll`.
 */
#include "printing/banded/layouts.h"

#include "platform/base/format.h"
#include "printing/banded/bands.h"

namespace orvak::printing {
namespace {

using print::Band;
using print::Layout;
using print::Line;
using print::Look;
using enum print::Align;
using enum print::Style;

constexpr char notFiscal[] = "NAO E VALIDO COMO COMPROVANTE FISCAL";

using namespace bands;

/// What lies between the items' sum and the total, each only when it is not zero.
Band adjustments(double labelWidth, print::Align labelAlign) {
    constexpr std::pair<const char*, const char*> amounts[] = {
        {"Desconto", "desconto"},
        {"Crédito", "descprom"},
        {"Frete", "frete"},
        {"Encargos financeiros", "enc_fin"},
        {"Impostos e outras despesas", "outras"},
    };
    Band band;
    for (const auto& [label, name] : amounts) {
        // The doubled braces come out as single ones: for `desconto` the text is
        // `{desconto:999,999.99}`. The same text serves as the condition, so the test is made on
        // the amount as it would be printed.
        const std::string amount = format("{{{}:999,999.99}}", name);
        band.push_back({.cells = {{label, labelWidth, labelAlign}, {amount, 1, right}}, .onlyIf = amount});
    }
    return band;
}

Band a4Heading() {
    return {
        {{{"{firm}", 3, left, title}, {"{kind} Nº {nota}", 2, right, title}}},
        {{{"{firmName}\n{firmAddress}\n{firmContact}", 3, left, note}, {"{datadia}  {hora}", 1, right, strong}}},
    };
}

Band a4Customer() {
    return customerBlock("{cid_cli}", "{nomemodpag}");
}

// The widths in a line add up to 6: 4 + 1 + 1 in the subtotal, 5 + 1 in the adjustments and the
// total. This keeps the amounts under one another in the last column, so a new width has to be
// carried through all three.
Band a4Totals() {
    const Line sum{.cells = {{"Itens: {count}     Quantidade: {sum(quantidade)}", 4, left, note},
                             {"Subtotal", 1, right},
                             {"{sum(total1):999,999.99}", 1, right}},
                   .look = Look::total};
    const Line total{.cells = {{"TOTAL R$", 5, right, heading}, {"{total:999,999.99}", 1, right, heading}}};
    return Band{sum} + adjustments(5, right) + Band{spaced(1, total, Look::tinted)};
}

// The title stands first in the band and gathers the conditions of the rows as they are built. It
// therefore appears with a down payment or with any filled instalment.
Band a4Instalments() {
    constexpr int across = 2;
    Band band{spaced(4, single("Parcelas", "{entrada}", left, strong), Look::ruled), single("{entrada}", "{entrada}")};
    // With 12 slots and 2 across, `first` takes 1, 3, 5, 7, 9 and 11, which makes six rows. The
    // number of slots must be a multiple of `across`: with 13, the last row would name
    // `condicao14`, for which `orderOf` supplies no value.
    for (int first = 1; first <= instalmentsOnA4; first += across) {
        Line line;
        for (int slot = first; slot < first + across; ++slot) {
            line.cells.push_back({format("{{condicao{}}}", slot)});
            // The conditions are strung together, `{condicao1}{condicao2}` for the first row, so
            // one filled slot is enough to show the pair.
            line.onlyIf += line.cells.back().text;
        }
        // Must come before the move, after which the content of `line` can no longer be relied on.
        band.front().onlyIf += line.onlyIf;
        band.push_back(std::move(line));
    }
    band.push_back(single("{tcjuros}", "{tcjuros}", left, strong));
    return band;
}

Band a4Message() {
    return {spaced(4, single("Observações", "{obs}", left, strong), Look::ruled), single("{obs}", "{obs}")};
}

// A line that may have nothing to show names its variable again as its condition, so that a
// customer without a telephone leaves no bare `Telefone:` on the paper.
Band rollHeading() {
    return {
        single("{firm}", "", center, heading),
        single("{firmName}", "{firmName}", center, note),
        single("{firmAddress}", "{firmAddress}", center, note),
        single("{firmContact}", "{firmContact}", center, note),
        spaced(1.5, single("{kind} Nº {nota}", "", center, heading), Look::total),
        spaced(0, single("{datadia}  {hora}", "", center), Look::ruled),
        spaced(1, single("Cliente: {clientec} - {nm_cli}", "", left, strong)),
        single("CPF/CNPJ: {cpf}", "{cpf}"),
        single("{customerStreet}", "{customerStreet}"),
        single("{customerCity}", "{customerCity}"),
        single("Telefone: {fone_cli}", "{fone_cli}"),
        single("Vendedor: {nomevend}", "{nomevend}"),
    };
}

Band rollTotals() {
    const Line sum{.cells = {{"Subtotal (itens: {count})", 2}, {"{sum(total1):999,999.99}", 1, right}}};
    const Line total{.cells = {{"TOTAL", 1, left, heading}, {"R$ {total:999,999.99}", 2, right, heading}}};
    return Band{spaced(1, sum, Look::total)} + adjustments(2, left) + Band{spaced(0, total, Look::ruled)};
}

/// All but the title and the summary, which tell an order from a quote.
Layout roll(Band title, Band summary) {
    // An item takes two lines on the narrow paper: the description alone, then the figures. The
    // column titles repeat the widths of that second line, 3.5 + 5 + 2.5, and have to follow when
    // those change.
    return {
        .paper = print::roll80,
        .fontSize = 8.5,
        .title = std::move(title),
        .columnTitles = {{.cells = {{"Código", 3.5, left, strong},
                                    {"Qtd x Unitário", 5, right, strong},
                                    {"Total", 2.5, right, strong}},
                          .look = Look::columnTitles,
                          .spaceAbove = 1.5}},
        .detail =
            {spaced(0.8, single("{desc}", "", left, strong)),
             {{{"{codigo}", 3.5}, {"{quantidade} {emb} x {unitario}", 5, right}, {"{total1:999,999.99}", 2.5, right}}}},
        .summary = std::move(summary),
        .pageFooter = {spaced(3, single(notFiscal, "", center, note))},
    };
}

}  // namespace

// The six columns are described twice, as titles and as the detail line, and widths and alignments
// have to agree for the figures to stand under their titles. `{unitario}` has no picture because
// the rows already bring it as formatted text.
Layout tirva() {
    return {
        .pageHeader = a4Heading(),
        .title = a4Customer(),
        .columnTitles = {{.cells = {{"Código", 16, left, strong},
                                    {"Descrição", 50, left, strong},
                                    {"Un", 7, left, strong},
                                    {"Qtd", 9, right, strong},
                                    {"Unitário", 12, right, strong},
                                    {"Total", 13, right, strong}},
                          .look = Look::columnTitles,
                          .spaceAbove = 4}},
        .detail = {{.cells = {{"{codigo}", 16},
                              {"{desc}", 50},
                              {"{emb}", 7},
                              {"{quantidade}", 9, right},
                              {"{unitario}", 12, right},
                              {"{total1:999,999.99}", 13, right}},
                    .look = Look::striped}},
        .summary = a4Totals() + a4Instalments() + a4Message(),
        .pageFooter = {{.cells = {{notFiscal, 3, left, note}, {"Página {page} de {pages}", 1, right, note}},
                        .spaceAbove = 2}},
    };
}

Layout tasquel() {
    const Band receipt{
        spaced(6, single("Recebi as mercadorias deste pedido e estou de acordo com os valores e vencimentos.")),
        {.cells = {{"____/____/________\nData", 1, center},
                   {"______________________________________________________\n{nm_cli}", 2, center}},
         .spaceAbove = 10},
    };
    Layout layout = tirva();
    // Added at the end of the summary, the receipt follows the totals, the instalments and the
    // message.
    layout.summary = layout.summary + receipt;
    return layout;
}

Layout relsai() {
    Band payment{spaced(1, single("Pagamento: {nomemodpag}", "{nomemodpag}", left, strong)),
                 single("{entrada}", "{entrada}")};
    // One instalment to a line here, so the text of a slot is also its whole condition and an
    // unused slot takes up no line.
    for (int slot = 1; slot <= instalmentsOnRoll; ++slot) {
        const std::string text = format("{{condicao{}}}", slot);
        payment.push_back(single(text, text));
    }
    payment.push_back(single("{tcjuros}", "{tcjuros}", left, strong));
    return roll(rollHeading(), rollTotals() + payment + Band{spaced(2, single("Obs.: {obs}", "{obs}"))});
}

// `condicao1` is the first instalment in an order but the name of the payment condition here, as
// `quoteOnRoll` fills it.
Layout orcsai() {
    const Band terms{
        spaced(1, single("Pagamento: {condicao1}", "{condicao1}", left, strong)),
        single("Prazo de entrega: {prazoent}", "{prazoent}"),
        single("Validade: {validade}", "{validade}"),
        spaced(1, picture("img2")),
    };
    return roll(Band{picture("img")} + rollHeading(), rollTotals() + terms);
}

}  // namespace orvak::printing
