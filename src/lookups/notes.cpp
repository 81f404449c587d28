/*
 * Shows notes from two tables in pick lists that start on their last row, and hands back the row
 * the user chose. Two lists read `notasaid` and let the user jump to a note by a typed number; the
 * third reads `nfiscal` and has no such search. The search boxes and the button work on the list
 * through references, so they are added after the list is built and before `run()`, which takes
 * over until the user is done. A number search moves the list's position and filters nothing out.
 */
#include "lookups/notes.h"

#include "data/tables/nfiscal.h"
#include "data/tables/notasaid.h"
#include "lookups/engine/pick_list.h"
#include "platform/base/text.h"

namespace orvak::lookups {
namespace {

using namespace data;
using common::Station;

constexpr const char* viewerTitle = "Visualisar Nota";

Column money(std::string header, const tables::NumberField& field) {
    return Column{std::move(header), field}.picture("9,999,999.99");
}

// Compares text with text, so the typed number must first take the stored form: its leading
// integer, padded with zeros to the field's width. In a field seven wide, "123" is looked up as
// "0000123". The answer is false when no row has that number.
bool findNumber(PickList& list, const tables::TextField& field, std::string_view typed) {
    const std::string number = zeroPadded(leadingInteger(typed), static_cast<std::size_t>(field.width));
    return list.rows().findFirst([&](const tables::Row& note) { return note[field] == number; });
}

/// Adds a box that takes the list to the first note that has the typed number in `field`.
void addNumberSearch(PickList& list, forms::Panel& panel, std::string caption, std::string mask,
                     const tables::TextField& field) {
    auto& box = panel.masked(std::move(caption), "", std::move(mask));
    // The box and the list are held by reference, which holds good because the callers keep the
    // list as a local and run it in the same function. `field` is copied into the handler.
    box.onLeave([&list, &box, field] {
        // Passing through an empty box must not move the list, so a blank value ends here before
        // it can be turned into a number.
        if (isBlank(box.value())) return;
        findNumber(list, field, box.value());
        // Leaving the box with another key still moves the list to the note, but the search stays
        // open.
        if (list.form().lastKey() == forms::Key::enter) list.endSearch();
    });
}

}  // namespace

Choice pickSaleNote(Station& station) {
    PickList list{station,
                  TableRows{station.open(notasaid::table)},
                  {.id = "visual",
                   .title = viewerTitle,
                   .columns = {{"Data", notasaid::data},
                               {"Pedido", notasaid::nota},
                               {"NF-e", notasaid::nf_fiscal},
                               {"Modelo", notasaid::modelo},
                               {"NFC-e", notasaid::nnfce},
                               Column{"Cliente", notasaid::nome}.width(28),
                               {"Vendedor", notasaid::vendedor},
                               money("Valor", notasaid::tot_dolar),
                               money("Desconto", notasaid::desconto),
                               money("Total", notasaid::total)},
                   .start = Start::last}};
    auto& numbers = list.form().group("Localizar NF-e/NFC-e").row().captionsBeside();
    addNumberSearch(list, numbers, "NF-e", "9999999", notasaid::nf_fiscal);
    addNumberSearch(list, numbers, "NFC-e", "999999", notasaid::nnfce);
    return list.run();
}

std::optional<std::string> putSaleNote(Station& station, forms::TextField& field) {
    // When no note was picked there is no value here, and the field keeps the text it had.
    if (const auto picked = fieldOf(pickSaleNote(station), notasaid::nota)) field.set(*picked);
    return std::nullopt;
}

Choice pickConsumerNote(Station& station) {
    PickList list{station,
                  TableRows{station.open(notasaid::table)},
                  {.id = "visualnfc",
                   .title = viewerTitle,
                   .columns = {{"Data", notasaid::data},
                               {"Pedido", notasaid::nota},
                               {"NFC-E", notasaid::nnfce},
                               Column{"Cliente", notasaid::nome}.width(28),
                               {"Vendedor", notasaid::vendedor},
                               money("Valor", notasaid::tot_dolar),
                               money("Desconto", notasaid::desconto),
                               money("Total", notasaid::total),
                               {"Romaneio", notasaid::notam}},
                   .start = Start::last}};
    auto& search = list.form().group("Localizar NFC-e").row().captionsBeside();
    auto& box = search.masked("NFC-e", "", "999999999");
    // Unlike the boxes of `pickSaleNote`, this search runs on the button and reports a number that
    // is not found. It then returns before `endSearch`, so the user can correct the number and try
    // again.
    search.button("Pesquisa  NFC-e", forms::Icon::search, [&] {
        if (isBlank(box.value())) return;
        if (!findNumber(list, notasaid::nnfce, box.value())) {
            return station.tell("Nota não encontrada", common::attentionTitle);
        }
        list.endSearch();
    });
    return list.run();
}

Choice pickPurchaseNote(Station& station) {
    return pick(station, TableRows{station.open(nfiscal::table)},
                {.id = "visent1",
                 .title = viewerTitle,
                 .columns = {{"Data", nfiscal::dt_emissao},
                             {"Nota", nfiscal::codigo},
                             {"Fornecedor", nfiscal::cod_fornec},
                             {"Vedendor", nfiscal::func},
                             {"Valor", nfiscal::vl_nf},
                             {"Desconto", nfiscal::desconto}},
                 .start = Start::last});
}

}  // namespace orvak::lookups
