/*
 * Describes two budgets and a warranty label as plain data: lines of cells whose text holds names
 * in braces, to be filled in when a report is drawn. Nothing is read or calculated here, so
 * renaming a placeholder means renaming its field or variable where the report is built as well.
 * The A4 budget takes its customer block and totals from two helpers, while the roll lists its
 * parts in place. Both budgets are drawn from the same report data and differ in arrangement,
 * paper and type size.
 */
#include "sales/quotes/budget_layouts.h"

#include "printing/banded/bands.h"

namespace orvak::quotes {
namespace {

using print::Band;
using print::Layout;
using print::Line;
using print::Look;
using enum print::Align;
using enum print::Style;

constexpr char notFiscal[] = "ORÇAMENTO SEM VALOR FISCAL";
// Decides how many rows of labels a sheet takes. The tests count on four rows of two, so that 20
// labels need three sheets.
constexpr double labelHeight = 62;
// Shared by the pictures at the head and foot of both budgets; the warranty label gives its own
// picture a height of 14.
constexpr double pictureHeight = 18;

using namespace printing::bands;

// City and state are fields of the report's rows, with no variable of the same name, whereas the
// payment condition is a variable set once for the report.
Band a4Customer() {
    return Band{picture("img", pictureHeight)} + customerBlock("{cid_cli} {uf_cli}", "{condicao1}");
}

// The list is in printing order. In the lines with amounts the widths add up to 6, as 4 + 1 + 1 or
// 5 + 1, with 1 for the amount, so the figures stay in one column. A new line with an amount
// should keep that sum.
Band a4Totals() {
    // The third argument ties a line to a value: postage and discount pass the name of their own
    // amount, without a number picture.
    const auto amount = [](std::string label, std::string value, std::string onlyIf = {}) {
        return Line{.cells = {{std::move(label), 5, right}, {std::move(value), 1, right}}, .onlyIf = std::move(onlyIf)};
    };
    // The count and the sum are worked out from the report's rows, while the subtotal is a
    // variable that budgetReport derives from the quote's header.
    Line pieces{.cells = {{"Itens: {count}     Peças: {sum(quantidade)}", 4, left, note},
                          {"Subtotal", 1, right},
                          {"{semdesconto:999,999.99}", 1, right}},
                .look = Look::total};
    Line total{.cells = {{"TOTAL R$", 5, right, heading}, {"{total:999,999.99}", 1, right, heading}}};
    return {pieces,
            amount("Correio", "{enc_fin:999,999.99}", "{enc_fin}"),
            amount("Desconto ({percentual:999.99} %)", "{desconto:999,999.99}", "{desconto}"),
            spaced(1, total, Look::tinted),
            spaced(4, single("Condição de pagamento: {condicao1}", "{condicao1}", left, strong)),
            spaced(4, picture("img2", pictureHeight))};
}

}  // namespace

// The widths 16, 52, 10, 12 and 13 stand both in the column titles and in the detail line. Change
// them in both places, or the titles no longer stand over their figures.
Layout orcamen() {
    return {
        .pageHeader = {{{{"{firm}", 3, left, title}, {"ORÇAMENTO Nº {nota}", 2, right, title}}},
                       {{{"", 3}, {"{datadia}", 2, right, strong}}}},
        .title = a4Customer(),
        .columnTitles = {{.cells = {{"Código", 16, left, strong},
                                    {"Descrição", 52, left, strong},
                                    {"Qtd", 10, right, strong},
                                    {"Unitário", 12, right, strong},
                                    {"Total", 13, right, strong}},
                          .look = Look::columnTitles,
                          .spaceAbove = 4}},
        .detail = {{.cells = {{"{codigo}", 16},
                              {"{desc}", 52},
                              {"{quantidade}", 10, right},
                              {"{unitario:9,999.99}", 12, right},
                              {"{total1:999,999.99}", 13, right}},
                    .look = Look::striped}},
        .summary = a4Totals(),
        .pageFooter = {{.cells = {{notFiscal, 3, left, note}, {"Página {page} de {pages}", 1, right, note}},
                        .spaceAbove = 2}},
    };
}

// The paper is too narrow for one line per item, so the description has a line to itself and the
// code, quantity by price and value follow below. That second line repeats the title widths 3.5, 5
// and 2.5.
Layout orca2() {
    const Line sum{.cells = {{"Subtotal (itens: {count})", 2}, {"{semdesconto:999,999.99}", 1, right}}};
    // Turns the 2 to 1 split of the other amounts round, which leaves the wider cell for the
    // amount in heading type.
    const Line total{.cells = {{"TOTAL", 1, left, heading}, {"R$ {total:999,999.99}", 2, right, heading}}};
    return {
        .paper = print::roll80,
        .fontSize = 8.5,
        .title = {picture("img", pictureHeight), single("{firm}", "", center, heading),
                  spaced(1.5, single("ORÇAMENTO Nº {nota}", "", center, heading), Look::total),
                  spaced(0, single("{datadia}", "", center), Look::ruled),
                  spaced(1, single("Cliente: {clientec} - {nm_cli}", "", left, strong)),
                  single("CPF/CNPJ: {cpf}", "{cpf}"), single("Telefone: {fone_cli}", "{fone_cli}"),
                  single("Vendedor: {nomevend}", "{nomevend}")},
        .columnTitles = {{.cells = {{"Código", 3.5, left, strong},
                                    {"Qtd x Unitário", 5, right, strong},
                                    {"Total", 2.5, right, strong}},
                          .look = Look::columnTitles,
                          .spaceAbove = 1.5}},
        .detail = {spaced(0.8, single("{desc}", "", left, strong)),
                   {{{"{codigo}", 3.5},
                     {"{quantidade} x {unitario:9,999.99}", 5, right},
                     {"{total1:999,999.99}", 2.5, right}}}},
        .summary = {spaced(1, sum, Look::total),
                    {.cells = {{"Desconto ({percentual:999.99} %)", 2}, {"{desconto:999,999.99}", 1, right}},
                     .onlyIf = "{desconto}"},
                    {.cells = {{"Correio", 2}, {"{enc_fin:999,999.99}", 1, right}}, .onlyIf = "{enc_fin}"},
                    spaced(0, total, Look::ruled),
                    spaced(1, single("Pagamento: {condicao1}", "{condicao1}", left, strong)),
                    spaced(1, picture("img2", pictureHeight))},
        .pageFooter = {spaced(3, single(notFiscal, "", center, note))},
    };
}

// The metal becomes part of the layout's own text instead of a named value, so one layout serves
// one metal; the piece, its code and the date vary with the row.
Layout warrantyLabel(const std::string& metal) {
    return {
        .fontSize = 8,
        .detail = {picture("IMG", 14),
                   single("CERTIFICADO DE GARANTIA", "", center, heading),
                   spaced(0, single(metal, "", center, strong), Look::ruled),
                   spaced(1.5, {.cells = {{"{vcodigo}", 1, left, strong, "REFERÊNCIA"},
                                          {"{datadia}", 1, right, body, "DATA"}}}),
                   {.cells = {{"{VDESC}", 1, left, body, "PEÇA"}}},
                   spaced(1.5, single("{firm}", "", center, note), Look::total)},
        .labels = {.across = 2, .height = labelHeight, .gap = 4},
    };
}

}  // namespace orvak::quotes
