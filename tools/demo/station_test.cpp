#include "demo/station.h"

#include <latch>
#include <thread>

#include "common/installation/company_list.h"
#include "data/tables/config.h"
#include "support/shop/shop.h"

namespace orvak::demo {
namespace {

using Stations = support::ShopTest;

TEST_F(Stations, StartedAtOnceAreEachMadeOnceWithANumberOfTheirOwn) {
    // Scripts that start together, two of them naming one computer.
    const std::vector<std::string> names{"CAIXA2", "CAIXA3", "CAIXA4", "CAIXA2"};
    std::vector<std::string> made(names.size());
    std::latch start{std::ssize(names)};
    {
        std::vector<std::jthread> makers;
        for (std::size_t next = 0; next < names.size(); ++next) {
            makers.emplace_back([&, next] {
                start.arrive_and_wait();
                try {
                    made[next] = installStationIn(shop.root.folder(), names[next], shop.clock.now()).value();
                } catch (const std::exception& failure) {
                    made[next] = failure.what();
                }
            });
        }
    }
    EXPECT_EQ(made[3], made[0]);
    std::vector<std::string> numbers;
    for (std::size_t next = 0; next < 3; ++next) {
        ASSERT_EQ(made[next], stationRoot(shop.root.folder(), names[next]));
        os::FileSystem files{made[next]};
        const common::Station station{{files, shop.clock, shop.shell, shop.components},
                                      common::listCompanies(files).front()};
        numbers.push_back(station.config()[data::config::nterminal]);
    }
    std::ranges::sort(numbers);
    EXPECT_EQ(numbers, (std::vector<std::string>{"02", "03", "04"}));
}

}  // namespace
}  // namespace orvak::demo
