/*
 * Pays sales in a test shop and reads back the header slots, the receivable titles and the line
 * marks that result. A typical test closes a sale, builds a payment and lets a helper accept its
 * proposals; several then recall the sale and pay it again, so that stored instalments come into
 * play. Switches and settings belong to the shop, so they are set just before the step that they
 * should affect. The last test repeats the writing with a disk that fails.
 */
#include "sales/sale/payment.h"

#include "data/tables/notasaid.h"
#include "data/tables/receber.h"
#include "data/tables/saida.h"
#include "support/basics/disk_faults.h"
#include "support/counters/sale_test_base.h"

namespace orvak::sale {
namespace {

using namespace data;
using tables::Row;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A payment refers to its sale, so each test keeps the sale in a variable for as long as it uses
// the payment.
class PaymentTest : public support::SaleTestBase {
protected:
    // A discount of 0 percent leaves the total alone but still counts as a percentage, so a stored
    // first instalment is proposed again.
    static Payment paymentOf(Sale& sale, int count) {
        grantDiscount(sale, {DiscountWay::percent, 0}).orThrow();
        Payment payment{sale, billOf(sale, DiscountWay::percent), DiscountWay::percent};
        payment.chooseCount(count).orThrow();
        return payment;
    }

    /// Accepts all that is proposed.
    static void pay(Payment payment, const std::string& type = "R") {
        // Works on its own copy: the caller's payment stays unpaid, and the result shows only in
        // the sale and the tables.
        while (!payment.isPaid()) {
            Instalment typed = payment.begin();
            payment.acceptTerm(typed);
            typed.type = type;
            // A changed sale may propose a stored instalment that no longer fits; the rest is typed in its place.
            if (payment.checkValue(typed) != Payment::ValueFault::none) typed.value = payment.open();
            ASSERT_EQ(payment.checkValue(typed), Payment::ValueFault::none);
            payment.record(typed, "").orThrow();
        }
    }

    // The policy may differ from the one under which the sale was first paid.
    Sale reopened(const Policy& policy, const Sale& sale) {
        Sale again = Sale::recall(station, policy, sale.number()).value();
        again.close().orThrow();
        return again;
    }
};

// One instalment takes the cents that do not divide: 5000 / 3 = 1666.67, and 5000 - 2 x 1666.67 =
// 1666.66. With 50 of tax apart, (500 - 50) / 7 = 64.29 and the odd one is 500 - 6 x 64.29 =
// 114.26.
TEST(Instalments, AreDescribedAndChequesContinued) {
    EXPECT_THAT(describeSplit(100, 4), ElementsAre("4 Parcela(s) de 25,00"));
    EXPECT_THAT(describeSplit(5000, 3), ElementsAre("2 Parcela(s) de 1.666,67", "1 Parcela de 1.666,66"));
    EXPECT_THAT(describeSplit(500, 7, 50), ElementsAre("6 Parcela(s) de 64,29", "1 Parcela de 114,26"));
    // The numbers are padded to seven digits, an empty one is followed by 1, and with a slash only
    // the part after it is padded.
    EXPECT_EQ(nextCheque("555") + " " + nextCheque("") + " " + paddedCheque("0012/45"), "0000556 0000001 0012/0000045");
}

TEST_F(PaymentTest, TermAndDueDateFollowEachOtherFromTheSaleDate) {
    Sale sale = closedSale(nfePolicy, {100});
    // Where the sale keeps the date on which it was begun, the day and the sale's date differ.
    shop.switches().tipodesistema = "V";
    const Date begun = station.day() - 5;
    shop.set(notasaid::table, notasaid::data, begun);
    Payment payment = paymentOf(sale, 3);

    Instalment first = payment.begin();
    payment.acceptTerm(first);
    EXPECT_EQ(first.value, "33.33"_d);
    EXPECT_EQ(first.due, station.day()) << "the first line's term 0 falls due today";
    first.term = 30;
    payment.acceptTerm(first);
    EXPECT_EQ(first.due, begun + 30);
    // The typed date stays as it is at both ends of the range; only the term stops at 0 and 999.
    for (const auto& [due, term] :
         {std::pair{begun - 10, 0}, std::pair{begun + 45, 45}, std::pair{begun + 1200, 999}}) {
        first.due = due;
        payment.acceptDue(first);
        EXPECT_EQ(first.term, term);
        EXPECT_EQ(first.due, due);
    }
    // Typing 40 in place of the proposed 33.33 leaves 60 for two instalments, hence the 30
    // expected next.
    first.value = 40;
    first.type = "A";
    ASSERT_TRUE(payment.record(first, ""));

    Instalment second = payment.begin();
    payment.acceptTerm(second);
    EXPECT_EQ(second.value, 30);
    EXPECT_EQ(second.type, "A");
    EXPECT_EQ(second.due, begun) << "a later line's term 0 falls due on the sale's date";
}

TEST_F(PaymentTest, PayingAgainInFewerClearsAllTwentySlots) {
    Sale sale = closedSale(presalePolicy, {100});
    pay(paymentOf(sale, 20));
    EXPECT_EQ(shop.column(receber::table, receber::numero).back(), "0100001\\20");

    // Turned on only for the second payment. Its count of 3 differs from the stored 20, so the
    // slots are emptied and 100 is divided anew; otherwise the stored 5.00 would be proposed.
    shop.switches().redividirparcelas = true;
    Sale again = reopened(presalePolicy, sale);
    pay(paymentOf(again, 3));
    // The second is half of the 66.67 left, rounded up to 33.34, and the last takes the remaining
    // 33.33.
    EXPECT_THAT(shop.column(receber::table, receber::valor), ElementsAre("33.33"_d, "33.34"_d, "33.33"_d));
    EXPECT_EQ(shop.column(receber::table, receber::numero).back(), "0100001/3");
    // Emptying a slot takes its value, term and due date but leaves the type of the earlier
    // payment.
    EXPECT_EQ(slotOf(again.header(), 20), Instalment{.type = "R"});
}

TEST_F(PaymentTest, TheFirstInstalmentCarriesTheSubstitutionTaxWhichIsTotalledOnce) {
    shop.profile(202);
    Sale sale = closedSale(nfcePolicy, {451});
    // Set before the discount is granted and the bill is made, so that both work with the tax.
    shop.set(notasaid::table, notasaid::icmsubst, 50);
    ASSERT_TRUE(grantDiscount(sale, {DiscountWay::amount, 1}));
    Payment payment{sale, billOf(sale, DiscountWay::amount), DiscountWay::amount};
    ASSERT_TRUE(payment.chooseCount(7));
    pay(payment);
    // To pay is 451 - 1 + 50 = 500. The even part is 450 / 7 = 64.29, the first instalment 500 - 6
    // x 64.29 = 114.26, and the 385.74 left gives 64.29 for each of the other six. A total of 550
    // would mean that the tax was added twice.
    EXPECT_EQ(sale.header()[notasaid::valor1], "114.26"_d);
    EXPECT_EQ(sale.header()[notasaid::valor2], "64.29"_d);
    EXPECT_EQ(sale.header()[notasaid::total], 500);
}

TEST_F(PaymentTest, TitlesAreKeptOnlyWhereTheOperatorMaySaySo) {
    shop.config(config::rtv, "N");
    Sale sale = closedSale(nfePolicy, {100});
    pay(paymentOf(sale, 1));

    // `nfcePolicy` does not set `mayKeepTitles`, so the question does not arise there although the
    // total is unchanged.
    Sale atNfce = reopened(nfcePolicy, sale);
    EXPECT_FALSE(paymentOf(atNfce, 1).needsLeaveToReplaceTitles());
    Sale again = reopened(nfePolicy, sale);
    Payment payment = paymentOf(again, 1);
    ASSERT_TRUE(payment.needsLeaveToReplaceTitles());
    // Has to come before `pay`, which copies the payment. The sale is then paid as "A" while its
    // one title still says "R".
    payment.keepTitles(true);
    pay(payment, "A");
    EXPECT_THAT(shop.column(receber::table, receber::tipo), ElementsAre("R"));

    // The added product raises the total from 100 to 110. It no longer matches the stored one, so
    // the old title is replaced without a question.
    Sale larger = Sale::recall(station, nfePolicy, sale.number()).value();
    add(larger, "1001");
    ASSERT_TRUE(larger.close());
    EXPECT_FALSE(paymentOf(larger, 1).needsLeaveToReplaceTitles());
    pay(paymentOf(larger, 1));
    EXPECT_THAT(shop.column(receber::table, receber::valor), ElementsAre(110));
}

TEST_F(PaymentTest, PendingSalesHaveTheirOwnRules) {
    Sale sale = closedSale(nfePolicy, {100});
    // "PX" counts as pending because `nfePolicy` reads the type by its first letter; the count of
    // 2 is what refuses it.
    EXPECT_EQ(refusalOf(paymentOf(sale, 2).checkType("PX")), "Pendencia so e Aceita com Numero de Vezes =1");
    sale.terms.customer = "0000000";
    EXPECT_EQ(refusalOf(paymentOf(sale, 1).checkType("P")), "Venda em Pendencia Invalido para Cliente  Avulso");
    EXPECT_EQ(refusalOf(paymentOf(sale, 1).checkType("U")), "Venda em Duplicata Invalido para Cliente  Avulso");

    // `pay` does not call `checkType`, so the pending payment is recorded even for the customer
    // refused just above.
    pay(paymentOf(sale, 1), "P");
    EXPECT_THAT(shop.column(saida::table, saida::situacao), ElementsAre("P"));
    EXPECT_THAT(shop.column(receber::table, receber::pg), ElementsAre("*"));

    Sale again = Sale::recall(station, nfePolicy, sale.number()).value();
    add(again, "1001", 1, 100);
    ASSERT_TRUE(again.close());
    EXPECT_EQ(refusalOf(paymentOf(again, 1).checkType("P")),
              "Esta Nota Contem Devolucao nao Serar Aceita Como Pendencia");
    // Paying as "R" takes the pending mark off the lines. With the return nothing is left to pay,
    // so an instalment of 0 is recorded, which removes the old title and writes none.
    pay(paymentOf(again, 1));
    EXPECT_THAT(shop.column(saida::table, saida::situacao), ElementsAre("", ""));
    EXPECT_THAT(shop.rows(receber::table), IsEmpty());
}

TEST_F(PaymentTest, AChangedSaleProposesItsStoredInstalmentUnlessTheDiscountMovedIt) {
    Sale sale = closedSale(nfcePolicy, {100});
    pay(paymentOf(sale, 2));
    Sale larger = Sale::recall(station, nfcePolicy, sale.number()).value();
    add(larger, "1001");
    ASSERT_TRUE(larger.close());
    ASSERT_TRUE(grantDiscount(larger, {DiscountWay::skipped, 0}));

    struct Case {
        DiscountWay way;
        bool modalities;
        Decimal storedAfter;
        Decimal proposed;
    };
    // In this order: only the last one clears the slots.
    for (const auto& [way, modalities, storedAfter, proposed] :
         {Case{DiscountWay::skipped, true, 50, 50}, Case{DiscountWay::percent, false, 50, 50},
          Case{DiscountWay::amount, false, 50, 110}, Case{DiscountWay::percent, true, 0, 110}}) {
        shop.switches().modalidadepagamento = modalities;
        Payment payment{larger, billOf(larger, way), way};
        ASSERT_TRUE(payment.chooseCount(1));
        EXPECT_EQ(larger.header()[notasaid::valor1], storedAfter);
        EXPECT_EQ(payment.begin().value, proposed);
    }

    // What was stored cannot settle the sale: the last line takes the rest, and the slots after it are emptied.
    shop.switches().modalidadepagamento = true;
    // The last case above emptied the slots, so both instalments are put back.
    shop.set(notasaid::table, notasaid::valor1, 50);
    shop.set(notasaid::table, notasaid::valor2, 50);
    Payment payment{larger, billOf(larger, DiscountWay::skipped), DiscountWay::skipped};
    ASSERT_TRUE(payment.chooseCount(1));
    Instalment typed = payment.begin();
    typed.type = "R";
    // With a count of 1 the first instalment is also the last, and 50 does not settle 110.
    EXPECT_EQ(payment.checkValue(typed), Payment::ValueFault::notTheRest);
    typed.value = payment.open();
    ASSERT_TRUE(payment.record(typed, ""));
    // If the second slot kept its 50, the sum would be 160.
    EXPECT_EQ(larger.header()[notasaid::valor1] + larger.header()[notasaid::valor2], 110);
}

TEST_F(PaymentTest, AHeldHeaderChangesNothing) {
    Sale sale = closedSale(nfcePolicy, {100});
    Payment payment = paymentOf(sale, 2);
    // The hold must last through the `record` call, hence the variable. `record` then fails at its
    // first lock, before `open_` or a table changes.
    const auto held = shop.hold(notasaid::table);
    EXPECT_FALSE(payment.record({.type = "R", .value = 50}, ""));
    EXPECT_EQ(payment.open(), 100);
    EXPECT_THAT(shop.rows(receber::table), IsEmpty());
}

/// The disk dies at each write of the lines that pay a changed sale again, in turn: after the restart the titles of
/// the sale are those of the instalments that its header holds, and its lines are pending just when its first
/// instalment is.
TEST(PaymentCrash, AnInstalmentIsInItsHeaderAndItsTitleOrInNeither) {
    // GoogleTest leaves `TestBody` pure virtual, so a fixture that is built directly has to define
    // it. Each run begins with a sale paid once as "R", so there is an old title to replace.
    struct Run : PaymentTest {
        void TestBody() override {}

        explicit Run(std::string type) : type_{std::move(type)} {
            Sale sale = closedSale(nfePolicy, {100});
            pay(paymentOf(sale, 1));
        }

        // Recalling the sale stays outside the failing part, which holds only the `record` calls.
        // "R" is paid as 40 and then 60, so the disk can also fail between two instalments; "P" is
        // paid in one, as a pending sale must be.
        bool crashesAt(std::size_t write) {
            Sale again = reopened(nfePolicy, Sale::numbered(station, nfePolicy, "0100001"));
            Payment payment = paymentOf(again, type_ == "P" ? 1 : 2);
            return support::crashesAtWrite(shop.files(), write, [&] {
                if (type_ != "P") payment.record({.type = type_, .value = 40}, "").orThrow();
                payment.record({.type = type_, .value = payment.open()}, "").orThrow();
            });
        }

        void expectWholeOrNone() {
            // Does the settling of a restart, after which no journal file may be left.
            settleInterruptedLine(station);
            EXPECT_THAT(shop.files().list(lineJournalOf(station).text() + "*"), IsEmpty());
            const Row header = shop.rows(notasaid::table).at(0);
            Decimal inHeader = 0;
            // `n_vezes` counts only the instalments written: after a stop between the two it is 1,
            // and the slot of 40 must meet one title of 40.
            for (int slot = 1; slot <= header[notasaid::n_vezes].toInt(); ++slot)
                inHeader += slotOf(header, slot).value;
            Decimal inTitles = 0;
            for (const Row& title : shop.rows(receber::table)) inTitles += title[receber::valor];
            EXPECT_EQ(inTitles, inHeader);
            // The number is compared as well, since a wrong set of titles could still add up to
            // the right sum.
            EXPECT_EQ(shop.rows(receber::table).size(), static_cast<std::size_t>(header[notasaid::n_vezes].toInt()));
            const std::string pending = header[notasaid::tipo1] == "P" ? "P" : "";
            EXPECT_THAT(shop.column(saida::table, saida::situacao), testing::Each(pending));
        }

    private:
        std::string type_;
    };
    for (const char* type : {"R", "P"}) {
        SCOPED_TRACE(type);
        // Makes sure that the disk failed at several different writes; with fewer, the steps in
        // between would go untested.
        EXPECT_GT(support::crashAtEveryWrite<Run>(std::string{type}), 3U);
    }
}

}  // namespace
}  // namespace orvak::sale
