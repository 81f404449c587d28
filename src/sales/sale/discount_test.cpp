/*
 * Checks how a discount is limited, spread over the lines, written to the sale and turned into the
 * amount to pay. The spreading is tested on literal totals; the other tests close a sale in the
 * fixture's shop first. Where a bill is checked, grantDiscount runs before billOf, because the
 * bill is read from the header as the grant leaves it. The last test repeats a grant while the
 * disk fails at one write after another, and compares the tables after recovery.
 */
#include "sales/sale/discount.h"

#include "data/tables/cliente.h"
#include "data/tables/notasaid.h"
#include "data/tables/saida.h"
#include "support/basics/disk_faults.h"
#include "support/counters/sale_test_base.h"

namespace orvak::sale {
namespace {

using namespace data;
using tables::Row;
using ::testing::ElementsAre;
using DiscountTest = support::SaleTestBase;
using Amounts = std::vector<Decimal>;

TEST(SpreadDiscount, AddsUpAndFitsEveryLine) {
    const auto spread = [](Decimal discount, Decimal subtotal, const Amounts& totals) {
        return spreadDiscount(discount, subtotal, totals);
    };
    // The shares round to 3.33 three times, 9.99 in all, and the missing cent goes to the first.
    EXPECT_THAT(spread(10, 100, {"33.33"_d, "33.33"_d, "33.34"_d}), ElementsAre("3.34"_d, "3.33"_d, "3.33"_d));
    // Here 0.0667 rounds up to 0.07 three times, 0.21 in all, so the first line gives a cent back.
    EXPECT_THAT(spread("0.2"_d, 3, {1, 1, 1}), ElementsAre("0.06"_d, "0.07"_d, "0.07"_d));
    // The first share rounds to 0 and cannot give up the extra cent without turning negative, so
    // the second line does.
    EXPECT_THAT(spread("0.2"_d, "3.01"_d, {"0.01"_d, 1, 1, 1}), ElementsAre(0, "0.06"_d, "0.07"_d, "0.07"_d));
    // A subtotal of 0 must give shares of 0, not a division by zero.
    EXPECT_THAT(spread(5, 0, {1}), ElementsAre(0));
}

TEST_F(DiscountTest, IsRefusedBeyondTheLimits) {
    shop.config(config::descmax, 10);
    const Sale sale = closedSale(nfcePolicy, {200});
    const auto amount = [&](Decimal figure) { return refusalOf(checkDiscount(sale, {DiscountWay::amount, figure})); };
    const auto percent = [&](Decimal figure) { return refusalOf(checkDiscount(sale, {DiscountWay::percent, figure})); };

    // Both figures are exactly the limit, 10% of 200, and still pass. The joined text is empty
    // only when neither is refused.
    EXPECT_EQ(amount(20) + percent(10), "");
    EXPECT_EQ(amount(25), "Desconto Maximo permitido em Dinheiro é de ->      20,00");
    // Figures beyond the goods themselves, 201 of 200 or 101%, get this message and not the one
    // that names the configured maximum.
    EXPECT_EQ(amount(201) + percent(101), "Desconto InvalidoDesconto Invalido");
    EXPECT_EQ(percent("12.5"_d), "Desconto maximo permetido em % -> 10");
    EXPECT_EQ(percent(-1), "Por determinação da (SEFA) não é permitido desconto negativo  na nota");
}

TEST_F(DiscountTest, ReachesTheLinesAsEachCounterWants) {
    const Discount tenPercent{DiscountWay::percent, 10};
    // The typed figures add up to 3, which replaces the 9. The nfe sale keeps them where they were
    // typed, while the presale shares the 3 among its equal lines.
    const Discount typed{DiscountWay::amount, 9, {0, 0, 3}};
    // The goods are 30.15, and 10% of them is 3.015. The nfce sale rounds 1.005 to 1.01 on each
    // line and its header takes the sum, 3.03. The nfe sale rounds the whole to 3.02 first and
    // spreads that, so its first line gets 1.00. The presale keeps a percentage in the header
    // alone.
    const struct {
        const Policy& policy;
        Discount discount;
        Decimal whole;
        Amounts lines;
    } cases[] = {
        {nfcePolicy, tenPercent, "3.03"_d, {"1.01"_d, "1.01"_d, "1.01"_d}},
        {nfePolicy, tenPercent, "3.02"_d, {"1.00"_d, "1.01"_d, "1.01"_d}},
        {presalePolicy, tenPercent, "3.02"_d, {0, 0, 0}},
        {nfePolicy, typed, 3, {0, 0, 3}},
        {presalePolicy, typed, 3, {1, 1, 1}},
    };
    for (const auto& example : cases) {
        Sale sale = closedSale(example.policy, {"10.05"_d, "10.05"_d, "10.05"_d});
        ASSERT_TRUE(grantDiscount(sale, example.discount));
        Amounts lines;
        for (const Row& line : sale.lines()) lines.push_back(line[saida::desconto]);
        EXPECT_EQ(lines, example.lines);
        EXPECT_EQ(sale.header()[notasaid::desconto], example.whole);
    }
}

TEST_F(DiscountTest, TheBillFollowsCounterWayAndProfile) {
    // Each amount has a digit of its own, so the total tells which were charged.
    constexpr int goods = 100'000, substitution = 10'000, ipi = 1'000, expenses = 100, insurance = 10, freight = 1;
    constexpr int plain = goods + freight;
    // A total of 111,111 has everything charged once. In the nfe row with profile 202 the dialog
    // has already added the substitution, and a second charge would show as 121,111.
    const struct {
        const Policy& policy;
        DiscountWay way;
        int profile;
        bool withIpi;
        bool dialogAddedSubstitution;
        int total;
    } cases[] = {
        {nfcePolicy, DiscountWay::amount, 0, false, false, plain + ipi + expenses},
        {nfcePolicy, DiscountWay::amount, 202, false, false, plain + ipi + expenses + substitution},
        {nfcePolicy, DiscountWay::percent, 202, false, false, plain + ipi + substitution},
        {nfcePolicy, DiscountWay::percent, 218, false, false, plain + substitution},
        {nfcePolicy, DiscountWay::percent, 19, true, false, plain + ipi},
        {nfcePolicy, DiscountWay::skipped, 202, false, false, plain},
        {nfePolicy, DiscountWay::amount, 202, false, true, plain + ipi + expenses + insurance + substitution},
        {nfePolicy, DiscountWay::percent, 134, false, true, plain + ipi + expenses + insurance + substitution},
        {nfePolicy, DiscountWay::percent, 214, true, false, goods},
        {nfePolicy, DiscountWay::amount, 600, false, false, plain + ipi + expenses + insurance},
        {presalePolicy, DiscountWay::amount, 600, false, false, plain + ipi + expenses + substitution},
        {presalePolicy, DiscountWay::percent, 19, false, false, plain + expenses},
        {presalePolicy, DiscountWay::skipped, 0, false, false, plain + expenses},
    };
    for (const auto& example : cases) {
        // The row's index names the failing case. The loop variable has to stay a reference, or
        // the pointer difference means nothing.
        SCOPED_TRACE(&example - cases);
        shop.profile(example.profile);
        shop.switches().emvendaincluiripinoreceber = example.withIpi;
        Sale sale = closedSale(example.policy, {goods});
        ASSERT_TRUE(sale.changeLines([&](Row& line) { line.set(saida::st, "900").set(saida::totalipi, ipi); }));
        ASSERT_TRUE(sale.changeHeader([&](Row& header) {
            header.set(notasaid::icmsubst, substitution).set(notasaid::totalipi, ipi).set(notasaid::outras, expenses);
            header.set(notasaid::seguro, insurance).set(notasaid::frete, freight);
        }));
        // A figure of 0 leaves the goods whole, so that only the charges differ between the rows.
        ASSERT_TRUE(grantDiscount(sale, {example.way, 0}));
        EXPECT_EQ(billOf(sale, example.way, example.dialogAddedSubstitution).toPay(), example.total);
    }
}

TEST_F(DiscountTest, ACreditLargerThanTheSaleIsSpentInPart) {
    shop.profile(19);
    shop.set(cliente::table, cliente::byCodigo, "0100001", cliente::vcredito, 60);
    Sale sale = newSale(presalePolicy);
    sale.terms.credit = 60;
    add(sale, "1001", 5);
    ASSERT_TRUE(sale.close());
    ASSERT_TRUE(grantDiscount(sale, {DiscountWay::amount, 10}));

    // The goods less the discount come to 40. That much of the 60 is spent, which leaves nothing
    // to pay and 20 with the customer.
    EXPECT_EQ(billOf(sale, DiscountWay::amount).toPay(), 0);
    EXPECT_EQ(shop.row(cliente::table, cliente::byCodigo, "0100001")[cliente::vcredito], 20);
}

/// The disk dies at each write of a discount that spends part of the customer's credit, in turn: after the restart
/// the lines share just the header's discount, and the credit has gone from the customer just when the header
/// spends it.
TEST(DiscountCrash, TheLinesTheHeaderAndTheCreditMoveTogether) {
    struct Run : support::SaleTestBase {
        // The fixture is constructed directly here and not run by the framework, so the pure
        // virtual body needs a definition.
        void TestBody() override {}

        Run() {
            shop.profile(19);
            shop.set(cliente::table, cliente::byCodigo, "0100001", cliente::vcredito, 60);
            Sale sale = newSale(presalePolicy);
            sale.terms.credit = 60;
            add(sale, "1001", 2);
            add(sale, "1001", 3);
            sale.close().orThrow();
            number_ = sale.number();
        }

        bool crashesAt(std::size_t write) {
            // The sale is opened again by its number at each attempt, as a restarted program would
            // do, and its customer is set anew.
            Sale sale = Sale::numbered(station, presalePolicy, number_);
            sale.terms.customer = "0100001";
            return support::crashesAtWrite(shop.files(), write, [&] {
                grantDiscount(sale, {DiscountWay::amount, 10}).orThrow();
            });
        }

        void expectWholeOrNone() {
            // Recovery has to run before the tables are read, and must leave no journal behind.
            settleInterruptedLine(station);
            EXPECT_THAT(shop.files().list(lineJournalOf(station).text() + "*"), testing::IsEmpty());
            const Row header = shop.rows(notasaid::table).at(0);
            Decimal shared = 0;
            // The shop holds just this one sale, so all the lines in the table belong to the
            // header above.
            for (const Row& line : shop.rows(saida::table)) shared += line[saida::desconto];
            EXPECT_EQ(shared, header[notasaid::desconto]);
            const Decimal credit = shop.row(cliente::table, cliente::byCodigo, "0100001")[cliente::vcredito];
            // Discount, credit on the header and credit of the customer are compared together: 0,
            // 60, 60 before the grant or 10, 40, 20 after it. A mixture such as 10, 40, 60 fails.
            EXPECT_THAT(std::pair(header[notasaid::desconto], std::pair(header[notasaid::descprom], credit)),
                        testing::AnyOf(std::pair(Decimal{0}, std::pair(Decimal{60}, Decimal{60})),
                                       std::pair(Decimal{10}, std::pair(Decimal{40}, Decimal{20}))));
        }

    private:
        std::string number_;
    };
    // The lower bound keeps the test from passing when hardly any write was interrupted.
    EXPECT_GT(support::crashAtEveryWrite<Run>(), 3U);
}

}  // namespace
}  // namespace orvak::sale
