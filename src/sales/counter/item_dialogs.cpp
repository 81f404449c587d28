/*
 * Runs the small dialogs that fill in an item's price, unit, tax, texts and vehicle data. The item
 * dialogs edit the caller's variables through references and hand back no result, so the caller
 * reads its own variables once the dialog closes. The price dialogs share one routine that holds
 * the operator until the price is acceptable. The vehicle dialog instead writes straight to a
 * locked table row.
 */
#include "sales/counter/item_dialogs.h"

#include "data/tables/saida.h"
#include "data/tables/veicprod.h"
#include "sales/counter/one_field.h"
#include "sales/counter/pictures.h"
#include "sales/counter/profile_traits.h"

namespace orvak::counter {
namespace {

namespace saida = data::saida;
using common::Station;
using forms::Form;
using forms::Key;
using tables::Row;

constexpr char priceTitle[] = "Informar Preço Unitario";
constexpr int extraTextLength = 66;

void askUnit(Form& form, std::string& unit) {
    form.text("Unidade", unit, saida::unisai.width);
}

/// The price comes last, for accepting it closes the dialog.
void runWithPrice(Form& form, Decimal& price, std::string picture, bool mayBeFree = false) {
    // With Escape ignored, the price field's check cannot be passed by. The check holds references
    // to `price`, `mayBeFree` and the form, so the form has to run before this function returns.
    form.ignore(Key::escape);
    auto& field =
        form.number("Preço Unitario", price, std::move(picture)).keeps(saida::unitario).size(forms::Size::large);
    field.keys(forms::keys::backUnchecked).onLeave([&] {
        return price > 0 || mayBeFree ? form.accept() : form.refuse("Preço Inválido");
    });
    form.run();
}

}  // namespace

void askPrice(Station& station, std::string_view code, Decimal& price, std::string& unit) {
    Form form{station.desktop(), "preco", priceTitle};
    if (station.has(typesSaleUnit)) askUnit(form, unit);
    const bool longPrices = station.switches().precocommaisdetrescasasdecimal;
    // A code such as "00001" may go through at zero. "0005" lacks the fourth zero in front and
    // needs a price above zero.
    runWithPrice(form, price, longPrices ? "99999999.9999" : "99999999.99", code.starts_with("0000"));
}

void askPlainPrice(Station& station, Decimal& price, std::string& unit) {
    Form form{station.desktop(), "preco1", priceTitle};
    if (station.has(typesSaleUnit)) askUnit(form, unit);
    runWithPrice(form, price, moneyPicture);
}

void askService(Station& station, std::string& description, std::string& unit, Decimal& price) {
    Form form{station.desktop(), "mudesc", ""};
    form.text("Descricao", description, saida::desc.width);
    // Asked here whether or not the station has `typesSaleUnit`, unlike in the two price dialogs.
    askUnit(form, unit);
    runWithPrice(form, price, pricePicture(station));
}

void askIpi(Station& station, Decimal total, Decimal& rate, Decimal& value) {
    Form form{station.desktop(), "ipi", "Informar IPI do Produto"};
    auto& row = form.row();
    // Leaving the rate works out the value: 33.33 at 10 percent gives 3.333, kept as 3.33. Leaving
    // it again overwrites a value changed by hand.
    row.number("Percentual  do IPI", rate, "99").keeps(data::saida::ipi).onLeave([&] {
        value = percentOf(total, rate).rounded(2);
    });
    row.number("Valor IPI", value, moneyPicture).keeps(data::saida::totalipi);
    form.acceptAtEnd().run();
}

void askReturnedLot(Station& station, std::string& lot) {
    askText(station, "lotedev", "Devolucao do lote na saida ", "Nº  do Lote", lot, saida::lote.width);
}

void askCouponText(Station& station, std::string& text) {
    askText(station, "memcup", "Mensagem Extra no Cupom <Esc> para sair ", "", text, extraTextLength);
}

void askNoteItemText(Station& station, std::string& text) {
    askText(station, "memcup1", "Mensagem no Item da Nota", "", text, extraTextLength);
}

void editVehicle(Station& station, std::string_view nota, std::string_view code) {
    namespace veicprod = data::veicprod;
    if (!station.has(sellsVehicles)) return;
    tables::Table vehicles = station.open(veicprod::table);
    const std::vector<Row> all = vehicles.rows().toVector();
    // Both the product and the sale must match; the first such row is taken.
    const auto found = std::ranges::find_if(
        all, [&](const Row& row) { return row[veicprod::codpro] == code && row[veicprod::pedido] == nota; });
    if (found == all.end()) return;
    auto vehicle = station.locked(vehicles.lock(*found));
    if (!vehicle) return;

    Form form{station.desktop(), "vei", "Dados do Veiculo"};
    form.captionsBeside();
    const std::pair<const char*, tables::TextField> fields[] = {
        {"Placa", veicprod::placa},           {"Chassi:", veicprod::chassi},
        {"Renavan", veicprod::renavan},       {"Descricao da cor:", veicprod::xcor},
        {"Combustivel", veicprod::combust},   {"Ano modelo:", veicprod::anomod},
        {"Ano fabricacao:", veicprod::anofab}};
    // `entry` must stay a reference: the callbacks refer to the field inside `fields`, which lives
    // until the form has run, while a copy would end with its turn of the loop.
    for (const auto& entry : fields) {
        const tables::TextField& field = entry.second;
        const auto store = [&](const std::string& text) {
            vehicle->set(field, text);
            // Committed field by field, so closing the form does not undo what was already stored.
            vehicle->commit();
        };
        form.text(entry.first, {[&] { return vehicle->get(field); }, store}, field.width).upper();
    }
    form.display("Codpro:", std::string{code}, veicprod::codpro.width);
    form.closeButton();
    form.run();
}

}  // namespace orvak::counter
