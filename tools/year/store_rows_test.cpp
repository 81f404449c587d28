/*
 * Checks the row lists on small hand-made closings, without a station. The first test merges two
 * closings and compares the result with a copy; the second passes a closing and a transmission
 * through their text and back.
 */
#include "year/store_rows.h"

#include <gmock/gmock.h>

#include "year/store_exchange.h"

namespace orvak::year {
namespace {

using testing::ElementsAre;

/// Rows of the first two tables that travel, the notes and their lines.
StoreRows rowsOf(std::vector<std::string> notes, std::vector<std::string> lines) {
    // There is one list for each of the six tables in samples(); the four after the notes and
    // lines stay empty.
    StoreRows rows(6);
    // addClosing and compareRows work on sorted lists, so the rows are sorted here whatever order
    // a test gives them in.
    std::ranges::sort(notes);
    std::ranges::sort(lines);
    rows[0] = std::move(notes);
    rows[1] = std::move(lines);
    return rows;
}

TEST(StoreRows, TheCopyIsHeldAgainstAllThatTheClosingsSent) {
    StoreRows sent = rowsOf({"1|", "2|P|"}, {"1|1001|", "1|1001|"});
    // The next closing carries the pending note again, and the note's two equal lines stay two.
    addClosing(sent, rowsOf({"2|P|", "3|"}, {"3|1002|"}));
    EXPECT_THAT(sent[0], ElementsAre("1|", "2|P|", "3|"));
    EXPECT_THAT(sent[1], ElementsAre("1|1001|", "1|1001|", "3|1002|"));

    std::vector<std::string> faults;
    compareRows(sent, sent, "the copy", faults);
    EXPECT_THAT(faults, ElementsAre());

    // The copy holds 2|P| twice against once, and 1|1001| once against twice. The faults come
    // table by table, so the one in notasaid stands before the one in saida.
    compareRows(sent, rowsOf({"1|", "2|P|", "2|P|", "3|"}, {"1|1001|", "3|1002|"}), "the copy", faults);
    EXPECT_THAT(faults, ElementsAre("the copy has the notasaid row 2|P| too", "the copy lacks the saida row 1|1001|"));
}

TEST(StoreRows, WhatIsPostedReadsBackAsItWasWritten) {
    const SentClosing closing{.terminal = "01", .number = "", .rows = rowsOf({"1|"}, {"1|1001|", "1|1001|"})};
    const SentClosing read = SentClosing::of(closing.text());
    EXPECT_EQ(read.terminal, "01");
    EXPECT_EQ(read.number, "");
    EXPECT_EQ(read.rows, closing.rows);
    // One note and two equal lines make three: repeated rows must survive the text.
    EXPECT_EQ(rowCount(read.rows), 3);

    const Transmitted sent{.prices = {{"1001", Decimal::parse("55.90").value()}}, .customers = {"0100001", "CAIXA"}};
    const Transmitted received = Transmitted::of(sent.text());
    EXPECT_EQ(received.prices, sent.prices);
    EXPECT_EQ(received.customers, sent.customers);
}

}  // namespace
}  // namespace orvak::year
