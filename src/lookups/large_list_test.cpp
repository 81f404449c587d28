#include <chrono>

#include "data/tables/estoque.h"
#include "lookups/list_fixture.h"
#include "lookups/products.h"
#include "platform/base/format.h"
#include "support/basics/processor_time.h"

namespace orvak::lookups {
namespace {

using namespace data;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr int productCount = 100'000;
/// A cashier notices a pause of a tenth of a second. It is held against the work the program did, its time on the
/// processor, which other programs on a busy test machine do not lengthen; the time by the clock may only be longer by
/// what such a machine takes from it, not by the program's own waiting.
constexpr milliseconds unnoticed{100};
constexpr milliseconds unnoticedOnABusyMachine{1000};
/// Searching for a word reads every product, which a user who asks for it will wait for.
constexpr milliseconds wholeTableRead{1500};

const char* const words[] = {"CAMISA", "CALCA", "BERMUDA", "MEIA", "BONE", "JAQUETA", "VESTIDO", "SAIA"};
const char* const colours[] = {"AZUL", "PRETA", "BRANCA", "VERDE", "ROSA", "CINZA", "BEGE"};

/// A catalogue of a shop that sells much: every word in every colour in many sizes, in no particular order.
class LargeCatalogue : public ListTest {
protected:
    LargeCatalogue() {
        tables::Table products = station.file(estoque::table).create();
        products.batch([&] {
            for (int number = 0; number < productCount; ++number) {
                const int shuffled = (number * 7919) % productCount;
                tables::Row product = products.blank();
                product.set(estoque::emp, station.emp());
                product.set(estoque::codigo, format("{:07}", shuffled));
                product.set(estoque::desc, format("{} {} {}", words[shuffled % std::size(words)],
                                                  colours[shuffled / 8 % std::size(colours)], shuffled));
                product.set(estoque::codesp, format("R{}", shuffled % 5000));
                product.set(estoque::venda, Decimal{shuffled % 900 + 1});
                products.append(product);
            }
        });
        products.reindex();
    }

    /// How much work the program did before it wanted input again; fails the test if it also took longer by the clock
    /// than even a busy machine explains.
    template <typename Action>
    milliseconds timed(Action&& action) {
        const auto start = Clock::now();
        const auto startWork = support::processorTime();
        action();
        const auto work = std::chrono::duration_cast<milliseconds>(support::processorTime() - startWork);
        const auto elapsed = std::chrono::duration_cast<milliseconds>(Clock::now() - start);
        EXPECT_LT(elapsed, std::max(unnoticedOnABusyMachine, 10 * work));
        return work;
    }

    milliseconds slowestLetter(const std::string& letters) {
        milliseconds slowest{0};
        for (const char letter : letters) slowest = std::max(slowest, timed([&] { cashier.type({letter}); }));
        return slowest;
    }
};

TEST_F(LargeCatalogue, EachLetterIsAnsweredAtOnce) {
    ProductNarrowing kept;
    EXPECT_LT(timed([&] { open([&kept](common::Station& at) { return pickProduct(at, kept); }); }), unnoticed);
    EXPECT_THAT(highlighted(1), testing::StartsWith("VESTIDO VERDE"));
    EXPECT_LT(slowestLetter("jaqueta azul"), unnoticed);
    EXPECT_LT(timed([&] { cashier.click("Descrição"); }), unnoticed);
    EXPECT_THAT(highlighted(1), testing::StartsWith("JAQUETA AZUL"));
    EXPECT_LT(timed([&] { cashier.type("saia cinza").click("Por Palavra"); }), wholeTableRead);
    EXPECT_THAT(highlighted(1), testing::StartsWith("SAIA CINZA"));
    EXPECT_LT(timed([&] { cashier.type("r4999").click("Referência"); }), wholeTableRead);
    EXPECT_EQ(cashier.rows().size(), productCount / 5000);
    cashier.enter().expectFinished();

    open(pickProductForImport);
    EXPECT_LT(slowestLetter("vestido rosa 1"), unnoticed);
    EXPECT_THAT(highlighted(1), testing::StartsWith("VESTIDO ROSA 1"));
}

}  // namespace
}  // namespace orvak::lookups
