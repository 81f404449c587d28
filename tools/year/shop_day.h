#pragma once

#include <memory>
#include <string>

#include "drive/cashier.h"
#include "platform/base/date.h"

// One installation of the firm, worked day by day through its screens.
namespace orvak::year {

/// What one day at one installation did.
struct DayCounts {
    int sales = 0;
    int closings = 0;
};

class Shop {
public:
    /// Installs the clothing maker under `root`, open on `firstDay`.
    Shop(std::string name, const std::string& root, Date firstDay);

    const std::string& name() const { return name_; }
    const std::string& root() const { return root_; }
    drive::Cashier& cashier() { return *cashier_; }

    /// The day from the start of the program to the cash closed, which ends it: `sales` sales at the NFC-e counter,
    /// each paid in cash.
    DayCounts work(Date day, int sales);

private:
    void sell(int sale);
    void closeTheCash();

    std::string name_;
    std::string root_;
    std::unique_ptr<drive::Cashier> cashier_;
};

}  // namespace orvak::year
