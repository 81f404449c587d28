#include "printing/labels/kitchen_labels.h"

#include <algorithm>
#include <array>
#include <optional>

#include "data/tables/cozinha.h"
#include "data/tables/estoque.h"
#include "data/tables/tmpeti.h"
#include "lookups/choice.h"
#include "lookups/products.h"
#include "platform/base/text.h"
#include "platform/forms/form.h"
#include "printing/labels/catalogue.h"
#include "printing/labels/print_queue.h"

namespace orvak::printing::labels {
namespace {

using common::Station;
using forms::Verdict;
namespace cozinha = data::cozinha;
namespace estoque = data::estoque;

constexpr std::size_t textCount = 28;
constexpr int shelfLifeDays = 90;
/// On show, in characters; the fields themselves take what the installed table holds.
constexpr int nutrientWidth = 10;
constexpr int lineWidth = 40;
constexpr int nutrientCaptionWidth = 18;

constexpr std::array<std::string_view, 8> nutrients = {
    "Valor Energetico",   "Carboidratos",  "Proteinas",       "Gorduras Totais",
    "Gorturas Saturadas", "Gordura Trans", "Fibra Alimentar", "Sódio"};

struct KitchenLabel {
    std::string code;
    std::string description;
    std::string barCode;
    std::array<std::string, textCount> texts;
    Date madeOn;
    Date expiry;
    Decimal copies = 1;
};

/// The product's row, found by a walk through the table.
std::optional<tables::Row> rowOf(const tables::Table& table, std::string_view code) {
    for (const tables::Row& row : table.rows()) {
        if (trim(row[cozinha::codigo]) == trim(code)) return row;
    }
    return std::nullopt;
}

/// The installed table is set up by hand: a field that it lacks is neither read nor kept.
void load(KitchenLabel& label, const tables::Row& row) {
    for (std::size_t text = 0; text < textCount; ++text) {
        if (row.has(cozinha::campoN[text + 1])) label.texts[text] = row[cozinha::campoN[text + 1]];
    }
    if (row.has(cozinha::dataini)) label.madeOn = row[cozinha::dataini];
    if (row.has(cozinha::datafim)) label.expiry = row[cozinha::datafim];
}

/// The product's row as the screen read it when its code was accepted; none for a product that had no row then.
struct ReadLabel {
    std::string code;
    std::optional<tables::Row> row;
};

/// Keeps the texts for the product: its row is replaced, or made the first time. Either is done only over what the
/// screen read: a row that another terminal saved, deleted or made for the product since is told, and kept.
Result<void> store(tables::Table& table, const KitchenLabel& label, const ReadLabel& read) {
    const auto fill = [&](tables::Row& row) {
        row.set(cozinha::codigo, label.code);
        for (std::size_t text = 0; text < textCount; ++text) {
            if (row.has(cozinha::campoN[text + 1])) row.set(cozinha::campoN[text + 1], label.texts[text]);
        }
        if (row.has(cozinha::dataini)) row.set(cozinha::dataini, label.madeOn);
        if (row.has(cozinha::datafim)) row.set(cozinha::datafim, label.expiry);
    };
    const std::optional<tables::Row> stored = rowOf(table, label.code);
    const std::optional<tables::Row>& asRead = read.code == label.code ? read.row : stored;
    if (asRead) return table.updateAsRead(*asRead, fill);
    if (stored) return tables::changedSinceRead();
    tables::Row row = table.blank();
    fill(row);
    table.append(row);
    return {};
}

void print(const Station& station, const KitchenLabel& label) {
    QueuedLabel design{.neti = label.copies, .dataeti = label.madeOn, .expiry = label.expiry};
    design.texts.assign(label.texts.begin(), label.texts.end());
    design.product.desc = label.description;
    design.product.codexp = label.barCode;
    printDesign(station, layoutNamed("cozinha"), design);
}

/// The installed table's width of the field, or 0 where it lacks it.
int widthIn(const tables::Table& table, const tables::FieldSpec& field) {
    const tables::Column* column = table.layout().find(field);
    return column == nullptr ? 0 : column->width;
}

}  // namespace

void editKitchenLabels(Station& station) {
    const tables::TableFile file = station.file(cozinha::table);
    if (!file.exists()) return station.tell("Modulo nao disponivel");
    tables::Table table = file.open();
    if (!table.layout().has(cozinha::codigo)) return station.tell("Modulo nao disponivel");
    KitchenLabel label;
    ReadLabel read;

    lookups::ProductNarrowing narrowing;  // what the product list was narrowed to, while the screen is open
    forms::Form form{station.desktop(), "cozinha", "Impressão de Codigo de Barra"};
    // A text that the installed table lacks could not be kept: it gets no field.
    const auto textField = [&](forms::Panel& panel, std::string caption, std::size_t text, int shown) {
        const int width = widthIn(table, cozinha::campoN[text]);
        if (width == 0) return;
        panel.text(std::move(caption), label.texts[text - 1], width)
            .named("vcampo" + zeroPadded(text, 2))
            .width(std::min(width, shown));
    };
    auto& code = form.text("Codigo", label.code, widthIn(table, cozinha::codigo)).named("vcodigo").upper();
    code.lookup([&] { return lookups::fieldOf(lookups::pickProduct(station, narrowing), estoque::codigo); });
    code.onLeave([&] {
        if (trim(label.code).empty()) return Verdict::goOn();
        const std::optional<tables::Row> product = station.open(estoque::table).find(estoque::byCodigo, label.code);
        if (!product) return form.refuse("Codigo Inválido");
        label.description = (*product)[estoque::desc];
        label.barCode = (*product)[estoque::codexp];
        // A product without texts of its own keeps those on the screen.
        read = {label.code, rowOf(table, label.code)};
        if (read.row) load(label, *read.row);
        return Verdict::goOn();
    });
    form.display("", label.description, 60).named("vdesc");

    auto& halves = form.row();
    auto& left = halves.column();
    // The two columns of the table are headed over its first row.
    auto& nutrition = left.group();
    for (std::size_t row = 0; row < nutrients.size(); ++row) {
        auto& line = nutrition.row();
        line.label(std::string{nutrients[row]}).width(nutrientCaptionWidth);
        auto& amounts = line.column();
        textField(amounts, row == 0 ? "Quant. de porção" : "", 2 * row + 1, nutrientWidth);
        auto& daily = line.column();
        textField(daily, row == 0 ? "% VD(*)" : "", 2 * row + 2, nutrientWidth);
    }
    auto& instructions = halves.column();
    const auto lines = [&](forms::Panel& column, std::string caption, std::size_t first, std::size_t last) {
        auto& group = column.group(std::move(caption));
        for (std::size_t text = first; text <= last; ++text) textField(group, "", text, lineWidth);
    };
    lines(instructions, "Modo de Preparo", 17, 21);
    lines(left, "Modo de Conservacao", 22, 22);
    lines(instructions, "Ingredientes", 23, 27);
    lines(left, "Peso Liquido", 28, 28);
    auto& dates = instructions.row();
    dates.date("Data Fabricação", label.madeOn).named("vdataini").onEnter([&] {
        label.madeOn = station.clock().today();
    });
    dates.date("Data de Validade", label.expiry).named("vdatafin").onEnter([&] {
        label.expiry = label.madeOn + shelfLifeDays;
    });
    dates.number("Número de etiquetas:", label.copies, "9999").keeps(data::tmpeti::neti).named("vquant");
    form.buttons().button("Imprimir", forms::Icon::print, [&] {
        if (trim(label.code).empty()) return;
        if (!station.succeeded(store(table, label, read))) {
            // What is stored now is on show, and a second print keeps the screen's texts over it.
            read = {label.code, rowOf(table, label.code)};
            if (read.row) load(label, *read.row);
            return;
        }
        print(station, label);
        label = KitchenLabel{};
        read = {};
        code.focus();
    });
    form.closeButton();
    form.run();
}

}  // namespace orvak::printing::labels
