/*
 * Lays out a place of payment on a form bound to a local copy, so whatever the fields hold is
 * dropped when the form ends.
 */
#include "registers/customers/place_of_payment.h"

#include "data/tables/cliente.h"
#include "platform/forms/form.h"

namespace orvak::registers {

namespace cliente = data::cliente;

void showPlaceOfPayment(common::Station& station, const PlaceOfPayment& place) {
    PlaceOfPayment shown = place;
    forms::Form form{station.desktop(), "pracapag", "Praça de Pagamento"};
    form.text("Endereço ", shown.street, cliente::endp_cli.width);
    auto& line = form.row();
    line.text("Bairro", shown.neighborhood, cliente::baip_cli.width);
    line.text("Cidade", shown.city, cliente::cidp_cli.width);
    line.text("Uf", shown.state, 2).upper();
    line.text("CEP", shown.postalCode, cliente::cepp_cli.width);
    // Closing in the open handler lets run() return without waiting for the user.
    form.onOpen([&form] { form.close(); });
    form.run();
}

}  // namespace orvak::registers
