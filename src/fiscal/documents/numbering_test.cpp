/*
 * Runs the numbering against a shop with real tables and compares the stored keys, headers, lines
 * and counters. The first tests fix the layout of the key and which settings shape it; the others
 * cover refusals, crashes in mid-write and two stations competing for one counter. Several tests
 * set a counter first, so that the expected numbers follow from it.
 */
#include "fiscal/documents/numbering.h"

#include <future>
#include <set>

#include "data/tables/config.h"
#include "data/tables/notaf.h"
#include "data/tables/notanfce.h"
#include "data/tables/notasaid.h"
#include "data/tables/saida.h"
#include "platform/base/text.h"
#include "support/basics/disk_faults.h"
#include "support/shop/shop.h"

namespace orvak::documents {
namespace {

using namespace data;
using testing::ElementsAre;
using Numbering = support::ShopTest;

TEST_F(Numbering, AnNfeKeepsTheNumberThatItTook) {
    shop.set(notaf::table, notaf::nfiscal, 122);
    // An NF-e must ignore this emission type: the key below still has a 1 right after its number.
    shop.config(config::tpemis, "9");
    const std::string nota = shop.sale();

    const std::string key = *numberNfe(station, nota);
    // The parts are state 32, year and month 2603, the CNPJ, model 55, series 001, number
    // 000000123, emission 1 and code 12300000. The 44th character, the check digit, is left out.
    EXPECT_EQ(key.substr(0, 43), "3226031122233300018155001000000123112300000");
    // A second call must neither change the key nor raise the counter, which is still 123 at the
    // end.
    EXPECT_EQ(*numberNfe(station, nota), key);
    const tables::Row header = shop.header(nota);
    EXPECT_EQ(header[notasaid::nf_fiscal], "0000123");
    EXPECT_EQ(header[notasaid::nnf], "000000123");
    EXPECT_EQ(header[notasaid::cnf], "12300000");
    EXPECT_EQ(header[notasaid::chavenf], key);
    EXPECT_THAT(shop.column(notaf::table, notaf::nfiscal), ElementsAre(123));
}

TEST_F(Numbering, AnNfceFollowsTheStationsSeriesAndEmission) {
    shop.empty(notanfce::table);
    const std::string nota = shop.sale();
    // From position 20 come model 65, series 001, nine digits of number, one of emission and eight
    // of code.
    EXPECT_EQ(numberNfce(station, nota)->substr(20, 23), "65001000000001110000000");

    shop.config(config::serienfce, "2");
    shop.config(config::tpemis, "9");
    // The number is still 1, but series and emission follow the changed settings, since the key is
    // rebuilt at each call.
    EXPECT_EQ(numberNfce(station, nota)->substr(20, 23), "65002000000001910000000");
    EXPECT_EQ(shop.header(nota)[notasaid::nnfce], "000000001");
    // A provisional key keeps series 001 although the station's is now 2, yet it does take the
    // emission type 9.
    EXPECT_EQ(provisionalKey(station, Model::nfce, station.day(), 0).chavenf.substr(20, 23), "65001000000000900000000");
}

TEST_F(Numbering, TheSalesLinesCarryTheNumberOfItsNote) {
    shop.empty(notanfce::table);
    shop.set(notaf::table, notaf::nfiscal, 451);
    const demo::Sale twoLines{.items = {{}, {.codigo = "1002"}}};
    const std::string nfce = shop.sale(twoLines);
    const std::string nfe = shop.sale(twoLines);
    ASSERT_TRUE(numberNfce(station, nfce));
    ASSERT_TRUE(numberNfe(station, nfe));

    std::vector<std::string> numbers;
    for (const tables::Row& line : shop.rows(saida::table)) {
        numbers.push_back(line[saida::nota] + ":" + line[saida::nnfce] + "/" + line[saida::nf_fiscal]);
    }
    // Each kind of note fills its own field in the lines and leaves the other blank.
    EXPECT_THAT(numbers, ElementsAre(nfce + ":000000001/", nfce + ":000000001/", nfe + ":/0000452", nfe + ":/0000452"));

    // A line held elsewhere could not carry it: no number is taken.
    const std::string held = shop.sale();
    const tables::LockedRow line = shop.hold(saida::table, saida::byNota, {held});
    EXPECT_EQ(numberNfce(station, held).error().message(), "Registro em uso em outro terminal");
    EXPECT_THAT(shop.column(notanfce::table, notanfce::nfiscal), ElementsAre(1));
    EXPECT_EQ(shop.header(held)[notasaid::nnfce], "");
}

TEST_F(Numbering, SaysWhyThereIsNoKey) {
    const std::string nota = shop.sale();
    shop.config(config::simples, "0");
    EXPECT_FALSE(numberNfe(station, nota));

    shop.config(config::simples, "");
    // The next number would be 9999999 + 1, which does not fit the counter.
    shop.set(notaf::table, notaf::nfiscal, 9'999'999);
    EXPECT_FALSE(numberNfe(station, nota));
    // The empty regime was filled in before the refusal, and remains.
    EXPECT_EQ(station.config()[config::simples], "1");

    // The counter is still full, but the lock is tried before the sum, so the message is the one
    // for a held counter.
    const auto held = shop.hold(notaf::table);
    const auto asked = std::chrono::steady_clock::now();
    EXPECT_EQ(numberNfe(station, nota).error().message(), "Arquivo <Notaf> travado na rede");
    EXPECT_LT(std::chrono::steady_clock::now() - asked, std::chrono::seconds{1}) << "asked once, without waiting";
    EXPECT_EQ(shop.header(nota)[notasaid::chavenf], "");
}

TEST_F(Numbering, ACrashNeverLeavesANoteAheadOfTheCounter) {
    shop.set(notaf::table, notaf::nfiscal, 0);
    const auto faults = support::DiskFaults::install(shop.files());
    std::size_t change = 0;
    // Each round crashes one disk change later than the last, on a fresh sale made before the
    // fault is set. The loop ends with the first round that finishes before its fault is reached.
    do {
        const std::string nota = shop.sale();
        faults->strike(support::DiskFault::crash, ++change);
        try {
            EXPECT_TRUE(numberNfe(station, nota));
        } catch (const support::SimulatedCrash&) {
        }
        faults->heal();
        // Equal means that both were written; a lower value means that the crash came between
        // counter and header. Only a header above the counter could lead to a repeated number.
        EXPECT_LE(Decimal::leading(shop.header(nota)[notasaid::nf_fiscal]),
                  shop.column(notaf::table, notaf::nfiscal)[0]);
    } while (faults->struck());
    // At least two rounds must have crashed, or the loop proved nothing about the order of writes.
    EXPECT_GT(change, 2U);
}

TEST_F(Numbering, TwoStationsAtOnceNeverShareANumber) {
    constexpr std::size_t salesEach = 40;
    const auto other = shop.terminal();
    std::vector<std::string> sales;
    while (sales.size() < 2 * salesEach) sales.push_back(shop.sale());

    // The lock is asked for once: a station that meets the other's may be refused, and then numbers nothing.
    const auto numberFrom = [&](common::Station* at, std::size_t first) {
        for (std::size_t sale = first; sale < first + salesEach; ++sale) {
            const auto numbered = numberNfce(*at, sales[sale]);
            if (!numbered) {
                EXPECT_EQ(numbered.error().message(), "Arquivo <Notaf> travado na rede");
            }
        }
    };
    // The other station takes sales 40 to 79 while this one takes 0 to 39, so they compete for the
    // counter and not for a sale.
    auto elsewhere = std::async(std::launch::async, numberFrom, other.get(), salesEach);
    numberFrom(&station, 0);
    elsewhere.get();

    std::vector<std::string> numbers = shop.column(notasaid::table, notasaid::nnfce);
    // Refused sales have blank numbers, which would count as duplicates of one another.
    std::erase_if(numbers, [](const std::string& number) { return isBlank(number); });
    EXPECT_EQ(std::set(numbers.begin(), numbers.end()).size(), numbers.size());
    // Without this, the test would pass even if every sale had been refused.
    EXPECT_FALSE(numbers.empty());
}

}  // namespace
}  // namespace orvak::documents
