/*
 * Runs two small dialogs, one that shows and replaces a customer's photo and one that takes a code
 * and opens that customer's card. Both go back to the stored rows at each step instead of keeping
 * what they read before. The code dialog stays open after a card, so several customers can be
 * looked up in turn.
 */
#include "common/settings/switches.h"
#include "data/tables/cliente.h"
#include "data/tables/fotocli.h"
#include "data/tables/rede.h"
#include "lookups/customers.h"
#include "lookups/engine/list_beside.h"
#include "platform/base/text.h"
#include "registers/customers/customer_rules.h"
#include "registers/customers/customers.h"
#include "registers/records/hand_overs.h"
#include "registers/records/record_fields.h"

namespace orvak::registers {

using namespace data;
using common::Station;
using forms::Verdict;

void showCustomerPhoto(Station& station, const std::string& customer) {
    // A function and not a value, because it is called again after a replacement. A customer
    // without a photo row gives the field of an empty row.
    const auto storedPhoto = [&] {
        return station.open(fotocli::table).find(fotocli::byCodigo, customer).value_or(tables::Row{})[fotocli::foto];
    };
    forms::Form form{station.desktop(), "foto", "Foto do Cliente"};
    auto& picture = form.image(storedPhoto()).icon(forms::Icon::person).width(48).lines(14);
    auto& finish = form.buttons().button("<Enter Finalizar>", forms::Icon::check, [&] { form.accept(); }).primary();
    form.buttons().button("Nova Imagem", forms::Icon::image, [&] {
        station.succeeded(replacePhoto(station, customer));
        // Read again whether or not the replacement succeeded, so the form shows what is really
        // stored.
        picture.set(storedPhoto());
        finish.focus();
    });
    form.run();
}

void enterCustomerAccounts(Station& station) {
    const tables::Table atWork = station.open(rede::table);  // Holds off the store's closing.
    RecordDraft customer = customerDraft(station);
    forms::Form form{station.desktop(), "clirec", "Ficha  Financeira"};
    auto& line = form.row();
    auto& code = customer.digits(line, "Código:", cliente::codigo, "9999999");
    line.display(
        "Nome", [&] { return upper(customer[cliente::nm_cli]); }, customerNameLength);

    customer.lookupBeside(
        code, [&] { return lookups::customerList(station); }, cliente::codigo);
    asCodeField(form, code, [&] {
        // Checked before the lookup, so a user without the right does not learn whether the code
        // exists.
        if (!mayOpenReceivables(station)) return Verdict::stay();
        const auto stored = customer.stored();
        if (!stored) {
            // With the switch off, the rejected code stays in the field to be corrected.
            if (station.switches().codigoautomaticoemcliente) customer.clear();
            return form.refuse("Código Inválido");
        }
        // A stored row with a blank name counts as no customer.
        if (isBlank(stored->get(cliente::nm_cli))) return form.refuse("Codigo Inválido");
        // Loaded first so that the name is in the draft while the card is opened, and cleared
        // afterwards for the next code.
        customer.load(*stored);
        openCustomerCard(station, stored->get(cliente::codigo));
        customer.clear();
        return Verdict::stay();
    });
    form.legend(forms::Key::f2, "F2-Consulta");
    form.closeButton();
    form.run();
}

}  // namespace orvak::registers
