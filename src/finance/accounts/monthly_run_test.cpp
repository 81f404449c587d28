#include "finance/accounts/monthly_run.h"

#include "data/tables/apagar.h"
#include "data/tables/forneced.h"
#include "data/tables/receber.h"
#include "platform/base/text.h"
#include "support/shop/shop.h"

namespace orvak::finance {
namespace {

using forms::Answer;
using tables::Row;
using testing::ElementsAre;
namespace receber = data::receber;
namespace apagar = data::apagar;

TEST(MonthlyDueDates, KeepTheFirstDayOrTakeTheMonthsLast) {
    EXPECT_THAT(
        monthlyDueDates(Date{2023, 1, 31}, 5),
        ElementsAre(Date{2023, 1, 31}, Date{2023, 2, 28}, Date{2023, 3, 31}, Date{2023, 4, 30}, Date{2023, 5, 31}));
    EXPECT_THAT(monthlyDueDates(Date{2024, 1, 31}, 2), ElementsAre(Date{2024, 1, 31}, Date{2024, 2, 29}));
    EXPECT_THAT(monthlyDueDates(Date{2025, 11, 15}, 3),
                ElementsAre(Date{2025, 11, 15}, Date{2025, 12, 15}, Date{2026, 1, 15}));
    EXPECT_TRUE(monthlyDueDates(Date{2025, 11, 15}, 0).empty());
}

struct NumberCase {
    Ledger ledger;
    std::string prefix;
    int instalment;
    std::int64_t record;
    std::string party;
    std::string expected;
};

TEST(MonthlyTitleNumber, FollowsThePrefixOrTheRecordNumber) {
    const std::vector<NumberCase> cases{
        {Ledger::receivables, "CT0001", 1, 0, "0000057", "CT0001/01"},
        {Ledger::receivables, "CT0001", 12, 0, "0000057", "CT0001/12"},
        {Ledger::receivables, "ALUGUEL", 3, 0, "0000057", "ALUGUE/03"},
        {Ledger::payables, "ALUGUEL", 3, 0, "00045", "ALUGUEL/03"},
        {Ledger::receivables, "ABC", 1, 0, "0000057", "ABC   /01"},
        {Ledger::payables, "ABC", 1, 0, "00045", "ABC    /01"},
        {Ledger::receivables, "", 1, 2718, "0000057", "027180057"},
        {Ledger::receivables, "", 1, 2718, "CAIXA", "027180000"},
        {Ledger::payables, "", 1, 315, "00045", "031500045"},
        // Beyond the usual form the record number alone keeps each number apart.
        {Ledger::receivables, "", 1, 100000, "0000057", "0000100000"},
        {Ledger::receivables, "", 1, 2718, "0012345", "0000002718"},
        {Ledger::payables, "", 1, 10000, "00045", "0000010000"},
    };
    for (const NumberCase& example : cases) {
        EXPECT_EQ(monthlyTitleNumber(example.ledger, example.prefix, example.instalment, example.record, example.party),
                  example.expected)
            << example.prefix << " " << example.record << " " << example.party;
    }
}

class MonthlyRunTest : public support::ShopTest {
protected:
    MonthlyRunTest() {
        shop.customer("0000057");
        shop.supplier("00045");
    }

    /// Types the terms of a run, up to the history.
    support::Operator& typeTerms(const std::string& code, const std::string& months, const std::string& prefix) {
        return cashier.enter(code)
            .enter("01/02/2026")
            .enter("31/01/2026")
            .enter("10/02/2026")
            .enter("150,00")
            .enter(months)
            .enter(prefix);
    }

    std::vector<Row> receivables() const {
        std::vector<Row> titles;
        for (const Row& title : shop.rows(receber::table)) {
            if (title[receber::codigo] == "0000057") titles.push_back(title);
        }
        return titles;
    }
};

TEST_F(MonthlyRunTest, CreditsWriteOneOpenTitleAMonthAndClose) {
    cashier.start([this] { openMonthlyCredits(station); }).expectScreen("increc");
    EXPECT_FALSE(cashier.isEnabled("dt1"));
    typeTerms("0000057", "3", "CT0001").type("MENSALIDADE").click("Gerar Parcelas");
    cashier.expectMessage("Confirma Inclusão de Crédito?                ").answer(Answer::yes).expectFinished();

    const std::vector<Row> titles = receivables();
    ASSERT_EQ(titles.size(), 3U);
    const std::vector<Date> due{Date{2026, 1, 31}, Date{2026, 2, 28}, Date{2026, 3, 31}};
    for (std::size_t index = 0; index < titles.size(); ++index) {
        const Row& title = titles[index];
        EXPECT_EQ(title[receber::numero], "CT0001/0" + std::to_string(index + 1));
        EXPECT_EQ(title[receber::dt_venc], due[index]);
        EXPECT_EQ(title[receber::dt_emissao], (Date{2026, 2, 1}));
        EXPECT_EQ(title[receber::datai], (Date{2026, 2, 10}));
        EXPECT_EQ(title[receber::valor], Decimal{150});
        EXPECT_TRUE(title[receber::dt_pag].empty());
        EXPECT_EQ(title[receber::tipo], "B");
        EXPECT_EQ(title[receber::pg], "*");
        EXPECT_EQ(title[receber::banco], "01");
        EXPECT_EQ(title[receber::historico], "MENSALIDADE");
        EXPECT_EQ(title[receber::emp], station.emp());
    }
}

TEST_F(MonthlyRunTest, CreditsNumberedByRecordAreDistinct) {
    cashier.start([this] { openMonthlyCredits(station); });
    typeTerms("0000057", "2", "").click("Gerar Parcelas").answer(Answer::yes).expectFinished();
    const std::vector<Row> titles = receivables();
    ASSERT_EQ(titles.size(), 2U);
    for (const Row& title : titles) {
        EXPECT_EQ(title[receber::numero], zeroPadded(title.number(), 5) + "0057");
    }
}

TEST_F(MonthlyRunTest, CreditsRefuseAnUnknownCode) {
    cashier.start([this] { openMonthlyCredits(station); });
    cashier.enter("999").expectMessage("Código Inválido").expectFocus("vcodigo");
    EXPECT_TRUE(receivables().empty());
}

TEST_F(MonthlyRunTest, NoOrNoMonthsWriteNothing) {
    cashier.start([this] { openMonthlyCredits(station); });
    typeTerms("0000057", "3", "").click("Gerar Parcelas").answer(Answer::no).expectFinished();
    cashier.start([this] { openMonthlyCredits(station); });
    typeTerms("0000057", "0", "").click("Gerar Parcelas").answer(Answer::yes).expectFinished();
    EXPECT_TRUE(receivables().empty());
}

TEST_F(MonthlyRunTest, DebitsStartFromTheHistoryAndWaitForTheNextSupplier) {
    cashier.start([this] { openMonthlyDebits(station); }).expectScreen("incdeb");
    typeTerms("00045", "2", "ALUGUEL").enter("LOJA");
    cashier.expectMessage("Confirma Inclusão de Débito?                ").answer(Answer::yes).expectScreen("incdeb");
    cashier.expectValue("vmes", "0").expectValue("vdebito", "0,00").expectValue("dt2", "31/01/2026");
    cashier.expectValue("vhistorico", "LOJA").expectValue("vcodigo", "").expectFocus("vcodigo");
    EXPECT_FALSE(cashier.isEnabled("dt1"));

    std::vector<std::string> numbers;
    for (const Row& title : shop.rows(apagar::table)) {
        if (title[apagar::codigo] == "00045") numbers.push_back(title[apagar::numero]);
    }
    EXPECT_THAT(numbers, ElementsAre("ALUGUEL/01", "ALUGUEL/02"));
    cashier.enter().expectMessage("Código Invalido");
}

TEST_F(MonthlyRunTest, ADeclinedDebitClearsTheSupplierOnly) {
    cashier.start([this] { openMonthlyDebits(station); });
    typeTerms("00045", "2", "ALUGUEL").enter("LOJA").answer(Answer::no);
    cashier.expectValue("vcodigo", "").expectValue("vmes", "2").expectFocus("vcodigo");
    EXPECT_TRUE(cashier.isEnabled("vhistorico"));
    for (const Row& title : shop.rows(apagar::table)) EXPECT_NE(title[apagar::codigo], "00045");
}

TEST_F(MonthlyRunTest, DebitsGiveAnEmptySupplierListTheCash) {
    tables::Table suppliers = station.open(data::forneced::table);
    suppliers.removeAll(suppliers.rows()).orThrow();
    cashier.start([this] { openMonthlyDebits(station); }).enter("CAIXA").expectValue("vnm_for", "CAIXA");
    EXPECT_EQ(shop.rows(data::forneced::table).size(), 1U);
}

}  // namespace
}  // namespace orvak::finance
