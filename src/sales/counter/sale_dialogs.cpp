/*
 * Puts up the short dialogs that surround a sale and hands their answers to the counter. Where a
 * form is built here, its fields are bound to variables, `run` holds the caller until the form
 * closes, and the variables then carry the answer. The buyer, patient and delivery list dialogs
 * write straight into the caller's strings, while the date, the price factor and the change come
 * back as results. Nothing is kept from one call to the next.
 */
#include "sales/counter/sale_dialogs.h"

#include "data/tables/notasaid.h"
#include "platform/base/picture.h"
#include "platform/base/text.h"
#include "sales/counter/one_field.h"
#include "sales/counter/pictures.h"

namespace orvak::counter {
namespace {

namespace nt = data::notasaid;
using common::Station;
using forms::Form;
using forms::Key;
using forms::Size;
using forms::Verdict;

constexpr int patientLength = 50;
constexpr int romaneioLength = 12;

}  // namespace

void askWalkInBuyer(Station& station, sale::Terms& terms) {
    Form form{station.desktop(), "cliav", "Informações Complementares do Cliente Avulso"};
    form.label("Os dados abaixo vão sair na observação da nota").tone(forms::Tone::muted);
    auto& buyer = form.row();
    buyer.text("Nome", terms.name, nt::nome.width).stretch();
    buyer.text("CPF", terms.cpf, nt::cpf_cli.width);
    form.text("End.", terms.address, nt::obsc.width);
    form.acceptAtEnd().run();
}

void askPatient(Station& station, std::string& patient) {
    askText(station, "npv", "", "Paciente", patient, patientLength);
}

void askRomaneio(Station& station, std::string& romaneio) {
    askText(station, "romaneio", "Romaneio", "Informar Romaneio", romaneio, romaneioLength);
}

Date askBillingDate(Station& station, Date date) {
    // The field edits a copy, so that Esc, or a date that was emptied, falls back to the untouched
    // `date`.
    Date typed = date;
    Form form{station.desktop(), "mdatap", "Mudar a Data do  Pedido"};
    form.date("Data do faturamento :", typed);
    return form.acceptAtEnd().run() && !typed.empty() ? typed : date;
}

bool askCreatesReceivables(Station& station) {
    std::string answer = "S";
    Form form{station.desktop(), "baixafin", "Tela de Opção"};
    // With Esc ignored, the form closes through the check below, which accepts "S" or "N" and
    // nothing else.
    form.ignore(Key::escape);
    form.masked("Lançar Valor No Receber  ?", answer, "!").onLeave([&] {
        return isOneOf(answer, {"S", "N"}) ? form.accept() : form.refuse("Tipo de opção Invalida");
    });
    form.run();
    return answer == "S";
}

Decimal askPriceFactor(Station& station) {
    // Stays 0 when the operator accepts without typing, so the caller cannot tell that from Esc.
    Decimal factor;
    Form form{station.desktop(), "desacr", "Desconto /Acrescimo"};
    form.number("%", factor, "99.99");
    form.label("1,10 aumenta os preços em um décimo; 0,90 os reduz.").tone(forms::Tone::muted);
    return form.acceptAtEnd().run() ? factor : 0;
}

Decimal askChange(Station& station, Decimal due) {
    Decimal cash;
    Decimal change;
    Form form{station.desktop(), "troco", "Informar valor para mostrar troco"};
    auto& amounts = form.row();
    amounts.display("Total da Nota", Decimal{due}, totalPicture()).size(Size::large);
    auto& cashField = amounts.number("Dinheiro ", cash, totalPicture()).size(Size::large);
    auto& banner = form.banner();
    banner.label("Troco").size(Size::large).align(forms::Align::right);
    banner.label([&] { return formatAmount(change); }).named("vtroco").size(Size::huge).align(forms::Align::right);

    cashField.onLeave([&] {
        // With 67.50 due, 67.49 is refused, 67.50 closes at once with no change, and 100 keeps the
        // form open to show 32.50. An empty amount counts as no cash typed and closes with 0.
        if (cash != 0 && cash < due.rounded(2)) return form.refuse("Valor Invalido");
        change = cash == 0 ? 0 : cash - due.rounded(2);
        return change == 0 ? form.accept() : Verdict::stay();
    });
    // Once the change is on show, any key closes.
    cashField.onAnyKey([&](Key) {
        if (change != 0) form.accept();
        return change != 0;
    });
    form.run();
    return change;
}

}  // namespace orvak::counter
