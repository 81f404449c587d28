#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "drive/cashier.h"
#include "platform/base/date.h"
#include "year/nfe_counter.h"

// One installation of the firm, worked day by day through its screens.
namespace orvak::year {

/// What one day at one installation did, by name: how many times it did each thing, and the milliseconds that each
/// activity took, under the activity's name and ".milliseconds".
using DayCounts = std::map<std::string, long long>;

/// How a sale is paid: by the walk-in customer or a registered one, in cash when no keys are given, or else with the
/// keys of the number of instalments and of the first one (term, due date, type and what the type asks), up to its
/// value.
struct Payment {
    std::string_view customer;
    std::string_view firstInstalment;
};

class Shop {
public:
    /// Installs the clothing maker under `root`, open on `firstDay`.
    Shop(std::string name, const std::string& root, Date firstDay);

    const std::string& name() const { return name_; }
    const std::string& root() const { return root_; }
    drive::Cashier& cashier() { return *cashier_; }

    /// The day from the start of the program to the cash closed, which ends it: `sales` sales at the NFC-e counter,
    /// in cash, in cheques, in instalments and by credit and debit card in turn, and the last of them cancelled with
    /// the authority; an NF-e to a registered customer, its correction letter and the customer's return of a piece;
    /// an order at the pre-sale counter; a quote turned into a sale, whose NF-e is issued; yesterday's service
    /// order attended and a new one opened; a small expense paid from the drawer and the change left in it.
    DayCounts work(Date day, int sales);

private:
    void sellAtTheNfceCounter(int sales, DayCounts& counts);
    void sell(int sale);
    void payOnTerms(const Payment& payment);
    void sellWithNfe(DayCounts& counts);
    void takeTheDaysOrder(DayCounts& counts);
    void sellTheDaysQuote(DayCounts& counts);
    void serveTheDaysOrders(Date day, DayCounts& counts);
    void cancelLastNote();
    void payFromTheDrawer();
    void closeTheCash();

    std::string name_;
    std::string root_;
    std::unique_ptr<drive::Cashier> cashier_;
    NfeCounter nfe_;
    /// The NFC-e numbers, which the counter gives one after the other from 1.
    int notesIssued_ = 0;
    int daysWorked_ = 0;
    /// The code of the employee who attends the service orders, once registered.
    std::string technician_;
};

}  // namespace orvak::year
