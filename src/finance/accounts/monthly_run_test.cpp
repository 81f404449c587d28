/*
 * Checks the monthly run at three levels: the due dates and title numbers as plain functions, the
 * two screens driven by a scripted operator, and the writing itself with the disk failing at each
 * write. The fixture seeds the parties, and the tests read the titles back from the tables instead
 * of relying on what the screen shows. The crash tests reuse that fixture but call
 * appendMonthlyTitles() directly, so only the writes of a run are put to the test.
 */
#include "finance/accounts/monthly_run.h"

#include "data/tables/apagar.h"
#include "data/tables/cliente.h"
#include "data/tables/forneced.h"
#include "data/tables/receber.h"
#include "platform/base/text.h"
#include "support/basics/disk_faults.h"
#include "support/shop/shop.h"

namespace orvak::finance {
namespace {

using forms::Answer;
using forms::Key;
using tables::Row;
using testing::ElementsAre;
namespace receber = data::receber;
namespace apagar = data::apagar;

// Each date is counted from the first one, not from its neighbour: 31 January gives 28 February
// and then 31 March again, where stepping from February would have stuck at the 28th. The other
// cases cover a leap year and the turn of a year.
TEST(MonthlyDueDates, KeepTheFirstDayOrTakeTheMonthsLast) {
    EXPECT_THAT(
        monthlyDueDates(Date{2023, 1, 31}, 5),
        ElementsAre(Date{2023, 1, 31}, Date{2023, 2, 28}, Date{2023, 3, 31}, Date{2023, 4, 30}, Date{2023, 5, 31}));
    EXPECT_THAT(monthlyDueDates(Date{2024, 1, 31}, 2), ElementsAre(Date{2024, 1, 31}, Date{2024, 2, 29}));
    EXPECT_THAT(monthlyDueDates(Date{2025, 11, 15}, 3),
                ElementsAre(Date{2025, 11, 15}, Date{2025, 12, 15}, Date{2026, 1, 15}));
    // The screen lets 0 months through, so an empty list has to be a valid answer.
    EXPECT_TRUE(monthlyDueDates(Date{2025, 11, 15}, 0).empty());
}

struct NumberCase {
    Ledger ledger;
    std::string prefix;
    int instalment;
    // Matters only when the prefix is empty; the cases with a prefix pass 0.
    std::int64_t record;
    std::string party;
    std::string expected;
};

// With a prefix, the number is the prefix cut or padded to six characters for receivables and
// seven for payables, then a slash and two digits. Without one, receivables join five digits of
// the record and four of the code, so 2718 and 0000057 give 027180057; payables join four and
// five, so 315 and 00045 give 031500045. A code that is no number counts as zeros. When record or
// code outgrows its share, the record alone fills ten digits, a length the nine-digit form cannot
// reach.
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
        // The first line names the fields and the next one is a row. With a second supplier
        // present, the end of the party list can be somebody other than 00045.
        shop.add(data::forneced::table, "codigo|nm_for\n00046|ZULU MALHAS");
    }

    /// Types the terms of a run, up to the history.
    support::Operator& typeTerms(const std::string& code, const std::string& months, const std::string& prefix) {
        // The order is that of the fields on the screen: code, issue, first due date, inclusion,
        // value, months, prefix. The three dates differ, so a mix-up between them would show in
        // the titles. The focus ends in the history, which each test leaves in its own way: a
        // button for credits, Enter for debits.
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
            // Keeps out titles of other parties, such as the one for 0000099 that a test appends
            // in the middle of a run.
            if (title[receber::codigo] == "0000057") titles.push_back(title);
        }
        return titles;
    }
};

TEST_F(MonthlyRunTest, CreditsWriteOneOpenTitleAMonthAndClose) {
    cashier.start([this] { openMonthlyCredits(station); }).expectScreen("increc");
    // No code has been accepted yet, so the terms must still be shut.
    EXPECT_FALSE(cashier.isEnabled("dt1"));
    typeTerms("0000057", "3", "CT0001").type("MENSALIDADE").click("Gerar Parcelas");
    // The sixteen blanks after the question mark are part of the expected text and come from
    // questionTail.
    cashier.expectMessage("Confirma Inclusão de Crédito?                ").answer(Answer::yes).expectFinished();

    const std::vector<Row> titles = receivables();
    ASSERT_EQ(titles.size(), 3U);
    const std::vector<Date> due{Date{2026, 1, 31}, Date{2026, 2, 28}, Date{2026, 3, 31}};
    for (std::size_t index = 0; index < titles.size(); ++index) {
        const Row& title = titles[index];
        // A single zero before the digit is enough here, as the run has three instalments.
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

// The prefix is left empty, so each number must be made of the record its title landed in and the
// last four digits of the code.
TEST_F(MonthlyRunTest, CreditsNumberedByRecordAreDistinct) {
    cashier.start([this] { openMonthlyCredits(station); });
    typeTerms("0000057", "2", "").click("Gerar Parcelas").answer(Answer::yes).expectFinished();
    const std::vector<Row> titles = receivables();
    ASSERT_EQ(titles.size(), 2U);
    for (const Row& title : titles) {
        EXPECT_EQ(title[receber::numero], zeroPadded(title.number(), 5) + "0057");
    }
}

TEST_F(MonthlyRunTest, ATitleOfAnotherStationInBetweenLeavesEachNumberItsOwnRecord) {
    const Row customer = *station.open(data::cliente::table).find(data::cliente::byCodigo, {"0000057"});
    // No prefix is given, so the numbers depend on the records.
    const MonthlyTerms terms{.firstDue = Date{2026, 1, 31}, .value = 150, .months = 3};
    appendMonthlyTitles(station, Ledger::receivables, customer, terms, [this](int instalment) {
        // Another party's row is appended once, when the first instalment is reported. Numbers
        // counted ahead from the size of the table could then name the wrong record; the loop
        // below compares each title with the record it really has.
        if (instalment != 1) return;
        Row other{receber::table};
        other.set(receber::codigo, "0000099").set(receber::numero, "OUTRA");
        station.open(receber::table).append(other);
    });
    const std::vector<Row> titles = receivables();
    ASSERT_EQ(titles.size(), 3U);
    for (const Row& title : titles) EXPECT_EQ(title[receber::numero], zeroPadded(title.number(), 5) + "0057");
}

TEST_F(MonthlyRunTest, CreditsRefuseAnUnknownCode) {
    cashier.start([this] { openMonthlyCredits(station); });
    cashier.enter("999").expectMessage("Código Inválido").expectFocus("vcodigo");
    EXPECT_TRUE(receivables().empty());
}

// Two ways to write nothing: declining the question, and confirming it with 0 months. The credits'
// screen closes after both.
TEST_F(MonthlyRunTest, NoOrNoMonthsWriteNothing) {
    cashier.start([this] { openMonthlyCredits(station); });
    typeTerms("0000057", "3", "").click("Gerar Parcelas").answer(Answer::no).expectFinished();
    cashier.start([this] { openMonthlyCredits(station); });
    typeTerms("0000057", "0", "").click("Gerar Parcelas").answer(Answer::yes).expectFinished();
    EXPECT_TRUE(receivables().empty());
}

TEST_F(MonthlyRunTest, DebitsStartFromTheHistoryAndWaitForTheNextSupplier) {
    cashier.start([this] { openMonthlyDebits(station); }).expectScreen("incdeb");
    // Enter in the history is what starts the run; no button is pressed.
    typeTerms("00045", "2", "ALUGUEL").enter("LOJA");
    cashier.expectMessage("Confirma Inclusão de Débito?                ").answer(Answer::yes).expectScreen("incdeb");
    // A confirmed run resets months and value but keeps the dates and the history, and shuts the
    // fields until another code is accepted.
    cashier.expectValue("vmes", "0").expectValue("vdebito", "0,00").expectValue("dt2", "31/01/2026");
    cashier.expectValue("vhistorico", "LOJA").expectValue("vcodigo", "").expectFocus("vcodigo");
    EXPECT_FALSE(cashier.isEnabled("dt1"));

    std::vector<std::string> numbers;
    for (const Row& title : shop.rows(apagar::table)) {
        if (title[apagar::codigo] == "00045") numbers.push_back(title[apagar::numero]);
    }
    EXPECT_THAT(numbers, ElementsAre("ALUGUEL/01", "ALUGUEL/02"));
    // The spelling without the second accent belongs to the refusal of a blank code, so this shows
    // that no search was made.
    cashier.enter().expectMessage("Código Invalido");
}

// Unlike a confirmed run, a no keeps the months typed and leaves the fields open; only the
// supplier must be entered again.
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
    // Exactly one row: the cash is added to an empty table and nothing else is.
    EXPECT_EQ(shop.rows(data::forneced::table).size(), 1U);
}

/// The party list beside the code belongs to the party on show: once another is accepted there the list closes and
/// nothing chosen in it reaches the screen or the titles; chosen while nothing changed, it lands in the code.
TEST_F(MonthlyRunTest, APartyChosenInTheListAfterAnotherWasAcceptedLandsNowhere) {
    const struct {
        void (*screen)(common::Station&);
        const char* window;
        const char* code;
    } cases[] = {{openMonthlyCredits, "increc", "0000057"}, {openMonthlyDebits, "incdeb", "00045"}};
    for (const auto& each : cases) {
        SCOPED_TRACE(each.window);
        cashier.start([&] { each.screen(station); }).expectScreen(each.window).press(Key::f2);
        const std::string list = cashier.screen().id;
        ASSERT_NE(list, each.window);
        // The list is moved to its last row but nothing is chosen there; going back to the screen
        // and accepting a code is what must close it.
        cashier.press(Key::end).focusWindow(each.window).click("vcodigo").enter(each.code);
        const std::string name = cashier.value("vnm_for");
        ASSERT_FALSE(name.empty());
        // The list closed with the party that it was opened for, and nothing chosen there can come.
        EXPECT_EQ(cashier.screen().windows, 1);
        EXPECT_THROW(cashier.focusWindow(list), std::runtime_error);
        EXPECT_EQ(cashier.value("vcodigo"), each.code);
        EXPECT_EQ(cashier.value("vnm_for"), name);
        cashier.press(Key::escape);
        cashier.expectFinished();

        // The control: chosen while the screen stands as it was, the first party reaches the code.
        cashier.start([&] { each.screen(station); }).press(Key::f2).expectScreen(list).press(Key::end);
        const std::string chosen = cashier.currentRow().front();
        cashier.enter().expectScreen(each.window);
        EXPECT_EQ(cashier.value("vcodigo"), chosen);
        // Proves that the last row is a different party from the one typed, without which the
        // first half could not notice a late choice landing in the code.
        EXPECT_NE(cashier.value("vcodigo"), each.code);
        cashier.press(Key::escape).expectFinished();
    }
    EXPECT_TRUE(receivables().empty());
    EXPECT_EQ(shop.rows(apagar::table).size(), 0U);
}

/// The disk dies at each write of a run, in turn: after the restart the run's titles are all there, each with its
/// own number, or none is, and the run made again gives each title once.
struct MonthlyRunCrash : MonthlyRunTest {
    // GoogleTest declares TestBody() pure virtual. This fixture is created directly and not
    // through TEST_F, so it needs an empty one of its own.
    void TestBody() override {}

    MonthlyRunCrash(Ledger ledger, std::string prefix) : ledger(ledger), prefix(std::move(prefix)) {}

    // Looks the party up anew each time, as it is called both for the run that crashes and for the
    // one made again after recovery.
    void run() {
        const bool receivables = ledger == Ledger::receivables;
        const Row party = receivables ? *station.open(data::cliente::table).find(data::cliente::byCodigo, {"0000057"})
                                      : *station.open(data::forneced::table).find(data::forneced::byCodigo, {"00045"});
        const MonthlyTerms terms{.issued = Date{2026, 2, 1},
                                 .firstDue = Date{2026, 1, 31},
                                 .included = Date{2026, 2, 10},
                                 .value = 150,
                                 .months = 3,
                                 .prefix = prefix,
                                 .history = "MENSALIDADE"};
        EXPECT_EQ(appendMonthlyTitles(station, ledger, party, terms), 3);
    }

    bool crashesAt(std::size_t write) {
        return support::crashesAtWrite(shop.files(), write, [&] { run(); });
    }

    std::vector<std::string> numbers() const {
        std::vector<std::string> found;
        if (ledger == Ledger::receivables) {
            for (const Row& title : receivables()) found.push_back(title[receber::numero]);
            return found;
        }
        for (const Row& title : shop.rows(apagar::table)) {
            if (title[apagar::codigo] == "00045") found.push_back(title[apagar::numero]);
        }
        return found;
    }

    // Rebuilds the numbers from the rows themselves, in table order: a title without prefix is
    // judged by the record it occupies, one with "CT0001" by its place among the party's titles,
    // the third being CT0001/03.
    std::vector<std::string> expected() const {
        std::vector<std::string> wanted;
        const tables::Table titles = station.open(ledger == Ledger::receivables ? receber::table : apagar::table);
        const std::string code = ledger == Ledger::receivables ? "0000057" : "00045";
        int instalment = 0;
        for (const Row& title : titles.rows()) {
            if (title[receber::codigo] != code) continue;
            wanted.push_back(monthlyTitleNumber(ledger, prefix, ++instalment, title.number(), code));
        }
        return wanted;
    }

    void expectWholeOrNone() {
        // Recovery comes before any reading, since until then the tables may hold part of a run.
        recoverMonthlyRun(station);
        EXPECT_THAT(shop.files().list(station.folders().company / "*.journal*"), testing::IsEmpty());
        const std::size_t before = numbers().size();
        EXPECT_TRUE(before == 0 || before == 3) << before;
        EXPECT_EQ(numbers(), expected());
        // Repeated only when nothing survived; after a run that was kept, another would make six
        // titles.
        if (before == 0) run();
        EXPECT_EQ(numbers().size(), 3U);
        EXPECT_EQ(numbers(), expected());
    }

    Ledger ledger;
    std::string prefix;
};

TEST(MonthlyRunCrashTest, TheRunIsWholeOrNoneAfterACrashAtAnyWrite) {
    // Covers numbers taken from the record in both ledgers and numbers taken from a prefix in the
    // receivables.
    for (const auto& [ledger, prefix] : {std::pair{Ledger::receivables, ""}, std::pair{Ledger::receivables, "CT0001"},
                                         std::pair{Ledger::payables, ""}}) {
        SCOPED_TRACE(prefix);
        // The lower bound keeps the test from passing when hardly any write was reached.
        EXPECT_GT(support::crashAtEveryWrite<MonthlyRunCrash>(ledger, std::string{prefix}), 3U);
    }
}

}  // namespace
}  // namespace orvak::finance
