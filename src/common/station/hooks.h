#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/tables/row.h"

namespace orvak::common {

class Station;

/// The few places where a lower folder starts something of a higher one. `startup` plugs them in, all in one file.
/// A screen that is not plugged in says that it is not available; a mail that is not plugged in is not sent.
struct Hooks {
    explicit Hooks(const Station& station);

    /// Mails an error report to support, through one of the senders.
    std::function<void(const std::string& report)> mailErrorReport;

    /// `foto`: the photo screen of a customer.
    std::function<void(const std::string& customer)> showCustomerPhoto;

    /// Whether the main menu leaves an action open to the user, by every flag on its ways to it (`mc1`: the natural
    /// persons' customer records). Other roads to that action's work ask it, so that none skips its right. Until the
    /// menus answer, nothing is open.
    std::function<bool(std::string_view action)> isOpenToUser;

    /// `clired`: the counters' short customer screen. Answers the code of the customer that it added.
    /// It proposes the sale's seller, and may change him.
    std::function<std::optional<std::string>(std::string& seller)> addCustomerAtCounter;

    /// `movicli`: the customer's account card.
    std::function<void(const std::string& customer)> openCustomerCard;
    /// `movpag`: the supplier's account card.
    std::function<void(const std::string& supplier)> openSupplierCard;
    /// `movfun`: the employee's account card.
    std::function<void(const std::string& employee)> openEmployeeCard;

    /// `fecha`: the store closing that exports the day under that closing number and ends the program. It returns
    /// only when it refused.
    std::function<void(const std::string& closingNumber)> closeStoreDay;

    /// `transped`: copies a stored order into the company folder of `trq`, asking for the price factor first.
    std::function<void(const std::string& order)> transferOrder;

    /// `PREENCHACLI`: the head office's customer of that CPF or, for the companies' screen, CNPJ, as a row of `cliente`
    /// that is not stored here.
    std::function<std::optional<tables::Row>(const std::string& taxNumber, bool company)> findCustomerAtHeadOffice;
};

}  // namespace orvak::common
