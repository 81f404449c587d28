/*
 * Three small forms that find a stored order by its number: one prints it, two change a code in
 * it. The viewer keeps the order's header locked from the moment its number is accepted until the
 * print starts. The change forms share `changeOnLeave`, which starts the work when the user goes
 * forward out of the new code. The writing is left to `changeSeller` and `changeCustomer`, whose
 * `isMissing` error the two forms treat differently.
 */
#include "sales/presale/order_dialogs.h"

#include "common/day/day_guards.h"
#include "data/tables/notasaid.h"
#include "data/tables/venda.h"
#include "lookups/notes.h"
#include "platform/base/text.h"
#include "platform/forms/form.h"
#include "printing/sale_print.h"
#include "sales/presale/order_changes.h"
#include "sales/sale/customers.h"
#include "sales/sale/instalments.h"

namespace orvak::presale {
namespace {

namespace nt = data::notasaid;
namespace venda = data::venda;
using common::Station;
using forms::Form;
using forms::Key;
using forms::Verdict;

// `load` runs when the number is left and fills `header_`, which `print` needs. An empty `header_`
// means that no order was found or accepted.
class OrderViewer {
public:
    explicit OrderViewer(Station& station);

    void run() { form_.run(); }

private:
    Verdict load();
    void print();

    Station& station_;
    std::string number_;
    /// Held, so that no other terminal changes the order between its choice and its print.
    std::optional<tables::LockedRow> header_;
    Form form_;
    // Refers to a field inside `form_`, so it has to be declared after it.
    forms::TextField& numberField_;
};

OrderViewer::OrderViewer(Station& station)
    : station_{station},
      form_{station.desktop(), "impnota", "Vizualizar Nota"},
      numberField_{form_.masked("Nota", number_, "9999999")} {
    numberField_.keys(forms::keys::noArrows).onLeave([this] { return load(); });
    numberField_.lookup([this] { return lookups::putSaleNote(station_, numberField_); });
    form_.buttons().button("Vizualizar Nota", forms::Icon::print, [this] { print(); }).primary();
    form_.closeButton();
}

Verdict OrderViewer::load() {
    // Lets go of the order loaded before, so entering the same number again does not meet the
    // viewer's own lock.
    header_.reset();
    tables::Table headers = station_.open(nt::table);
    // An unknown number is not refused here: the cursor moves on, and `print` tells the user.
    if (!headers.contains(nt::byNota, number_)) return Verdict::goOn();
    auto header = station_.locked(headers.lock(nt::byNota, number_), "Nota em uso em Outro Terminal");
    if (!header) return Verdict::stay();

    if (header->get(nt::tipo1) == sale::pendingType) {
        if (!station_.ask("Nota de pendência continuar")) return form_.close();
        // The header is held, so a day in place now stays so until its mark is written.
        if (!station_.succeeded(common::requireDayInPlace(station_))) return Verdict::stay();
        header->set(nt::pendencia, "P");
        header->commit();
    }
    header_ = std::move(header);
    return Verdict::goOn();
}

void OrderViewer::print() {
    if (!header_) {
        station_.tell("Nota nao Encontrada");
        return numberField_.focus();
    }
    // Copied before the reset, after which the row can no longer be read.
    const std::string priceMode = header_->get(nt::mod);
    // The print takes its own locks.
    header_.reset();
    printing::printSale(station_, number_, priceMode);
    form_.close();
}

/// Going forward out of the new code does the work; the way back to the order's number does nothing.
void changeOnLeave(forms::TextField& code, forms::TextField& number, std::function<Verdict()> change) {
    code.keys(forms::keys::backUnchecked).onKey(Key::left, [&number] { number.focus(); });
    // A click elsewhere is let through without starting the change.
    code.onLeave([change = std::move(change)](Key key) { return key == Key::click ? Verdict::goOn() : change(); });
}

}  // namespace

void showOrderViewer(Station& station) {
    OrderViewer{station}.run();
}

void showSellerChange(Station& station) {
    std::string number;
    std::string seller;
    Form form{station.desktop(), "mvcli", "Mudar Vendedor/Nota"};
    auto& row = form.row();
    auto& numberField = row.masked("Pedido", number, "XXXXXXX");
    changeOnLeave(row.masked("Novo Vendedor", seller, "XXX"), numberField, [&] {
        // The seller is checked before the order, so a wrong code is refused even when the order
        // does not exist either.
        if (isBlank(seller) || !station.open(venda::table).contains(venda::byNumero, seller)) {
            return form.refuse("Vendedor Inválido");
        }
        const auto changed = changeSeller(station, number, seller);
        // A missing order gives no message and leads back to its number. A held row or another
        // failure keeps the user on the code, where Enter tries again.
        if (!changed && !tables::isMissing(changed.error())) return form.refuse(changed.error().message());
        if (changed) station.tell("Mudanca feito com sucesso");
        return Verdict::goTo(numberField);
    });
    form.closeButton();
    form.run();
}

void showCustomerChange(Station& station) {
    std::string number;
    std::string customer;
    Form form{station.desktop(), "mudcli", "Mudar Cliente/Nota"};
    auto& row = form.row();
    auto& numberField = row.masked("Nota", number, "9999999");
    changeOnLeave(row.masked("Cliente", customer, "9999999"), numberField, [&] {
        if (isBlank(customer) || !sale::findCustomer(station, customer)) return form.refuse("Cliente não existe");
        const auto changed = changeCustomer(station, number, customer);
        // Failures other than a missing order keep the form open. A missing one is told below, and
        // the form closes as it does after a success.
        if (!changed && !tables::isMissing(changed.error())) return form.refuse(changed.error().message());
        station.tell(changed ? "Nota alterada com sucesso" : "Nota Inválida");
        return form.close();
    });
    form.closeButton();
    form.run();
}

}  // namespace orvak::presale
