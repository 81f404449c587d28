#include "sales/counter/pick_lists.h"

#include "data/tables/modpag.h"
#include "platform/forms/copied_rows.h"
#include "platform/forms/form.h"

namespace orvak::counter {

using common::Station;
using tables::Row;

std::optional<std::string> pickModalityCode(Station& station) {
    namespace modpag = data::modpag;
    std::vector<Row> modalities = station.open(modpag::table).rows().toVector();
    forms::VectorRows rows{modalities, forms::copiedFrom(station.open(modpag::table))};
    forms::Form form{station.desktop(), "tbmpag", "Tabela Modalidade"};
    form.heading("Tabela Modalidade ");
    auto& grid = form.grid(rows).lines(10).onChoose([&] { rows.empty() ? form.close() : form.accept(); });
    grid.text(
        "Código", [&] { return rows.current()[modpag::tipo]; }, modpag::tipo.width);
    grid.text(
        "Modalidade ", [&] { return rows.current()[modpag::desc]; }, 30);
    return form.run() ? std::optional{rows.current()[modpag::tipo]} : std::nullopt;
}

}  // namespace orvak::counter
