/*
 * Offers the payment types, the accounts and the price modes of a sale. The first two are ordinary
 * pick lists over a table, each with a builder and a function that runs it. The price modes are
 * not rows of a table: they are put together in memory from the station's settings and shown in a
 * small form of their own. That form gives back the first character of the chosen caption, so
 * captions are part of the result and not just text for the screen.
 */
#include "lookups/payments.h"

#include "common/settings/switches.h"
#include "data/tables/config.h"
#include "data/tables/plano.h"
#include "data/tables/tbpag.h"
#include "lookups/engine/pick_list.h"
#include "lookups/profile_traits.h"
#include "lookups/texts.h"
#include "platform/base/format.h"
#include "platform/base/picture.h"
#include "platform/base/text.h"

namespace orvak::lookups {
namespace {

using namespace data;
using common::Station;

// One line of the price mode form. `option` is used to find the proposed line, while the answer is
// cut from `caption`.
struct PriceMode {
    /// 1 to 12, as `opcaodefalt` counts them.
    int option;
    /// Begins with the mode's letter.
    std::string caption;
    // Stays empty for a mode that has no factor to show, and the cell is then blank.
    std::string factor = {};
};

// Builds the lines in the order they are shown. With prices by term, the numbered tables and
// option 9 are left out, and options 10 to 12 keep their letters under other captions: "V" is "A
// Vista" there and "Varejo" otherwise. The switch `mterm` takes out option 10 in both cases.
// Options 11 and 12 are added without a condition, so the result is never empty.
std::vector<PriceMode> offeredPriceModes(const Station& station) {
    constexpr int tableWithHiddenFactor = 3;
    const bool byTerm = station.has(pricesByTerm);
    std::vector<PriceMode> modes;
    if (!byTerm) {
        const tables::Row settings = station.config();
        for (int table = config::dmodN.first(); table <= config::dmodN.last(); ++table) {
            // The caption starts with the table's number, so table 2 gives "2- " and then its name
            // from the settings. Table 3 is offered like the others, but with an empty factor.
            modes.push_back({table, format("{}- {}", table, settings[config::dmodN[table]]),
                             table == tableWithHiddenFactor ? "" : formatAmount(settings[config::modN[table]], 3)});
        }
        modes.push_back({9, "O- Preco de Consumidor"});
    }
    if (!station.switches().mterm) modes.push_back({10, byTerm ? "U- 21 Dias" : "U- Preco de Compra"});
    modes.push_back({11, byTerm ? "P- 14 dias" : "P- Atacado"});
    modes.push_back({12, byTerm ? "V- A Vista" : "V- Varejo"});
    return modes;
}

}  // namespace

std::unique_ptr<PickList> paymentTypeList(Station& station) {
    return makeList(station, TableRows{station.open(tbpag::table)},
                    {.id = "tbpag",
                     .title = "Tabela Tipo de Pagamento",
                     .columns = {{"Código", tbpag::codigo},
                                 {"Descrição", tbpag::desc},
                                 {"NFCE", tbpag::tpnfce},
                                 {"CNPJ Adm Cartao", tbpag::cnpjcar},
                                 {"Desc. Bandeira", tbpag::descban},
                                 {"Tp Band", tbpag::tband}}});
}

Choice pickPaymentType(Station& station) {
    return paymentTypeList(station)->run();
}

std::unique_ptr<PickList> accountList(Station& station) {
    return makeList(station, TableRows{station.open(plano::table), &plano::byCodigo},
                    {.id = "tbcusto",
                     .title = "",
                     .heading = "Tabela  Centro  de Custo ",
                     .columns = {{"Código", plano::codigo}, Column{"Descrição", plano::descricao}.upper()},
                     .start = Start::last,
                     .choosing = Choosing::inAnyColumn,
                     .hint = searchHint});
}

Choice pickAccount(Station& station) {
    return accountList(station)->run();
}

std::string choosePriceMode(Station& station) {
    std::vector<PriceMode> modes = offeredPriceModes(station);
    forms::VectorRows rows{modes};
    // The default may name a mode that is not offered, such as 10 while `mterm` is on. In that
    // case no line is selected here.
    const auto proposed = std::ranges::find(modes, station.switches().opcaodefalt, &PriceMode::option);
    if (proposed != modes.end()) rows.select(static_cast<std::size_t>(proposed - modes.begin()));

    // No caption and no close box: a mode must be chosen.
    forms::Form form{station.desktop(), "tabpr", ""};
    form.ignore(forms::Key::escape);
    form.heading("Tabelas de Preço");
    auto& grid = form.grid(rows).lines(static_cast<int>(modes.size())).onChoose([&] { form.accept(); });
    grid.text("Tabela", rows.field(&PriceMode::caption), 26);
    grid.text("Índice", rows.field(&PriceMode::factor), 10)
        .align(forms::Align::right)
        .skip()
        .show(!station.has(pricesByTerm));

    // A click chooses at once, unless the user has begun to look through the modes with the keys.
    bool browsing = false;
    // The flag is set by the first key and not cleared while the form is open.
    grid.onAnyKey([&](forms::Key) {
        browsing = true;
        return false;
    });
    grid.onKey(forms::Key::click, [&] {
        if (!browsing) form.accept();
    });
    form.run();
    // "3- " and a name gives "3", and "V- Varejo" gives "V". One character is enough while table
    // numbers have a single digit; a table 10 would come back as "1". Reading the current row
    // relies on the list of modes not being empty.
    return left(rows.current().caption, 1);
}

}  // namespace orvak::lookups
