#pragma once

#include <array>
#include <map>
#include <memory>
#include <random>
#include <string>

#include "common/station/station.h"

// Sales made without screens, by terminals in processes of their own, over the same few products.
namespace orvak::soak {

inline constexpr std::array soldProducts{"1001", "1003", "1004", "1006"};

/// A PC of its own, with its company folder, that works on the shared tables of the installation's first company.
class Terminal {
public:
    /// Reads the time from `clock` where one is given, else from the computer's.
    Terminal(const os::FileSystem& files, int number, const Clock* clock = nullptr);
    ~Terminal();

    common::Station& station() { return *station_; }

private:
    os::FileSystem files_;
    SystemClock clock_;
    std::unique_ptr<os::Shell> shell_;
    std::unique_ptr<os::Automation> automation_;
    std::unique_ptr<common::Station> station_;
};

/// What was sold: the quantity of each product, and the total of the sales.
struct Sold {
    std::map<std::string, Decimal> quantities;
    Decimal total;
};

/// Enters stock of the sold products, enough that no round runs out.
void addStock(const common::Station& station);

/// Rings up one to three lines, pays them in cash and numbers the note. Waits while another terminal holds a product.
/// Answers the sale's number.
std::string sellOne(common::Station& station, std::mt19937& random, Sold& sold);

}  // namespace orvak::soak
