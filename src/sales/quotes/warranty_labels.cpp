/*
 * Lists the lines of a quote and previews warranty labels for them. The screen works on copies of
 * the lines, so what is typed or marked in the list does not reach the quote. A button for each
 * kind previews the current line in that layout, while the last print button goes over the whole
 * list and lets the product's group choose the kind. Both ways build the label in
 * `warrantyLabelOf`.
 */
#include "sales/quotes/warranty_labels.h"

#include "data/tables/empresa.h"
#include "data/tables/grupo.h"
#include "data/tables/outroest.h"
#include "data/tables/proposta.h"
#include "platform/base/text.h"
#include "platform/forms/form.h"
#include "platform/print/output.h"
#include "sales/quotes/budget_layouts.h"

namespace orvak::quotes {
namespace {

namespace outroest = data::outroest;
namespace proposta = data::proposta;
using tables::Row;

constexpr char labelPicture[] = "C:\\ORVAK-e\\IMG\\IMAGEM3.JPG";

// What sets one kind of label apart: the caption of its button and the metal handed to the layout.
// Kind n stands at index n - 1, so the order of the entries is part of their meaning.
struct Kind {
    const char* button;
    const char* metal;
};

/// `lbzem1` to `lbzem4`, in that order.
constexpr Kind kinds[labelKinds] = {{"Gerar Garantia ouro 18k", "OURO 18K"},
                                    {"Gerar Garantia PRATA", "PRATA"},
                                    {"Gerar Garantia AÇO", "AÇO"},
                                    {"Gerar Garantia XXX", ""}};

// The columns and the index of `outroest` are used on whichever catalogue is passed, so that table
// has to have them too. None when the code is not in it.
std::optional<Row> productOf(const common::Station& station, const tables::TableDef& catalogue, const LabelLine& line) {
    return station.open(catalogue).find(outroest::byCodigo, line.code);
}

std::vector<LabelLine> linesOf(const sale::Sale& quote) {
    std::vector<LabelLine> lines;
    for (const Row& line : quote.lines()) {
        // Filled by position, in the order in which `LabelLine` declares its fields; `leftOut`
        // keeps its default, so no line starts marked.
        lines.push_back({line[proposta::item], line[proposta::codigo], line[proposta::desc], line[proposta::quantidade],
                         line[proposta::nota]});
    }
    return lines;
}

void preview(common::Station& station, const tables::TableDef& catalogue, const LabelLine& line, int kind) {
    print::preview(station.desktop(), station.files(), warrantyLabelOf(station, catalogue, line, kind));
}

}  // namespace

// `kind` has to be from 1 to `labelKinds`, as it is used as an index without a check. The callers
// here pass a button's number or an answer of `labelKindOf`.
print::Report warrantyLabelOf(const common::Station& station, const tables::TableDef& catalogue, const LabelLine& line,
                              int kind) {
    const auto product = productOf(station, catalogue, line);
    // Kind 2, for example, gives the name "lbzem2" and the metal "PRATA".
    print::Report report{.name = std::string{"lbzem"} + std::to_string(kind),
                         .layout = warrantyLabel(kinds[kind - 1].metal),
                         .rows = {.fields = {"vcodigo", "VDESC"}}};
    // The values follow the order of `fields` above. The description is the catalogue's, not the
    // line's, and is left empty when the product is not found.
    report.rows.values.push_back({line.code, product ? product->get(outroest::desc) : std::string{}});
    report.variables = {{"firm", station.empresa()[data::empresa::nome]}, {"datadia", station.day()}};
    // A picture that cannot be read is passed as empty data, and the label is still made.
    report.pictures = {{"IMG", station.files().tryRead(labelPicture).valueOr("")}};
    return report;
}

// Goes from the line's code to its product, from there to the group, and reads the kind in the
// group's `etq`. A missing product or group gives none.
std::optional<int> labelKindOf(const common::Station& station, const tables::TableDef& catalogue,
                               const LabelLine& line) {
    const auto product = productOf(station, catalogue, line);
    if (!product) return std::nullopt;
    const auto group = station.open(data::grupo::table).find(data::grupo::byNumero, product->get(outroest::grupo));
    if (!group) return std::nullopt;
    const std::int64_t kind = leadingInteger(group->get(data::grupo::etq));
    // The whole text has to be the plain number: "2" passes, while "2A" and "02" both read as 2
    // but differ from it as text. A 5 is out of range.
    if (trim(group->get(data::grupo::etq)) != std::to_string(kind) || kind < 1 || kind > labelKinds) {
        return std::nullopt;
    }
    return static_cast<int>(kind);
}

void showQuoteLabels(common::Station& station, const sale::Sale& quote) {
    const tables::TableDef& catalogue = *quote.policy().products;
    std::vector<LabelLine> lines = linesOf(quote);
    // Laid over `lines`, so the marks ticked in the grid are there when the run over all lines
    // reads the vector.
    forms::VectorRows<LabelLine> rows{lines};
    forms::Form form{station.desktop(), "itensorc", "Itens do orcamento"};
    auto& grid = form.grid(rows).lines(10).editable();
    grid.number("Item", rows.field(&LabelLine::item), "9999");
    grid.text("Referencia", rows.field(&LabelLine::code), proposta::codigo.width).skip();
    grid.text("Desc", rows.field(&LabelLine::description), proposta::desc.width).skip();
    grid.number("Quantidade", rows.field(&LabelLine::quantity), "99999.999").skip();
    grid.text("Nota", rows.field(&LabelLine::quote), proposta::nota.width);
    grid.check("Excluir", rows.field(&LabelLine::leftOut));

    auto& buttons = form.buttons();
    for (int kind = 1; kind <= labelKinds; ++kind) {
        // `kind` is captured by value because the loop variable is gone when the button is
        // pressed. The rest is captured by reference and lives until `form.run()` returns.
        buttons.button(kinds[kind - 1].button, forms::Icon::print, [&, kind] {
            // An empty list has no current line to print. The delete mark is not asked here, so a
            // marked line can still be printed alone.
            if (!rows.empty()) preview(station, catalogue, rows.current(), kind);
        });
    }
    buttons.button("Geração de todas Etiquetas", forms::Icon::print, [&] {
        for (const LabelLine& line : lines) {
            if (line.leftOut) continue;
            // A line whose group names no valid kind is passed over without a message, and the run
            // goes on.
            if (const auto kind = labelKindOf(station, catalogue, line)) preview(station, catalogue, line, *kind);
        }
    });
    buttons.button("Finalizar", [&] { form.close(); });
    form.closeButton();
    form.run();
}

}  // namespace orvak::quotes
