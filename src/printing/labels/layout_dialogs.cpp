/*
 * Maps a dialog name to buttons and prints the label queue in the layout of the button pressed.
 * Most dialogs are rows of one table; etqlogo has a form of its own because it takes a brand and a
 * lot before printing. The button handlers refer to locals of the function that runs the form, so
 * they must not outlive that call.
 */
#include "printing/labels/layout_dialogs.h"

#include <algorithm>

#include "platform/base/text.h"
#include "platform/forms/form.h"
#include "printing/labels/print_queue.h"
#include "printing/labels/profile_traits.h"

namespace orvak::printing::labels {
namespace {

// Marks a button field that leaves the caller's choice alone, so 0 cannot serve as a real mode or
// choice in the table.
constexpr int unchanged = 0;

// {"Sem Preço", "kubanoJoia", 2} sets price mode 2 and keeps the caller's priceChoice; a button
// with only a caption and a layout changes neither.
struct DialogButton {
    std::string_view caption;
    std::string_view layout;
    int priceMode = unchanged;
    int priceChoice = unchanged;
};

struct LayoutDialog {
    std::string_view name;
    std::vector<DialogButton> buttons;
};

// clang-format off
const std::vector<LayoutDialog> dialogs = {
    {"tag", {{"Preço Varejo", "kubanoJoia", 1, 1}, {"Preço Atacado ", "kubanoJoia", 1, 2},
             {"Sem Preço", "kubanoJoia", 2}, {"Com Fator", "kubanoJoia", 3}}},
    {"etqfm1", {{"Etiqueta modelo 1", "nabrumo1"}, {"Etiqueta modelo 2", "nabrumo2"}, {"Etiqueta - CD ", "nabrumo3"},
                {"Etiqueta - modelo 4", "nabrumo4"}, {"Etiqueta modelo 5", "nabrumo5"}}},
    {"wqform", {{"Com Preço ", "WQ", 1}, {"Sem Preço", "WQ", 2}, {"Com Fator", "WQ", 3}}},
    {"selvanio", {{"Etiqueta de Tag", "Selv"}, {"Etiqueta 1 COL", "selvanio1"}, {"Etiqueta 3 COL", "SELVANIO2"}}},
    {"etqform", {{"Etiqueta Duas Colunas Tag 1", "VESK1"}, {"Etiqueta Tres Colunas", "VESK"},
                 {"Etiqueta Duas Colunas Tag 2", "VESK2"}}},
    {"ETQGOL", {{"Etiqueta 1 Coluna", "GOLM1"}, {"Etiqueta  3 Colunas", "GOLM2"}}},
    {"ETQQUIN", {{"Etiqueta  modelo 1", "QUINTAMOREL"}, {"Etiqueta modelo 2", "QUINTAMOREL1"}}},
    {"komi", {{"Etiqueta 2 Coluna", "komi"}, {"Etiqueta 3 Coluna", "komi1"}}},
};
// clang-format on

constexpr std::size_t brandWidth = 15;
// Two less than the padded brand, so even a full field ends in two blanks.
constexpr int brandTyped = 13;
constexpr std::size_t lotWidth = 7;

/// `etqlogo`: the brand and lot of the tags of profiles 199 to 201.
void askBrandAndLot(const common::Station& station, Choices choices) {
    // Declared before the form, which writes into them, so that they outlive it.
    std::string brand;
    std::string lot;
    forms::Form form{station.desktop(), "etqlogo", ""};
    form.text("Logo Marca :", brand, brandTyped).named("vmarca");
    form.text("N° do Lote :", lot, static_cast<int>(lotWidth)).named("vlote");
    form.buttons().button("Imprimir", forms::Icon::print, [&] {
        // Padding gives the layouts fixed widths: "LUA" goes on as three letters and twelve
        // blanks.
        choices.brand = padRight(brand, brandWidth);
        choices.lot = padRight(lot, lotWidth);
        if (choices.profile.has(trait::brandTags)) printQueue(station, "MR199", choices);
        if (choices.profile.has(trait::brandStickers)) printQueue(station, "MR200", choices);
        form.close();
    });
    form.run();
}

}  // namespace

// Must accept the same names as chooseLabelLayout, which throws on others; etqlogo is tested apart
// because the table lacks it.
bool isLabelDialog(std::string_view name) {
    return name == "etqlogo" || std::ranges::find(dialogs, name, &LayoutDialog::name) != dialogs.end();
}

void chooseLabelLayout(const common::Station& station, std::string_view name, Choices choices) {
    if (name == "etqlogo") return askBrandAndLot(station, std::move(choices));
    const auto dialog = std::ranges::find(dialogs, name, &LayoutDialog::name);
    if (dialog == dialogs.end()) throw Error{ErrorNumber::invalidArgument, "Etiqueta sem tela: " + std::string{name}};

    forms::Form form{station.desktop(), std::string{name}, ""};
    auto& buttons = form.tiles(1);
    for (const DialogButton& button : dialog->buttons) {
        // The button is copied into its handler, while choices is this call's own copy, so the
        // caller's choices never change.
        buttons.button(std::string{button.caption}, [&station, &form, &choices, button] {
            // In the tag dialog, "Preço Atacado " sets mode 1 and choice 2 here, before printQueue
            // copies the choices.
            if (button.priceMode != unchanged) choices.priceMode = button.priceMode;
            if (button.priceChoice != unchanged) choices.priceChoice = button.priceChoice;
            printQueue(station, button.layout, choices);
            form.close();
        });
    }
    form.run();
}

}  // namespace orvak::printing::labels
