/*
 * Connects the station to the screens and jobs of the other folders by storing lambdas in its
 * hooks and on its desktop's keys. The constructor plugs the hooks and the support keys,
 * `runMainScreen` adds the business keys and then hands control to the main screen, and the
 * destructor takes the keys off again. The lambdas hold a reference to the station, not to the
 * `Wiring` object, so the station has to outlive them.
 */
#include "startup/wiring.h"

#include "common/station/hooks.h"
#include "exchange/closing/store_closing.h"
#include "exchange/transfers/order_transfer.h"
#include "finance/accounts/account_cards.h"
#include "finance/slips/slip_screens.h"
#include "fiscal/senders/support_mail.h"
#include "menus/launcher.h"
#include "menus/main_screen.h"
#include "platform/forms/desktop.h"
#include "registers/customers/credit_bureau.h"
#include "registers/customers/customers.h"
#include "remote/parties.h"

namespace orvak::startup {
namespace {

using common::Station;
using forms::Key;

// A key bound here or in the menus belongs in `everyKey` too: the destructor clears what that list
// holds, and a key left out of it would keep its handler.
constexpr Key bankSlipKey = forms::alt(Key::f5);
constexpr Key creditBureauKey = forms::alt('X');
/// With those that the menus bind.
constexpr std::array everyKey{bankSlipKey, creditBureauKey, forms::ctrl('L'), forms::ctrl('M'), forms::alt('M')};

void plugHooks(Station& station) {
    common::Hooks& hooks = station.hooks();
    hooks.mailErrorReport = [&station](const std::string& report) { senders::mailErrorReport(station, report); };
    hooks.showCustomerPhoto = [&station](const std::string& code) { registers::showCustomerPhoto(station, code); };
    hooks.openCustomerCard = [&station](const std::string& code) { finance::openCustomerCard(station, code); };
    hooks.openSupplierCard = [&station](const std::string& code) { finance::openSupplierCard(station, code); };
    hooks.openEmployeeCard = [&station](const std::string& code) { finance::openEmployeeCard(station, code); };
    hooks.closeStoreDay = [&station](const std::string& number) { exchange::closeStoreDay(station, number); };
    // `company` picks the kind of tax number to search by: true gives CNPJ, false CPF.
    hooks.findCustomerAtHeadOffice = [&station](const std::string& number, bool company) {
        return remote::findCustomer(station, number, company ? remote::TaxNumber::cnpj : remote::TaxNumber::cpf);
    };
    hooks.transferOrder = [&station](const std::string& order) { exchange::offerOrderTransfer(station, order); };
    hooks.isOpenToUser = [&station](std::string_view action) { return menus::Launcher{station}.isEnabled(action); };
    // `seller` is passed on by non-const reference, so the called function can change the caller's
    // value.
    hooks.addCustomerAtCounter = [&station](std::string& seller) {
        return registers::addCustomerAtCounter(station, seller);
    };
}

void bindBusinessKeys(Station& station) {
    forms::Desktop& desktop = station.desktop();
    // `BOLETO` (Alt+F5): the bank-slip screen `aboleto_D`.
    desktop.hotKey(bankSlipKey, [&station] { finance::showSlipScreen(station); });
    desktop.hotKey(creditBureauKey, [&station] { registers::askCreditBureau(station); });
}

}  // namespace

Wiring::Wiring(Station& station) : station_{station} {
    plugHooks(station_);
    menus::bindSupportKeys(station_);
}

// An empty handler replaces the bound one. The business keys are cleared even when `runMainScreen`
// was never called.
Wiring::~Wiring() {
    for (const Key key : everyKey) station_.desktop().hotKey(key, {});
}

void Wiring::runMainScreen() const {
    bindBusinessKeys(station_);
    menus::runMainScreen(station_);
}

}  // namespace orvak::startup
