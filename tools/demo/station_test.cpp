/*
 * Makes further computers over the first one's installation, some of them at the same moment, and
 * checks their numbers and their lists. Both tests open the returned folder through a new
 * FileSystem, so they judge what was stored there and not what the maker still held.
 */
#include "demo/station.h"

#include <algorithm>
#include <latch>
#include <thread>

#include "common/installation/company_list.h"
#include "data/tables/config.h"
#include "data/tables/estoque.h"
#include "data/tables/ncm.h"
#include "data/tables/ufaliq.h"
#include "data/tables/unidade.h"
#include "platform/base/text.h"
#include "support/shop/shop.h"

namespace orvak::demo {
namespace {

using Stations = support::ShopTest;

TEST_F(Stations, StartedAtOnceAreEachMadeOnceWithANumberOfTheirOwn) {
    // Scripts that start together, two of them naming one computer.
    const std::vector<std::string> names{"CAIXA2", "CAIXA3", "CAIXA4", "CAIXA2"};
    // Sized beforehand, so that each thread writes an element of its own and no lock is needed.
    std::vector<std::string> made(names.size());
    // Holds every thread back until all four have arrived, so that the calls really overlap.
    std::latch start{std::ssize(names)};
    {
        // Leaving this block joins the threads, so the results are complete before they are read
        // below.
        std::vector<std::jthread> makers;
        for (std::size_t next = 0; next < names.size(); ++next) {
            // The index is copied because the loop goes on changing it while the threads run.
            makers.emplace_back([&, next] {
                start.arrive_and_wait();
                try {
                    made[next] = installStationIn(shop.root.folder(), names[next], shop.clock.now()).value();
                } catch (const std::exception& failure) {
                    // An exception that left the thread would end the whole test program; kept as
                    // text, it fails a comparison below and shows the reason.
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
    // Which computer gets which number depends on the threads' timing, so only the sorted numbers
    // are compared.
    std::ranges::sort(numbers);
    EXPECT_EQ(numbers, (std::vector<std::string>{"02", "03", "04"}));
}

TEST_F(Stations, KeepTheListsThatTheFirstComputerWasGiven) {
    os::FileSystem files{installStationIn(shop.root.folder(), "CAIXA2", shop.clock.now()).value()};
    const common::Station caixa2{{files, shop.clock, shop.shell, shop.components},
                                 common::listCompanies(files).front()};
    // Every product of the demonstration is saved at the station under its unit.
    const tables::Table units = caixa2.open(data::unidade::table);
    for (const tables::Row& product : caixa2.open(data::estoque::table).rows()) {
        const std::string unit = trim(product[data::estoque::emb]);
        if (unit.empty()) continue;
        EXPECT_TRUE(std::ranges::any_of(units.rows(),
                                        [&](const tables::Row& row) { return trim(row[data::unidade::und]) == unit; }))
            << product[data::estoque::codigo] << " " << unit;
    }
    for (const tables::TableDef* list : {&data::unidade::table, &data::ufaliq::table, &data::ncm::table}) {
        EXPECT_EQ(caixa2.open(*list).rows().count(), station.open(*list).rows().count()) << list->name;
    }
    // Equal counts would not notice rows that were copied without their values, so one rate is
    // compared too.
    EXPECT_EQ(caixa2.open(data::ufaliq::table).rows().first().value()[data::ufaliq::aliquota],
              station.open(data::ufaliq::table).rows().first().value()[data::ufaliq::aliquota]);
}

}  // namespace
}  // namespace orvak::demo
