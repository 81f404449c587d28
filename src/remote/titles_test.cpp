/*
 * Copies receivable and payable titles to a remote database, fetches them back and compares what
 * arrives. Each test works inside a cashier session: `run` is for calls that tell the user
 * nothing, while the tests of failures start the session themselves so that they can expect the
 * message. The remote side is read and filled with `sql`, the local side through `shop` and
 * `station`. Tests that count local titles empty the local table first, since a fetch adds to what
 * is there.
 */
#include "remote/titles.h"

#include "data/tables/apagar.h"
#include "data/tables/receber.h"
#include "remote/link.h"
#include "remote/remote_fixture.h"

namespace orvak::remote {
namespace {

using namespace data;
using tables::Row;

class TitleCopies : public RemoteTest {
protected:
    // `checado` is filled so that a test can see it stay behind, and `dt_pag` is left out so that
    // its NULL can be seen in the remote table.
    static Row receivable(const std::string& number, const std::string& customer = "0100001", int value = 10) {
        Row title{receber::table};
        title.set(receber::numero, number).set(receber::codigo, customer).set(receber::valor, value);
        title.set(receber::dt_emissao, Date{2026, 3, 10}).set(receber::dt_venc, Date{2026, 4, 10});
        title.set(receber::nm_cli, "JOSÉ ANTÔNIO").set(receber::obs, "observação longa").set(receber::checado, true);
        return title;
    }
    static Row payable(const std::string& number, const std::string& supplier) {
        Row title{apagar::table};
        title.set(apagar::numero, number).set(apagar::codigo, supplier).set(apagar::valor, 99);
        title.set(apagar::conta, "1.01").set(apagar::dt_emissao, Date{2026, 3, 10});
        return title;
    }

    // The result is read only after `expectFinished`, because `copy` sets `done` from within the
    // session; both are captured by reference.
    bool run(const std::function<bool()>& copy) {
        bool done = false;
        cashier.start([&] { done = copy(); }).expectFinished();
        return done;
    }
};

TEST_F(TitleCopies, EachInstalmentIsThereOnceWithTheValuesOfItsLastSave) {
    for (const std::string number : {"0100012/1", "0100012/2", "0100012/3"}) {
        EXPECT_TRUE(run([&] { return copyReceivable(station, receivable(number)); }));
    }
    EXPECT_TRUE(run([&] { return copyReceivable(station, receivable("0100012/2", "0100001", 25)); }));
    // The last two columns print 1 for NULL. `checado` is true in the local title yet NULL here,
    // so it does not reach the remote row; an unset `dt_pag` becomes NULL and no made-up date.
    EXPECT_EQ(sql("SELECT numero, valor, nm_cli, checado IS NULL, dt_pag IS NULL FROM receber ORDER BY numero"),
              "0100012/1\t10.00\tJOSÉ ANTÔNIO\t1\t1\n0100012/2\t25.00\tJOSÉ ANTÔNIO\t1\t1\n"
              "0100012/3\t10.00\tJOSÉ ANTÔNIO\t1\t1\n");
}

TEST_F(TitleCopies, TheWidestFiguresTheColumnsKeepAreCopiedWhole) {
    Row title = receivable("0100013/1");
    // 999999999 with two decimals is 9999999.99, nine digits in all; the remote columns must
    // neither round nor cut it.
    title.set(receber::valor, Decimal::scaled(999999999, 2)).set(receber::pago, Decimal::scaled(999999999, 2));
    title.set(receber::dt_pag, Date{2026, 4, 10});
    EXPECT_TRUE(run([&] { return copyReceivable(station, title); }));
    EXPECT_EQ(sql("SELECT valor, pago FROM receber"), "9999999.99\t9999999.99\n");
}

TEST_F(TitleCopies, APayableReplacesOnlyItsOwnSuppliersTitleAndKeepsItsAccount) {
    EXPECT_TRUE(run([&] { return copyPayable(station, payable("NF123/1", "00010")); }));
    EXPECT_TRUE(run([&] { return copyPayable(station, payable("NF123/1", "00020")); }));
    // The third copy repeats the number and supplier of the first and takes its place, so two rows
    // remain. Matching by number alone would have left one.
    EXPECT_TRUE(run([&] { return copyPayable(station, payable("NF123/1", "00010")); }));
    EXPECT_EQ(sql("SELECT codigo, numero, CONTA1 FROM apagar ORDER BY codigo"),
              "00010\tNF123/1\t1.01\n00020\tNF123/1\t1.01\n");
}

TEST_F(TitleCopies, AnUnreachableDatabaseIsToldAndChangesNothing) {
    shop.config(config::conexao, nowhere());
    // Starts as true so that the false checked below can only come from the copy.
    bool done = true;
    cashier.start([&] { done = copyReceivable(station, receivable("0100012/1")); });
    cashier.expectMessage(std::string{noConnectionMessage}).expectFinished();
    EXPECT_FALSE(done);
}

TEST_F(TitleCopies, FetchedTitlesArriveOnceWithTheirNullDatesEmpty) {
    shop.empty(receber::table);
    // Two titles fit note and party together; `0100012/3` is of another party and `0100013/1` of
    // another note, so each condition has a row to keep out.
    sql("INSERT INTO receber (numero, codigo, valor, dt_venc, dt_emissao, nm_cli) VALUES"
        " ('0100012/1', '0100001', 10, NULL, '2026-03-10', 'JOSÉ'), ('0100012/2', '0100001', 20, '2026-05-10', NULL, "
        "'JOSÉ'),"
        " ('0100012/3', '0100009', 30, NULL, NULL, 'OUTRO'), ('0100013/1', '0100001', 40, NULL, NULL, 'JOSÉ')");
    EXPECT_TRUE(run([&] { return fetchReceivables(station, {.note = "0100012", .party = "0100001"}); }));
    // The same fetch again: both titles are already in the local table by number and party, so the
    // count below stays at two.
    EXPECT_TRUE(run([&] { return fetchReceivables(station, {.note = "0100012", .party = "0100001"}); }));
    const std::vector<Row> titles = shop.rows(receber::table);
    ASSERT_EQ(titles.size(), 2U);
    EXPECT_EQ(titles[0][receber::numero], "0100012/1");
    EXPECT_TRUE(titles[0][receber::dt_venc].empty());
    EXPECT_EQ(titles[1][receber::dt_venc], (Date{2026, 5, 10}));
    EXPECT_EQ(titles[1][receber::nm_cli], "JOSÉ");

    // With the party alone the note sets no limit, and `0100012/3`, kept out before, joins the two
    // already there.
    EXPECT_TRUE(run([&] { return fetchReceivables(station, {.party = "0100009"}); }));
    EXPECT_EQ(shop.rows(receber::table).size(), 3U);
}

TEST_F(TitleCopies, ALongRemarkComesBackWhole) {
    std::string remark;
    // Sixteen characters a turn make 14,400 in all, or 16,200 bytes in UTF-8, since ç and ã take
    // two each.
    for (int line = 0; line < 900; ++line) remark += format("linha {:03} ação; ", line);
    shop.empty(receber::table);
    EXPECT_TRUE(run([&] { return copyReceivable(station, receivable("0100012/1").set(receber::obs, remark)); }));
    EXPECT_TRUE(run([&] { return fetchReceivables(station, {.note = "0100012"}); }));
    ASSERT_EQ(shop.rows(receber::table).size(), 1U);
    EXPECT_EQ(shop.rows(receber::table).front()[receber::obs], remark);
}

TEST_F(TitleCopies, FetchedPayablesBringTheirAccountBack) {
    shop.empty(apagar::table);
    EXPECT_TRUE(run([&] { return copyPayable(station, payable("NF123/1", "00010")); }));
    EXPECT_TRUE(run([&] { return copyPayable(station, payable("NF456/1", "00010")); }));
    EXPECT_TRUE(run([&] { return copyPayable(station, payable("NF123/2", "00020")); }));
    // A supplier's code brings all of its titles, whatever note is named beside it.
    EXPECT_TRUE(run([&] { return fetchPayables(station, {.note = "NF123/1", .party = "00010"}); }));
    const std::vector<Row> titles = shop.rows(apagar::table);
    ASSERT_EQ(titles.size(), 2U);
    EXPECT_EQ(titles[1][apagar::numero], "NF456/1");
    EXPECT_EQ(titles[0][apagar::conta], "1.01");
    EXPECT_TRUE(titles[0][apagar::dt_venc].empty());
    // The note is compared over seven characters, which is all of `NF123/2`, so only the title of
    // supplier `00020` is added to the two.
    EXPECT_TRUE(run([&] { return fetchPayables(station, {.note = "NF123/2"}); }));
    EXPECT_EQ(shop.rows(apagar::table).size(), 3U);

    shop.config(config::conexao, nowhere());
    bool done = true;
    cashier.start([&] { done = fetchPayables(station, {.party = "00010"}); });
    EXPECT_EQ(cashier.screen().icon, forms::Icon::warning);
    EXPECT_EQ(cashier.screen().title, "Atencao");
    cashier.expectMessage(std::string{noConnectionMessage}).expectFinished();
    EXPECT_FALSE(done);
}

TEST_F(TitleCopies, TheWholeCopyAddsAndChangesKeepingFilledIntegrationColumns) {
    shop.empty(receber::table);
    Row held = receivable("0100012/1");
    held.set(receber::int1, "LOCAL1").set(receber::int2, "LOCAL2");
    station.open(receber::table).append(held);
    station.open(receber::table).append(receivable("0100012/2"));
    // The remote row holds a filled `Xint1` and a NULL `Xint2`, against a local title with both
    // filled: the change must keep `REMOTO` and put `LOCAL2` in the gap.
    sql("INSERT INTO receber (numero, codigo, valor, Xint1, Xint2) VALUES ('0100012/1', '0100001', 1, 'REMOTO', NULL)");
    std::vector<std::string> lines;
    bool done = false;
    cashier.start([&] { done = copyAllReceivables(station, [&](const std::string& line) { lines.push_back(line); }); })
        .expectFinished();
    EXPECT_TRUE(done);
    EXPECT_EQ(lines, (std::vector<std::string>{"1 0100012/1 ALTERA", "2 0100012/2 INCLUI"}));
    EXPECT_EQ(sql("SELECT numero, valor, Xint1, Xint2 FROM receber ORDER BY numero"),
              "0100012/1\t10.00\tREMOTO\tLOCAL2\n0100012/2\t10.00\t\t\n");
}

TEST_F(TitleCopies, AServerStoppedInTheMiddleOfTheWholeCopyLeavesNoHalfAndTheNextCopyCompletes) {
    shop.empty(receber::table);
    std::vector<Row> titles;
    for (int number = 1; number <= 400; ++number) titles.push_back(receivable(format("01{:05}/1", number)));
    station.open(receber::table).appendAll(titles);
    bool done = true;
    int seen = 0;
    const auto stopHalfway = [&](const std::string&) {
        // Kills the server from within the progress call for the 200th of 400 titles. Part of the
        // copy has been reported by then, yet the remote table must hold 0 rows afterwards.
        if (++seen == 200) server().kill();
    };
    cashier.start([&] { done = copyAllReceivables(station, stopHalfway); });
    cashier.expectMessage(std::string{writeFailedMessage}).expectFinished();
    EXPECT_FALSE(done);

    server().start();
    EXPECT_EQ(sql("SELECT COUNT(*) FROM receber"), "0\n");
    EXPECT_TRUE(run([&] { return copyAllReceivables(station); }));
    // As many distinct numbers as rows, so the second copy left no title out and wrote none twice.
    EXPECT_EQ(sql("SELECT COUNT(*), COUNT(DISTINCT numero) FROM receber"), "400\t400\n");
}

}  // namespace
}  // namespace orvak::remote
