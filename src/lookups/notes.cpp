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

/// Adds a box that takes the list to the first note that has the typed number in `field`.
void addNumberSearch(PickList& list, forms::Panel& panel, std::string caption, std::string mask,
                     const tables::TextField& field) {
    auto& box = panel.masked(std::move(caption), "", std::move(mask));
    box.onLeave([&list, &box, field] {
        if (isBlank(box.value())) return;
        const std::string number = zeroPadded(leadingInteger(box.value()), static_cast<std::size_t>(field.width));
        list.rows().findFirst([&](const tables::Row& note) { return note[field] == number; });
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
                               {"Valor", notasaid::tot_dolar},
                               Column{"Desconto", notasaid::desconto}.width(10),
                               {"Total", notasaid::total}},
                   .start = Start::last}};
    auto& numbers = list.form().group("Localizar NF-e/NFC-e").row().captionsBeside();
    addNumberSearch(list, numbers, "NF-e", "9999999", notasaid::nf_fiscal);
    addNumberSearch(list, numbers, "NFC-e", "999999", notasaid::nnfce);
    return list.run();
}

Choice pickPurchaseNote(Station& station) {
    return pick(station, TableRows{station.open(nfiscal::table)},
                {.id = "visent1",
                 .title = viewerTitle,
                 .columns = {{"Data", nfiscal::dt_emissao},
                             {"Nota", nfiscal::codigo},
                             {"Fornecedor", nfiscal::cod_fornec},
                             {"Vendedor", nfiscal::func},
                             {"Valor", nfiscal::vl_nf},
                             {"Desconto", nfiscal::desconto}},
                 .start = Start::last});
}

}  // namespace orvak::lookups
